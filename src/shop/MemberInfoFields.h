#pragma once

#include "screen/Field.h"

#include <QString>

class Database;
class ScreenModel;

// The read-only member labels ("基本信息") that the consumption and return screens show, with the
// caption labels of the three free member fields.
struct MemberInfoFields {
    explicit MemberInfoFields(ScreenModel* owner);

    Field lbl_CardNo;
    Field lbl_Name;
    Field lbl_Gender;
    Field lbl_JiFen;
    Field lbl_SalePrice;
    Field lbl_ChuZhiJinE;
    Field lbl_Job;
    Field lbl_Tel;
    Field lbl_Mobi;
    Field lbl_Address;
    Field lbl_Memo;
    Field lblLikeColor;
    Field lblYaoWei;
    Field lblSize;
    Field lblLikeColorCaption;
    Field lblYaoWeiCaption;
    Field lblSizeCaption;

    // The captions of the free fields, each followed by suffix.
    void setCaptions(const QString& suffix);
    void clear();
    // Fills the labels from the member's row; false (labels untouched) when there is none.
    bool load(Database& db, int memberId);

    // The member columns that load() reads, for a statement's select list.
    static const char* const Columns;
};
