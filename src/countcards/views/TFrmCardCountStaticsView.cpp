/*
 * Builds the count-card statistics screen. A filter box holds the date range, four selection
 * lists, two radio buttons and the run and close buttons. A totals box holds four value labels and
 * an export button. A statistics grid fills the rest of the window, and bindModel() runs after
 * every named widget exists.
 */
#include "countcards/views/TFrmCardCountStaticsView.h"

#include "countcards/TFrmCardCountStatics.h"
#include "ui/widgets/FormKit.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace FormKit;

namespace {
// Makes a named date field with a calendar popup that shows dates as year-month-day, for example
// 2009-03-05.
QDateEdit* datePicker(QWidget* parent, const char* name) {
    auto* d = new QDateEdit(parent);
    d->setObjectName(QLatin1String(name));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return d;
}
} // namespace

TFrmCardCountStaticsView::TFrmCardCountStaticsView(TFrmCardCountStatics& model) : ScreenView(model) {
    setObjectName(QStringLiteral("TFrmCardCountStatics"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);

    auto* filterBox = new QGroupBox(QStringLiteral("  统计  "), this);
    auto* g = new QGridLayout(filterBox);
    addRow(g, 0, 0, QStringLiteral("开始日期："), datePicker(filterBox, "BeginDate"));
    // The second date pair starts at column 2, so each filter row holds two label and field pairs.
    addRow(g, 0, 2, QStringLiteral("至"), datePicker(filterBox, "EndDate"));
    addRow(g, 1, 0, QStringLiteral("计次项目："), combo(filterBox, "cbService"));
    addRow(g, 1, 2, QStringLiteral("销售员："), combo(filterBox, "cbSalePerson"));
    addRow(g, 2, 0, QStringLiteral("店名："), combo(filterBox, "cbStore"));
    addRow(g, 2, 2, QStringLiteral("操作员："), combo(filterBox, "cbAdmin"));
    auto* topUps = new QRadioButton(QStringLiteral("显示充次信息"), filterBox);
    topUps->setObjectName(QStringLiteral("rbAddCardCount"));
    auto* sales = new QRadioButton(QStringLiteral("显示消费信息"), filterBox);
    sales->setObjectName(QStringLiteral("rbCardSaleCount"));
    // Both radio buttons share filterBox as their parent, so Qt makes them mutually exclusive by
    // default.
    g->addWidget(topUps, 0, 4);
    g->addWidget(sales, 1, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(button(filterBox, "btnStatics", QStringLiteral("统计(&S)")));
    buttons->addWidget(button(filterBox, "btnClose", QStringLiteral("关闭(&C)")));
    // The button row goes in column 4, under the two radio buttons.
    g->addLayout(buttons, 2, 4);
    // Only the field columns, 1 and 3, stretch; the label columns keep their natural width.
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    auto* totalsBox = new QGroupBox(QStringLiteral("  合计  "), this);
    auto* t = new QGridLayout(totalsBox);
    addRow(t, 0, 0, QStringLiteral("总充次金额："), value(totalsBox, "lblTotalCardCount"));
    addRow(t, 0, 2, QStringLiteral("总充次次数："), value(totalsBox, "lblTotalAddCardCount"));
    addRow(t, 1, 0, QStringLiteral("总充次积分："), value(totalsBox, "lblTotalAddCountScore"));
    addRow(t, 1, 2, QStringLiteral("总消费次数："), value(totalsBox, "lblTotalSaleCount"));
    // The export button sits alone in row 2, under the right-hand pair.
    t->addWidget(button(totalsBox, "btnExcel", QStringLiteral("导出EXCEL")), 2, 3);

    auto* top = new QHBoxLayout;
    // Stretch factors 3 to 2 split the top width between the filters and the totals.
    top->addWidget(filterBox, 3);
    top->addWidget(totalsBox, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading(this, QStringLiteral("计次统计")));
    layout->addLayout(top);
    layout->addWidget(new QLabel(QStringLiteral("记次明细记录"), this));
    layout->addWidget(grid(this, "grdStatistics"), 1);
    resize(1000, 640);
    bindModel();
}
