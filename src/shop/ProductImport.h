#pragma once

#include "base/Money.h"
#include "shop/NameIds.h"
#include "shop/RowImport.h"

#include <QHash>
#include <QSet>

#include <optional>

// Products from a file into the catalogue (Pro2), checked as the catalogue screen checks a new
// product: a code (at most 50 characters, unique), a name and a retail price are needed, and the
// pinyin initials when the file has that column; prices are plain decimal numbers, the purchase
// and wholesale prices may be empty; the flags read 1/0 (是/否); a category, brand or unit must
// be one of the lists by its name. The on-sale flag is 1 and the special-price flag 0 when the
// file does not give them.
class ProductImport : public RowImport {
public:
    ProductImport(Database& db, const QList<QStringList>& rows, const QList<int>& columns);
    ~ProductImport() override;

protected:
    void loadExisting() override;
    QString parse(const QStringList& cells, int index) override;
    bool exists(const QString& key) const override { return codes_.contains(key); }
    void prepareWrites(bool updateExisting) override;
    void insert(int index) override;
    void update(int index) override;

private:
    struct Record {
        QString code, name, pinyin, origin, remark;
        std::optional<Money> purchasePrice, retailPrice, wholesalePrice;
        bool special = false, forSale = true;
        qint64 sortId = 0, brandId = 0, unitId = 0;
    };
    std::optional<Money> price(const QStringList& cells, int field);
    bool flag(const QStringList& cells, int field, bool otherwise);
    qint64 listId(const QStringList& cells, int field, NameIds::List list, const char* what);
    QVariant value(const Record& r, int field) const;

    QSet<QString> codes_;
    QHash<QString, qint64> ids_[3]; // names looked up: categories, brands, units
    std::vector<Record> records_;
    QSqlQuery insert_, update_;
};
