/*
 * Drives the new-card screen. FormShow sets the password fields from FEnabledCard, fills the four
 * pick lists once from ShopLists and preselects them, and puts a fixed default expiry date in
 * place. BtnOkClick reads every field through typed and checks, in order, the required fields, the
 * birth date, the expiry and the passwords. It then hands one Member to CardRegistration, and on
 * success clears the typed fields and stays open for the next card. askToClose guards typed data
 * when the screen closes, and onClose clears the passwords.
 */
#include "members/TCreateCard.h"

#include "base/BirthDate.h"
#include "base/DateText.h"
#include "base/ShellTexts.h"
#include "base/TextRules.h"
#include "members/CardRegistration.h"
#include "screen/LoginState.h"
#include "shop/ShopLists.h"

#include <QDateTime>

namespace {
// Typed text as the screen stores it: trimmed and sanitized, and an empty text rather than none.
QString typed(const QString& raw) {
    const QString t = CleanText(raw);
    return t.isNull() ? QStringLiteral("") : t;
}
// Returns the selected item's text, or a null QString when the index is -1 or outside the list.
QString picked(const Field& list) {
    return list.itemIndex >= 0 && list.itemIndex < list.items.size() ? list.items.at(list.itemIndex)
                                                                     : QString();
}
} // namespace

const QString TCreateCard::GiveUpQuestion = QStringLiteral("录入的会员资料还没有保存，是否放弃录入？");

TCreateCard::TCreateCard(AppContext& ctx) : ScreenModel(QStringLiteral("TCreateCard"), ctx.ui), ctx_(ctx) {
    caption = QStringLiteral("建卡");
    UserCard.maxLength = 18;
    UserName.maxLength = 20;
    UserTel.maxLength = 30;
    UserMobi.maxLength = 30;
    UserAddress.maxLength = 100;
    // The seven short text fields, including both passwords, share a 20-character limit.
    for (Field* f :
         {&UserWork, &UserWenhua, &UserLikeColor, &UserSize, &UserYaowei, &edt_FirstPwd, &edt_ConfirmPwd})
        f->maxLength = 20;
    UserOther.maxLength = 150;
    on(BtnOk, Event::Click, [this] { BtnOkClick(); });
    on(BtnCancel, Event::Click, [this] { BtnCancelClick(); });
}

// names is one of the ShopLists functions; later showings reuse the stored items without querying
// again.
void TCreateCard::fillList(Field& list, QStringList (*names)(Database&)) {
    if (list.items.isEmpty()) // filled at the first showing
        list.items = names(ctx_.db);
}

void TCreateCard::select(Field& list, int index) {
    // An index outside the list becomes -1, and the text follows the selection, so select(UserSex,
    // -1) leaves no sex picked and an empty text.
    list.itemIndex = index >= 0 && index < list.items.size() ? index : -1;
    list.text = picked(list);
}

void TCreateCard::FormShow() {
    // A value of 1 enables both password fields and 0 disables them; any other FEnabledCard value
    // leaves their enabled state as it was.
    const bool passwords = ctx_.state.FEnabledCard == 1;
    if (ctx_.state.FEnabledCard == 0 || passwords) {
        edt_FirstPwd.enabled = passwords;
        edt_ConfirmPwd.enabled = passwords;
    }
    UserOther.clear();
    fillList(UserSex, ShopLists::sexes);
    fillList(UserYear, ShopLists::birthYears);
    fillList(UserMonth, ShopLists::birthMonths);
    fillList(UserDay, ShopLists::birthDays);
    select(UserSex, 0);
    // The year list preselects the item at index 20, or nothing if the list is shorter than that.
    select(UserYear, 20);
    select(UserMonth, 0);
    select(UserDay, 0);
    const QString colon = QStringLiteral("：");
    lbl_LikeColor.text = ShellTexts::MemberFieldCaption1 + colon;
    lbl_Size.text = ShellTexts::MemberFieldCaption2 + colon;
    lbl_Yaowei.text = ShellTexts::MemberFieldCaption3 + colon;
    // The expiry field starts at this date in DateText's format, and BtnOkClick reads its first
    // ten characters back as yyyy-MM-dd.
    dtp_CardDate.text = DateText::formatDate(QDate(2999, 1, 1));
    setFocus(UserCard);
}

void TCreateCard::BtnOkClick() {
    const QString card = typed(UserCard.text);
    const QString name = typed(UserName.text);
    const QString sex = typed(picked(UserSex));
    const QString wenhua = typed(UserWenhua.text);
    const QString work = typed(UserWork.text);
    const QString year = typed(picked(UserYear));
    const QString month = typed(picked(UserMonth));
    const QString day = typed(picked(UserDay));
    const QString likeColor = typed(UserLikeColor.text);
    const QString size = typed(UserSize.text);
    const QString yaowei = typed(UserYaowei.text);
    const QString tel = typed(UserTel.text);
    const QString mobi = typed(UserMobi.text);
    const QString address = typed(UserAddress.text);
    // After cleaning, the remark is cut to UserOther's 150-character limit.
    const QString other = typed(UserOther.text).left(UserOther.maxLength);
    const bool passwords = ctx_.state.FEnabledCard == 1;
    // Passwords are trimmed but not passed through CleanText; with passwords off they stay null
    // and every password check below is skipped.
    const QString firstPwd = passwords ? edt_FirstPwd.text.trimmed() : QString();
    const QString confirmPwd = passwords ? edt_ConfirmPwd.text.trimmed() : QString();

    // Shows the message and moves focus; selectAll, used for the password fields, selects the
    // field's text.
    const auto refuse = [this](const char* message, const Field& focus, bool selectAll = false) {
        ctx_.ui.showMessage(QString::fromUtf8(message));
        setFocus(focus, selectAll);
    };
    if (card.isEmpty())
        return refuse("卡号不能为空！", UserCard);
    if (name.isEmpty())
        return refuse("姓名不能为空！", UserName);
    if (sex.isEmpty())
        return refuse("请选择性别！", UserSex);
    if (passwords && firstPwd.isEmpty())
        return refuse("卡密码不能为空!", edt_FirstPwd, true);
    if (passwords && confirmPwd.isEmpty())
        return refuse("确认密码不能为空!", edt_ConfirmPwd, true);

    QString birthday = QStringLiteral("");
    // The birth date is all or nothing. Counting the filled parts, 0 means no birthday and 3 means
    // a full one; year and month without a day give 2 and are refused.
    const int given = int(!year.isEmpty()) + int(!month.isEmpty()) + int(!day.isEmpty());
    if (given != 0 && given != 3)
        return refuse("出生日期的格式不对，请重试", UserYear);
    if (given == 3) {
        // All three parts must form a real date according to BirthDate::fromParts; the stored text
        // is the picked texts joined with '-'.
        if (!BirthDate::fromParts(year, month, day).isValid())
            return refuse("出生日期的格式不对，请重试", UserDay);
        birthday = year + QLatin1Char('-') + month + QLatin1Char('-') + day;
    }

    const QDate expiry = QDate::fromString(dtp_CardDate.text.left(10), QStringLiteral("yyyy-MM-dd"));
    // The expiry must parse, and its midnight must not lie in the past. So an expiry of today is
    // refused once the day has started.
    if (!expiry.isValid() || QDateTime::currentDateTime() > QDateTime(expiry, QTime(0, 0)))
        return refuse("有效日期不能小于建卡当前日期!", dtp_CardDate);
    // Passwords are compared only after every other check passes, and a mismatch puts focus on the
    // confirmation field.
    if (passwords && firstPwd != confirmPwd) {
        ctx_.ui.showMessage(QStringLiteral("两次输入的卡密码不一致!"));
        setFocus(edt_ConfirmPwd);
        return;
    }

    Member m;
    m.card = card;
    m.name = name;
    m.sex = sex;
    m.birthday = birthday;
    m.tel = tel;
    m.mobile = mobi;
    m.address = address;
    m.work = work;
    m.likeColor = likeColor;
    m.education = wenhua;
    m.size = size;
    m.yaowei = yaowei;
    m.remark = other;
    m.expiry = DateText::formatDate(expiry);
    m.stop = chk_CardStop.checked ? 1 : 0;
    // The confirmed password goes along only when passwords are on; otherwise nullopt is passed.
    const std::optional<QString> password = passwords ? std::optional<QString>(confirmPwd) : std::nullopt;
    // CardExists is the only refusal acted on; the typed data stays so the operator can change the
    // card number.
    if (CardRegistration(ctx_.db).add(m, password) == CardRegistration::Refusal::CardExists)
        return refuse("此卡号已存在！", UserCard);

    // After a card is made, the typed fields and passwords are cleared and sex is unselected. The
    // year, month and day lists, the expiry and the stop box keep their values for the next card.
    for (Field* f : {&UserCard, &UserName, &UserTel, &UserMobi, &UserAddress, &UserWork, &UserLikeColor,
                     &UserSize, &UserYaowei, &UserWenhua, &UserOther, &edt_FirstPwd, &edt_ConfirmPwd})
        f->clear();
    select(UserSex, -1);
    ctx_.ui.showMessage(QStringLiteral("建卡成功！"));
    setFocus(UserCard);
}

void TCreateCard::BtnCancelClick() {
    // Clears these typed fields, then closes the screen; the password fields are left to onClose.
    for (Field* f : {&UserCard, &UserName, &UserWenhua, &UserLikeColor, &UserYaowei, &UserTel, &UserMobi,
                     &UserAddress, &UserOther})
        f->clear();
    ctx_.ui.closeScreen(*this);
}

bool TCreateCard::askToClose() {
    // the pick lists and the expiry start filled: only typed text is the operator's
    for (const Field* f :
         {&UserCard, &UserName, &UserTel, &UserMobi, &UserAddress, &UserWork, &UserWenhua, &UserLikeColor,
          &UserSize, &UserYaowei, &UserOther, &edt_FirstPwd, &edt_ConfirmPwd}) {
        // A single non-blank typed field is enough to ask GiveUpQuestion, and the answer decides
        // whether the screen closes.
        if (!f->text.trimmed().isEmpty())
            return ctx_.ui.askYesNo(QStringLiteral("Vantrel会员软件"), GiveUpQuestion);
    }
    return true;
}

void TCreateCard::onClose() {
    // typed card passwords are not kept while the screen is hidden
    edt_FirstPwd.clear();
    edt_ConfirmPwd.clear();
}
