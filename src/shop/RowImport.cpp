/*
 * Runs the shared import course in two passes. check() walks the rows after the caption row and
 * skips blank ones. For each row it calls the subclass's parse, collects problems per row in
 * check_ through problem(), catches repeated keys within the file and counts good, bad and
 * existing rows. run() repeats the check and stops when bad rows are not to be skipped. Otherwise,
 * inside one Transaction, it prepares the statements, inserts, updates or skips each good row,
 * reports progress, and commits at the end.
 */
#include "shop/RowImport.h"

#include "base/InputRefused.h"
#include "base/TextRules.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Transaction.h"

#include <QSqlError>

namespace {
// A row whose cells are all empty or whitespace is skipped without being counted or numbered.
bool isBlank(const QStringList& cells) {
    for (const QString& c : cells)
        if (!c.trimmed().isEmpty())
            return false;
    return true;
}
// progress is reported every so many rows
constexpr int kProgressStep = 250;
} // namespace

RowImport::RowImport(Database& db, ImportFields::Kind kind, const QList<QStringList>& rows,
                     const QList<int>& columns)
    : db_(db), kind_(kind), rows_(rows), columns_(columns) {
    // Pads the mapping with -1 up to the field count, so columns_.at(field) is valid for every
    // field and the fields left out are unmapped.
    columns_.resize(ImportFields::of(kind).size(), -1);
}

RowImport::~RowImport() = default;

QStringList RowImport::missingFields() const {
    QStringList missing;
    const QList<ImportField>& fields = ImportFields::of(kind_);
    for (int f = 0; f < fields.size(); ++f)
        if (fields.at(f).required && columns_.at(f) < 0)
            missing << fields.at(f).caption;
    return missing;
}

const QString& RowImport::caption(int field) const {
    return ImportFields::of(kind_).at(field).caption;
}

// A chosen column past the end of a short row reads as empty rather than failing.
QString RowImport::raw(const QStringList& cells, int field) const {
    const int c = columns_.at(field);
    return c >= 0 && c < cells.size() ? cells.at(c).trimmed() : QString();
}

// A null result from CleanText becomes an empty string, so the value is bound as empty text rather
// than NULL. A limit of 0 means no limit, and a too-long value reports only the length problem.
QString RowImport::text(const QStringList& cells, int field) {
    QString t = CleanText(raw(cells, field));
    if (t.isNull())
        t = QStringLiteral("");
    const int limit = ImportFields::of(kind_).at(field).maxLength;
    if (limit > 0 && t.size() > limit)
        problem(field, QStringLiteral("%1不能超过%2个字符！").arg(caption(field)).arg(limit));
    else if (!InputRefused::isStorable(t))
        problem(field, QStringLiteral("%1含有不能保存的字符！").arg(caption(field)));
    return t;
}

void RowImport::problem(int field, const QString& reason) {
    check_.problems.push_back({currentRow_, caption(field), reason});
    currentBad_ = true;
}

QSqlQuery RowImport::prepare(const QString& sql) const {
    QSqlQuery q(db_.connection());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DbError(q.lastError(), sql);
    return q;
}

// Values are checked by InputRefused before binding and bound by position in list order. A failed
// exec throws DbError.
void RowImport::execute(QSqlQuery& query, const QVariantList& values) {
    InputRefused::check(values);
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    if (!query.exec())
        throw DbError(query.lastError(), query.lastQuery());
}

// Resets all run state so check can be repeated. rows_[0] is the caption row, so rows_[r] is file
// row r + 1: rows_[1] is row 2.
ImportCheck RowImport::check(const ImportOptions& options) {
    check_ = ImportCheck();
    options_ = options;
    parsed_.clear();
    loadExisting();
    QHash<QString, int> seen; // key -> the row it first appeared on
    for (int r = 1; r < rows_.size(); ++r) {
        const QStringList& cells = rows_.at(r);
        if (isBlank(cells))
            continue;
        currentRow_ = r + 1;
        currentBad_ = false;
        const QString key = parse(cells, static_cast<int>(parsed_.size()));
        // Only good rows with a key take part. A later repeat becomes bad and names the first row:
        // code A1 on rows 3 and 7 makes row 7 bad with 第3行.
        if (!currentBad_ && !key.isEmpty()) {
            const auto first = seen.constFind(key);
            if (first != seen.constEnd())
                problem(0, QStringLiteral("%1与第%2行重复！").arg(caption(0)).arg(first.value()));
            else
                seen.insert(key, currentRow_);
        }
        // Bad rows are kept too, so the indices in parsed_ match the records the subclass built.
        parsed_.push_back({currentRow_, key, currentBad_});
        ++check_.rows;
        // Existing keys are counted only among good rows.
        if (currentBad_)
            ++check_.badRows;
        else if (exists(key))
            ++check_.existing;
    }
    return check_;
}

ImportOutcome RowImport::run(const ImportOptions& options, const ImportProgress& progress) {
    ImportOutcome outcome;
    outcome.check = check(options);
    if (outcome.check.badRows > 0 && !options.onlyGoodRows) {
        outcome.status = ImportOutcome::Status::RefusedBadRows;
        return outcome;
    }
    // The number of rows to write: it is the denominator of every progress report.
    const int total = outcome.check.rows - outcome.check.badRows;
    Transaction tx(db_);
    // The statements are prepared after the transaction has begun, and a prepare failure throws
    // DbError.
    prepareWrites(options.updateExisting);
    int done = 0;
    for (int i = 0; i < static_cast<int>(parsed_.size()); ++i) {
        const Row& row = parsed_.at(static_cast<size_t>(i));
        if (row.bad)
            continue;
        if (!exists(row.key)) {
            insert(i);
            ++outcome.added;
        } else if (options.updateExisting) {
            update(i);
            ++outcome.updated;
        } else {
            ++outcome.skipped;
        }
        ++done;
        // Progress is called every 250 written rows and on the last one. For 600 good rows it is
        // called at 250, 500 and 600. A false return cancels the run and zeroes the counts, since
        // nothing is committed.
        if (progress && (done % kProgressStep == 0 || done == total) && !progress(done, total)) {
            outcome.status = ImportOutcome::Status::Cancelled;
            outcome.added = outcome.updated = outcome.skipped = 0;
            return outcome; // the transaction rolls back
        }
    }
    tx.commit();
    return outcome;
}
