/*
 * Holds captions and rows of text in memory and serves them read-only; setRows replaces all of
 * them in one model reset.
 */
#include "screen/TextTableModel.h"

void TextTableModel::setRows(const QStringList& captions, const QList<QStringList>& rows, int firstRow) {
    beginResetModel();
    firstRow_ = firstRow;
    captions_ = captions;
    rows_ = rows;
    endResetModel();
}

QString TextTableModel::text(int row, int column) const {
    // QStringList::value gives an empty text for a column that a short row lacks.
    return row >= 0 && row < rows_.size() ? rows_.at(row).value(column) : QString();
}

int TextTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TextTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(captions_.size());
}

QVariant TextTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    // The tooltip role returns the same text as the display role.
    return text(index.row(), index.column());
}

QVariant TextTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + firstRow_;
    return captions_.value(section);
}
