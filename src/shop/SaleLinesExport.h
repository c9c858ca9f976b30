#pragma once

#include <QString>

struct AppContext;

// The sale lines as the member query and the return screen export them: every line of SaleView
// with the buyer's name, under the columns' Chinese titles. The caller adds WHERE and ORDER BY.
namespace SaleLinesExport {
QString allLinesSelect();
// Exports every sale line, in the order the lines were made.
void exportEveryLine(AppContext& ctx);
// Every line taken back (the returned lines and their negative copies), by id.
QString returnedLines();
} // namespace SaleLinesExport
