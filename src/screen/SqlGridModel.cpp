/*
 * Serves a statement's result to views in batches. load opens a RowCursor and keeps its column
 * record and first batch; fetchMore or fetchAll then append further batches through readMore. A
 * cursor may instead hand the rows back from the first, in which case the rows shown are replaced
 * or removed before the rest are appended. Cells are held as read: data formats them only for
 * display, while the edit role and value return the stored value. A database error while fetching
 * drops the cursor, so the rows end at what is shown.
 */
#include "screen/SqlGridModel.h"

#include "base/DateText.h"
#include "base/Money.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/RowCursor.h"

#include <QScopeGuard>
#include <QSqlField>

#include <algorithm>

namespace {
// rows read at a time as the view scrolls (a first screen shows some thirty), and when every row
// is wanted
constexpr int kBatch = 64;
constexpr int kBulkBatch = 4096;
} // namespace

SqlGridModel::SqlGridModel(Database& db, QObject* parent) : QAbstractTableModel(parent), db_(db) {}

SqlGridModel::~SqlGridModel() = default;

void SqlGridModel::load(const QString& sql, const QVariantList& values) {
    // The cursor is opened before the reset begins, so a DbError from the statement leaves the
    // statement, columns and rows as they were.
    auto cursor = std::make_unique<RowCursor>(db_, sql, values, secondary_, kBatch);
    beginResetModel();
    sql_ = sql;
    values_ = values;
    record_ = cursor->record();
    rows_ = cursor->take().rows;
    cursor_ = std::move(cursor);
    endResetModel();
}

void SqlGridModel::reload() {
    // After clearRows the statement is empty, so nothing runs.
    if (!sql_.isEmpty())
        load(sql_, values_);
}

void SqlGridModel::clear() {
    beginResetModel();
    cursor_.reset();
    record_.clear();
    rows_.clear();
    endResetModel();
}

void SqlGridModel::clearRows() {
    beginResetModel();
    cursor_.reset();
    sql_.clear();
    values_.clear();
    rows_.clear();
    endResetModel();
}

int SqlGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int SqlGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : record_.count();
}

bool SqlGridModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && cursor_ && !cursor_->atEnd();
}

void SqlGridModel::fetchMore(const QModelIndex& parent) {
    if (!parent.isValid())
        readMore(kBatch);
}

void SqlGridModel::readMore(int n) {
    // a view asking for more while told of the rows being added waits for them
    if (!cursor_ || cursor_->atEnd() || reading_)
        return;
    // The guard clears the flag on every way out, including the early return after a failure.
    reading_ = true;
    const auto done = qScopeGuard([this] { reading_ = false; });
    try {
        cursor_->fetch(n);
    } catch (const DbError&) {
        // the rows stop here; the view asks again only for another statement
        cursor_.reset();
        return;
    }
    RowCursor::Rows more = cursor_->take();
    if (more.fromFirst) {
        // the rows shown are read again with the rest: rows gone since are removed, the others
        // take the values read now
        const int kept = int(std::min(rows_.size(), more.rows.size()));
        if (kept < rows_.size()) {
            beginRemoveRows({}, kept, int(rows_.size()) - 1);
            rows_.resize(kept);
            endRemoveRows();
        }
        for (int r = 0; r < kept; ++r)
            rows_[r] = std::move(more.rows[r]);
        if (kept > 0 && columnCount() > 0)
            Q_EMIT dataChanged(index(0, 0), index(kept - 1, columnCount() - 1));
        // The replaced rows are dropped so that only the new ones are appended below.
        more.rows.remove(0, kept);
    }
    if (more.rows.isEmpty())
        return;
    const int first = int(rows_.size());
    beginInsertRows({}, first, first + int(more.rows.size()) - 1);
    rows_.append(std::move(more.rows));
    endInsertRows();
}

void SqlGridModel::fetchAll() {
    // Uses larger batches than scrolling does, until the cursor reaches its end or a failure drops
    // it.
    while (canFetchMore())
        readMore(kBulkBatch);
}

QVariant SqlGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::EditRole) && section >= 0 &&
        section < record_.count())
        return record_.fieldName(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

int SqlGridModel::column(const QString& caption) const {
    for (int i = 0; i < record_.count(); ++i) {
        // Captions match without regard to case; when two aliases are equal, the first column is
        // found.
        if (QString::compare(record_.fieldName(i), caption, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString SqlGridModel::text(int row, const QString& caption) const {
    return text(row, column(caption));
}

QString SqlGridModel::text(int row, int col) const {
    if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount())
        return QString();
    // Goes through data, so the result is the display form and not the stored value.
    return data(index(row, col)).toString().trimmed();
}

QVariant SqlGridModel::value(int row, const QString& caption) const {
    const int col = column(caption);
    if (row < 0 || col < 0 || row >= rowCount())
        return QVariant();
    // Returns the stored value; QList::value gives an invalid QVariant for a column past the row's
    // end.
    return rows_.at(row).value(col);
}

bool SqlGridModel::isDecimalColumn(int col) const {
    const QMetaType t = record_.field(col).metaType();
    // Only floating-point columns count as decimal, so integer columns show their plain text.
    return t.id() == QMetaType::Double || t.id() == QMetaType::Float;
}

bool SqlGridModel::isNumericColumn(int col) const {
    switch (record_.field(col).metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

QString SqlGridModel::displayText(const QVariant& value, bool decimalColumn) {
    if (value.isNull())
        return QString();
    if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate)
        return DateText::format(DateText::parse(value));
    // A Double value is treated as decimal even in a column typed otherwise. Both checks must
    // pass: the text must read as a number and Money must read the stored value.
    if (decimalColumn || value.typeId() == QMetaType::Double) {
        bool isNumber = false;
        value.toString().toDouble(&isNumber);
        // an amount Money cannot read is shown as stored, never as 0
        if (const std::optional<Money> m = Money::readStored(value); isNumber && m)
            return m->toShortest();
    }
    return value.toString();
}

QVariant SqlGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return QVariant();
    const QVariant& v = rows_.at(index.row()).at(index.column());
    // The edit role returns the value as read, for code that needs the number or date itself.
    if (role == Qt::EditRole)
        return v;
    if (role != Qt::DisplayRole)
        return QVariant();
    return displayText(v, isDecimalColumn(index.column()));
}
