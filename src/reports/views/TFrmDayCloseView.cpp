/*
 * Builds the day-close window for a TFrmDayClose model. It has a filter row with one date, a store
 * choice and the query button, then the list grid, then a row with the expected cash, counted cash
 * and difference figures, and finally the print, export and close buttons. bindModel is called
 * once all the named widgets exist.
 */
#include "reports/views/TFrmDayCloseView.h"

#include "reports/TFrmDayClose.h"
#include "ui/widgets/FormKit.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

using namespace FormKit;

TFrmDayCloseView::TFrmDayCloseView(TFrmDayClose& model) : ScreenView(model) {
    setObjectName(QStringLiteral("TFrmDayClose"));
    auto* filterBox = new QGroupBox(QStringLiteral(" 日 结 "), this);
    auto* f = new QGridLayout(filterBox);
    auto* day = new QDateEdit(filterBox);
    day->setObjectName(QStringLiteral("dtpDay"));
    day->setCalendarPopup(true);
    day->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    addRow(f, 0, 0, QStringLiteral("日期："), day);
    addRow(f, 0, 2, QStringLiteral("店名："), combo(filterBox, "cbStore"));
    f->addWidget(button(filterBox, "btnQuery", QStringLiteral("   查  询   ")), 0, 4);
    f->setColumnStretch(1, 1);
    f->setColumnStretch(3, 1);

    auto* totalsBox = new QGroupBox(QStringLiteral(" 合 计 "), this);
    auto* t = new QHBoxLayout(totalsBox);
    const std::pair<const char*, const char*> totals[] = {
        {"应有现金：", "lblExpectedCash"}, {"实点现金：", "lblCountedCash"}, {"差额：", "lblDifference"}};
    // Each pair adds its caption, a right-aligned figure at least 110 wide and a 20-pixel gap. The
    // stretch after the loop keeps all three pairs to the left.
    for (const auto& [text, name] : totals) {
        t->addWidget(new QLabel(QString::fromUtf8(text), totalsBox));
        QLabel* shown = value(totalsBox, name);
        shown->setMinimumWidth(110);
        shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        t->addWidget(shown);
        t->addSpacing(20);
    }
    t->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // These buttons belong to the window itself rather than a group box, and the leading stretch
    // pushes them to the right.
    buttons->addWidget(button(this, "btnPrint", QStringLiteral("打印")));
    buttons->addWidget(button(this, "btnExcel", QStringLiteral("导出Excel")));
    buttons->addWidget(button(this, "btnClose", QStringLiteral("关闭")));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(filterBox);
    // Stretch 1 gives the grid all the extra height, while the two boxes keep their natural size.
    layout->addWidget(grid(this, "grdList"), 1);
    layout->addWidget(totalsBox);
    layout->addLayout(buttons);
    resize(1000, 500);
    bindModel();
}
