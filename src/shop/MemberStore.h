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
    // How many members have a card number holding this text anywhere.
    qint64 countCardsContaining(const QString& text) const;

    // The newest member whose card is the text typed, or whose name holds it; 0 when there is none.
    qint64 newestIdWithCard(const QString& typed) const;
    qint64 newestIdNameHolding(const QString& typed) const;

    // The member list: every member, newest first or by total spent (ties newest first).
    void listAll(SqlGridModel& grid, bool bySpending) const;
    // The member picker: every member, those whose card or name holds the text typed, or none.
    void listForPicker(SqlGridModel& grid) const;
    void listForPickerCardHolding(SqlGridModel& grid, const QString& typed) const;
    void listForPickerNameHolding(SqlGridModel& grid, const QString& typed) const;
    void listForPickerNone(SqlGridModel& grid) const;
    // The results of the member query: one member, or every member whose name holds the text typed.
    void listResultsById(SqlGridModel& grid, qint64 id) const;
    void listResultsNameHolding(SqlGridModel& grid, const QString& typed) const;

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
