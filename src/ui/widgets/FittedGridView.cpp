/*
 * Refits the columns whenever a model is set or reset. Each column is sized to its contents, then
 * given padding and clamped.
 */
#include "ui/widgets/FittedGridView.h"

#include <QHeaderView>

FittedGridView::FittedGridView(QWidget* parent) : QTableView(parent) {
    horizontalHeader()->setResizeContentsPrecision(30); // a long list is not walked for its widths
}

void FittedGridView::setModel(QAbstractItemModel* model) {
    // Drops the old model's connections to this view, so resetting a replaced model no longer
    // refits these columns.
    if (this->model())
        disconnect(this->model(), nullptr, this, nullptr);
    QTableView::setModel(model);
    if (model)
        connect(model, &QAbstractItemModel::modelReset, this, &FittedGridView::fitColumns);
    fitColumns();
}

void FittedGridView::fitColumns() {
    if (!model())
        return;
    resizeColumnsToContents();
    for (int c = 0; c < model()->columnCount(); ++c)
        setColumnWidth(c, qBound(60, columnWidth(c) + 8, 240));
}
