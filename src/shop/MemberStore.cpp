/*
 * Reads members from User_Info. The lookups that return a Member share one select list, which
 * read() maps by position; the id lookups return 0 or nullopt when nothing matches. The list
 * methods load a SqlGridModel with captioned columns for the member list, the picker, the search
 * results and a general listing, with conditions built by TypedTextMatch or LikePattern from the
 * typed text.
 */
#include "shop/MemberStore.h"

#include "base/LikePattern.h"
#include "base/ShellTexts.h"
#include "base/TypedTextMatch.h"
#include "db/Database.h"
#include "screen/SqlGridModel.h"

#include <QSqlQuery>

namespace {
// The trailing space lets callers append their WHERE directly; read() relies on this column order.
const QString kSelect = QStringLiteral(
    "SELECT User_ID, User_Card, User_Name, User_Sex, User_Brithday, User_Work, User_Wenhua, User_LikeColor, "
    "User_Size, User_Yaowei, User_Tel, User_Mobi, User_Address, User_Other, User_ChuZhi, User_MoneyAll, "
    "User_Num, User_Date, User_InputDate, User_Stop, User_CardPWD FROM User_Info ");

// A null value stays a null QString; anything else becomes trimmed text.
QString text(const QVariant& v) {
    return v.isNull() ? QString() : v.toString().trimmed();
}

// Positions follow kSelect; the amounts go through Money::fromVariant, while the two moments stay
// as stored QVariants for MemberPanel::momentText to format.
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

// Several members may share a card; at most limit of them come back, lowest id first.
std::vector<Member> MemberStore::byCard(const QString& card, int limit) const {
    QSqlQuery q =
        db_.exec(kSelect + QStringLiteral("WHERE User_Card = ? ORDER BY User_ID LIMIT ?"), {card, limit});
    std::vector<Member> members;
    while (q.next())
        members.push_back(read(q));
    return members;
}

// The member with the lowest id holding the card, or nullopt when none does.
std::optional<Member> MemberStore::firstByCard(const QString& card) const {
    std::vector<Member> m = byCard(card, 1);
    return m.empty() ? std::nullopt : std::optional<Member>(m.front());
}

std::optional<Member> MemberStore::byId(qint64 id) const {
    QSqlQuery q = db_.exec(kSelect + QStringLiteral("WHERE User_ID = ?"), {id});
    return q.next() ? std::optional<Member>(read(q)) : std::nullopt;
}

// 0 stands for no member; when a card is held twice, the lowest id wins.
qint64 MemberStore::idByCard(const QString& card) const {
    const QVariant id = db_.scalar(
        QStringLiteral("SELECT User_ID FROM User_Info WHERE User_Card = ? ORDER BY User_ID LIMIT 1"), {card});
    return id.isValid() ? id.toLongLong() : 0;
}

// Fetches at most two rows: none and two both give nullopt, so a card held by several members
// yields no id instead of picking one.
std::optional<qint64> MemberStore::onlyIdByCard(const QString& card) const {
    QSqlQuery q = db_.exec(
        QStringLiteral("SELECT User_ID FROM User_Info WHERE User_Card = ? ORDER BY User_ID LIMIT 2"), {card});
    if (!q.next())
        return std::nullopt;
    const qint64 id = q.value(0).toLongLong();
    return q.next() ? std::nullopt : std::optional<qint64>(id);
}

// Exact name only; lowest id, 0 when none.
qint64 MemberStore::idByName(const QString& name) const {
    const QVariant id = db_.scalar(
        QStringLiteral("SELECT User_ID FROM User_Info WHERE User_Name = ? ORDER BY User_ID LIMIT 1"), {name});
    return id.isValid() ? id.toLongLong() : 0;
}

namespace {
// Orders by User_ID DESC, so unlike the lookups above the highest matching id is returned; 0 when
// none matches.
qint64 newestId(Database& db, const TypedTextMatch& match) {
    const QVariant id = db.scalar(QStringLiteral("SELECT User_ID FROM User_Info WHERE ") + match.condition +
                                      QStringLiteral(" ORDER BY User_ID DESC"),
                                  match.values);
    return id.isValid() ? id.toLongLong() : 0;
}

const QString kPickerColumns = QStringLiteral(
    "SELECT User_ID AS \"序号\", User_Card AS \"卡号\", User_Name AS \"姓名\", User_Sex AS \"性别\", "
    "User_Brithday AS \"出生年月\", User_Tel AS \"电话\", User_Mobi AS \"手机\", User_Address AS \"地址\", "
    "User_Work AS \"职业\", User_Wenhua AS \"学历\", User_Other AS \"备注\" FROM User_Info");
} // namespace

qint64 MemberStore::newestIdWithCard(const QString& typed) const {
    // The card must equal the typed text, as TypedTextMatch::equal builds the condition.
    return newestId(db_, TypedTextMatch::equal(QStringLiteral("User_Card"), typed));
}

qint64 MemberStore::newestIdNameHolding(const QString& typed) const {
    // The name needs only to contain the typed text.
    return newestId(db_, TypedTextMatch::containing(QStringLiteral("User_Name"), typed));
}

void MemberStore::listAll(SqlGridModel& grid, bool bySpending) const {
    // The lock column reads 0/1 on the file database and as words on the server, as it always has.
    const QString lock = db_.isServer()
                             ? QStringLiteral("CASE User_Stop WHEN 0 THEN '启用' WHEN 1 THEN '锁定' END")
                             : QStringLiteral("User_Stop");
    // The three free columns are captioned from ShellTexts, so the grid's headers follow the
    // configured captions.
    const auto alias = [](const QString& caption) { return QStringLiteral(" AS \"%1\"").arg(caption); };
    grid.load(
        QStringLiteral("SELECT User_ID AS \"序号\", User_Card AS \"卡号\", User_Name AS \"姓名\", "
                       "User_Sex AS \"性别\", User_Num AS \"积分\", User_MoneyAll AS \"消费金额\", "
                       "User_ChuZhi AS \"储值金额\", User_Brithday AS \"出生日期\", "
                       "User_Date AS \"有效期\", ") +
        lock +
        QStringLiteral(" AS \"锁定\", User_Work AS \"职业\", User_Wenhua AS \"文化程度\", User_LikeColor") +
        alias(ShellTexts::MemberFieldCaption1) + QStringLiteral(", User_Size") +
        alias(ShellTexts::MemberFieldCaption2) + QStringLiteral(", User_Yaowei") +
        alias(ShellTexts::MemberFieldCaption3) +
        QStringLiteral(", User_Tel AS \"电话\", User_Mobi AS \"手机\", User_InputDate AS \"时间\" "
                       "FROM User_Info ") +
        (bySpending ? QStringLiteral("ORDER BY User_MoneyAll DESC, User_ID DESC")
                    : QStringLiteral("ORDER BY User_ID DESC")));
}

// No ORDER BY and no count in the picker: the grid fetches the first rows only, whatever the size
// of the file.
void MemberStore::listForPicker(SqlGridModel& grid) const {
    grid.load(kPickerColumns);
}

void MemberStore::listForPickerCardHolding(SqlGridModel& grid, const QString& typed) const {
    const TypedTextMatch m = TypedTextMatch::containing(QStringLiteral("User_Card"), typed);
    // The grid receives the match's condition and its values together, so the typed text reaches
    // the statement through m.values.
    grid.load(kPickerColumns + QStringLiteral(" WHERE ") + m.condition, m.values);
}

void MemberStore::listForPickerNameHolding(SqlGridModel& grid, const QString& typed) const {
    const TypedTextMatch m = TypedTextMatch::containing(QStringLiteral("User_Name"), typed);
    grid.load(kPickerColumns + QStringLiteral(" WHERE ") + m.condition, m.values);
}

void MemberStore::listForPickerNone(SqlGridModel& grid) const {
    // Loads the picker's columns with a condition on id -1, the same value list() uses when it has
    // nothing to match.
    grid.load(kPickerColumns + QStringLiteral(" WHERE User_ID = -1"));
}

void MemberStore::listResultsById(SqlGridModel& grid, qint64 id) const {
    // At most the one member with that id, with the stored value among its five columns.
    grid.load(QStringLiteral("SELECT User_ID AS \"序号\", User_Card AS \"卡号\", User_Name AS \"姓名\", "
                             "User_ChuZhi AS \"储值金额\", User_Sex AS \"性别\" FROM User_Info "
                             "WHERE User_ID = ? ORDER BY User_ID DESC"),
              {id});
}

void MemberStore::listResultsNameHolding(SqlGridModel& grid, const QString& typed) const {
    const TypedTextMatch m = TypedTextMatch::containing(QStringLiteral("User_Name"), typed);
    grid.load(QStringLiteral("SELECT User_ID AS \"序号\", User_Card AS \"卡号\", User_Name AS \"姓名\", "
                             "User_Sex AS \"性别\" FROM User_Info WHERE ") +
                  m.condition + QStringLiteral(" ORDER BY User_ID DESC"),
              m.values);
}

qint64 MemberStore::countCardsContaining(const QString& text) const {
    // The ESCAPE clause names backslash as the escape character for the pattern
    // LikePattern::contains builds from the text.
    return db_
        .scalar(QStringLiteral("SELECT count(*) FROM User_Info WHERE User_Card LIKE ? ESCAPE '\\'"),
                {LikePattern::contains(text)})
        .toLongLong();
}

// The lowest id whose name contains part; 0 when none.
qint64 MemberStore::idByNamePart(const QString& part) const {
    const QVariant id = db_.scalar(
        QStringLiteral(
            "SELECT User_ID FROM User_Info WHERE User_Name LIKE ? ESCAPE '\\' ORDER BY User_ID LIMIT 1"),
        {LikePattern::contains(part)});
    return id.isValid() ? id.toLongLong() : 0;
}

// A card takes precedence over a name part: card "A1" with any namePart matches the card exactly;
// with neither given the condition stays User_ID = -1.
void MemberStore::list(SqlGridModel& grid, const Listing& listing) const {
    const QString card = QStringLiteral("User_Card AS \"卡号\"");
    const QString name = QStringLiteral("User_Name AS \"%1\"").arg(listing.nameCaption);
    QString condition = QStringLiteral("User_ID = ?");
    QVariant value = -1;
    if (!listing.card.isEmpty()) {
        condition = QStringLiteral("User_Card = ?");
        value = listing.card;
    } else if (!listing.namePart.isEmpty()) {
        condition = QStringLiteral("User_Name LIKE ? ESCAPE '\\'");
        value = LikePattern::contains(listing.namePart);
    }
    // nameFirst swaps the card and name columns, nameCaption heads the name column and
    // MemberFieldCaption1 the User_LikeColor column; the one bound value is the card, the LIKE
    // pattern or -1.
    grid.load(
        QStringLiteral("SELECT User_ID AS \"序号\", %1, %2, ")
                .arg(listing.nameFirst ? name : card, listing.nameFirst ? card : name) +
            QStringLiteral("User_Sex AS \"性别\", User_Num AS \"积分\", User_ChuZhi AS \"储值\", "
                           "User_MoneyAll AS \"消费金额\", User_Brithday AS \"出生年月\", "
                           "User_Tel AS \"固定电话\", User_Mobi AS \"手机\", User_Address AS \"家庭地址\", "
                           "User_Work AS \"职业\", User_LikeColor AS \"%1\", User_Wenhua AS \"学历\", "
                           "User_Date AS \"录入日期\", User_Other AS \"备注\" FROM User_Info WHERE ")
                .arg(ShellTexts::MemberFieldCaption1) +
            condition + QStringLiteral(" ORDER BY User_ID"),
        {value});
}
