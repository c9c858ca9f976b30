/*
 * Builds the Qt widgets of a consumption screen: a member box, a product box whose first rows come
 * from addProductSelection, a row of line actions, the DBGridOrder line grid and the 应收款 total.
 * Each widget gets the object name of a model field (UserCard, EditProName, LabelMoneyAll, …), and
 * button() finds buttons by these names. The names of the buttons that differ between screens come
 * from Buttons. bindModel runs only once every widget exists. TillKeys then links till keys to the
 * card field and to the join, remove and pay buttons, and focus moves inside this window are
 * reported to focusMoved.
 */
#include "sales/views/ConsumptionScreenView.h"

#include "sales/ConsumptionScreen.h"
#include "sales/views/EnterKeys.h"
#include "ui/TillKeys.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
QLabel* valueLabel(QWidget* parent, const char* name) {
    // The label is selectable with the mouse so the operator can copy a member's details; a width
    // of at least 90 keeps short values from collapsing.
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setMinimumWidth(90);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

QLabel* caption(QWidget* parent, const QString& text) {
    return new QLabel(text, parent);
}

QComboBox* combo(QWidget* parent, const char* name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setMinimumWidth(120);
    return c;
}
} // namespace

ConsumptionScreenView::ConsumptionScreenView(ConsumptionScreen& model) : ScreenView(model) {}

QPushButton* ConsumptionScreenView::button(const char* name) const {
    // findChild returns nullptr when no button has that name.
    return findChild<QPushButton*>(QLatin1String(name));
}

// The caption goes in `column` and the edit in `column + 1`; for example, column 2 puts the
// caption in column 2 and the edit in column 3.
QLineEdit* ConsumptionScreenView::addEdit(QGridLayout* grid, QWidget* frame, int row, const char* text,
                                          const char* name, int column) {
    auto* edit = new QLineEdit(frame);
    edit->setObjectName(QLatin1String(name));
    grid->addWidget(caption(frame, QString::fromUtf8(text)), row, column, Qt::AlignRight);
    grid->addWidget(edit, row, column + 1);
    return edit;
}

void ConsumptionScreenView::build(const Buttons& names) {
    setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
    // what the operator cannot type into looks it
    setStyleSheet(QStringLiteral("QLineEdit[readOnly=\"true\"] { background-color: #ececec; }"));

    // member: the card field and what is on file
    auto* member = new QGroupBox(QStringLiteral("会员信息"), this);
    // Four columns: captions in 0 and 2, values in 1 and 3, and only the value columns stretch.
    auto* m = new QGridLayout(member);
    m->addWidget(caption(member, QStringLiteral("卡号：")), 0, 0, Qt::AlignRight);
    auto* card = new QLineEdit(member);
    card->setObjectName(QStringLiteral("UserCard"));
    auto* cardRow = new QHBoxLayout;
    cardRow->addWidget(card, 1);
    auto* identify = new QPushButton(QStringLiteral("确定"), member);
    identify->setObjectName(QLatin1String(names.identify));
    cardRow->addWidget(identify);
    m->addLayout(cardRow, 0, 1, 1, 3);

    // A second 卡号 row shows the number of the member found, in a bold font 1.5 times the default
    // size.
    m->addWidget(caption(member, QStringLiteral("卡号：")), 1, 0, Qt::AlignRight);
    QLabel* cardNo = valueLabel(member, "lbl_CardNo");
    QFont big = cardNo->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    cardNo->setFont(big);
    cardNo->setStyleSheet(QStringLiteral("color:#1f4e8c;"));
    m->addWidget(cardNo, 1, 1, 1, 3);

    // pair places a caption in `column` and its value label beside it in `column + 1`.
    const auto pair = [&](int row, int column, QLabel* captionLabel, const char* value) {
        m->addWidget(captionLabel, row, column, Qt::AlignRight);
        m->addWidget(valueLabel(member, value), row, column + 1);
    };
    // These captions are created without text but with object names, unlike the fixed captions
    // around them.
    const auto named = [&](const char* name) {
        auto* l = new QLabel(member);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    pair(2, 0, caption(member, QStringLiteral("姓名：")), "lbl_Name");
    pair(2, 2, caption(member, QStringLiteral("性别：")), "lbl_Gender");
    pair(3, 0, caption(member, QStringLiteral("出生年月：")), "lbl_Birthday");
    pair(3, 2, caption(member, QStringLiteral("职业：")), "lbl_Job");
    pair(4, 0, caption(member, QStringLiteral("储值金额：")), "lbl_ChuZhiJinE");
    pair(4, 2, caption(member, QStringLiteral("积分：")), "lbl_JiFen");
    pair(5, 0, caption(member, QStringLiteral("金额：")), "lbl_SalePrice");
    pair(5, 2, caption(member, QStringLiteral("电话：")), "lbl_Tel");
    pair(6, 0, named("lblLikeColorCaption"), "lblLikeColor");
    pair(6, 2, caption(member, QStringLiteral("手机：")), "lbl_Mobi");
    pair(7, 0, named("lblYaoWeiCaption"), "lblYaoWei");
    pair(7, 2, named("lblSizeCaption"), "lblSize");
    m->addWidget(caption(member, QStringLiteral("地址：")), 8, 0, Qt::AlignRight);
    m->addWidget(valueLabel(member, "lbl_Address"), 8, 1, 1, 3);
    m->addWidget(caption(member, QStringLiteral("备注：")), 9, 0, Qt::AlignRight);
    QLabel* remark = valueLabel(member, "lbl_Memo");
    remark->setWordWrap(true);
    m->addWidget(remark, 9, 1, 1, 3);
    m->setColumnStretch(1, 1);
    m->setColumnStretch(3, 1);
    // The stretch below row 9 keeps the member rows packed at the top.
    m->setRowStretch(10, 1);

    // product: what the line is made of
    auto* product = new QGroupBox(QStringLiteral("产品信息"), this);
    auto* p = new QGridLayout(product);
    // addProductSelection returns the first row it left free, and the fixed product rows start
    // there.
    int row = addProductSelection(p, product);
    p->addWidget(caption(product, QStringLiteral("导购：")), row, 0, Qt::AlignRight);
    p->addWidget(combo(product, "ComboBoxGuide"), row, 1);
    p->addWidget(caption(product, QStringLiteral("店名：")), row, 2, Qt::AlignRight);
    // row++ is applied only to the last widget of a grid row, so the caption and widget pairs
    // before it share that row.
    p->addWidget(combo(product, "ComboBoxStore"), row++, 3);
    p->addWidget(caption(product, QStringLiteral("产品：")), row, 0, Qt::AlignRight);
    auto* name = new QLineEdit(product);
    name->setObjectName(QStringLiteral("EditProName"));
    p->addWidget(name, row++, 1, 1, 3);
    addEdit(p, product, row, "价格：", "EditProPrice");
    p->addWidget(caption(product, QStringLiteral("折扣：")), row, 2, Qt::AlignRight);
    p->addWidget(combo(product, "ComboBoxDiscount"), row++, 3);
    addEdit(p, product, row, "打折价：", "EditProSalePrice");
    // 打折价 (columns 0–1) and 积分 (columns 2–3) share one row, so only the second call advances it.
    addEdit(p, product, row++, "积分：", "EditProJIfen", 2);
    addEdit(p, product, row++, "数量：", "EditProShuliang");
    p->addWidget(caption(product, QStringLiteral("备注：")), row, 0, Qt::AlignRight);
    auto* lineRemark = new QLineEdit(product);
    lineRemark->setObjectName(QStringLiteral("EditOrderOther"));
    p->addWidget(lineRemark, row++, 1, 1, 3);
    p->setRowStretch(row, 1);
    p->setColumnStretch(1, 1);
    p->setColumnStretch(3, 1);

    auto* top = new QHBoxLayout;
    top->addWidget(member, 5);
    top->addWidget(product, 6);

    // the actions on the lines
    auto* actions = new QHBoxLayout;
    const struct {
        const char* name;
        QString text;
    } buttons[] = {{names.join, QStringLiteral("加入购买")},
                   {names.remove, QStringLiteral("删除一项")},
                   {names.abandon, QStringLiteral("放弃购买")},
                   {names.pay, QStringLiteral("   收款j结帐 ")},
                   {names.history, QString::fromUtf8(names.historyCaption)},
                   {names.close, QStringLiteral("取消")}};
    // The buttons are added in the order of the array, left to right.
    for (const auto& b : buttons) {
        auto* pb = new QPushButton(b.text, this);
        pb->setObjectName(QLatin1String(b.name));
        pb->setMinimumWidth(96);
        // Both pointers come from `names`, so this matches the close entry, and the stretch pushes
        // 取消 to the far right.
        if (b.name == names.close)
            actions->addStretch();
        actions->addWidget(pb);
    }

    auto* grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("DBGridOrder"));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setAlternatingRowColors(true);
    grid->verticalHeader()->setVisible(false);
    grid->horizontalHeader()->setStretchLastSection(true);
    // A default width of 72 keeps the order columns narrow, and the last column takes up whatever
    // width is left.
    grid->horizontalHeader()->setDefaultSectionSize(72);
    grid->horizontalHeader()->setMinimumSectionSize(40);

    auto* due = new QHBoxLayout;
    due->addStretch();
    auto* dueCaption = new QLabel(QStringLiteral("应收款："), this);
    auto* dueValue = new QLabel(this);
    dueValue->setObjectName(QStringLiteral("LabelMoneyAll"));
    QFont money = dueValue->font();
    // The total and its caption are drawn at 1.8 times the default size so that the amount due
    // stands out.
    money.setPointSizeF(money.pointSizeF() * 1.8);
    money.setBold(true);
    dueValue->setFont(money);
    dueCaption->setFont(money);
    dueValue->setStyleSheet(QStringLiteral("color:#b22222;"));
    dueValue->setMinimumWidth(140);
    due->addWidget(dueCaption);
    due->addWidget(dueValue);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(actions);
    layout->addWidget(grid, 1);
    layout->addLayout(due);
    resize(980, 690);

    // bindModel is called after every named widget exists.
    bindModel();
    auto* keys = new TillKeys(this);
    keys->field(TillKeys::Action::Member, card);
    keys->button(TillKeys::Action::AddLine, button(names.join));
    keys->button(TillKeys::Action::DeleteLine, button(names.remove));
    keys->button(TillKeys::Action::Pay, button(names.pay));
    enterKeys_ = new EnterKeys(this);
    // focusChanged fires for the whole application, so only moves into this window are passed on,
    // and a `from` in another window becomes nullptr; for example, focus returning from a dialog
    // arrives with from == nullptr.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* from, QWidget* to) {
        if (to && to->window() == this)
            focusMoved(from && from->window() == this ? from : nullptr, to);
    });
}
