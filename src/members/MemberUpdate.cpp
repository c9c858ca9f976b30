/*
 * Rewrites one member's editable fields. Within the same transaction it first checks that the
 * member still exists and that no other member holds the new card number.
 */
#include "members/MemberUpdate.h"

#include "db/Database.h"
#include "db/Transaction.h"
#include "shop/CardPassword.h"

MemberUpdate::Refusal MemberUpdate::save(const Member& m, const std::optional<QString>& password) {
    Transaction tx(db_);
    // An early return leaves the transaction uncommitted, so its destructor rolls it back.
    if (db_.scalar(QStringLiteral("SELECT count(*) FROM User_Info WHERE User_ID = ?"), {m.id}).toLongLong() ==
        0)
        return Refusal::Missing;
    // Excluding the member's own id lets a save keep an unchanged card.
    if (db_.scalar(QStringLiteral("SELECT count(*) FROM User_Info WHERE User_Card = ? AND User_ID <> ?"),
                   {m.card, m.id})
            .toLongLong() > 0)
        return Refusal::CardTaken;
    QString sets = QStringLiteral("User_Card = ?, User_Name = ?, User_Stop = ?, User_Work = ?, "
                                  "User_Wenhua = ?, User_LikeColor = ?, User_Size = ?, User_Date = ?, "
                                  "User_Yaowei = ?, User_Tel = ?, User_Mobi = ?, User_Sex = ?, "
                                  "User_Brithday = ?, User_Address = ?, User_Other = ?");
    // The order must match the SET list; an optional password follows User_Other.
    QVariantList values{m.card,   m.name, m.stop,   m.work, m.education, m.likeColor, m.size,  m.expiry,
                        m.yaowei, m.tel,  m.mobile, m.sex,  m.birthday,  m.address,   m.remark};
    if (password) {
        sets += QStringLiteral(", User_CardPWD = ?");
        values << CardPassword::stored(*password);
    }
    // The id is bound last because the WHERE placeholder follows every SET placeholder.
    values << m.id;
    db_.exec(QStringLiteral("UPDATE User_Info SET %1 WHERE User_ID = ?").arg(sets), values);
    tx.commit();
    return Refusal::None;
}
