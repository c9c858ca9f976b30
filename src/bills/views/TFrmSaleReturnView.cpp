/*
 * Lays out the sale-return screen over its TFrmSaleReturn model: a card-entry box with confirm and
 * cancel, a grid of member details, a consumption-history table, and a bottom row of export,
 * return and close buttons. Widgets are created under fixed object names through named and value.
 * bindModel is called last, once every named widget exists. The history table's column widths are
 * set from the source model's header captions each time that model resets, and once more after the
 * constructor returns.
 */
#include "bills/views/TFrmSaleReturnView.h"

#include "bills/TFrmSaleReturn.h"
#include "bills/views/BillWidgets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

using BillWidgets::value;

TFrmSaleReturnView::TFrmSaleReturnView(TFrmSaleReturn& model) : ScreenView(model) {
    setObjectName(QStringLiteral("TFrmSaleReturn"));

    auto* swipe = new QGroupBox(QStringLiteral("  刷卡区  "), this);
    auto* s = new QGridLayout(swipe);
    // The card field spans columns 1 and 2 of row 0, so the OK and Cancel buttons sit under it in
    // row 1.
    auto* card = named<QLineEdit>(swipe, "edt_CardNo");
    card->setMinimumWidth(150);
    s->addWidget(new QLabel(QStringLiteral("会员卡号："), swipe), 0, 0);
    s->addWidget(card, 0, 1, 1, 2);
    s->addWidget(named<QPushButton>(swipe, "btnOk", QStringLiteral("  确  定")), 1, 1);
    s->addWidget(named<QPushButton>(swipe, "btnCancel", QStringLiteral("  取  消")), 1, 2);
    // Row 2 takes the spare height, which keeps the field and buttons at the top of the box.
    s->setRowStretch(2, 1);

    auto* info = new QGroupBox(QStringLiteral("  基本信息  "), this);
    auto* m = new QGridLayout(info);
    const struct {
        const char* caption;
        const char* name;
    } labels[] = {
        {"卡号：", "lbl_CardNo"},  {"姓名：", "lbl_Name"},          {"性别：", "lbl_Gender"},
        {"积分：", "lbl_JiFen"},   {"消费金额：", "lbl_SalePrice"}, {"储值金额：", "lbl_ChuZhiJinE"},
        {"职业：", "lbl_Job"},     {"电话：", "lbl_Mobi"},          {"手机：", "lbl_Tel"},
        {"地址：", "lbl_Address"}, {"备注：", "lbl_Memo"}};
    // The eleven pairs go four to a row: index i lands in row i / 4, caption column (i % 4) * 2
    // and value column one to its right. For example, i = 5 (消费金额) lands in row 1, columns 2 and
    // 3, and the third row holds only three pairs.
    int i = 0;
    for (const auto& l : labels) {
        m->addWidget(new QLabel(QString::fromUtf8(l.caption), info), i / 4, (i % 4) * 2, Qt::AlignRight);
        m->addWidget(value(info, l.name, 80), i / 4, (i % 4) * 2 + 1);
        ++i;
    }
    // Only the value columns stretch; the caption columns keep their natural width.
    for (int col : {1, 3, 5, 7})
        m->setColumnStretch(col, 1);

    auto* top = new QHBoxLayout;
    top->addWidget(swipe);
    // The info box takes all the spare width, and the swipe box keeps its own.
    top->addWidget(info, 1);

    auto* history = new QGroupBox(QStringLiteral("  消费历史  "), this);
    auto* h = new QVBoxLayout(history);
    auto* grid = named<QTableView>(history, "grd_History");
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setAlternatingRowColors(true);
    grid->verticalHeader()->setVisible(false);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->horizontalHeader()->setDefaultSectionSize(76);
    h->addWidget(grid);
    // With no model behind grd_History, the table keeps the default section size of 76 for every
    // column.
    if (auto* source = model.grd_History.model) {
        // every column in sight at once, the date wide enough for a date and a time
        const auto layoutColumns = [grid, source] {
            for (int col = 0; col < source->columnCount(); ++col) {
                const QString caption = source->headerData(col, Qt::Horizontal).toString();
                // Widths are picked by header caption: 65 by default, 135 for the date, 110 for
                // the product name, and 45 for the index, quantity and points columns.
                int width = 65;
                if (caption == QStringLiteral("消费日期"))
                    width = 135;
                else if (caption == QStringLiteral("产品名"))
                    width = 110;
                else if (caption == QStringLiteral("序号") || caption == QStringLiteral("数量") ||
                         caption == QStringLiteral("积分"))
                    width = 45;
                grid->setColumnWidth(col, width);
            }
        };
        connect(source, &QAbstractItemModel::modelReset, grid, layoutColumns);
        // The queued call runs once the event loop next runs, after the constructor and bindModel
        // are done, so columns already present without a later reset get sized too.
        QMetaObject::invokeMethod(grid, layoutColumns, Qt::QueuedConnection);
    }

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(named<QCheckBox>(this, "chk_ExcelAll", QStringLiteral("导出当前的退货记录")));
    bottom->addWidget(named<QPushButton>(this, "btnExcel", QStringLiteral("导出Excel")));
    bottom->addStretch();
    bottom->addWidget(named<QPushButton>(this, "btnReturn", QStringLiteral("退货")));
    bottom->addWidget(named<QPushButton>(this, "BtnClose", QStringLiteral("关闭")));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    // The history box takes all the spare height.
    layout->addWidget(history, 1);
    layout->addLayout(bottom);
    resize(960, 600);
    bindModel();
}
