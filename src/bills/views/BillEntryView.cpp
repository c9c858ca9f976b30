/*
 * Builds the widget layout shared by both bill entry screens: header, customer choice, member
 * details, item entry, the line grid, and the totals with the action buttons. Widgets are created
 * with object names such as edt_CardNo that match the model's field names, and bindModel runs only
 * after all of them exist. Column widths are applied again whenever the line model resets or
 * changes layout. TillKeys maps shortcut actions to the card box and to the add, delete and pay
 * buttons.
 */
#include "bills/views/BillEntryView.h"

#include "bills/BillEntryScreen.h"
#include "bills/views/BillWidgets.h"
#include "ui/TillKeys.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

using BillWidgets::value;

BillEntryView::BillEntryView(BillEntryScreen& model, bool centredTitles) : ScreenView(model) {
    setObjectName(model.screenName());
    // Captions are plain labels, while values use BillWidgets::value to get a coloured label with
    // a minimum width.
    const auto caption = [](QWidget* parent, const char* text) {
        return new QLabel(QString::fromUtf8(text), parent);
    };

    // header
    auto* header = new QHBoxLayout;
    header->addWidget(caption(this, "单据号："));
    header->addWidget(value(this, "lbl_BillNo", 140));
    header->addSpacing(30);
    header->addWidget(caption(this, "单据日期："));
    header->addWidget(value(this, "lbl_BillDate", 100));
    header->addStretch();

    // customer
    auto* customer = new QGroupBox(QStringLiteral("操作区："), this);
    auto* c = new QGridLayout(customer);
    // The card box is kept in a variable because TillKeys binds the member action to it at the
    // end.
    auto* card = named<QLineEdit>(customer, "edt_CardNo");
    card->setMinimumWidth(130);
    // Each radio button sits in column 0, with the card box or the walk-in number beside it in
    // column 1; the button row spans both columns below.
    c->addWidget(named<QRadioButton>(customer, "RB_CardNo", QStringLiteral("会员卡卡号：")), 0, 0);
    c->addWidget(card, 0, 1);
    c->addWidget(named<QRadioButton>(customer, "RB_ClientRetail", QStringLiteral("散客零售")), 1, 0);
    c->addWidget(value(customer, "lbl_RetailNo", 130), 1, 1);
    auto* customerButtons = new QHBoxLayout;
    customerButtons->addStretch();
    customerButtons->addWidget(named<QPushButton>(customer, "btnok", QStringLiteral("确定")));
    customerButtons->addWidget(named<QPushButton>(customer, "BtnClose", QStringLiteral("取消")));
    c->addLayout(customerButtons, 2, 0, 1, 2);

    // member information
    auto* info = new QGroupBox(QStringLiteral("基本信息："), this);
    auto* m = new QGridLayout(info);
    const struct {
        const char* caption;
        const char* name;
    } labels[] = {
        {"卡号：", "lbl_CardNo"},  {"姓名：", "lbl_Name"},          {"性别：", "lbl_Gender"},
        {"积分：", "lbl_JiFen"},   {"消费金额：", "lbl_SalePrice"}, {"储值金额：", "lbl_ChuZhiJinE"},
        {"职业：", "lbl_Job"},     {"电话：", "lbl_Mobi"},          {"手机：", "lbl_Tel"},
        {"地址：", "lbl_Address"}, {"备注：", "lbl_Memo"}};
    // The eleven labels fill four caption/value pairs per row. For example, label i = 5 lands in
    // row 1, with its caption in column 2 and its value in column 3; the last row holds three
    // pairs.
    int i = 0;
    for (const auto& l : labels) {
        const int row = i / 4;
        const int col = (i % 4) * 2;
        m->addWidget(caption(info, l.caption), row, col, Qt::AlignRight);
        m->addWidget(value(info, l.name, 80), row, col + 1);
        ++i;
    }
    // Only the value columns stretch, so extra width goes to the values and the captions stay
    // compact.
    for (int col : {1, 3, 5, 7})
        m->setColumnStretch(col, 1);

    auto* top = new QHBoxLayout;
    top->addWidget(customer);
    top->addWidget(info, 1);

    // the item
    auto* item = new QGroupBox(QStringLiteral("产品购买："), this);
    auto* g = new QGridLayout(item);
    // add puts a right-aligned caption at col and its widget at col + 1 across span columns, so
    // the item grid is laid out as caption/value pairs in columns 0 to 7.
    const auto add = [item, g, &caption](int row, int col, const char* text, QWidget* w, int span = 1) {
        g->addWidget(caption(item, text), row, col, Qt::AlignRight);
        g->addWidget(w, row, col + 1, 1, span);
    };
    auto* code = named<QLineEdit>(item, "edt_ProdTiao");
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(code, 1);
    codeRow->addWidget(named<QPushButton>(item, "BtnScanCode", QStringLiteral("扫描")));
    codeRow->addWidget(named<QPushButton>(item, "btnQuery", QStringLiteral("手工(&H)")));
    g->addWidget(caption(item, "条码："), 0, 0, Qt::AlignRight);
    // The code box and its two buttons share one layout spanning columns 1 to 3.
    g->addLayout(codeRow, 0, 1, 1, 3);
    add(0, 4, "分类：", named<QLineEdit>(item, "edt_SortName"));
    add(0, 6, "品牌：", named<QLineEdit>(item, "edt_Brand"));
    add(1, 0, "产品：", named<QLineEdit>(item, "edt_ProdName"), 3);
    add(1, 4, "价格：", named<QLineEdit>(item, "edt_Price"));
    add(1, 6, "折扣：", named<QComboBox>(item, "cb_DisCount"));
    add(2, 0, "折扣价：", named<QLineEdit>(item, "edt_DisCountPrice"));
    add(2, 2, "积分：", named<QLineEdit>(item, "edt_JiFen"));
    add(2, 4, "导购：", named<QComboBox>(item, "cb_DaoGou"));
    add(2, 6, "店名：", named<QComboBox>(item, "cb_Store"));
    add(3, 0, "备注：", named<QLineEdit>(item, "edt_Memo"), 3);
    add(3, 4, "数量：", named<QLineEdit>(item, "edt_Num"));
    auto* join = named<QPushButton>(item, "btnJoinIn", QStringLiteral("加入"));
    join->setMinimumWidth(90);
    // The join button takes column 7 on its own in the last row, with no caption beside it.
    g->addWidget(join, 3, 7);
    for (int col : {1, 3, 5, 7})
        g->setColumnStretch(col, 1);

    // the lines
    auto* list = new QGroupBox(QStringLiteral("购买产品列表："), this);
    auto* l = new QVBoxLayout(list);
    auto* grid = named<QTableView>(list, "grd_BillLines");
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->setVisible(false);
    // centredTitles chooses centred column titles; the retail view passes false to get
    // left-aligned ones.
    grid->horizontalHeader()->setDefaultAlignment(centredTitles ? Qt::AlignCenter
                                                                : Qt::AlignLeft | Qt::AlignVCenter);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setStyleSheet(
        QStringLiteral("QTableView::item:selected { background: rgb(192, 220, 192); color: black; }"));
    l->addWidget(grid);
    // the first column ("序号") narrow, the others 80 pixels, after every reopening
    if (auto* source = model.grd_BillLines.model) {
        const auto layoutColumns = [grid, source] {
            for (int col = 0; col < source->columnCount(); ++col)
                grid->setColumnWidth(col, col == 0 ? 50 : 80);
        };
        // Both a reset and a layout change run the sizing again, because a reset can bring a
        // different set of columns.
        connect(source, &QAbstractItemModel::modelReset, grid, layoutColumns);
        connect(source, &QAbstractItemModel::layoutChanged, grid, layoutColumns);
        // The queued call sizes the columns once the event loop runs, after the constructor and
        // bindModel have finished.
        QMetaObject::invokeMethod(grid, layoutColumns, Qt::QueuedConnection);
    }

    // bottom
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(caption(this, "应付款："));
    auto* total = value(this, "lbl_TotalPrice", 90);
    total->setStyleSheet(QStringLiteral("color:#b00000; font-weight:bold;"));
    bottom->addWidget(total);
    bottom->addSpacing(20);
    bottom->addWidget(caption(this, "总数量："));
    bottom->addWidget(value(this, "lbl_TotalNum", 60));
    bottom->addStretch();
    bottom->addWidget(named<QPushButton>(this, "BtnView", QStringLiteral("查看明细")));
    auto* pay = named<QPushButton>(this, "btnPayMoney", QStringLiteral("收款结账"));
    bottom->addWidget(pay);
    auto* remove = named<QPushButton>(this, "btnDeletItem", QStringLiteral("删除一项"));
    bottom->addWidget(remove);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addLayout(top);
    layout->addWidget(item);
    layout->addWidget(list, 1);
    layout->addLayout(bottom);
    resize(980, 680);
    // A single style rule gives every read-only line edit a grey background.
    setStyleSheet(QStringLiteral("QLineEdit[readOnly=\"true\"] { background: #eef0f2; }"));
    bindModel();
    auto* keys = new TillKeys(this);
    keys->field(TillKeys::Action::Member, card);
    keys->button(TillKeys::Action::AddLine, join);
    keys->button(TillKeys::Action::DeleteLine, remove);
    keys->button(TillKeys::Action::Pay, pay);
}
