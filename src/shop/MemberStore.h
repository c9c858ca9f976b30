#pragma once

#include "shop/Member.h"

#include <QString>

#include <optional>
#include <vector>

class Database;
class SqlGridModel;

// Reads members (User_Info). Card numbers are compared exactly; the first member is the one with
// the lowest id.
class MemberStore {
public:
    explicit MemberStore(Database& db) : db_(db) {}

    // The members with this card, the lowest id first, at most `limit` of them.
    std::vector<Member> byCard(const QString& card, int limit = 1) const;
    std::optional<Member> firstByCard(const QString& card) const;
    std::optional<Member> byId(qint64 id) const;
    // The id of the first member with this card; 0 when there is none.
    qint64 idByCard(const QString& card) const;
    // The id of the one member with this card; nullopt when there is none or there are several.
    std::optional<qint64> onlyIdByCard(const QString& card) const;
    // The id of the first member of this name; 0 when there is none.
    qint64 idByName(const QString& name) const;
    // The id of the first member whose name contains this text; 0 when there is none.
    qint64 idByNamePart(const QString& part) const;

    // The members found by card (exactly) or, when the card is empty, by part of the name; neither:
    // none. "序号", the card and the name lead (under these captions), the particulars follow.
    struct Listing {
        QString card;
        QString namePart;
        QString nameCaption = QStringLiteral("名称");
        bool nameFirst = false;
    };
    void list(SqlGridModel& grid, const Listing& listing) const;

private:
    Database& db_;
};
