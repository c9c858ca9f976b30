#include "members/views/TMemberFormView.h"

#include "members/TMemberForm.h"
#include "screen/RowNavigator.h"
#include "ui/widgets/DbNavigatorBar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
QPushButton* button(QWidget* parent, const char* name, const char* text) {
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}
} // namespace

TMemberFormView::TMemberFormView(TMemberForm& model) : ScreenView(model) {
    setObjectName(QStringLiteral("TMemberForm"));
    auto* grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grdMembers"));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setAlternatingRowColors(true);
    grid->verticalHeader()->setVisible(false);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 8);
    grid->horizontalHeader()->setDefaultSectionSize(90);
    grid->horizontalHeader()->setStretchLastSection(true);

    auto* sort = new QCheckBox(QStringLiteral("按消费金额排序"), this);
    sort->setObjectName(QStringLiteral("chkBySpending"));

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new DbNavigatorBar(QStringLiteral("grdMembers"), this, RowNavigator::ButtonCount));
    bottom->addWidget(sort);
    bottom->addStretch();
    bottom->addWidget(button(this, "BtnModify", "   修   改   "));
    bottom->addWidget(button(this, "btnExcel", "导出EXCEL"));
    bottom->addWidget(button(this, "BtnClose", "    关  闭"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid);
    layout->addLayout(bottom);
    resize(980, 600);
    bindModel();
}
