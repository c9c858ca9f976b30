/*
 * Wraps one database table in a QSqlTableModel that holds edits until post writes them in one
 * Transaction. The display and edit roles mask a password column and trim trailing zeros from
 * decimal strings. setData stores typed passwords as a hash, and other text in cleaned form only
 * when InputRefused accepts it. A write check is consulted on every edit, flag query, insert,
 * remove and post, and makes the whole table read-only while it returns a refusal.
 */
#include "screen/EditableListModel.h"

#include "base/InputRefused.h"
#include "base/PasswordHash.h"
#include "base/TextRules.h"
#include "db/Database.h"
#include "db/Transaction.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>

const QString EditableListModel::PasswordMask = QStringLiteral("******");

EditableListModel::EditableListModel(Database& db, const QString& table, const QString& keyColumn,
                                     const QString& orderColumn, const QList<Column>& columns,
                                     QObject* parent)
    : QSqlTableModel(parent, db.connection()), db_(db), columns_(columns), keyColumn_(keyColumn) {
    // Manual submit keeps every edit in the model's cache until post, so a failed write can be
    // reverted as a whole.
    setEditStrategy(QSqlTableModel::OnManualSubmit);
    // the server folds unquoted names to lower case, and the model quotes the name it is given
    setTable(db.isServer() ? table.toLower() : table);
    setSort(fieldIndex(orderColumn), Qt::AscendingOrder);
    for (const Column& c : columns_)
        setHeaderData(fieldIndex(c.name), Qt::Horizontal, c.caption);
}

void EditableListModel::setPasswordColumn(const QString& column) {
    // The name is resolved once to a column index; -1, the initial value or the result for an
    // unknown name, turns masking off.
    passwordColumn_ = fieldIndex(column);
}

QList<int> EditableListModel::hiddenColumns() const {
    QList<int> hidden;
    const QSqlRecord r = record();
    for (int i = 0; i < r.count(); ++i) {
        bool shown = false;
        for (const Column& c : columns_)
            shown = shown || QString::compare(c.name, r.fieldName(i), Qt::CaseInsensitive) == 0;
        if (!shown)
            hidden << i;
    }
    return hidden;
}

QString EditableListModel::post() {
    // a new row nobody typed into is dropped, as a grid drops it when the operator moves on
    for (int r = rowCount() - 1; r >= 0; --r) {
        // QSqlTableModel labels an inserted row "*" in its vertical header.
        if (headerData(r, Qt::Vertical).toString() != QLatin1String("*"))
            continue;
        const QSqlRecord typed = record(r);
        bool any = false;
        // A field becomes generated once a value is set in it, so a row with none generated was
        // never typed into.
        for (int i = 0; i < typed.count(); ++i)
            any = any || typed.isGenerated(i);
        if (!any)
            revertRow(r);
    }
    // Nothing pending means no transaction is opened and the answer is empty.
    if (!isDirty())
        return QString();
    // A refusal drops every pending edit and reloads the rows before answering.
    if (const QString refusal = writeRefusal(); !refusal.isEmpty()) {
        revertAll();
        select();
        return refusal;
    }
    bool written = false;
    QString failure;
    try {
        Transaction tx(db_);
        // The transaction is committed only when submitAll wrote every pending row.
        written = submitAll();
        if (written)
            tx.commit();
        else
            failure = lastError().text().trimmed();
    } catch (const DbError& e) {
        written = false;
        failure = e.text();
    }
    if (!written) {
        revertAll();
        select();
        // A failure without text still gets a non-empty answer, because empty means success.
        if (failure.isEmpty())
            failure = QStringLiteral("保存失败");
    }
    return failure;
}

QVariant EditableListModel::data(const QModelIndex& index, int role) const {
    // The >= 0 test matters because an invalid index also has column -1 and would otherwise match
    // an unset password column.
    if (index.column() == passwordColumn_ && passwordColumn_ >= 0) {
        if (role == Qt::DisplayRole)
            return QSqlTableModel::data(index, role).toString().isEmpty() ? QString() : PasswordMask;
        if (role == Qt::EditRole)
            return QString(); // a new password is typed from scratch; the hash is never shown
    }
    const QVariant v = QSqlTableModel::data(index, role);
    if (role == Qt::DisplayRole && v.typeId() == QMetaType::QString) {
        // exact decimals come back as "0.9000": show them the short way
        static const QRegularExpression decimal(QStringLiteral("^-?\\d+\\.\\d*0$"));
        QString s = v.toString();
        if (decimal.match(s).hasMatch()) {
            while (s.endsWith(QLatin1Char('0')))
                s.chop(1);
            if (s.endsWith(QLatin1Char('.')))
                s.chop(1);
            return s;
        }
    }
    return v;
}

bool EditableListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Only operator edits (EditRole) are refused; other roles pass through.
    if (role == Qt::EditRole && !writeRefusal().isEmpty())
        return false;
    if (role == Qt::EditRole && index.column() == passwordColumn_ && passwordColumn_ >= 0) {
        const QString typed = CleanText(value.toString());
        // If nothing is left after CleanText, the stored hash is kept.
        if (typed.isEmpty())
            return false; // nothing typed: the password stays as it is
        return QSqlTableModel::setData(index, PasswordHash::hash(typed), role);
    }
    if (role == Qt::EditRole && value.typeId() == QMetaType::QString) {
        if (!InputRefused::isStorable(value.toString()))
            return false; // the cell keeps what it held: no column can take this text as typed
        return QSqlTableModel::setData(index, CleanText(value.toString()), role);
    }
    // Non-text values are stored unchanged.
    return QSqlTableModel::setData(index, value, role);
}

Qt::ItemFlags EditableListModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QSqlTableModel::flags(index);
    // The key column is never editable, and a refusal makes every column read-only.
    if (index.column() == fieldIndex(keyColumn_) || !writeRefusal().isEmpty())
        f &= ~Qt::ItemIsEditable;
    return f;
}

bool EditableListModel::insertRows(int row, int count, const QModelIndex& parent) {
    if (!writeRefusal().isEmpty())
        return false;
    return QSqlTableModel::insertRows(row, count, parent);
}

bool EditableListModel::removeRows(int row, int count, const QModelIndex& parent) {
    if (!writeRefusal().isEmpty())
        return false;
    return QSqlTableModel::removeRows(row, count, parent);
}
