#include "screen/SqlGridModel.h"

#include "base/DateText.h"
#include "base/Money.h"
#include "db/Database.h"

#include <QSqlField>
#include <QSqlRecord>

SqlGridModel::SqlGridModel(Database& db, QObject* parent) : QSqlQueryModel(parent), db_(db) {}

void SqlGridModel::load(const QString& sql, const QVariantList& values) {
    QSqlQuery q = secondary_ ? db_.selectSecondary(sql, values) : db_.select(sql, values);
    sql_ = sql;
    values_ = values;
    setQuery(std::move(q));
}

void SqlGridModel::reload() {
    if (!sql_.isEmpty())
        load(sql_, values_);
}

int SqlGridModel::column(const QString& caption) const {
    const QSqlRecord r = record();
    for (int i = 0; i < r.count(); ++i) {
        if (QString::compare(r.fieldName(i), caption, Qt::CaseInsensitive) == 0)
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
    return data(index(row, col)).toString().trimmed();
}

QVariant SqlGridModel::value(int row, const QString& caption) const {
    const int col = column(caption);
    if (row < 0 || col < 0 || row >= rowCount())
        return QVariant();
    return QSqlQueryModel::data(index(row, col));
}

bool SqlGridModel::isDecimalColumn(int col) const {
    const QMetaType t = record().field(col).metaType();
    return t.id() == QMetaType::Double || t.id() == QMetaType::Float;
}

bool SqlGridModel::isNumericColumn(int col) const {
    switch (record().field(col).metaType().id()) {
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

void SqlGridModel::fetchAll() {
    while (canFetchMore())
        fetchMore();
}

QString SqlGridModel::displayText(const QVariant& value, bool decimalColumn) {
    if (value.isNull())
        return QString();
    if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate)
        return DateText::format(DateText::parse(value));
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
    const QVariant v = QSqlQueryModel::data(index, role);
    if (role != Qt::DisplayRole)
        return v;
    return displayText(v, isDecimalColumn(index.column()));
}
