/*
 * Builds the shift list window for a TFrmShiftList model. It has a query box with the shift date
 * range, store and operator choices and the query button, then the list grid filling the spare
 * height, and the reprint, export and close buttons at the bottom right. bindModel is called once
 * all the named widgets exist.
 */
#include "reports/views/TFrmShiftListView.h"

#include "reports/TFrmShiftList.h"
#include "ui/widgets/FormKit.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTableView>
#include <QVBoxLayout>

using namespace FormKit;

namespace {
// Shows yyyy-MM-dd, the form the model's date fields are filled in.
QDateEdit* shiftDate(QWidget* parent, const char* name) {
    auto* d = new QDateEdit(parent);
    d->setObjectName(QLatin1String(name));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return d;
}
} // namespace

TFrmShiftListView::TFrmShiftListView(TFrmShiftList& model) : ScreenView(model) {
    setObjectName(QStringLiteral("TFrmShiftList"));
    auto* filterBox = new QGroupBox(QStringLiteral(" 查 询 "), this);
    auto* f = new QGridLayout(filterBox);
    addRow(f, 0, 0, QStringLiteral("交班日期："), shiftDate(filterBox, "dtpFrom"));
    addRow(f, 0, 2, QStringLiteral("至"), shiftDate(filterBox, "dtpTo"));
    addRow(f, 1, 0, QStringLiteral("店名："), combo(filterBox, "cbStore"));
    addRow(f, 1, 2, QStringLiteral("操作员："), combo(filterBox, "cbAdmin"));
    // The query button sits in column 4 of row 0, to the right of the second date.
    f->addWidget(button(filterBox, "btnQuery", QStringLiteral("   查  询   ")), 0, 4);
    f->setColumnStretch(1, 1);
    f->setColumnStretch(3, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(button(this, "btnReprint", QStringLiteral("重打")));
    buttons->addWidget(button(this, "btnExcel", QStringLiteral("导出Excel")));
    buttons->addWidget(button(this, "btnClose", QStringLiteral("关闭")));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(filterBox);
    layout->addWidget(grid(this, "grdList"), 1);
    layout->addLayout(buttons);
    resize(1000, 600);
    bindModel();
}
