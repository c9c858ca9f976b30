#pragma once

#include <QList>
#include <QString>

#include <functional>

// A fault of one row of an imported file: its row number as the spreadsheet shows it (the caption
// row is row 1), the column's caption and the reason.
struct ImportProblem {
    int row = 0;
    QString column;
    QString reason;
};

// What checking every row found.
struct ImportCheck {
    int rows = 0;     // data rows, blank lines not counted
    int badRows = 0;  // rows with at least one problem
    int existing = 0; // good rows whose card number or code is already in the database
    QList<ImportProblem> problems;
};

// What the operator chose: rows with problems stop the whole import, or are left out; a row whose
// card number or code is already there is skipped, or updates that row.
struct ImportOptions {
    bool onlyGoodRows = false;
    bool updateExisting = false;
};

struct ImportOutcome {
    enum class Status { Imported, RefusedBadRows, Cancelled };
    Status status = Status::Imported;
    int added = 0;
    int updated = 0;
    int skipped = 0; // existing rows left as they were
    ImportCheck check;
};

// Called as rows are written (done of total); false cancels the import, which then writes nothing.
using ImportProgress = std::function<bool(int done, int total)>;
