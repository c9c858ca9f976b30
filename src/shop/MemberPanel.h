#pragma once

#include "screen/Field.h"

#include <QString>

class ScreenModel;
struct Member;

// "基本信息": the read-only labels of a member that every screen taking a card shows once the card is
// accepted, with the captions of the three free member fields. A screen's view shows the labels it
// has room for; the model fills them all.
class MemberPanel {
public:
    explicit MemberPanel(ScreenModel* owner);
    MemberPanel(const MemberPanel&) = delete;
    MemberPanel& operator=(const MemberPanel&) = delete;

    Field lbl_CardNo;
    Field lbl_Name;
    Field lbl_Gender;
    Field lbl_Birthday;
    Field lbl_JiFen;      // points
    Field lbl_SalePrice;  // total spent
    Field lbl_ChuZhiJinE; // stored value
    Field lbl_Job;
    Field lbl_Education;
    Field lbl_Tel;
    Field lbl_Mobi;
    Field lbl_Address;
    Field lbl_Memo;
    Field lbl_InputDate; // when the card was made
    Field lbl_Expiry;    // valid until
    Field lbl_State;     // "已锁定" or "已启用"
    Field lblLikeColor;  // the free fields
    Field lblYaoWei;
    Field lblSize;
    Field lblLikeColorCaption;
    Field lblYaoWeiCaption;
    Field lblSizeCaption;

    // The member's labels (not the captions).
    QList<Field*> values();

    void show(const Member& member);
    void clear();
    // The captions of the free fields, each followed by suffix ("：" or ":").
    void setCaptions(const QString& suffix);
    bool isEmpty() const { return lbl_CardNo.text.trimmed().isEmpty(); }

    // A moment as the panel shows it: the date alone at midnight, else date and time; text that is
    // not a date as it is.
    static QString momentText(const QVariant& value);
};
