#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class Database;
class SqlGridModel;

// The service items (TblServiceInfo). Items are never deleted; one no longer offered has its show
// flag cleared. Where an item is looked up by code or name, the first one (lowest id) counts.
class ServiceItemStore {
public:
    struct Item {
        QString code;
        QString name;
        QString memo;
        QVariant shown; // 1 or 0 as stored; anything else leaves the screen's box as it was
    };

    explicit ServiceItemStore(Database& db) : db_(db) {}

    // 0 when there is none.
    int idByCode(const QString& code) const;
    int idByName(const QString& name) const;
    // The id itself while that item is shown, else 0.
    int shownId(const QVariant& id) const;
    std::optional<Item> byCode(const QString& code) const;
    // The names of the shown items, trimmed.
    QStringList shownNames() const;

    // A new item; false, writing nothing, when its code is taken already.
    bool define(const Item& item);
    // The name, remark and show flag of the item with this code.
    void update(const Item& item);

    // Every item, under "代码", "名称", "是否显示" and "备注" (the server spells the flag out).
    void list(SqlGridModel& grid) const;
    // The same columns, no row.
    void listNone(SqlGridModel& grid) const;

private:
    void load(SqlGridModel& grid, bool empty) const;

    Database& db_;
};
