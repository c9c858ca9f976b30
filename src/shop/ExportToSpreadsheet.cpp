/*
 * Writes a list model into a new .xls file. The model overload reads the model to its end, asks
 * for a file name and refuses existing files. It then fills an XlsWorkbook row by row under a
 * progress window and writes it through a QSaveFile, so the target appears only when complete. The
 * two AppContext overloads only supply a model: the grid's own, an empty SqlGridModel, or one
 * loaded from a statement. Each cell becomes a number or text according to the column kinds that
 * columnKinds derives.
 */
#include "shop/ExportToSpreadsheet.h"

#include "screen/AppContext.h"
#include "screen/Field.h"
#include "screen/SqlGridModel.h"
#include "screen/UiPort.h"
#include "xls/XlsWorkbook.h"

#include <QAbstractItemModel>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlField>
#include <QSqlQueryModel>
#include <QSqlRecord>

#include <charconv>
#include <cmath>

namespace {
constexpr int kProgressStep = 512; // rows between two progress updates

bool isNumberType(int typeId) {
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// How a column's cells are told apart: by the column's type in the database, or, for a model
// that does not know it, by each value's own type.
enum class ColumnKind { Text, Number, ByValue };

// Kinds are fixed per column before any row is read. An SqlGridModel answers from its own column
// types and a QSqlQueryModel from its record's field types. Any other model leaves each cell to
// its value's type.
QList<ColumnKind> columnKinds(const QAbstractItemModel& model) {
    QList<ColumnKind> kinds;
    const auto* grid = qobject_cast<const SqlGridModel*>(&model);
    const auto* query = qobject_cast<const QSqlQueryModel*>(&model);
    const QSqlRecord record = query ? query->record() : QSqlRecord();
    for (int c = 0; c < model.columnCount(); ++c) {
        if (grid)
            kinds.append(grid->isNumericColumn(c) ? ColumnKind::Number : ColumnKind::Text);
        else if (query)
            kinds.append(isNumberType(record.field(c).metaType().id()) ? ColumnKind::Number
                                                                       : ColumnKind::Text);
        else
            kinds.append(ColumnKind::ByValue);
    }
    return kinds;
}

// The number a decimal text stands for, as the double nearest to it; nothing for other text.
std::optional<double> numberOf(const QString& text) {
    // The text is trimmed and taken as Latin-1, and from_chars must consume all of it. "12.50"
    // gives 12.5, while "12.5元" or "1,200" stops early and is refused. "inf" and an out-of-range
    // value are refused as well.
    const QByteArray latin = text.trimmed().toLatin1();
    if (latin.isEmpty())
        return std::nullopt;
    double value = 0;
    const char* end = latin.constData() + latin.size();
    const auto [ptr, ec] = std::from_chars(latin.constData(), end, value, std::chars_format::general);
    if (ec != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

void addCell(XlsWorkbook& book, ColumnKind kind, const QAbstractItemModel& model, const QModelIndex& index) {
    const QString text = model.data(index, Qt::DisplayRole).toString();
    // An empty display text gives an empty cell, whatever the column's kind.
    if (text.isEmpty()) {
        book.addEmpty();
        return;
    }
    const bool number =
        kind == ColumnKind::Number ||
        (kind == ColumnKind::ByValue && isNumberType(model.data(index, Qt::EditRole).typeId()));
    // A number column whose text does not parse, such as one shown with a thousands separator,
    // falls back to a text cell instead of failing.
    if (number) {
        if (const auto value = numberOf(text)) {
            book.addNumber(*value);
            return;
        }
    }
    book.addText(text);
}

// Closes the progress window however the export ends.
class ProgressWindow {
public:
    ProgressWindow(UiPort& ui, const QString& text, int maximum) : ui_(ui) {
        ui_.beginProgress(text, maximum);
    }
    ~ProgressWindow() { ui_.endProgress(); }
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

private:
    UiPort& ui_;
};
} // namespace

namespace SpreadsheetExport {
QString existsMessage(const QString& fileName) {
    return QStringLiteral("文件[") + fileName + QStringLiteral("]已存在!");
}

QString doneMessage(qint64 rows) {
    return QStringLiteral("成功导出") + QString::number(rows) + QStringLiteral("条数据!");
}

QString suggestedFileName(const QString& listName, const QDate& day) {
    QString name = listName.trimmed();
    // Backslash, slash, colon, *, ?, double quote, <, >, | and control characters each become "_".
    // A list named "a/b" gives "a_b_", then the day as yyyyMMdd, then ".xls".
    static const QRegularExpression notInFileNames(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    name.replace(notInFileNames, QStringLiteral("_"));
    if (name.isEmpty())
        name = QStringLiteral("导出");
    return name + QLatin1Char('_') + day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".xls");
}

QString fileFilter() {
    return QStringLiteral("Excel 文件 (*.xls)");
}

QString targetFileName(const QString& chosen) {
    return chosen.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive) ? chosen
                                                                       : chosen + QStringLiteral(".xls");
}
} // namespace SpreadsheetExport

void ExportToSpreadsheet(UiPort& ui, QAbstractItemModel& model, const QString& listName) {
    // Fetching everything first makes rowCount below the full count, which the progress maximum
    // and the row loop both use.
    while (model.canFetchMore(QModelIndex()))
        model.fetchMore(QModelIndex());
    const int columns = model.columnCount();
    if (columns > XlsWorkbook::kMaxColumns) {
        ui.showMessage(QStringLiteral("列数超过%1列，无法导出!").arg(XlsWorkbook::kMaxColumns));
        return;
    }

    const QString chosen = ui.chooseSaveFile(
        QStringLiteral("另存为"), SpreadsheetExport::suggestedFileName(listName, QDate::currentDate()),
        SpreadsheetExport::fileFilter());
    if (chosen.isEmpty())
        return;
    // The name as chosen is checked first, then the name with .xls added, so neither an existing
    // file is overwritten. Choosing "list" is refused if either "list" or "list.xls" exists.
    if (QFileInfo::exists(chosen)) {
        ui.showMessage(SpreadsheetExport::existsMessage(chosen));
        return;
    }
    const QString target = SpreadsheetExport::targetFileName(chosen);
    if (target != chosen && QFileInfo::exists(target)) {
        ui.showMessage(SpreadsheetExport::existsMessage(target));
        return;
    }

    // Written under a temporary name beside the target and renamed when complete.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) {
        ui.showError(QStringLiteral("无法写入文件[") + target + QStringLiteral("]：") + file.errorString());
        return;
    }

    QStringList captions;
    for (int c = 0; c < columns; ++c)
        captions << model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    const QList<ColumnKind> kinds = columnKinds(model);
    const int rows = model.rowCount();
    XlsWorkbook book(captions);
    book.reserve(rows);
    {
        // The inner scope closes the progress window before the file is written and the result is
        // shown.
        ProgressWindow progress(ui, QStringLiteral("正在导出Excel文件..."), rows);
        // The loop runs one step past the last row, so progress reaches rows and a cancel at the
        // very end is still honoured. Progress is reported every kProgressStep rows: 1000 rows
        // report at 0, 512 and 1000.
        for (int r = 0; r <= rows; ++r) {
            if ((r % kProgressStep == 0 || r == rows) && !ui.setProgress(r)) {
                file.cancelWriting();
                return; // cancelled: the temporary file goes, the target never appears
            }
            if (r == rows)
                break;
            book.newRow();
            for (int c = 0; c < columns; ++c)
                addCell(book, kinds[c], model, model.index(r, c));
        }
    }
    // If the workbook fails to write, commit is skipped. Only a completed commit moves the
    // temporary file into place.
    if (!book.write(file) || !file.commit()) {
        ui.showError(QStringLiteral("无法写入文件[") + target + QStringLiteral("]：") + file.errorString());
        return;
    }
    ui.showMessage(SpreadsheetExport::doneMessage(rows));
}

void ExportToSpreadsheet(AppContext& ctx, const Grid& grid) {
    const QString listName = grid.owner().caption;
    if (grid.model) {
        ExportToSpreadsheet(ctx.ui, *grid.model, listName);
        return;
    }
    SqlGridModel empty(ctx.db); // a grid that was never filled exports as an empty list
    ExportToSpreadsheet(ctx.ui, empty, listName);
}

void ExportToSpreadsheet(AppContext& ctx, const QString& listName, const QString& sql,
                         const QVariantList& values) {
    SqlGridModel rows(ctx.db);
    rows.load(sql, values);
    rows.fetchAll();
    ExportToSpreadsheet(ctx.ui, rows, listName);
}
