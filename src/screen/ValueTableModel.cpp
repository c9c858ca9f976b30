/*
 * Holds rows of display text together with the indexes of the columns that hold numbers; reset
 * replaces captions, number columns and rows in one model reset. data serves the text,
 * right-aligns the number columns and marks their non-empty cells as numbers in the edit role.
 */
#include "screen/ValueTableModel.h"

void ValueTableModel::reset(const QStringList& captions, const QList<int>& numberColumns,
                            const QList<QStringList>& rows) {
    beginResetModel();
    captions_ = captions;
    numberColumns_ = numberColumns;
    rows_ = rows;
    endResetModel();
}

QString ValueTableModel::text(int row, int column) const {
    // Bounds are checked against each row, so a row may be shorter than the captions; a missing
    // cell is empty.
    if (row < 0 || row >= rows_.size() || column < 0 || column >= rows_.at(row).size())
        return {};
    return rows_.at(row).at(column);
}

int ValueTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int ValueTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(captions_.size());
}

QVariant ValueTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const QString shown = text(index.row(), index.column());
    const bool number = numberColumns_.contains(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return shown;
    case Qt::EditRole:
        // only the type tells: the export reads the number from the decimal text shown
        return number && !shown.isEmpty() ? QVariant(QMetaType(QMetaType::Double)) : QVariant(shown);
    case Qt::TextAlignmentRole:
        // Only number columns get an alignment; the others keep the view's default.
        return number ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    default:
        return {};
    }
}

QVariant ValueTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < captions_.size())
        return captions_.at(section);
    // Vertical headers and roles other than display come from the base class.
    return QAbstractTableModel::headerData(section, orientation, role);
}
