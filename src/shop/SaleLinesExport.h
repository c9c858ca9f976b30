#pragma once

#include <QString>

// The sale lines as the member query and the return screen export them: every line of SaleView
// with the buyer's name, under the columns' Chinese titles. The caller adds WHERE and ORDER BY.
namespace SaleLinesExport {
QString allLinesSelect();
// Every line taken back (the returned lines and their negative copies), by id.
QString returnedLines();
} // namespace SaleLinesExport
