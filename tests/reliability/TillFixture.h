#pragma once

#include <QString>
#include <QStringList>

class Database;

// The starting rows of a harness database: members with nothing on their cards (so every balance
// is the sum of what the actions wrote), count-card service items and catalogue products.
namespace TillFixture {
constexpr int kDefaultMembers = 12;

void install(Database& db, int members = kDefaultMembers);
// True when the fixture is already there (a database reopened after a kill).
bool installed(Database& db);

QString memberCard(int i); // i from 0
QStringList serviceCodes();
QStringList productCodes();
} // namespace TillFixture
