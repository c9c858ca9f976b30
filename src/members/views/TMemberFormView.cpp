/*
 * Lays out the member list for a TMemberForm: a table that selects one whole row at a time. Below
 * it sit a navigator bar for that table, a sort checkbox, and modify, birthday, export and close
 * buttons; bindModel runs last.
 */
#include "members/views/TMemberFormView.h"

#include "members/TMemberForm.h"
#include "screen/RowNavigator.h"
#include "ui/widgets/DbNavigatorBar.h"
#include "ui/widgets/FormKit.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TMemberFormView::TMemberFormView(TMemberForm& model) : ScreenView(model) {
    setObjectName(QStringLiteral("TMemberForm"));
    auto* grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grdMembers"));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setAlternatingRowColors(true);
    grid->verticalHeader()->setVisible(false);
    // Row height follows the font plus 8 px, so a 14 px font height gives 22 px rows; columns
    // start at 90 px and the last one stretches.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 8);
    grid->horizontalHeader()->setDefaultSectionSize(90);
    grid->horizontalHeader()->setStretchLastSection(true);

    auto* sort = new QCheckBox(QStringLiteral("按消费金额排序"), this);
    sort->setObjectName(QStringLiteral("chkBySpending"));

    auto* bottom = new QHBoxLayout;
    // The bar gets the table's object name as a string, the same text set on the table above,
    // together with RowNavigator's button count.
    bottom->addWidget(new DbNavigatorBar(QStringLiteral("grdMembers"), this, RowNavigator::ButtonCount));
    bottom->addWidget(sort);
    bottom->addStretch();
    bottom->addWidget(FormKit::button(this, "BtnModify", QStringLiteral("   修   改   ")));
    bottom->addWidget(FormKit::button(this, "btnBirthdays", QStringLiteral("生日提醒")));
    bottom->addWidget(FormKit::button(this, "btnExcel", QStringLiteral("导出EXCEL")));
    bottom->addWidget(FormKit::button(this, "BtnClose", QStringLiteral("    关  闭")));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid);
    layout->addLayout(bottom);
    resize(980, 600);
    bindModel();
}
