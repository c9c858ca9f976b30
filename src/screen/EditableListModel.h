#pragma once

#include <QSqlTableModel>
#include <QStringList>

#include <functional>

class Database;

// A table edited in place in a grid: the columns it shows with their captions, the key column
// read-only (the database assigns keys), edits held until posted. A password column shows a mask
// and stores what is typed into it as a hash.
class EditableListModel : public QSqlTableModel {
    Q_OBJECT
public:
    struct Column {
        QString name;
        QString caption;
    };

    EditableListModel(Database& db, const QString& table, const QString& keyColumn,
                      const QString& orderColumn, const QList<Column>& columns, QObject* parent = nullptr);

    void setPasswordColumn(const QString& column);
    // Who may change the table: the check answers the refusal text, or an empty text when writing
    // is allowed. While refused, no cell is editable, no row can be added or removed, and post()
    // drops pending edits and answers the refusal; nothing is written.
    void setWriteCheck(std::function<QString()> check) { writeCheck_ = std::move(check); }
    QString writeRefusal() const { return writeCheck_ ? writeCheck_() : QString(); }
    // Table columns that are not shown.
    QList<int> hiddenColumns() const;
    int columnOf(const QString& name) const { return fieldIndex(name); }

    // Writes every pending edit in one transaction. On failure the edits are dropped, the rows
    // show what the database holds, and the database's message comes back; empty on success.
    QString post();
    void cancel() { revertAll(); }
    bool reload() { return select(); }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

    static const QString PasswordMask;

private:
    Database& db_;
    QList<Column> columns_;
    QString keyColumn_;
    int passwordColumn_ = -1;
    std::function<QString()> writeCheck_;
};
