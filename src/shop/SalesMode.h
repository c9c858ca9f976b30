#pragma once

#include <QString>

class Database;

// The sales mode of the till (DataSeting.SaoMaYes, trimmed) as it is stored now: "1" the scanning
// till with its own catalogue, "2" the front end of the inventory application, "3" the front end
// of the other vendor's sales software, anything else the plain till. Read afresh, so that a
// change made on the settings screen counts at once.
namespace SalesMode {
QString current(Database& db);
} // namespace SalesMode
