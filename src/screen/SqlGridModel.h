#pragma once

#include <QSqlQueryModel>
#include <QVariantList>

class Database;

// A read-only grid filled by one bound statement; the column captions are the statement's aliases.
// Rows are fetched as the view scrolls to them. Decimal columns (money, points) show as the
// shortest decimal text and date-times as "yyyy-MM-dd HH:mm:ss", the same on both engines.
class SqlGridModel : public QSqlQueryModel {
    Q_OBJECT
public:
    explicit SqlGridModel(Database& db, QObject* parent = nullptr);

    // Statements run on the read-only second connection instead of the main one.
    void setSecondary(bool secondary) { secondary_ = secondary; }

    // Runs the statement and shows its rows. Throws DbError; the grid then keeps what it showed.
    void load(const QString& sql, const QVariantList& values = {});
    // The current statement again.
    void reload();
    const QString& statement() const { return sql_; }
    const QVariantList& statementValues() const { return values_; }

    // Column by caption (alias), without regard to case; -1 when there is none.
    int column(const QString& caption) const;
    // A cell as the grid shows it, trimmed; empty outside the rows.
    QString text(int row, const QString& caption) const;
    QString text(int row, int column) const;
    // A cell as the database gave it.
    QVariant value(int row, const QString& caption) const;
    // True for a column the database holds as a number (ids, counts, money, points).
    bool isNumericColumn(int column) const;
    // Fetches every remaining row (before walking them all, as an export does).
    void fetchAll();

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The display text of a value read from the database.
    static QString displayText(const QVariant& value, bool decimalColumn);

private:
    bool isDecimalColumn(int column) const;

    Database& db_;
    QString sql_;
    QVariantList values_;
    bool secondary_ = false;
};
