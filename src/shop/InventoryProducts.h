#pragma once

#include "base/Money.h"

#include <QString>

#include <optional>

class Database;
class SqlGridModel;

// The products of the inventory application whose front end the till is in sales mode "2": a bar
// code (Pro_Tiao) belongs to a style (Pro_Kuan) of an article (Pro_Huo), which has the name,
// price, category and brand. Read only here; the payment and the return move their counters.
class InventoryProducts {
public:
    explicit InventoryProducts(Database& db) : db_(db) {}

    struct Product {
        // the first link of the chain that is not on file; None when the article was found
        enum class Missing { None, BarCode, Style, Article } missing = Missing::None;
        QString name;
        Money price;
        QString remark;
        // the names of the article's category and brand, trimmed; nullopt when not on file
        std::optional<QString> categoryName;
        std::optional<QString> brandName;
    };
    Product byBarCode(const QString& barCode) const;
    // The id of the bar code's row; nullopt when the bar code is not on file.
    std::optional<qint64> barCodeId(const QString& barCode) const;

    // The goods search's list: article, style, category, brand, colour, size and bar code, the
    // article's name starting with `name` (any name when it is empty); a category or brand given
    // narrows it to that name.
    void listForSearch(SqlGridModel& grid, const QString& name, const std::optional<QString>& category,
                       const std::optional<QString>& brand) const;

private:
    Database& db_;
};
