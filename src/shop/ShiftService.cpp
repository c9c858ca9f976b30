#include "shop/ShiftService.h"

#include "base/DateText.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "shop/ShiftJournal.h"

#include <QSqlQuery>

#include <algorithm>

namespace {
// Money is summed as whole ten-thousandths of a yuan, so that both engines add exactly.
#define RAW(x) "CAST(round(" x " * 10000) AS BIGINT)"

const QString kJournal = QStringLiteral(
    "SELECT FKind, count(*), sum(" RAW("FCash") "), sum(" RAW("FCard") "), sum(FUses), "
    "sum(CASE WHEN FCash > 0 AND FCard > 0 THEN " RAW("FCash") " ELSE 0 END), "
    "sum(CASE WHEN FCash < 0 THEN " RAW("FCash") " ELSE 0 END) "
    "FROM TillShiftEntry WHERE ShiftID = ? GROUP BY FKind");

const QString kColumns = QStringLiteral(
    "SELECT s.ShiftID, s.FTill, s.FStoreID, st.StoreName, s.FAdminID, s.FAdminName, s.FOpenDate, "
    "s.FCloseDate, s.FFloat, s.FCountedCash, s.FSaleCount, s.FReturnCount, s.FSaleCash, s.FSaleCard, "
    "s.FSplitCash, s.FCountUseCount, s.FCountUses, s.FRechargeCash, s.FTopUpCash, s.FWithdrawCash, "
    "s.FReturnCash, s.FReturnCard FROM TillShift s LEFT JOIN SL_Store st ON st.StoreID = s.FStoreID ");

QString dateText(const QVariant& v) {
    return v.isNull() ? QString() : DateText::format(DateText::parse(v));
}

ShiftFigures fromRow(const QSqlQuery& q) {
    ShiftFigures f;
    f.shiftId = q.value(0).toLongLong();
    f.till = q.value(1).toString();
    f.storeId = q.value(2).toLongLong();
    f.storeName = q.value(3).toString();
    f.adminId = q.value(4).toLongLong();
    f.adminName = q.value(5).toString();
    f.openDate = dateText(q.value(6));
    f.closeDate = dateText(q.value(7));
    f.floatCash = Money::fromVariant(q.value(8));
    f.counted = Money::fromVariant(q.value(9));
    f.saleCount = q.value(10).toLongLong();
    f.returnCount = q.value(11).toLongLong();
    f.saleCash = Money::fromVariant(q.value(12));
    f.saleCard = Money::fromVariant(q.value(13));
    f.splitCash = Money::fromVariant(q.value(14));
    f.countUseCount = q.value(15).toLongLong();
    f.countUses = q.value(16).toLongLong();
    f.rechargeCash = Money::fromVariant(q.value(17));
    f.topUpCash = Money::fromVariant(q.value(18));
    f.withdrawCash = Money::fromVariant(q.value(19));
    f.returnCash = Money::fromVariant(q.value(20));
    f.returnCard = Money::fromVariant(q.value(21));
    return f;
}

Money raw(const QVariant& v) {
    return Money::fromRaw(v.toLongLong());
}

std::vector<ShiftFigures> readAll(Database& db, const QString& sql, const QVariantList& values) {
    std::vector<ShiftFigures> rows;
    QSqlQuery q = db.exec(sql, values);
    while (q.next())
        rows.push_back(fromRow(q));
    return rows;
}
} // namespace

ShiftService::Refusal ShiftService::open(Database& db, qint64 adminId, Money floatCash) {
    if (floatCash < Money())
        return Refusal::NegativeFloat;
    Transaction tx(db);
    if (ShiftJournal::currentShift(db, adminId))
        return Refusal::AlreadyOpen;
    const qint64 id = ShiftJournal::openShift(db, adminId);
    db.exec(QStringLiteral("UPDATE TillShift SET FFloat = ? WHERE ShiftID = ?"), {floatCash.toVariant(), id});
    tx.commit();
    return Refusal::None;
}

std::optional<ShiftFigures> ShiftService::current(Database& db, qint64 adminId) {
    const qint64 id = ShiftJournal::currentShift(db, adminId);
    if (!id)
        return std::nullopt;
    return fromJournal(db, id);
}

ShiftFigures ShiftService::fromJournal(Database& db, qint64 shiftId) {
    ShiftFigures f;
    {
        QSqlQuery head = db.exec(kColumns + QStringLiteral("WHERE s.ShiftID = ?"), {shiftId});
        if (!head.next())
            return f;
        const ShiftFigures stored = fromRow(head);
        f.shiftId = stored.shiftId;
        f.till = stored.till;
        f.storeId = stored.storeId;
        f.storeName = stored.storeName;
        f.adminId = stored.adminId;
        f.adminName = stored.adminName;
        f.openDate = stored.openDate;
        f.closeDate = stored.closeDate;
        f.floatCash = stored.floatCash;
        f.counted = stored.counted;
    }
    QSqlQuery q = db.exec(kJournal, {shiftId});
    while (q.next()) {
        const auto kind = ShiftJournal::Kind(q.value(0).toInt());
        const qint64 n = q.value(1).toLongLong();
        const Money cash = raw(q.value(2));
        const Money card = raw(q.value(3));
        const qint64 uses = q.value(4).toLongLong();
        const Money split = raw(q.value(5));
        const Money paidOut = -raw(q.value(6));
        switch (kind) {
        case ShiftJournal::Kind::Sale:
            f.saleCount = n;
            f.saleCash = cash;
            f.saleCard = card;
            f.splitCash = split;
            break;
        case ShiftJournal::Kind::Return:
            f.returnCount = n;
            f.returnCash = -cash;
            f.returnCard = -card;
            break;
        case ShiftJournal::Kind::Recharge:
            f.rechargeCash = cash + paidOut;
            f.withdrawCash = paidOut;
            break;
        case ShiftJournal::Kind::TopUp:
            f.topUpCash = cash;
            break;
        case ShiftJournal::Kind::CountUse:
            f.countUseCount = n;
            f.countUses += uses;
            break;
        case ShiftJournal::Kind::CountReturn:
            f.countUses += uses;
            break;
        }
    }
    return f;
}

ShiftService::CloseResult ShiftService::close(Database& db, qint64 adminId, Money counted) {
    CloseResult result;
    Transaction tx(db);
    if (db.scalar(QStringLiteral("SELECT count(*) FROM S_Order WHERE AdminID = ?"), {adminId}).toLongLong() > 0) {
        result.refusal = Refusal::PaymentOpen;
        return result;
    }
    const qint64 id = ShiftJournal::shiftToClose(db, adminId);
    ShiftFigures f = fromJournal(db, id);
    f.counted = counted;
    f.closeDate = DateText::now();
    const int closed =
        db.exec(QStringLiteral(
                    "UPDATE TillShift SET FCloseDate = ?, FSaleCount = ?, FReturnCount = ?, FSaleCash = ?, "
                    "FSaleCard = ?, FSplitCash = ?, FCountUseCount = ?, FCountUses = ?, FRechargeCash = ?, "
                    "FTopUpCash = ?, FWithdrawCash = ?, FReturnCash = ?, FReturnCard = ?, FExpectedCash = ?, "
                    "FCountedCash = ?, FDifference = ? WHERE ShiftID = ? AND FCloseDate IS NULL"),
                {f.closeDate, f.saleCount, f.returnCount, f.saleCash.toVariant(), f.saleCard.toVariant(),
                 f.splitCash.toVariant(), f.countUseCount, f.countUses, f.rechargeCash.toVariant(),
                 f.topUpCash.toVariant(), f.withdrawCash.toVariant(), f.returnCash.toVariant(),
                 f.returnCard.toVariant(), f.expected().toVariant(), f.counted.toVariant(),
                 f.difference().toVariant(), id})
            .numRowsAffected();
    if (closed != 1) {
        result.refusal = Refusal::AlreadyClosed;
        return result;
    }
    tx.commit();
    result.figures = f;
    return result;
}

std::optional<ShiftFigures> ShiftService::stored(Database& db, qint64 shiftId) {
    QSqlQuery q = db.exec(kColumns + QStringLiteral("WHERE s.ShiftID = ?"), {shiftId});
    if (!q.next())
        return std::nullopt;
    const ShiftFigures f = fromRow(q);
    q.finish();
    return f.closeDate.isEmpty() ? fromJournal(db, shiftId) : f;
}

std::vector<ShiftFigures> ShiftService::closed(Database& db, const QDate& from, const QDate& to, qint64 storeId,
                                                qint64 adminId) {
    return readAll(db,
                   kColumns + QStringLiteral("WHERE s.FCloseDate >= ? AND s.FCloseDate < ? AND "
                                             "(? = 0 OR s.FStoreID = ?) AND (? = 0 OR s.FAdminID = ?) "
                                             "ORDER BY s.FCloseDate, s.ShiftID"),
                   {DateText::formatDate(from), DateText::formatDate(to.addDays(1)), storeId, storeId, adminId,
                    adminId});
}

std::vector<ShiftFigures> ShiftService::dayClose(Database& db, const QDate& day, qint64 storeId) {
    std::vector<ShiftFigures> perOperator;
    for (const ShiftFigures& s : closed(db, day, day, storeId, 0)) {
        auto same = std::find_if(perOperator.begin(), perOperator.end(),
                                 [&](const ShiftFigures& o) { return o.adminId == s.adminId; });
        if (same == perOperator.end())
            perOperator.push_back(s);
        else
            *same += s;
    }
    std::sort(perOperator.begin(), perOperator.end(),
              [](const ShiftFigures& a, const ShiftFigures& b) { return a.adminName < b.adminName; });
    return perOperator;
}
