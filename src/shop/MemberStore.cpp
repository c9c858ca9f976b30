#include "shop/MemberStore.h"

#include "base/LikePattern.h"
#include "db/Database.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {
const QString kSelect = QStringLiteral(
    "SELECT User_ID, User_Card, User_Name, User_Sex, User_Brithday, User_Work, User_Wenhua, User_LikeColor, "
    "User_Size, User_Yaowei, User_Tel, User_Mobi, User_Address, User_Other, User_ChuZhi, User_MoneyAll, "
    "User_Num, User_Date, User_InputDate, User_Stop, User_CardPWD FROM User_Info ");

QString text(const QVariant& v) {
    return v.isNull() ? QString() : v.toString().trimmed();
}

Member read(const QSqlQuery& q) {
    Member m;
    m.id = q.value(0).toLongLong();
    m.card = text(q.value(1));
    m.name = text(q.value(2));
    m.sex = text(q.value(3));
    m.birthday = text(q.value(4));
    m.work = text(q.value(5));
    m.education = text(q.value(6));
    m.likeColor = text(q.value(7));
    m.size = text(q.value(8));
    m.yaowei = text(q.value(9));
    m.tel = text(q.value(10));
    m.mobile = text(q.value(11));
    m.address = text(q.value(12));
    m.remark = text(q.value(13));
    m.storedValue = Money::fromVariant(q.value(14));
    m.totalSpent = Money::fromVariant(q.value(15));
    m.points = q.value(16).toLongLong();
    m.expiry = q.value(17);
    m.inputDate = q.value(18);
    m.stop = q.value(19).toInt();
    m.password = text(q.value(20));
    return m;
}
} // namespace

std::vector<Member> MemberStore::byCard(const QString& card, int limit) const {
    QSqlQuery q =
        db_.exec(kSelect + QStringLiteral("WHERE User_Card = ? ORDER BY User_ID LIMIT ?"), {card, limit});
    std::vector<Member> members;
    while (q.next())
        members.push_back(read(q));
    return members;
}

std::optional<Member> MemberStore::firstByCard(const QString& card) const {
    std::vector<Member> m = byCard(card, 1);
    return m.empty() ? std::nullopt : std::optional<Member>(m.front());
}

std::optional<Member> MemberStore::byId(qint64 id) const {
    QSqlQuery q = db_.exec(kSelect + QStringLiteral("WHERE User_ID = ?"), {id});
    return q.next() ? std::optional<Member>(read(q)) : std::nullopt;
}

qint64 MemberStore::idByCard(const QString& card) const {
    const QVariant id = db_.scalar(
        QStringLiteral("SELECT User_ID FROM User_Info WHERE User_Card = ? ORDER BY User_ID LIMIT 1"), {card});
    return id.isValid() ? id.toLongLong() : 0;
}

std::optional<qint64> MemberStore::onlyIdByCard(const QString& card) const {
    QSqlQuery q = db_.exec(
        QStringLiteral("SELECT User_ID FROM User_Info WHERE User_Card = ? ORDER BY User_ID LIMIT 2"), {card});
    if (!q.next())
        return std::nullopt;
    const qint64 id = q.value(0).toLongLong();
    return q.next() ? std::nullopt : std::optional<qint64>(id);
}

qint64 MemberStore::idByName(const QString& name) const {
    const QVariant id = db_.scalar(
        QStringLiteral("SELECT User_ID FROM User_Info WHERE User_Name = ? ORDER BY User_ID LIMIT 1"), {name});
    return id.isValid() ? id.toLongLong() : 0;
}

qint64 MemberStore::countCardsContaining(const QString& text) const {
    return db_
        .scalar(QStringLiteral("SELECT count(*) FROM User_Info WHERE User_Card LIKE ? ESCAPE '\\'"),
                {LikePattern::contains(text)})
        .toLongLong();
}
