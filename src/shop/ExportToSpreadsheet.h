#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>

class Grid;
class QAbstractItemModel;
class UiPort;
struct AppContext;

// Writes a list into a new .xls workbook, for every export button of the list screens.
//
// The operator chooses a file name in the save dialog, which suggests the list's name and today's
// date ("会员管理_20261213.xls") and shows .xls files; a name that exists is refused with
// "文件[" + name + "]已存在!". The file written is the name followed by ".xls" unless the name
// already ends so; when that file exists it is refused the same way, naming it. Row 1 holds the
// column captions, the rows follow in the list's order: a column the database holds as a number
// gives number cells, any other gives the text the list shows. Rows past one worksheet continue
// on further worksheets. A long export shows a progress window and can be cancelled. The file
// appears whole or not at all; a failure to write shows the reason. Success ends with
// "成功导出" + rows + "条数据!".

// The rows of a screen's grid (all of them: the grid's statement is read to its end first).
// The list is named after the grid's screen.
void ExportToSpreadsheet(AppContext& ctx, const Grid& grid);
// All rows of a statement, run before the save dialog is shown (a failure shows in the error box
// of the handler that called it).
void ExportToSpreadsheet(AppContext& ctx, const QString& listName, const QString& sql,
                         const QVariantList& values = {});
// Any model with column captions: an SqlGridModel, or another model whose numbers are held as
// numbers.
void ExportToSpreadsheet(UiPort& ui, QAbstractItemModel& model, const QString& listName = {});

namespace SpreadsheetExport {
// The texts the export shows.
QString existsMessage(const QString& fileName);
QString doneMessage(qint64 rows);
// The file the export writes for the chosen name.
QString targetFileName(const QString& chosen);
// The name the save dialog suggests: the list's name (characters no file name may hold become
// "_"; "导出" when it has none), "_", the date as yyyyMMdd, ".xls".
QString suggestedFileName(const QString& listName, const QDate& day);
// The save dialog's filter.
QString fileFilter();
} // namespace SpreadsheetExport
