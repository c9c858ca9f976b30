/*
 * Builds the Qt widgets of the add-money screen: a card area and a member area side by side, above
 * a bill grid with an export button. The widgets are created with object names through named and
 * FormKit::button, and bindModel runs last, once all of them exist. Two behaviours are wired here
 * directly: the bill grid refits its columns after each model reset, and leaving the amount box
 * calls the model's edt_AddMoneyExit.
 */
#include "members/views/TAddMoney_FrmView.h"

#include "members/TAddMoney_Frm.h"
#include "screen/SqlGridModel.h"
#include "ui/FocusHook.h"
#include "ui/widgets/FormKit.h"
#include "ui/widgets/Named.h"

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

#include <algorithm>

TAddMoney_FrmView::TAddMoney_FrmView(TAddMoney_Frm& model) : ScreenView(model) {
    setObjectName(QStringLiteral("TAddMoney_Frm"));

    // card area
    auto* cardArea = new QGroupBox(QStringLiteral(" 刷卡区 "), this);
    auto* c = new QGridLayout(cardArea);
    auto* billCaption = new QLabel(QStringLiteral("单据号："), cardArea);
    auto* billNo = named<QLabel>(cardArea, "lbl_BillNo");
    billNo->setStyleSheet(QStringLiteral("color:#b22222; font-weight:bold;"));
    billNo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    c->addWidget(billCaption, 0, 0, Qt::AlignRight);
    c->addWidget(billNo, 0, 1, 1, 2);
    auto* card = named<QLineEdit>(cardArea, "edt_CardNo");
    card->setToolTip(QStringLiteral("输入完毕后,直接回车即可继续操作。"));
    // locked while its member is in use, and marked so
    card->setStyleSheet(QStringLiteral("QLineEdit:disabled { background-color: #fff1c6; color: #202020; }"));
    c->addWidget(new QLabel(QStringLiteral("卡    号"), cardArea), 1, 0, Qt::AlignRight);
    c->addWidget(card, 1, 1);
    c->addWidget(FormKit::button(cardArea, "BtnCard", QStringLiteral(" 刷 卡")), 1, 2);
    auto* amount = named<QLineEdit>(cardArea, "edt_AddMoney");
    c->addWidget(new QLabel(QStringLiteral("充值金额"), cardArea), 2, 0, Qt::AlignRight);
    c->addWidget(amount, 2, 1);
    c->addWidget(new QLabel(QStringLiteral("店    名"), cardArea), 3, 0, Qt::AlignRight);
    c->addWidget(named<QComboBox>(cardArea, "cbStore"), 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(FormKit::button(cardArea, "BtnOk", QStringLiteral(" 确认(&O)")));
    buttons->addWidget(FormKit::button(cardArea, "BtnCancel", QStringLiteral(" 取消(&C)")));
    c->addLayout(buttons, 4, 0, 1, 3);
    // Row 5 is empty and takes the spare height, which keeps the rows above packed at the top;
    // column 1, holding the inputs, takes the spare width.
    c->setRowStretch(5, 1);
    c->setColumnStretch(1, 1);

    // member area
    auto* memberArea = new QGroupBox(QStringLiteral(" 基本信息 "), this);
    auto* m = new QGridLayout(memberArea);
    const struct {
        const char* name;
        const char* caption;
    } member[] = {{"lbl_CardNo", "卡号"},        {"lbl_Name", "姓名"},      {"lbl_Gender", "性别"},
                  {"lbl_InputDate", "录入日期"}, {"lbl_JiFen", "积分"},     {"lbl_ChuZhiJinE", "储值金额"},
                  {"lbl_SalePrice", "消费金额"}, {"lbl_Education", "学历"}, {"lbl_Tel", "电话"},
                  {"lbl_Mobi", "手机"},          {"lbl_Address", "地址"},   {"lbl_Memo", "备注"}};
    int i = 0;
    for (const auto& f : member) {
        // Each row holds three caption and field pairs. The fifth entry (i = 4) goes to row 1,
        // with its caption in column 2 and its field in column 3; the twelve entries fill four
        // rows.
        const int row = i / 3;
        const int col = (i % 3) * 2;
        m->addWidget(new QLabel(QString::fromUtf8(f.caption), memberArea), row, col, Qt::AlignRight);
        m->addWidget(named<QLineEdit>(memberArea, f.name), row, col + 1);
        ++i;
    }
    // Only the field columns stretch; the caption columns keep the width of their labels.
    for (int col : {1, 3, 5})
        m->setColumnStretch(col, 1);

    auto* top = new QHBoxLayout;
    // The member area gets five parts of the width to the card area's two.
    top->addWidget(cardArea, 2);
    top->addWidget(memberArea, 5);

    // bills
    auto* browse = new QGroupBox(QStringLiteral(" 数据浏览区 "), this);
    auto* b = new QVBoxLayout(browse);
    auto* grid = named<QTableView>(browse, "grdBills");
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->setVisible(false);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setAlternatingRowColors(true);
    // columns as wide as their contents, with some air, once the rows have been read
    const auto fitColumns = [grid] {
        grid->resizeColumnsToContents();
        for (int c = 0; grid->model() && c + 1 < grid->model()->columnCount(); ++c) // the last one stretches
            grid->setColumnWidth(c, std::max(72, grid->columnWidth(c) + 16));
    };
    // The connection is queued, so the fit runs later from the event loop, with the new rows
    // already in place, rather than inside the reset signal.
    connect(&model.gridModel(), &QAbstractItemModel::modelReset, grid, fitColumns, Qt::QueuedConnection);
    b->addWidget(grid);
    auto* exportRow = new QHBoxLayout;
    exportRow->addStretch();
    exportRow->addWidget(FormKit::button(browse, "btnExcel", QStringLiteral("导出Excel")));
    b->addLayout(exportRow);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(browse, 1);
    resize(960, 620);

    // Leaving the amount box does not call edt_AddMoneyExit directly; the call goes through
    // model.run.
    FocusHook::onExit(amount, [&model] { model.run([&model] { model.edt_AddMoneyExit(); }); });
    bindModel();
}
