#pragma once

#include "shop/ImportFields.h"
#include "shop/ImportReport.h"

#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <vector>

class Database;

// The common course of a member or product import: every row is checked with the rules of the
// screen that would enter it, then the good rows are written in one transaction, with each
// statement prepared once. Nothing is written when a row is bad and the operator chose so, when
// the operator cancels, or when the database fails: the transaction commits whole or not at all.
class RowImport {
public:
    // rows: the file's rows, the caption row first; columns: for each field of the kind, the
    // column that holds it or -1 (ImportFields::match gives the default).
    RowImport(Database& db, ImportFields::Kind kind, const QList<QStringList>& rows, const QList<int>& columns);
    virtual ~RowImport();
    RowImport(const RowImport&) = delete;
    RowImport& operator=(const RowImport&) = delete;

    // The fields a row needs that no column is chosen for: their captions.
    QStringList missingFields() const;
    // Checks every row (again, as the database stands now) for an import with these options.
    ImportCheck check(const ImportOptions& options = {});
    ImportOutcome run(const ImportOptions& options, const ImportProgress& progress = {});

protected:
    struct Row {
        int number = 0; // in the file, the caption row being 1
        QString key;    // the card number or code
        bool bad = false;
    };

    bool mapped(int field) const { return columns_.at(field) >= 0; }
    // Whether rows already there are to be updated.
    bool updating() const { return options_.updateExisting; }
    // The cell of a field: trimmed; empty when the row is short or no column is chosen.
    QString raw(const QStringList& cells, int field) const;
    // Trimmed and sanitized as the screens store typed text; a problem when it is too long or
    // cannot be stored.
    QString text(const QStringList& cells, int field);
    void problem(int field, const QString& reason);
    const QString& caption(int field) const;
    QSqlQuery prepare(const QString& sql) const;
    static void execute(QSqlQuery& query, const QVariantList& values);

    // Kind by kind: what the database holds before the rows are checked (keys, lists), one row's
    // parse (its key, problems through problem()), and the writes.
    virtual void loadExisting() = 0;
    virtual QString parse(const QStringList& cells, int index) = 0;
    virtual bool exists(const QString& key) const = 0;
    virtual void prepareWrites(bool updateExisting) = 0;
    virtual void insert(int index) = 0;
    virtual void update(int index) = 0;

    Database& db_;

private:
    ImportFields::Kind kind_;
    QList<QStringList> rows_;
    QList<int> columns_;
    std::vector<Row> parsed_;
    ImportCheck check_;
    ImportOptions options_;
    int currentRow_ = 0;
    bool currentBad_ = false;
};
