/*
 * Fills eleven member labels by position from a query row: columns() gives the select list and
 * fill reads the same eleven columns starting at first, so the two must keep one order. clear
 * empties all eleven labels.
 */
#include "shop/MemberLabels.h"

#include "base/Money.h"

#include <QSqlQuery>

MemberLabels::MemberLabels(ScreenModel* owner)
    : lbl_CardNo(owner, "lbl_CardNo"), lbl_Name(owner, "lbl_Name"), lbl_Gender(owner, "lbl_Gender"),
      lbl_JiFen(owner, "lbl_JiFen"), lbl_SalePrice(owner, "lbl_SalePrice"),
      lbl_ChuZhiJinE(owner, "lbl_ChuZhiJinE"), lbl_Job(owner, "lbl_Job"), lbl_Mobi(owner, "lbl_Mobi"),
      lbl_Tel(owner, "lbl_Tel"), lbl_Address(owner, "lbl_Address"), lbl_Memo(owner, "lbl_Memo") {}

QString MemberLabels::columns() {
    return QStringLiteral("User_Card, User_Name, User_Sex, User_Num, User_MoneyAll, User_ChuZhi, User_Work, "
                          "User_Mobi, User_Tel, User_Address, User_Other");
}

// Positions are offsets from first, so a statement may put other columns ahead of the member's:
// with first = 3 the card is read from column 3 and the remark from column 13.
void MemberLabels::fill(const QSqlQuery& row, int first) {
    const auto text = [&](int i) { return row.value(first + i).toString().trimmed(); };
    const auto money = [&](int i) { return Money::fromVariant(row.value(first + i)).toShortest(); };
    lbl_CardNo.text = text(0);
    lbl_Name.text = text(1);
    lbl_Gender.text = text(2);
    lbl_JiFen.text = text(3);
    lbl_SalePrice.text = money(4);
    lbl_ChuZhiJinE.text = money(5);
    lbl_Job.text = text(6);
    lbl_Mobi.text = text(7);
    lbl_Tel.text = text(8);
    lbl_Address.text = text(9);
    lbl_Memo.text = text(10);
}

void MemberLabels::clear() {
    for (Field* f : {&lbl_CardNo, &lbl_Name, &lbl_Gender, &lbl_JiFen, &lbl_SalePrice, &lbl_ChuZhiJinE,
                     &lbl_Job, &lbl_Mobi, &lbl_Tel, &lbl_Address, &lbl_Memo})
        f->clear();
}
