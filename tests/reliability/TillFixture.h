#pragma once

#include <QString>
#include <QStringList>

class Database;
struct DbConfig;

// The starting rows of a harness database: members with nothing on their cards (so every balance
// is the sum of what the actions wrote) and valid for years, count-card service items, catalogue products, and the
// inventory application's articles with all their counters at zero. The till runs in the inventory
// front-end mode ("2"): its returns move the counters of the bar codes the retail bills sold.
namespace TillFixture {
constexpr int kDefaultMembers = 12;

void install(Database& db, int members = kDefaultMembers);
// True when the fixture is already there (a database reopened after a kill).
bool installed(Database& db);

QString memberCard(int i); // i from 0
QStringList serviceCodes();
QStringList productCodes();
QStringList barCodes(); // of Pro_Tiao; the first two are one style of one article

// The other vendor's product database of the sales bill (read-only for the till): a file beside
// the till's, or the till's own schema on the server. Its product ids are far above the till's
// bar-code ids, so that no line of a sales bill names one of the till's articles.
void useVendorDatabase(DbConfig& c);
void installVendor(Database& db);
QStringList vendorBarCodes();
} // namespace TillFixture
