/*
 * Builds the statistics window for a TFTongji model. It has a filter box with dates, store,
 * operator, a salesperson choice, the sale and recharge mode radios and the count and close
 * buttons, and a totals box of eight figures. A detail box holds two grids with export and reprint
 * buttons, and a chart box holds TakingsCharts. The charts are redrawn on every change signal of
 * the model. When the model asks for a chart file, the view writes the PNG and reports success
 * back through chartSaved.
 */
#include "reports/views/TFTongjiView.h"

#include "reports/TFTongji.h"
#include "reports/views/TakingsCharts.h"
#include "ui/widgets/FormKit.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace FormKit;

namespace {
// Makes a calendar-popup date edit that shows yyyy-MM-dd and carries the given object name.
QDateEdit* datePicker(QWidget* parent, const char* name) {
    auto* d = new QDateEdit(parent);
    d->setObjectName(QLatin1String(name));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return d;
}

QRadioButton* radio(QWidget* parent, const char* name, const QString& caption) {
    auto* r = new QRadioButton(caption, parent);
    r->setObjectName(QLatin1String(name));
    return r;
}
} // namespace

TFTongjiView::TFTongjiView(TFTongji& model) : ScreenView(model) {
    setObjectName(QStringLiteral("TFTongji"));

    auto* filterBox = new QGroupBox(QStringLiteral(" 统 计  "), this);
    auto* f = new QGridLayout(filterBox);
    addRow(f, 0, 0, QStringLiteral("开始日期："), datePicker(filterBox, "dtpFrom"));
    addRow(f, 0, 2, QStringLiteral("至"), datePicker(filterBox, "dtpTo"));
    addRow(f, 1, 0, QStringLiteral("店名："), combo(filterBox, "cbStore"));
    addRow(f, 1, 2, QStringLiteral("操作员："), combo(filterBox, "cbAdmin"));
    // Only this caption is hidden; the cbSalePerson combo beside it in row 2 stays visible.
    auto* guideCaption = new QLabel(QStringLiteral("销售员："), filterBox);
    guideCaption->setVisible(false);
    f->addWidget(guideCaption, 2, 0);
    f->addWidget(combo(filterBox, "cbSalePerson"), 2, 1);
    auto* modes = new QHBoxLayout;
    modes->addWidget(radio(filterBox, "rbSaleQuery", QStringLiteral("销售统计")));
    modes->addWidget(radio(filterBox, "rbAddQuery", QStringLiteral("充值统计")));
    modes->addStretch(1);
    // The radio row spans all four caption and field columns of row 3.
    f->addLayout(modes, 3, 0, 1, 4);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(button(filterBox, "btnCount", QStringLiteral("   统  计   ")));
    buttons->addWidget(button(filterBox, "btnClose", QStringLiteral("   关  闭   ")));
    buttons->addStretch(1);
    // The button column sits in grid column 4 and spans rows 0 to 3, beside all the filters.
    f->addLayout(buttons, 0, 4, 4, 1);
    // Only the field columns 1 and 3 stretch, so the captions keep their natural width.
    f->setColumnStretch(1, 1);
    f->setColumnStretch(3, 1);

    auto* totalsBox = new QGroupBox(QStringLiteral(" 合 计 "), this);
    auto* t = new QGridLayout(totalsBox);
    const std::pair<const char*, const char*> totals[] = {{"总消费金额：", "lbl_TotalSaleMoney"},
                                                          {"总消费现金：", "lbl_TotalCash"},
                                                          {"总消费储值：", "lbl_TotalSaleCard"},
                                                          {"总充值金额：", "lbl_TotalAddCardMoney"},
                                                          {"总卡内余额：", "lbl_TotalEnabledMoney"},
                                                          {"总退货金额：", "lbl_TotalReturnMoney"},
                                                          {"总消费积分：", "lbl_TotalSaleJiFenAll"},
                                                          {"总消费件数：", "lbl_TotalSaleCount"}};
    // Each figure is at least 110 wide and right-aligned, and the figures go two to a row. For
    // example, i = 5 goes to row 5 / 2 = 2 with its caption in column (5 % 2) * 2 = 2.
    for (int i = 0; i < 8; ++i) {
        QLabel* shown = value(totalsBox, totals[i].second);
        shown->setMinimumWidth(110);
        shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        addRow(t, i / 2, (i % 2) * 2, QString::fromUtf8(totals[i].first), shown);
    }
    t->setColumnStretch(1, 1);
    t->setColumnStretch(3, 1);

    auto* listBox = new QGroupBox(QStringLiteral(" 明 细 "), this);
    auto* l = new QVBoxLayout(listBox);
    l->addWidget(grid(listBox, "grdList"), 1);
    l->addWidget(grid(listBox, "grdLines"), 1);
    auto* exports = new QHBoxLayout;
    exports->addStretch(1);
    exports->addWidget(button(listBox, "btnExcel", QStringLiteral("导出Excel")));
    exports->addWidget(button(listBox, "btnExportDetail", QStringLiteral("导出明细")));
    exports->addWidget(button(listBox, "btnReprint", QStringLiteral("补打小票")));
    l->addLayout(exports);

    auto* chartBox = new QGroupBox(QStringLiteral(" 图 表 "), this);
    auto* c = new QVBoxLayout(chartBox);
    auto* charts = new TakingsCharts(model, chartBox);
    c->addWidget(charts, 1);
    auto* save = new QHBoxLayout;
    save->addStretch(1);
    save->addWidget(button(chartBox, "btnSaveChart", QStringLiteral("保存图表")));
    c->addLayout(save);
    // the model computes the series; they are drawn after each of its handlers
    connect(&model, &ScreenModel::changed, charts, &TakingsCharts::redraw);
    // Draws once now, before the model has emitted any change.
    charts->redraw();
    // The model asks for a file, the view renders both charts into it, and the success flag goes
    // back to the model through chartSaved.
    connect(&model, &TFTongji::chartSaveRequested, this,
            [&model, charts](const QString& file) { model.chartSaved(file, charts->savePng(file)); });

    auto* top = new QHBoxLayout;
    top->addWidget(filterBox, 1);
    top->addWidget(totalsBox, 1);
    auto* bottom = new QHBoxLayout;
    // The lists take three parts of the bottom width and the charts two.
    bottom->addWidget(listBox, 3);
    bottom->addWidget(chartBox, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(bottom, 1);
    resize(1000, 720);
    // Called last, once every named widget exists.
    bindModel();
}
