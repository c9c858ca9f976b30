/*
 * Builds the count-card top-up screen. On the left is a fixed-width input panel with the card
 * number, item, count, money, date, score, staff, store and memo. The card-records grid fills the
 * space to its right, and the top-ups grid sits below. Every widget gets an object name, and
 * bindModel() runs once all of them exist.
 */
#include "countcards/views/TFrmAddCardCountView.h"

#include "countcards/TFrmAddCardCount.h"
#include "ui/widgets/FormKit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace FormKit;

TFrmAddCardCountView::TFrmAddCardCountView(TFrmAddCardCount& model) : ScreenView(model) {
    setObjectName(QStringLiteral("TFrmAddCardCount"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    auto* inputs = new QGroupBox(this);
    auto* g = new QGridLayout(inputs);
    auto* cardRow = new QHBoxLayout;
    // The card field and its two buttons share one row widget, so they occupy the single field
    // cell of row 0.
    QLineEdit* card = edit(inputs, "edtUserCard");
    cardRow->addWidget(card, 1);
    for (QPushButton* b : {button(inputs, "btnScan", QStringLiteral("刷卡")),
                           button(inputs, "btnQuery", QStringLiteral("手动"))}) {
        // The width is capped so the card field, with stretch 1, takes the rest of the row.
        b->setMaximumWidth(56);
        cardRow->addWidget(b);
    }
    auto* cardLabel = new QWidget(inputs);
    cardLabel->setLayout(cardRow);
    // Zero margins keep the nested row level with the plain fields in the rows below.
    cardRow->setContentsMargins(0, 0, 0, 0);
    addRow(g, 0, 0, QStringLiteral("会员卡号："), cardLabel);
    addRow(g, 1, 0, QStringLiteral("服务项目："), combo(inputs, "cbServiceName"));
    addRow(g, 2, 0, QStringLiteral("次数："), edit(inputs, "edtAddCount"));
    addRow(g, 3, 0, QStringLiteral("交费金额："), edit(inputs, "edtPayMoney"));
    addRow(g, 4, 0, QStringLiteral("交费日期："), edit(inputs, "edtDate"));
    addRow(g, 5, 0, QStringLiteral("积分："), edit(inputs, "edtScore"));
    addRow(g, 6, 0, QStringLiteral("销售员："), combo(inputs, "cbSalePerson"));
    addRow(g, 7, 0, QStringLiteral("门店："), combo(inputs, "cbStore"));
    addRow(g, 8, 0, QStringLiteral("备注："), edit(inputs, "edtMemo"));
    g->addWidget(edit(inputs, "edtAfterCount"), 9, 1); // hidden: uses left before this top-up
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* ok = button(inputs, "btnOk", QStringLiteral("确定(&O)"));
    buttons->addWidget(ok);
    buttons->addWidget(button(inputs, "btnCancel", QStringLiteral("取消(&C)")));
    // The OK and Cancel row spans both grid columns, label and field.
    g->addLayout(buttons, 10, 0, 1, 2);
    // The stretch in the empty row 11 pushes all the inputs to the top of the panel.
    g->setRowStretch(11, 1);
    // A fixed panel width leaves all the spare width to grdCardRecords.
    inputs->setFixedWidth(360);

    auto* top = new QHBoxLayout;
    top->addWidget(inputs);
    top->addWidget(grid(this, "grdCardRecords"), 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading(this, QStringLiteral("计次卡充次")));
    // Stretch factors 3 to 2 split the height between the upper part and the top-ups grid.
    layout->addLayout(top, 3);
    layout->addWidget(grid(this, "grdTopUps"), 2);
    layout->addWidget(statusBar(this, {QStringLiteral("Vantrel软件"), QString()}));
    resize(1000, 680);
    bindModel();
}
