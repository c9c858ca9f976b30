#pragma once

#include "base/Money.h"

#include <QString>

#include <optional>

class Database;
class SqlGridModel;

// The product catalogue of the scanning till (Pro2, read through Pro2_View_All, which adds the
// names of each product's category, brand and unit). A product's code is unique in the catalogue;
// this store keeps it so.
class ProductStore {
public:
    explicit ProductStore(Database& db) : db_(db) {}

    struct Product {
        QString card; // the code scanned at the till
        QString name;
        QString pinyin;                                                  // the name's pinyin initials
        std::optional<Money> purchasePrice, retailPrice, wholesalePrice; // nullopt: no value
        QString origin;
        QString remark;
        bool special = false; // marked as a special price
        bool forSale = true;
        qint64 sortId = 0, brandId = 0, unitId = 0; // 0: none
        // as read: the names of the category, brand and unit, trimmed
        QString sortName, brandName, unitName;
    };

    // What the catalogue's list shows.
    struct Filter {
        enum class By { Code, Name, PinYin };
        bool includeNotForSale = false;
        bool specialOnly = false;
        std::optional<QString> sortName; // narrowed to the category of this name
        std::optional<QString> brandName;
        QString text; // found anywhere in the field `by`, when not empty
        By by = By::Name;
    };
    // 序号, 编码, 产品名, 分类, 品牌, 单位, 零售价, 批发价, 是否特价, 是否销售, by id.
    void list(SqlGridModel& grid, const Filter& filter) const;
    // The goods search's list of the products for sale: 序号, 编码, 产品名, 分类, 品牌, by id; the name
    // starting with `name` (any name when it is empty), narrowed to a category or brand given.
    void listForSale(SqlGridModel& grid, const QString& name, const std::optional<QString>& sortName,
                     const std::optional<QString>& brandName) const;

    std::optional<Product> byId(qint64 id) const;
    // The first product for sale with this code.
    std::optional<Product> forSaleByCard(const QString& card) const;

    enum class Saved { Saved, CardTaken, Missing };
    // Each in one transaction: a code that another product has is refused (CardTaken), and so is
    // a product that is no longer there (Missing); a refusal writes nothing.
    Saved add(const Product& product) const;
    Saved modify(qint64 id, const Product& product) const;

private:
    Database& db_;
};
