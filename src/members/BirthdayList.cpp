/*
 * Lists the members whose next birthday falls within a given number of days. It reads every member
 * with non-empty birthday text, parses and filters each row in C++, and sorts the result.
 */
#include "members/BirthdayList.h"

#include "base/BirthDate.h"
#include "db/Database.h"
#include "members/BirthdayWindow.h"

#include <QSqlQuery>

#include <algorithm>

std::vector<BirthdayList::Member> BirthdayList::coming(const QDate& today, int days) const {
    // two written forms ("1980-1-5", "1980-01-05"): the text is read here, not compared in SQL
    QSqlQuery q = db_.exec(QStringLiteral("SELECT User_ID, User_Card, User_Name, User_Sex, User_Brithday, "
                                          "User_Mobi, User_Tel FROM User_Info WHERE User_Brithday <> ''"));
    std::vector<Member> out;
    while (q.next()) {
        // within is false for an invalid date, so a birthday text that does not parse drops the
        // member here.
        const QDate birth = BirthDate::parse(q.value(4).toString());
        if (!BirthdayWindow::within(birth, today, days))
            continue;
        Member m;
        m.id = q.value(0).toLongLong();
        m.card = q.value(1).toString().trimmed();
        m.name = q.value(2).toString().trimmed();
        m.sex = q.value(3).toString().trimmed();
        m.birth = birth;
        // daysLeft is 0 when the birthday is today and 6 on the last day of a 7-day window.
        m.birthday = BirthdayWindow::next(birth, today);
        m.daysLeft = int(today.daysTo(m.birthday));
        m.mobile = q.value(5).toString().trimmed();
        m.phone = q.value(6).toString().trimmed();
        out.push_back(m);
    }
    // Ties are broken on the card compared as text, so card '100' sorts before card '99'.
    std::sort(out.begin(), out.end(), [](const Member& a, const Member& b) {
        return a.daysLeft != b.daysLeft ? a.daysLeft < b.daysLeft : a.card < b.card;
    });
    return out;
}
