/*
 * Edits one member record. At each showing the pick lists are refilled, every field is cleared,
 * and the member named by the login state's MyUserID is loaded; loaded_ keeps that entry so
 * askToClose can tell whether anything changed. BtnOkClick checks the fields in screen order and
 * stops at the first failure with a message and focus on that field. It then builds a Member and
 * hands it, with the optional new password, to MemberUpdate, and reacts to its refusal. After a
 * save, an open members list is reloaded.
 */
#include "members/TModiMemberInfo.h"

#include "base/BirthDate.h"
#include "base/DateText.h"
#include "base/ShellTexts.h"
#include "base/TextRules.h"
#include "members/MemberUpdate.h"
#include "members/TMemberForm.h"
#include "screen/LoginState.h"
#include "screen/ScreenOpener.h"
#include "shop/CardPassword.h"
#include "shop/MemberStore.h"
#include "shop/ShopLists.h"

#include <QDateTime>

namespace {
// Typed text as the screen stores it: trimmed and sanitized, and an empty text rather than none.
QString typed(const QString& raw) {
    const QString t = CleanText(raw);
    return t.isNull() ? QStringLiteral("") : t;
}
} // namespace

const QString TModiMemberInfo::PasswordMask = QStringLiteral("******");
const QString TModiMemberInfo::GiveUpQuestion = QStringLiteral("修改的会员资料还没有保存，是否放弃修改？");

TModiMemberInfo::TModiMemberInfo(AppContext& ctx)
    : ScreenModel(QStringLiteral("TModiMemberInfo"), ctx.ui), ctx_(ctx) {
    caption = QStringLiteral("修改用户信息");
    edt_Card.maxLength = 18;
    for (Field* f : {&edt_Name, &edt_Work, &edt_Wenhua, &edt_LikeColor, &edt_Size, &edt_Yaowei})
        f->maxLength = 20;
    edt_Tel.maxLength = 30;
    edt_Mobi.maxLength = 30;
    edt_Address.maxLength = 100;
    memo_Other.maxLength = 150;
    cb_Year.maxLength = 4;
    cb_Month.maxLength = 2;
    cb_Day.maxLength = 2;
    // The first password box only ever shows the mask and cannot be typed into; only the second
    // and confirm boxes feed a save.
    edt_FirstPwd.readOnly = true;
    for (Field* f : {&edt_FirstPwd, &edt_SecondPwd, &edt_ConfirmPwd})
        f->maxLength = 10;
    on(BtnOk, Event::Click, [this] { BtnOkClick(); });
    on(BtnCancel, Event::Click, [this] { BtnCancelClick(); });
}

void TModiMemberInfo::clearMember() {
    memberId_.reset();
    for (Field* f :
         {&edt_Card, &edt_Name, &edt_Work, &edt_Wenhua, &edt_LikeColor, &edt_Size, &edt_Yaowei, &edt_Tel,
          &edt_Mobi, &edt_Address, &memo_Other, &edt_FirstPwd, &edt_SecondPwd, &edt_ConfirmPwd})
        f->clear();
    for (Field* f : {&cb_Sex, &cb_Year, &cb_Month, &cb_Day})
        setListText(*f, QString());
    chk_UserCardStop.checked = false;
    // With no member loaded, the expiry shows today's date in DateText's date format.
    dtp_CardDate.text = DateText::formatDate(QDate::currentDate());
}

void TModiMemberInfo::fillList(Field& list, const QStringList& names) {
    list.items = names;
    list.itemIndex = -1;
}

// indexOf gives -1 for a text not in the list, yet the text is still set, so the editable year,
// month and day lists can hold a value their items lack.
void TModiMemberInfo::setListText(Field& list, const QString& text) {
    list.itemIndex = list.items.indexOf(text);
    list.text = text;
}

void TModiMemberInfo::ModiMemberInfoOnShow() {
    const QString colon = QStringLiteral("：");
    lbl_LikeColor.text = ShellTexts::MemberFieldCaption1 + colon;
    lbl_Size.text = ShellTexts::MemberFieldCaption2 + colon;
    lbl_Yaowei.text = ShellTexts::MemberFieldCaption3 + colon;

    fillList(cb_Sex, ShopLists::sexes(ctx_.db));
    fillList(cb_Year, ShopLists::birthYears(ctx_.db));
    fillList(cb_Month, ShopLists::birthMonths(ctx_.db));
    fillList(cb_Day, ShopLists::birthDays(ctx_.db));
    clearMember();

    // Only FEnabledCard values 0 and 1 touch the password boxes: 1 enables them, 0 disables them,
    // and any other value leaves them as they were.
    const bool passwords = ctx_.state.FEnabledCard == 1;
    if (ctx_.state.FEnabledCard == 0 || passwords) {
        edt_FirstPwd.enabled = passwords;
        edt_SecondPwd.enabled = passwords;
        edt_ConfirmPwd.enabled = passwords;
    }

    bool isNumber = false;
    // A MyUserID that is not a whole number, or that names no member, leaves the screen empty with
    // memberId_ unset; BtnOkClick then refuses to save.
    const int id = ctx_.state.MyUserID.trimmed().toInt(&isNumber);
    if (!isNumber)
        return;
    const std::optional<Member> m = MemberStore(ctx_.db).byId(id);
    if (!m)
        return;
    memberId_ = id;
    edt_Card.text = m->card;
    edt_Name.text = m->name;
    edt_Work.text = m->work;
    edt_Wenhua.text = m->education;
    edt_LikeColor.text = m->likeColor;
    edt_Size.text = m->size;
    edt_Yaowei.text = m->yaowei;
    edt_Tel.text = m->tel;
    edt_Mobi.text = m->mobile;
    edt_Address.text = m->address;
    memo_Other.text = m->remark;
    const QDateTime expiry = DateText::parse(m->expiry);
    // An expiry that does not parse keeps the today's date that clearMember set.
    if (expiry.isValid())
        dtp_CardDate.text = DateText::formatDate(expiry.date());
    const QDate birthday = BirthDate::parse(m->birthday);
    if (birthday.isValid()) {
        setListText(cb_Year, QString::number(birthday.year()));
        setListText(cb_Month, QString::number(birthday.month()));
        setListText(cb_Day, QString::number(birthday.day()));
    }
    chk_UserCardStop.checked = m->stop == 1;
    // The mask appears only when passwords are in use and the stored one counts as set. The stored
    // value itself never reaches a field.
    if (passwords && CardPassword::isSet(m->password))
        edt_FirstPwd.text = PasswordMask;

    const int sexIndex = cb_Sex.items.indexOf(m->sex);
    // A stored sex missing from the list falls back to the first item: with two items and an
    // unknown value, the index is 0. An empty list gives -1 and an empty text.
    cb_Sex.itemIndex = sexIndex >= 0 ? sexIndex : (cb_Sex.items.isEmpty() ? -1 : 0);
    cb_Sex.text = cb_Sex.items.value(cb_Sex.itemIndex);
    // loaded_ is taken after every field is filled, so it equals entry() until the operator
    // changes something.
    loaded_ = entry();
}

QStringList TModiMemberInfo::entry() const {
    // edt_FirstPwd is left out because it only shows the mask. The typed new and confirm passwords
    // are included, so typing either counts as a change.
    return entryOf({&edt_Card, &edt_Name, &cb_Sex, &cb_Year, &cb_Month, &cb_Day, &edt_Work, &edt_Wenhua,
                    &edt_LikeColor, &edt_Size, &edt_Yaowei, &edt_Tel, &edt_Mobi, &edt_Address, &memo_Other,
                    &dtp_CardDate, &chk_UserCardStop, &edt_SecondPwd, &edt_ConfirmPwd});
}

bool TModiMemberInfo::askToClose() {
    // With no member loaded, or nothing changed since loading, the window closes without asking.
    if (!memberId_ || entry() == loaded_)
        return true;
    return ctx_.ui.askYesNo(QStringLiteral("Vantrel会员软件"), GiveUpQuestion);
}

void TModiMemberInfo::BtnOkClick() {
    const auto refuse = [this](const char* message, const Field& focus, bool selectAll = false) {
        ctx_.ui.showMessage(QString::fromUtf8(message));
        setFocus(focus, selectAll);
    };
    if (!memberId_) {
        ctx_.ui.showMessage(QStringLiteral("没有找到该会员，不能保存！"));
        return;
    }
    const QString card = typed(edt_Card.text);
    const QString name = typed(edt_Name.text);
    // Sex is read from the selected item, not from the text. QStringList::value returns an empty
    // string for index -1, which then fails the check below.
    const QString sex = typed(cb_Sex.items.value(cb_Sex.itemIndex));
    const QString year = typed(cb_Year.text);
    const QString month = typed(cb_Month.text);
    const QString day = typed(cb_Day.text);
    const bool passwords = ctx_.state.FEnabledCard == 1;
    const QString newPwd = edt_SecondPwd.text.trimmed();
    const QString confirmPwd = edt_ConfirmPwd.text.trimmed();

    if (card.isEmpty())
        return refuse("卡号不能为空！", edt_Card);
    if (name.isEmpty())
        return refuse("姓名不能为空！", edt_Name);
    if (sex.isEmpty())
        return refuse("请选择性别！", cb_Sex);
    // all three empty: the member keeps no birthday
    const bool noBirthday = year.isEmpty() && month.isEmpty() && day.isEmpty();
    // A partial birthday is refused at its first empty part: a year with no month stops at
    // cb_Month.
    if (!noBirthday) {
        if (year.isEmpty())
            return refuse("请选择出生日期！", cb_Year);
        if (month.isEmpty())
            return refuse("请选择出生日期！", cb_Month);
        if (day.isEmpty())
            return refuse("请选择出生日期！", cb_Day);
    }
    // While passwords are in use, every save needs the new password typed twice, even when only
    // other data changed.
    if (passwords) {
        if (newPwd.isEmpty())
            return refuse("修改密码不能为空!", edt_SecondPwd, true);
        if (confirmPwd.isEmpty())
            return refuse("确认密码不能为空!", edt_ConfirmPwd, true);
        if (newPwd != confirmPwd)
            return refuse("修改后的密码与确认密码不一致!", edt_SecondPwd, true);
    }
    // If fromParts returns an invalid date for the parts, the save stops below with focus on
    // cb_Year.
    const QDate birthday = noBirthday ? QDate() : BirthDate::fromParts(year, month, day);
    if (!noBirthday && !birthday.isValid())
        return refuse("出生日期的格式不对，请重试", cb_Year);
    // Only the first ten characters are read, in yyyy-MM-dd form, so any time part of the text is
    // dropped.
    const QDate expiry = QDate::fromString(dtp_CardDate.text.left(10), QStringLiteral("yyyy-MM-dd"));
    // The expiry counts as its own midnight. Once the current time is past midnight, an expiry of
    // today is refused, so only later dates pass.
    if (!expiry.isValid() || QDateTime::currentDateTime() > QDateTime(expiry, QTime(0, 0)))
        return refuse("所修改卡有效日期不能小于当前日期!", dtp_CardDate);

    Member m;
    m.id = *memberId_;
    m.card = card;
    m.name = name;
    m.stop = chk_UserCardStop.checked ? 1 : 0;
    m.work = typed(edt_Work.text);
    m.education = typed(edt_Wenhua.text);
    m.likeColor = typed(edt_LikeColor.text);
    m.size = typed(edt_Size.text);
    m.expiry = DateText::formatDate(expiry);
    m.yaowei = typed(edt_Yaowei.text);
    m.tel = typed(edt_Tel.text);
    m.mobile = typed(edt_Mobi.text);
    m.sex = sex;
    m.birthday = noBirthday ? QStringLiteral("") : birthday.toString(QStringLiteral("yyyy-MM-dd"));
    m.address = typed(edt_Address.text);
    // The remark is cut to memo_Other's limit, set to 150 characters in the constructor.
    m.remark = typed(memo_Other.text).left(memo_Other.maxLength);
    const MemberUpdate::Refusal outcome =
        MemberUpdate(ctx_.db).save(m, passwords ? std::optional<QString>(confirmPwd) : std::nullopt);
    if (outcome == MemberUpdate::Refusal::Missing) {
        // A member gone since loading clears the screen and memberId_. After that, askToClose no
        // longer asks, and a second OK stops at the first check.
        clearMember();
        ctx_.ui.showMessage(QStringLiteral("没有找到该会员，不能保存！"));
        return;
    }
    if (outcome == MemberUpdate::Refusal::CardTaken) {
        // The taken card is cleared and focused while memberId_ stays, so the operator can type
        // another card and save again.
        edt_Card.clear();
        return refuse("已经卡号已经存在，不能重复，请换一个！", edt_Card);
    }
    edt_SecondPwd.clear();
    edt_ConfirmPwd.clear();
    ctx_.ui.showMessage(QStringLiteral("修改成功！"));
    reloadMemberList();
    ctx_.ui.closeScreen(*this);
}

void TModiMemberInfo::reloadMemberList() {
    // the list reloads at each showing anyway; an open one shows the change at once
    auto* list = ctx_.screens.as<TMemberForm>(QStringLiteral("TMemberForm"));
    if (list && ctx_.ui.isScreenVisible(*list))
        list->run([list] { list->LoadGrid(); });
}

void TModiMemberInfo::BtnCancelClick() {
    ctx_.ui.closeScreen(*this);
}

void TModiMemberInfo::onClose() {
    // typed card passwords are not kept while the screen is hidden
    edt_SecondPwd.clear();
    edt_ConfirmPwd.clear();
}
