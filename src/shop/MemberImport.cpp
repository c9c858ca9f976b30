/*
 * Checks member rows from a file and writes them to User_Info for RowImport. loadExisting gathers
 * the cards on file and the sex list; parse turns each row, in order, into a Record and reports
 * problems by field; prepareWrites builds the INSERT and, when updating, an UPDATE over the mapped
 * fields; insert and update then write one Record by its index. A stored value written on either
 * path is passed to the OpeningBalances that prepareWrites creates, so prepareWrites must run
 * before any insert or update.
 */
#include "shop/MemberImport.h"

#include "base/BirthDate.h"
#include "base/DateText.h"
#include "db/Database.h"
#include "shop/CardPassword.h"
#include "shop/ShopLists.h"

#include <QDateTime>
#include <QRegularExpression>

#include <utility>

using MemberCol = ImportFields::MemberField;

namespace {
// The column each member field is stored in.
const char* memberColumn(int field) {
    // The array is in MemberField order, so a field's number picks its column directly; field must
    // lie in 0..MemberFieldCount-1 because it indexes the array unchecked.
    static const char* const columns[MemberCol::MemberFieldCount] = {
        "User_Card",   "User_Name", "User_Sex",  "User_Brithday", "User_Tel",      "User_Mobi",   "User_Address",
        "User_Work",   "User_Wenhua", "User_LikeColor", "User_Size", "User_Yaowei", "User_Other", "User_Date",
        "User_Stop",   "User_CardPWD", "User_Num", "User_MoneyAll", "User_ChuZhi", "User_InputDate"};
    return columns[field];
}

// A date as a file may hold it: 2026-03-05, 2026-3-5, 2026/3/5 or 2026.3.5, with a time of day
// after it or not.
QDate fileDate(const QString& text) {
    // The separators may differ within one text, and the time part, with optional seconds and
    // fraction, is matched but dropped: for "2026/3/5 09:30" only the captures 2026, 3 and 5 reach
    // BirthDate::fromParts.
    static const QRegularExpression form(
        QStringLiteral("^(\\d{4})[-/.](\\d{1,2})[-/.](\\d{1,2})(?:[ T]\\d{1,2}:\\d{1,2}(?::\\d{1,2}(?:\\.\\d+)?)?)?$"));
    const QRegularExpressionMatch m = form.match(text);
    // A text in none of these forms gives an invalid QDate, which the callers report as a format
    // problem of that cell.
    return m.hasMatch() ? BirthDate::fromParts(m.captured(1), m.captured(2), m.captured(3)) : QDate();
}
} // namespace

MemberImport::MemberImport(Database& db, const QList<QStringList>& rows, const QList<int>& columns,
                           OpeningBalances::Origin origin)
    : RowImport(db, ImportFields::Kind::Members, rows, columns), origin_(std::move(origin)) {}

MemberImport::~MemberImport() = default;

void MemberImport::loadExisting() {
    // records_ is emptied together with the card set, so parse's index check starts again at 0
    // after each load.
    cards_.clear();
    records_.clear();
    QSqlQuery q = db_.exec(QStringLiteral("SELECT User_Card FROM User_Info"));
    // exists() answers from this set, so a row counts as an existing member only when its card
    // equals a stored card's text exactly.
    while (q.next())
        cards_.insert(q.value(0).toString());
    sexes_ = ShopLists::sexes(db_);
    sexes_.removeAll(QString()); // the list's empty first entry stands for no choice
}

// Nothing here returns after problem(), so one row can collect problems in several fields; the
// Record is pushed in any case and its card returned as the row's key.
QString MemberImport::parse(const QStringList& cells, int index) {
    Record r;
    r.card = text(cells, MemberCol::Card);
    if (r.card.isEmpty())
        problem(MemberCol::Card, QStringLiteral("卡号不能为空！"));
    r.name = text(cells, MemberCol::Name);
    if (r.name.isEmpty())
        problem(MemberCol::Name, QStringLiteral("姓名不能为空！"));
    r.sex = text(cells, MemberCol::Sex);
    if (r.sex.isEmpty())
        problem(MemberCol::Sex, QStringLiteral("请选择性别！"));
    else if (!sexes_.contains(r.sex))
        problem(MemberCol::Sex, QStringLiteral("性别只能是：%1").arg(sexes_.join(QStringLiteral("、"))));
    const QString birthday = raw(cells, MemberCol::Birthday);
    if (!birthday.isEmpty()) {
        // An empty birthday cell skips this block and leaves r.birthday null, which value() writes
        // as an empty string.
        const QDate d = fileDate(birthday);
        if (!d.isValid())
            problem(MemberCol::Birthday, QStringLiteral("出生日期的格式不对，请重试"));
        // the two forms the card screens store stay as they are; others become the edit screen's
        else if (BirthDate::parse(birthday).isValid())
            r.birthday = birthday;
        else
            r.birthday = DateText::formatDate(d);
    }
    r.tel = text(cells, MemberCol::Tel);
    r.mobile = text(cells, MemberCol::Mobile);
    r.address = text(cells, MemberCol::Address);
    r.work = text(cells, MemberCol::Work);
    r.education = text(cells, MemberCol::Education);
    r.likeColor = text(cells, MemberCol::LikeColor);
    r.size = text(cells, MemberCol::Size);
    r.yaowei = text(cells, MemberCol::Yaowei);
    r.remark = text(cells, MemberCol::Remark);

    const QString expiry = raw(cells, MemberCol::Expiry);
    // With no expiry cell the card runs until this default; a cell fileDate cannot read makes
    // until invalid.
    QDate until(2999, 1, 1);
    if (!expiry.isEmpty())
        until = fileDate(expiry);
    // The expiry is compared as its midnight against the current moment, so an expiry of today's
    // date is already in the past and refused; tomorrow's passes.
    if (!until.isValid())
        problem(MemberCol::Expiry, QStringLiteral("有效期的格式不对！"));
    else if (QDateTime::currentDateTime() > QDateTime(until, QTime(0, 0)))
        problem(MemberCol::Expiry, QStringLiteral("有效日期不能小于建卡当前日期!"));
    // An unreadable expiry leaves an empty text here; that row has already been given a problem.
    r.expiry = until.isValid() ? DateText::formatDate(until) : QString();

    // Empty means unlocked; any spelling outside the six listed is a problem, and r.stop then
    // keeps its 0.
    const QString stop = raw(cells, MemberCol::Stop);
    if (stop.isEmpty() || stop == QLatin1String("0") || stop == QStringLiteral("启用") ||
        stop == QStringLiteral("否"))
        r.stop = 0;
    else if (stop == QLatin1String("1") || stop == QStringLiteral("锁定") || stop == QStringLiteral("是"))
        r.stop = 1;
    else
        problem(MemberCol::Stop, QStringLiteral("锁定只能是0或1（启用或锁定）！"));

    r.password = raw(cells, MemberCol::Password); // trimmed only, as the card screens take it
    // The limit counts the plain text's characters, before value() hands it to
    // CardPassword::stored.
    if (r.password.size() > 20)
        problem(MemberCol::Password, QStringLiteral("密码不能超过20个字符！"));

    const QString points = raw(cells, MemberCol::Points);
    bool ok = true;
    // An empty cell means 0 points; toLongLong clears ok on text such as "12.5" or "abc", and a
    // negative number is refused after parsing.
    r.points = points.isEmpty() ? 0 : points.toLongLong(&ok);
    if (!ok || r.points < 0)
        problem(MemberCol::Points, QStringLiteral("积分必须是不小于0的整数！"));
    bool storedValueRead = false;
    // Total spent and stored value share one check: empty reads as zero, a text Money::parse
    // cannot read is refused, and so is a negative amount; only an accepted amount is copied,
    // otherwise the Record keeps zero.
    for (const auto& [field, money] : {std::pair{MemberCol::Spent, &r.spent}, std::pair{MemberCol::StoredValue, &r.storedValue}}) {
        const QString t = raw(cells, field);
        const std::optional<Money> m = t.isEmpty() ? Money() : Money::parse(t);
        if (!m)
            problem(field, QStringLiteral("%1不是有效的金额！").arg(caption(field)));
        else if (*m < Money())
            problem(field, QStringLiteral("%1不能小于0！").arg(caption(field)));
        else
            *money = *m;
        // Set only for the stored value and only when it parsed and is not negative, so the till
        // check below never runs on an amount already refused.
        if (field == MemberCol::StoredValue)
            storedValueRead = m && *m >= Money();
    }
    // stored value taken in or paid out at the till is not set aside by a file
    if (storedValueRead && updating() && mapped(MemberCol::StoredValue) && exists(r.card)) {
        // Checked only when updating an existing card whose stored value column is mapped; the
        // first held balance that has moved at the till and differs from the file's gives one
        // problem with the current balance, and the loop stops there.
        for (const OpeningBalances::Held& h : OpeningBalances::held(db_, r.card)) {
            if (h.movedAtTill && h.balance != r.storedValue) {
                problem(MemberCol::StoredValue,
                        QStringLiteral("该会员已有充值或储值消费记录，导入不能修改储值金额（现为%1）！")
                            .arg(h.balance.toFixed2()));
                break;
            }
        }
    }
    // The copy is not const because replace works in place: slashes become dashes before
    // DateText::parse, so a slashed time is read as its dashed form.
    QString input = raw(cells, MemberCol::InputDate);
    if (!input.isEmpty()) {
        const QDateTime at = DateText::parse(input.replace(QLatin1Char('/'), QLatin1Char('-')));
        if (!at.isValid())
            problem(MemberCol::InputDate, QStringLiteral("时间的格式不对！"));
        else
            r.inputDate = DateText::format(at);
    }
    // records_ is indexed by the row index that insert and update receive, so rows must be parsed
    // in order from 0 after loadExisting; Q_UNUSED covers builds where Q_ASSERT expands to
    // nothing.
    Q_ASSERT(index == static_cast<int>(records_.size()));
    Q_UNUSED(index);
    records_.push_back(std::move(r));
    return records_.back().card;
}

QList<int> MemberImport::writtenFields() const {
    // every field a new card gets from card creation, and those of the rest the file gives
    QList<int> fields;
    for (int f = 0; f < MemberCol::MemberFieldCount; ++f) {
        // These five fields enter the INSERT only when the file maps them, so otherwise a new card
        // gets whatever the database puts in those columns; every other field is always written
        // with the value parse left in the Record.
        const bool optional = f == MemberCol::Password || f == MemberCol::Points || f == MemberCol::Spent || f == MemberCol::StoredValue || f == MemberCol::InputDate;
        if (!optional || mapped(f))
            fields << f;
    }
    return fields;
}

// Birthday turns a null text into an empty string, and InputDate turns an empty text into a null
// QVariant, which insert replaces with the current time and update's COALESCE leaves to the stored
// one; an unknown field gives an invalid QVariant.
QVariant MemberImport::value(const Record& r, int field) const {
    switch (field) {
    case MemberCol::Card: return r.card;
    case MemberCol::Name: return r.name;
    case MemberCol::Sex: return r.sex;
    case MemberCol::Birthday: return r.birthday.isNull() ? QStringLiteral("") : r.birthday;
    case MemberCol::Tel: return r.tel;
    case MemberCol::Mobile: return r.mobile;
    case MemberCol::Address: return r.address;
    case MemberCol::Work: return r.work;
    case MemberCol::Education: return r.education;
    case MemberCol::LikeColor: return r.likeColor;
    case MemberCol::Size: return r.size;
    case MemberCol::Yaowei: return r.yaowei;
    case MemberCol::Remark: return r.remark;
    case MemberCol::Expiry: return r.expiry;
    case MemberCol::Stop: return r.stop;
    case MemberCol::Password: return CardPassword::stored(r.password);
    case MemberCol::Points: return r.points;
    case MemberCol::Spent: return r.spent.toVariant();
    case MemberCol::StoredValue: return r.storedValue.toVariant();
    case MemberCol::InputDate:
        return r.inputDate.isEmpty() ? QVariant() : QVariant(r.inputDate);
    default: return {};
    }
}

// A new OpeningBalances is made on each call, and written_ is fixed here, so the INSERT's columns
// and insert()'s bound values come from the same list in the same order.
void MemberImport::prepareWrites(bool updateExisting) {
    openings_ = std::make_unique<OpeningBalances>(db_, origin_);
    written_ = writtenFields();
    QStringList columns, marks;
    for (int f : written_) {
        columns << QLatin1String(memberColumn(f));
        marks << QStringLiteral("?");
    }
    // Each column gets one ? mark in the same position; every inserted row also gets User_Xiaofei
    // set to 'y', which is not a bound value.
    insert_ = prepare(QStringLiteral("INSERT INTO User_Info (%1, User_Xiaofei) VALUES (%2, 'y')")
                          .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
    if (!updateExisting)
        return;
    // an update writes what the file gives; an empty password leaves the card's own
    QStringList sets;
    // Starts at 1 because field 0 is the card, used as the WHERE key and never set; only mapped
    // fields get a SET clause, in field order, which update() follows when binding.
    for (int f = 1; f < MemberCol::MemberFieldCount; ++f) {
        if (!mapped(f))
            continue;
        const QString column = QLatin1String(memberColumn(f));
        if (f == MemberCol::Password)
            sets << QStringLiteral("%1 = COALESCE(NULLIF(?, ''), %1)").arg(column);
        else if (f == MemberCol::InputDate) // a row without a time keeps the member's
            sets << QStringLiteral("%1 = COALESCE(?, %1)").arg(column);
        else
            sets << QStringLiteral("%1 = ?").arg(column);
    }
    // With no mapped field besides the card, update_ is left unprepared; update() then has an
    // empty value list and returns before executing.
    if (!sets.isEmpty())
        update_ = prepare(QStringLiteral("UPDATE User_Info SET %1 WHERE User_Card = ?")
                              .arg(sets.join(QStringLiteral(", "))));
}

// Values are bound in written_'s order; after the insert runs, a mapped nonzero stored value is
// recorded as an opening balance for each member id OpeningBalances::held returns for the card.
void MemberImport::insert(int index) {
    const Record& r = records_.at(static_cast<size_t>(index));
    QVariantList values;
    for (int f : written_) {
        QVariant v = value(r, f);
        if (f == MemberCol::InputDate && v.isNull())
            v = DateText::now(); // a row without a time of its own is registered now
        values << v;
    }
    execute(insert_, values);
    if (mapped(MemberCol::StoredValue) && !r.storedValue.isZero())
        for (const OpeningBalances::Held& h : OpeningBalances::held(db_, r.card))
            openings_->record(h.memberId, r.storedValue);
}

// Binds the mapped fields from 1 upward, as prepareWrites set them, then the card for the WHERE;
// the opening balance recorded is the difference from each held balance, e.g. held 100.00 and file
// 150.00 records 50.00, and an equal balance records nothing; held is read before the UPDATE
// executes.
void MemberImport::update(int index) {
    const Record& r = records_.at(static_cast<size_t>(index));
    QVariantList values;
    for (int f = 1; f < MemberCol::MemberFieldCount; ++f) {
        if (!mapped(f))
            continue;
        QVariant v = value(r, f);
        // A null password becomes an empty string, which NULLIF in the UPDATE turns into NULL so
        // COALESCE keeps the card's current password.
        if (f == MemberCol::Password && v.isNull())
            v = QStringLiteral("");
        values << v;
    }
    if (values.isEmpty())
        return;
    values << r.card;
    if (mapped(MemberCol::StoredValue))
        for (const OpeningBalances::Held& h : OpeningBalances::held(db_, r.card))
            if (h.balance != r.storedValue)
                openings_->record(h.memberId, r.storedValue - h.balance);
    execute(update_, values);
}
