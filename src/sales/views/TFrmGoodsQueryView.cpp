/*
 * Builds a stay-on-top product lookup window. A row with a product-name field and two combo boxes
 * sits above a goods table that takes all extra height. Each widget gets its object name directly,
 * and bindModel runs once all of them exist.
 */
#include "sales/views/TFrmGoodsQueryView.h"

#include "sales/TFrmGoodsQuery.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

TFrmGoodsQueryView::TFrmGoodsQueryView(TFrmGoodsQuery& model) : ScreenView(model) {
    setObjectName(QStringLiteral("TFrmGoodsQuery"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    auto* name = new QLineEdit(this);
    name->setObjectName(QStringLiteral("edt_ProCard"));
    auto* sort = new QComboBox(this);
    sort->setObjectName(QStringLiteral("cb_ProSort"));
    sort->setMinimumWidth(110);
    auto* brand = new QComboBox(this);
    brand->setObjectName(QStringLiteral("cb_ProBrand"));
    brand->setMinimumWidth(110);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("产品名："), this));
    // Stretch factor 1 gives the name field whatever width the two combo boxes, held at 110 pixels
    // minimum, leave over.
    row->addWidget(name, 1);
    row->addWidget(sort);
    row->addWidget(brand);

    auto* grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grd_Goods"));
    // Whole-row single selection makes the current row one item.
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setAlternatingRowColors(true);
    grid->verticalHeader()->setVisible(false);
    grid->horizontalHeader()->setStretchLastSection(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(grid, 1);
    resize(720, 440);
    bindModel();
}
