/*
 * Shows a Member already read from the database in the panel's labels, formatting its two moments
 * and its lock state, and sets the captions of the three free fields. values lists the labels show
 * fills, and clear goes through that list, so the captions outlive a clear.
 */
#include "shop/MemberPanel.h"

#include "base/DateText.h"
#include "base/ShellTexts.h"
#include "shop/Member.h"

MemberPanel::MemberPanel(ScreenModel* owner)
    : lbl_CardNo(owner, "lbl_CardNo"), lbl_Name(owner, "lbl_Name"), lbl_Gender(owner, "lbl_Gender"),
      lbl_Birthday(owner, "lbl_Birthday"), lbl_JiFen(owner, "lbl_JiFen"),
      lbl_SalePrice(owner, "lbl_SalePrice"), lbl_ChuZhiJinE(owner, "lbl_ChuZhiJinE"),
      lbl_Job(owner, "lbl_Job"), lbl_Education(owner, "lbl_Education"), lbl_Tel(owner, "lbl_Tel"),
      lbl_Mobi(owner, "lbl_Mobi"), lbl_Address(owner, "lbl_Address"), lbl_Memo(owner, "lbl_Memo"),
      lbl_InputDate(owner, "lbl_InputDate"), lbl_Expiry(owner, "lbl_Expiry"), lbl_State(owner, "lbl_State"),
      lblLikeColor(owner, "lblLikeColor"), lblYaoWei(owner, "lblYaoWei"), lblSize(owner, "lblSize"),
      lblLikeColorCaption(owner, "lblLikeColorCaption"), lblYaoWeiCaption(owner, "lblYaoWeiCaption"),
      lblSizeCaption(owner, "lblSizeCaption") {}

QString MemberPanel::momentText(const QVariant& value) {
    // A value DateText::parse cannot read is trimmed text, and a null one gives an empty text
    // rather than the text of a null QVariant; an expiry stored at 00:00 shows only its date.
    const QDateTime d = DateText::parse(value);
    if (!d.isValid())
        return value.isNull() ? QString() : value.toString().trimmed();
    return d.time() == QTime(0, 0) ? DateText::formatDate(d.date()) : DateText::format(d);
}

void MemberPanel::show(const Member& m) {
    lbl_CardNo.text = m.card;
    lbl_Name.text = m.name;
    lbl_Gender.text = m.sex;
    lbl_Birthday.text = m.birthday;
    // Points are formatted from the number, and the two amounts in Money's shortest text.
    lbl_JiFen.text = QString::number(m.points);
    lbl_SalePrice.text = m.totalSpent.toShortest();
    lbl_ChuZhiJinE.text = m.storedValue.toShortest();
    lbl_Job.text = m.work;
    lbl_Education.text = m.education;
    lbl_Tel.text = m.tel;
    lbl_Mobi.text = m.mobile;
    lbl_Address.text = m.address;
    lbl_Memo.text = m.remark;
    lbl_InputDate.text = momentText(m.inputDate);
    lbl_Expiry.text = momentText(m.expiry);
    // Only 0 and 1 get a word; any other stop value leaves the state label empty.
    lbl_State.text = m.stop == 1   ? QStringLiteral("已锁定")
                     : m.stop == 0 ? QStringLiteral("已启用")
                                   : QString();
    lblLikeColor.text = m.likeColor;
    lblYaoWei.text = m.yaowei;
    lblSize.text = m.size;
}

QList<Field*> MemberPanel::values() {
    return {&lbl_CardNo,    &lbl_Name,       &lbl_Gender, &lbl_Birthday,  &lbl_JiFen,
            &lbl_SalePrice, &lbl_ChuZhiJinE, &lbl_Job,    &lbl_Education, &lbl_Tel,
            &lbl_Mobi,      &lbl_Address,    &lbl_Memo,   &lbl_InputDate, &lbl_Expiry,
            &lbl_State,     &lblLikeColor,   &lblYaoWei,  &lblSize};
}

void MemberPanel::clear() {
    for (Field* f : values())
        f->clear();
}

void MemberPanel::setCaptions(const QString& suffix) {
    // Caption 3 goes to the YaoWei label and caption 2 to the Size label, as in MemberInfoFields.
    lblLikeColorCaption.text = ShellTexts::MemberFieldCaption1.trimmed() + suffix;
    lblYaoWeiCaption.text = ShellTexts::MemberFieldCaption3.trimmed() + suffix;
    lblSizeCaption.text = ShellTexts::MemberFieldCaption2.trimmed() + suffix;
}
