#pragma once

#include <QAbstractTableModel>
#include <QSqlRecord>
#include <QVariantList>

#include <memory>

class Database;
class RowCursor;

// A read-only grid filled by one bound statement; the column captions are the statement's aliases.
// Rows are read a batch at a time as the view scrolls to them (on the server through a cursor, so
// that a first screen never carries the whole result). Decimal columns (money, points) show as
// the shortest decimal text and date-times as "yyyy-MM-dd HH:mm:ss", the same on both engines.
class SqlGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SqlGridModel(Database& db, QObject* parent = nullptr);
    ~SqlGridModel() override;

    // Statements run on the read-only second connection instead of the main one.
    void setSecondary(bool secondary) { secondary_ = secondary; }

    // Runs the statement and shows its rows. Throws DbError; the grid then keeps what it showed.
    void load(const QString& sql, const QVariantList& values = {});
    // The current statement again.
    void reload();
    // No rows and no columns (the statement is kept for reload()).
    void clear();
    // No rows, the columns kept, without asking the database (a list emptied); reload() then
    // shows nothing either.
    void clearRows();
    const QString& statement() const { return sql_; }
    const QVariantList& statementValues() const { return values_; }
    // The columns: their captions and the types the database gives them.
    const QSqlRecord& record() const { return record_; }

    // Column by caption (alias), without regard to case; -1 when there is none.
    int column(const QString& caption) const;
    // A cell as the grid shows it, trimmed; empty outside the rows.
    QString text(int row, const QString& caption) const;
    QString text(int row, int column) const;
    // A cell as the database gave it.
    QVariant value(int row, const QString& caption) const;
    // True for a column the database holds as a number (ids, counts, money, points).
    bool isNumericColumn(int column) const;
    // Reads every remaining row (before walking them all, as an export does).
    void fetchAll();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    void fetchMore(const QModelIndex& parent = {}) override;

    // The display text of a value read from the database.
    static QString displayText(const QVariant& value, bool decimalColumn);

private:
    bool isDecimalColumn(int column) const;
    // Appends up to n more rows; a failure ends the rows there (the grid keeps what it shows).
    void readMore(int n);

    Database& db_;
    QString sql_;
    QVariantList values_;
    bool secondary_ = false;
    QSqlRecord record_;
    QList<QVariantList> rows_;
    std::unique_ptr<RowCursor> cursor_;
    bool reading_ = false;
};
