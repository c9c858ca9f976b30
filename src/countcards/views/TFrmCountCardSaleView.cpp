/*
 * Builds the count-card consumption screen. A card entry row with the bill number sits at the top.
 * Below it, the member info and card-records grid stand beside a fixed-width consumption panel.
 * After bindModel(), TillKeys maps till actions onto widgets found by their object names, so those
 * names must match the ones created here.
 */
#include "countcards/views/TFrmCountCardSaleView.h"

#include "countcards/TFrmCountCardSale.h"
#include "ui/TillKeys.h"
#include "ui/widgets/FormKit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace FormKit;

TFrmCountCardSaleView::TFrmCountCardSaleView(TFrmCountCardSale& model) : ScreenView(model) {
    setObjectName(QStringLiteral("TFrmCountCardSale"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);

    auto* cardBox = new QGroupBox(QStringLiteral("  会员卡信息录入区  "), this);
    auto* cardRow = new QHBoxLayout(cardBox);
    cardRow->addWidget(new QLabel(QStringLiteral("会员卡号："), cardBox));
    cardRow->addWidget(edit(cardBox, "edtUserCard"), 1);
    cardRow->addWidget(button(cardBox, "btnOk", QStringLiteral("确定(&O)")));
    cardRow->addWidget(button(cardBox, "btnCancel", QStringLiteral("取消(&C)")));
    cardRow->addSpacing(20);
    cardRow->addWidget(new QLabel(QStringLiteral("单据号："), cardBox));
    QLabel* bill = value(cardBox, "lblBillNo");
    // The minimum width keeps room for a full bill number as its text changes.
    bill->setMinimumWidth(120);
    cardRow->addWidget(bill);

    auto* saleBox = new QGroupBox(QStringLiteral("  消费区  "), this);
    auto* g = new QGridLayout(saleBox);
    auto* codeRow = new QHBoxLayout;
    // The code field and its two buttons share one row widget, so they sit in the single field
    // cell of row 0.
    codeRow->addWidget(edit(saleBox, "edtServiceCard"), 1);
    codeRow->addWidget(button(saleBox, "btnScan", QStringLiteral("扫码")));
    codeRow->addWidget(button(saleBox, "btnQuery", QStringLiteral("手工录入")));
    auto* codeCell = new QWidget(saleBox);
    // Zero margins keep the nested row level with the plain fields in the rows below.
    codeRow->setContentsMargins(0, 0, 0, 0);
    codeCell->setLayout(codeRow);
    addRow(g, 0, 0, QStringLiteral("服务项目代码："), codeCell);
    addRow(g, 1, 0, QStringLiteral("可用次数："), edit(saleBox, "edtEnabledCount"));
    g->addWidget(edit(saleBox, "edtScore"), 1, 2); // hidden
    addRow(g, 2, 0, QStringLiteral("当前消费次数："), edit(saleBox, "edtSaleCount"));
    addRow(g, 3, 0, QStringLiteral("销售员："), combo(saleBox, "cbSalePerson"));
    addRow(g, 4, 0, QStringLiteral("门店："), combo(saleBox, "cbStore"));
    auto* memo = new QPlainTextEdit(saleBox);
    memo->setObjectName(QStringLiteral("mmOther"));
    // Tab moves focus to the next widget instead of typing a tab into the memo.
    memo->setTabChangesFocus(true);
    memo->setFixedHeight(48);
    addRow(g, 5, 0, QStringLiteral("备注："), memo);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(button(saleBox, "btnSale", QStringLiteral("确认消费")));
    buttons->addWidget(button(saleBox, "btnCancelSale", QStringLiteral("取消消费")));
    buttons->addWidget(button(saleBox, "btnClose", QStringLiteral("  关  闭  ")));
    // The three action buttons span both grid columns.
    g->addLayout(buttons, 6, 0, 1, 2);
    // The stretch in the empty row 7 keeps the inputs at the top of the panel.
    g->setRowStretch(7, 1);
    // A fixed panel width leaves all the spare width to the left column.
    saleBox->setFixedWidth(360);

    auto* cardsBox = new QGroupBox(QStringLiteral("  客户计次项目  "), this);
    auto* cardsLayout = new QVBoxLayout(cardsBox);
    cardsLayout->addWidget(grid(cardsBox, "grdCardRecords"));

    auto* left = new QVBoxLayout;
    // The member info and card records stack on the left, and the grid takes the spare height.
    left->addWidget(memberInfoBox(this, QStringLiteral("基本信息：")));
    left->addWidget(cardsBox, 1);
    auto* middle = new QHBoxLayout;
    middle->addLayout(left, 1);
    middle->addWidget(saleBox);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading(this, QStringLiteral("计次卡消费")));
    layout->addWidget(cardBox);
    layout->addLayout(middle, 1);
    layout->addWidget(statusBar(this, {QStringLiteral("Vantrel软件"), QString()}));
    resize(1000, 640);
    bindModel();
    // the count-card consumption's own words: the service scanned is its line, 确认消费 its payment
    auto* keys = new TillKeys(this);
    // findChild returns null when no widget has the name, so each name here must match one created
    // above.
    keys->field(TillKeys::Action::Member, findChild<QLineEdit*>(QStringLiteral("edtUserCard")));
    keys->button(TillKeys::Action::AddLine, findChild<QPushButton*>(QStringLiteral("btnScan")));
    keys->button(TillKeys::Action::DeleteLine, findChild<QPushButton*>(QStringLiteral("btnCancelSale")));
    keys->button(TillKeys::Action::Pay, findChild<QPushButton*>(QStringLiteral("btnSale")));
}
