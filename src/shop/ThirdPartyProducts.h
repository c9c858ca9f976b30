#pragma once

#include "base/Money.h"
#include "db/DbError.h"

#include <QString>
#include <QStringList>

#include <optional>

class Database;
class SqlGridModel;

// The other vendor's product tables of the third-party front-end mode (PType, PType_CateGory),
// read through the read-only second connection. When that database cannot be opened or lacks the
// tables, every call throws a DbError whose text says so in plain words, followed by the
// database's own message.
class ThirdPartyProducts {
public:
    struct Product {
        qint64 typeId = 0;
        QString fullName;
        Money retailPrice;
        qint64 category = 0; // the category's code is its absolute value
        QString comment;
    };

    static std::optional<Product> byBarCode(Database& db, const QString& barCode);
    static std::optional<QString> categoryName(Database& db, qint64 code);
    static std::optional<qint64> categoryCode(Database& db, const QString& name);
    static QStringList categoryNames(Database& db);

    // The goods search's list: "序号", "编码", "产品名", "品牌", "条码"; the name found anywhere in
    // FullName, the brand (a category name) matched exactly; an empty value sets no condition.
    static void listForSearch(SqlGridModel& grid, const QString& name, const QString& brand);

    // The error a failure of the second connection is reported with.
    static DbError unreadable(const DbError& cause);
};
