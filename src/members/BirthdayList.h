#pragma once

#include <QDate>
#include <QString>

#include <vector>

class Database;

// The members whose birthday comes within some days, read from the birthdays as the card screens
// store them (BirthDate); a member without a readable birthday is left out.
class BirthdayList {
public:
    struct Member {
        qint64 id = 0;
        QString card;
        QString name;
        QString sex;
        QDate birth;
        QDate birthday; // the coming one
        int daysLeft = 0;
        QString mobile;
        QString phone;
    };

    explicit BirthdayList(Database& db) : db_(db) {}

    // Soonest first, then by card number.
    std::vector<Member> coming(const QDate& today, int days) const;

private:
    Database& db_;
};
