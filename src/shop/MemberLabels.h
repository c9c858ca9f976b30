#pragma once

#include "screen/Field.h"

#include <QString>

class QSqlQuery;
class ScreenModel;

// The eleven read-only labels of a member's basic data ("基本信息") that the bill and return
// screens show once a card is confirmed.
class MemberLabels {
public:
    explicit MemberLabels(ScreenModel* owner);

    Field lbl_CardNo;
    Field lbl_Name;
    Field lbl_Gender;
    Field lbl_JiFen;
    Field lbl_SalePrice;
    Field lbl_ChuZhiJinE;
    Field lbl_Job;
    Field lbl_Mobi;
    Field lbl_Tel;
    Field lbl_Address;
    Field lbl_Memo;

    // The User_Info columns fill() reads, in its order, for a statement's column list.
    static QString columns();
    // Fills the labels from a row whose first columns are columns(), starting at column `first`.
    void fill(const QSqlQuery& row, int first = 0);
    void clear();
};
