#pragma once

class Database;

// Representative rows for every window: a member with everything filled in and a dozen more, stored
// value added, a redemption, categories, a brand and products, two sales with their lines, count-card
// items with a top-up, its history and consumptions.
namespace ShowcaseData {
void fill(Database& db);
}
