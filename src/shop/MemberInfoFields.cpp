/*
 * Fills the read-only member labels from one User_Info row found by id and sets the captions of
 * the three free fields. Columns names exactly the columns load reads by name, so a select list
 * built from it gives every column load needs. clear empties the value labels only; the captions
 * keep their text.
 */
#include "shop/MemberInfoFields.h"

#include "base/Money.h"
#include "base/ShellTexts.h"
#include "db/Database.h"

#include <QSqlQuery>

const char* const MemberInfoFields::Columns =
    "User_Card, User_Name, User_Sex, User_Num, User_MoneyAll, User_ChuZhi, User_Work, User_Tel, User_Mobi, "
    "User_Address, User_Other, User_LikeColor, User_Yaowei, User_Size";

MemberInfoFields::MemberInfoFields(ScreenModel* owner)
    : lbl_CardNo(owner, "lbl_CardNo"), lbl_Name(owner, "lbl_Name"), lbl_Gender(owner, "lbl_Gender"),
      lbl_JiFen(owner, "lbl_JiFen"), lbl_SalePrice(owner, "lbl_SalePrice"),
      lbl_ChuZhiJinE(owner, "lbl_ChuZhiJinE"), lbl_Job(owner, "lbl_Job"), lbl_Tel(owner, "lbl_Tel"),
      lbl_Mobi(owner, "lbl_Mobi"), lbl_Address(owner, "lbl_Address"), lbl_Memo(owner, "lbl_Memo"),
      lblLikeColor(owner, "lblLikeColor"), lblYaoWei(owner, "lblYaoWei"), lblSize(owner, "lblSize"),
      lblLikeColorCaption(owner, "lblLikeColorCaption"), lblYaoWeiCaption(owner, "lblYaoWeiCaption"),
      lblSizeCaption(owner, "lblSizeCaption") {}

void MemberInfoFields::setCaptions(const QString& suffix) {
    // Caption 1 goes to the LikeColor label, caption 3 to the YaoWei label and caption 2 to the
    // Size label; MemberPanel pairs them the same way.
    lblLikeColorCaption.text = ShellTexts::MemberFieldCaption1.trimmed() + suffix;
    lblYaoWeiCaption.text = ShellTexts::MemberFieldCaption3.trimmed() + suffix;
    lblSizeCaption.text = ShellTexts::MemberFieldCaption2.trimmed() + suffix;
}

void MemberInfoFields::clear() {
    for (Field* f :
         {&lbl_CardNo, &lbl_Name, &lbl_Gender, &lbl_JiFen, &lbl_SalePrice, &lbl_ChuZhiJinE, &lbl_Job,
          &lbl_Tel, &lbl_Mobi, &lbl_Address, &lbl_Memo, &lblLikeColor, &lblYaoWei, &lblSize})
        f->clear();
}

bool MemberInfoFields::load(Database& db, int memberId) {
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT %1 FROM User_Info WHERE User_ID = ?").arg(QLatin1String(Columns)), {memberId});
    // No label is written before a row is found, so on false the labels keep what they showed.
    if (!q.next())
        return false;
    // Columns are read by name, not position, and trimmed; points stay the column's text rather
    // than a formatted number.
    const auto text = [&q](const char* column) {
        return q.value(QLatin1String(column)).toString().trimmed();
    };
    lbl_CardNo.text = text("User_Card");
    lbl_Name.text = text("User_Name");
    lbl_Gender.text = text("User_Sex");
    lbl_JiFen.text = text("User_Num");
    // The two amounts go through Money and are shown in its shortest text instead of the raw
    // column value.
    lbl_SalePrice.text = Money::fromVariant(q.value(QStringLiteral("User_MoneyAll"))).toShortest();
    lbl_ChuZhiJinE.text = Money::fromVariant(q.value(QStringLiteral("User_ChuZhi"))).toShortest();
    lbl_Job.text = text("User_Work");
    lbl_Tel.text = text("User_Tel");
    lbl_Mobi.text = text("User_Mobi");
    lbl_Address.text = text("User_Address");
    lbl_Memo.text = text("User_Other");
    lblLikeColor.text = text("User_LikeColor");
    lblYaoWei.text = text("User_Yaowei");
    lblSize.text = text("User_Size");
    return true;
}
