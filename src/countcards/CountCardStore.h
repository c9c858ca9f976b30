#pragma once

#include <QString>
#include <QVariant>

#include <optional>

class Database;
class SqlGridModel;

// A member's count cards: one record per member and service item (TblAddCardCount) holding the
// uses loaded and the uses left. Where a member holds two records of one item, the first counts.
class CountCardStore {
public:
    struct Record {
        qint64 id = 0;
        qint64 memberId = 0;
        qint64 serviceId = 0;
        int usesLeft = 0;
        int points = 0; // of the first top-up
        QVariant date;  // of the last top-up
        QString memo;
    };

    explicit CountCardStore(Database& db) : db_(db) {}

    std::optional<Record> byId(qint64 id) const;
    std::optional<Record> find(qint64 memberId, qint64 serviceId) const;
    // The same record found from the member's card and the item's code, in one statement: the
    // first member holding the card (MemberStore::idByCard), the first item of the code
    // (ServiceItemStore::idByCode).
    std::optional<Record> findByCardAndCode(const QString& card, const QString& code) const;
    // That record's id as a subquery, for a statement that changes the record it finds; it takes
    // the card and the code as its two values.
    static QString firstRecordOfCardAndCode();

    // The member's records as the top-up screen lists them, the record's id under "序号" (the
    // server's shorter list carries it last).
    void listFor(SqlGridModel& grid, qint64 memberId) const;
    // As the consumption screen lists them, the item's code last under "计次项目代码".
    void listWithCodesFor(SqlGridModel& grid, qint64 memberId) const;
    // As the count-card query lists them, the item's id last under "项目序号".
    void listWithItemIdsFor(SqlGridModel& grid, qint64 memberId) const;
    // The shown items the member holds a record of, whose code and name contain these texts
    // (empty: any), under "序号" (the record), "计次项目代码", "计次项目名称" and "备注".
    void listItemsOf(SqlGridModel& grid, qint64 memberId, const QString& codePart,
                     const QString& namePart) const;

private:
    Database& db_;
};
