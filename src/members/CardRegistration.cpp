/*
 * Inserts one member card row and refuses a card number already in use. The check and the insert
 * run in the same transaction, so no other write can come between them.
 */
#include "members/CardRegistration.h"

#include "db/Database.h"
#include "db/Transaction.h"
#include "shop/CardPassword.h"

CardRegistration::Refusal CardRegistration::add(const Member& m, const std::optional<QString>& password) {
    Transaction tx(db_);
    // Returning here leaves the transaction uncommitted, so its destructor rolls it back.
    if (db_.scalar(QStringLiteral("SELECT count(*) FROM User_Info WHERE User_Card = ?"), {m.card})
            .toLongLong() > 0)
        return Refusal::CardExists;
    QString columns = QStringLiteral(
        "User_Card, User_Name, User_Sex, User_Brithday, User_Tel, User_Mobi, User_Address, User_Work, "
        "User_LikeColor, User_Wenhua, User_Size, User_Yaowei, User_Other, User_Date, User_Stop, "
        "User_Xiaofei");
    QString marks = QStringLiteral("?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?");
    // The values follow the column list one to one, and User_Xiaofei is always written as 'y'.
    QVariantList values{m.card,    m.name,   m.sex,       m.birthday,         m.tel,  m.mobile,
                        m.address, m.work,   m.likeColor, m.education,        m.size, m.yaowei,
                        m.remark,  m.expiry, m.stop,      QStringLiteral("y")};
    // The password column is added only when a password is given; otherwise the column keeps its
    // database default.
    if (password) {
        columns += QStringLiteral(", User_CardPWD");
        marks += QStringLiteral(", ?");
        values << CardPassword::stored(*password);
    }
    db_.exec(QStringLiteral("INSERT INTO User_Info (%1) VALUES (%2)").arg(columns, marks), values);
    tx.commit();
    return Refusal::None;
}
