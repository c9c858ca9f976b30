/*
 * Builds the count-card return screen. An operation box for picking a member, store and
 * salesperson sits beside the member info box, and two consumption grids with the return and
 * export buttons sit below. bindModel() runs after every named widget exists.
 */
#include "countcards/views/TFrmCardCountReturnView.h"

#include "countcards/TFrmCardCountReturn.h"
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

TFrmCardCountReturnView::TFrmCardCountReturnView(TFrmCardCountReturn& model) : ScreenView(model) {
    setObjectName(QStringLiteral("TFrmCardCountReturn"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);

    auto* opBox = new QGroupBox(QStringLiteral("  用户操作区  "), this);
    auto* g = new QGridLayout(opBox);
    addRow(g, 0, 0, QStringLiteral("请选择："), combo(opBox, "cbSelectUser"));
    QWidget* userInfo = edit(opBox, "edtUserInfo");
    // Placed directly at column 2, to the right of the cbSelectUser pair.
    userInfo->setMinimumWidth(130); // a card number or a name in full
    g->addWidget(userInfo, 0, 2);
    g->addWidget(button(opBox, "btnOk", QStringLiteral("确定")), 0, 3);
    // one list to a row: the member's data beside them keeps the room its values need
    addRow(g, 1, 0, QStringLiteral("请指定门店："), combo(opBox, "cbStore"));
    addRow(g, 2, 0, QStringLiteral("请指定销售员："), combo(opBox, "cbDaoGou"));
    g->addWidget(button(opBox, "btnClose", QStringLiteral("关闭")), 2, 3);
    // Column 2 holds edtUserInfo and takes all the spare width of the box.
    g->setColumnStretch(2, 1);

    auto* gridsBox = new QGroupBox(QStringLiteral("计次消费记录"), this);
    auto* grids = new QVBoxLayout(gridsBox);
    grids->addWidget(grid(gridsBox, "grdConsumptions"), 1);
    grids->addWidget(grid(gridsBox, "grdConsumptionLines"), 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(button(gridsBox, "btnReturn", QStringLiteral("退货")));
    buttons->addWidget(button(gridsBox, "btnMaster", QStringLiteral("导出主表记录")));
    buttons->addWidget(button(gridsBox, "btnDetail", QStringLiteral("导出明细记录")));
    grids->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading(this, QStringLiteral("计次卡退次")));
    auto* top = new QHBoxLayout;
    // Stretch factors 1 to 2 give the member info box twice the width of the operation box.
    top->addWidget(opBox, 1);
    top->addWidget(memberInfoBox(this, QStringLiteral("  基本信息  ")), 2);
    layout->addLayout(top);
    // The grids box takes all the spare height.
    layout->addWidget(gridsBox, 1);
    resize(1000, 680);
    bindModel();
}
