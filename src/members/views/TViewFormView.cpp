/*
 * Lays out the member lookup screen for a TViewForm. Two search groups and an action column sit on
 * top, and a three-column block of member values sits beside a results table. Bills and lines
 * tables below share the remaining height. The helpers build the repeated pieces from the object
 * names passed in, and bindModel runs last.
 */
#include "members/views/TViewFormView.h"

#include "members/TViewForm.h"
#include "ui/widgets/FormKit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Makes a sunken, framed label at least 140 px wide whose text can be selected with the mouse but
// not edited.
QLabel* value(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setFrameShape(QFrame::StyledPanel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(140);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

// The object name is set only when one is given; captions without one are plain text.
QLabel* rightCaption(QWidget* parent, const QString& text, const char* name = nullptr) {
    auto* l = new QLabel(text, parent);
    if (name)
        l->setObjectName(QLatin1String(name));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// Returns the group box wrapping the table, so callers hold no pointer to the table itself.
QGroupBox* gridFrame(QWidget* parent, const QString& title, const char* name) {
    auto* frame = new QGroupBox(title, parent);
    auto* view = new QTableView(frame);
    view->setObjectName(QLatin1String(name));
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setAlternatingRowColors(true);
    view->verticalHeader()->setVisible(false);
    view->verticalHeader()->setDefaultSectionSize(22);
    // columns as wide as the rows in sight need; these lists hold one member's few rows
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view->horizontalHeader()->setResizeContentsPrecision(0);
    // Columns shrink no narrower than 64 px, and the last one takes any remaining width.
    view->horizontalHeader()->setMinimumSectionSize(64);
    view->horizontalHeader()->setStretchLastSection(true);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(view);
    return frame;
}

// Builds a titled group with a caption, a stretching edit and a button. The group goes out through
// frameOut, which must not be null, and the returned row layout is already installed on it.
QHBoxLayout* search(QWidget* parent, const QString& title, const QString& label, const char* edit,
                    const char* go, const QString& goText, QGroupBox** frameOut) {
    auto* frame = new QGroupBox(title, parent);
    auto* e = new QLineEdit(frame);
    e->setObjectName(QLatin1String(edit));
    e->setMinimumWidth(150);
    auto* row = new QHBoxLayout(frame);
    row->addWidget(new QLabel(label, frame));
    row->addWidget(e, 1);
    row->addWidget(FormKit::button(frame, go, goText));
    *frameOut = frame;
    return row;
}
} // namespace

TViewFormView::TViewFormView(TViewForm& model) : ScreenView(model) {
    setObjectName(QStringLiteral("TViewForm"));

    // Both are filled in by search; its returned layouts are not needed because each is already
    // set on its group.
    QGroupBox* cardFrame = nullptr;
    QGroupBox* nameFrame = nullptr;
    search(this, QStringLiteral("   卡号查询   "), QStringLiteral("卡号："), "edtCardNo", "btnFindByCard",
           QStringLiteral("   确   定  "), &cardFrame);
    search(this, QStringLiteral("  姓名查询   "), QStringLiteral("姓名："), "edtName", "btnFindByName",
           QStringLiteral("   确   定   "), &nameFrame);

    // The two search groups split the top width evenly, while the action column takes only its
    // natural width.
    auto* top = new QHBoxLayout;
    top->addWidget(cardFrame, 1);
    top->addWidget(nameFrame, 1);
    auto* actions = new QVBoxLayout;
    auto* row1 = new QHBoxLayout;
    row1->addWidget(FormKit::button(this, "btnModi", QStringLiteral("修改")));
    row1->addWidget(FormKit::button(this, "btnReprint", QStringLiteral("补打小票")));
    row1->addWidget(FormKit::button(this, "btnClose", QStringLiteral("关闭")));
    auto* row2 = new QHBoxLayout;
    row2->addWidget(FormKit::button(this, "btnExcel", QStringLiteral("导出Excel")));
    auto* all = new QCheckBox(QStringLiteral("导出当前查询记录"), this);
    all->setObjectName(QStringLiteral("chk_ExcelAll"));
    row2->addWidget(all);
    actions->addLayout(row1);
    actions->addLayout(row2);
    top->addLayout(actions);

    // member data: three columns of caption and value
    auto* info = new QGroupBox(QStringLiteral("   基本信息   "), this);
    auto* g = new QGridLayout(info);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(4);
    const struct {
        const char* caption;
        // When captionName is set, the caption text is empty and the label carries that object
        // name instead.
        const char* captionName;
        const char* value;
    } cells[] = {
        {"卡号：", nullptr, "lbl_CardNo"},
        {"姓名：", nullptr, "lbl_Name"},
        {"性别：", nullptr, "lbl_Gender"},
        {"出生日期：", nullptr, "lbl_Birthday"},
        {"积分：", nullptr, "lbl_JiFen"},
        {"金额：", nullptr, "lbl_SalePrice"},
        {"储值金额：", nullptr, "lbl_ChuZhiJinE"},
        {"文化程度：", nullptr, "lbl_Education"},
        {"卡锁定：", nullptr, "lbl_State"},
        {"", "lblSizeCaption", "lblSize"},
        {"", "lblLikeColorCaption", "lblLikeColor"},
        {"", "lblYaoWeiCaption", "lblYaoWei"},
        {"电话：", nullptr, "lbl_Tel"},
        {"手机：", nullptr, "lbl_Mobi"},
        {"建卡时间：", nullptr, "lbl_InputDate"},
        {"有效日期：", nullptr, "lbl_Expiry"},
    };
    int i = 0;
    for (const auto& c : cells) {
        // Three cells per row: i = 9 lands at row 3, columns 0 and 1, and i = 15 at row 5, columns
        // 0 and 1.
        const int r = i / 3;
        const int col = (i % 3) * 2;
        g->addWidget(rightCaption(info, QString::fromUtf8(c.caption), c.captionName), r, col);
        g->addWidget(value(info, c.value), r, col + 1);
        ++i;
    }
    // After 16 cells i is 16 and addressRow is 5, so the address shares row 5 with the last cell
    // and spans columns 3 to 5. The remark edit takes row 6 across columns 1 to 5.
    const int addressRow = i / 3;
    g->addWidget(rightCaption(info, QStringLiteral("地址：")), addressRow, 2);
    g->addWidget(value(info, "lbl_Address"), addressRow, 3, 1, 3);
    auto* other = new QPlainTextEdit(info);
    other->setObjectName(QStringLiteral("lbl_Memo"));
    other->setFixedHeight(44);
    g->addWidget(rightCaption(info, QStringLiteral("备注：")), addressRow + 1, 0,
                 Qt::AlignRight | Qt::AlignTop);
    g->addWidget(other, addressRow + 1, 1, 1, 5);
    // Only the value columns 1, 3 and 5 take spare width.
    for (int c = 1; c < 6; c += 2)
        g->setColumnStretch(c, 1);

    auto* middle = new QHBoxLayout;
    middle->addWidget(info, 3);
    // The member block and the results table share the width 3 to 2.
    middle->addWidget(gridFrame(this, QStringLiteral("   查询结果   "), "grdResults"), 2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle);
    // The bills and lines tables split any extra height equally, while the rows above keep their
    // natural height.
    layout->addWidget(gridFrame(this, QStringLiteral("   消费记录   "), "grdBills"), 1);
    layout->addWidget(gridFrame(this, QStringLiteral("   消费明细   "), "grdLines"), 1);
    resize(1000, 700);
    bindModel();
}
