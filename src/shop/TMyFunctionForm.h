#pragma once

#include <QString>

class Database;

// Holder of the name-to-id look-ups of the product catalogue. A name is used exactly as passed
// (already trimmed and sanitized by the caller); an empty or unknown name gives 0.
class TMyFunctionForm {
public:
    explicit TMyFunctionForm(Database& db) : db_(db) {}

    int BrandIdByName(const QString& name);
    int UnitIdByName(const QString& name);
    int SortIdByName(const QString& name);

private:
    Database& db_;
};
