#pragma once

#include "base/Money.h"

#include <QString>
#include <QVariant>

// One member as User_Info holds it: the card, the person, the money and points on the card.
struct Member {
    qint64 id = 0;
    QString card;
    QString name;
    QString sex;
    QString birthday; // as typed at card creation, "1980-1-5" or "1980-01-05"
    QString work;
    QString education;
    QString likeColor; // the three free fields, captioned by ShellTexts::MemberFieldCaption1..3
    QString size;
    QString yaowei;
    QString tel;
    QString mobile;
    QString address;
    QString remark;
    Money storedValue; // User_ChuZhi
    Money totalSpent;  // User_MoneyAll
    qint64 points = 0; // User_Num
    QVariant expiry;   // User_Date as stored: a card is expired from that moment on
    QVariant inputDate;
    int stop = 0;     // User_Stop: 1 locked
    QString password; // User_CardPWD: a salted hash, or empty when the card has none
};
