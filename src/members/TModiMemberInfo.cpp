#include "members/TModiMemberInfo.h"

#include "base/BirthDate.h"
#include "base/DateText.h"
#include "base/ShellTexts.h"
#include "base/TextRules.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "members/TMemberForm.h"
#include "screen/LoginState.h"
#include "screen/ScreenOpener.h"
#include "shop/CardPassword.h"

#include <QDateTime>
#include <QSqlRecord>

namespace {
// Typed text as the screen stores it: trimmed and sanitized, and an empty text rather than none.
QString typed(const QString& raw) {
    const QString t = CleanText(raw);
    return t.isNull() ? QStringLiteral("") : t;
}
} // namespace

const QString TModiMemberInfo::PasswordMask = QStringLiteral("******");

TModiMemberInfo::TModiMemberInfo(AppContext& ctx)
    : ScreenModel(QStringLiteral("TModiMemberInfo"), ctx.ui), ctx_(ctx) {
    caption = QStringLiteral("修改用户信息");
    Edit1.maxLength = 18;
    for (Field* f : {&Edit2, &Edit3, &Edit4, &Edit5, &Edit6, &Edit7})
        f->maxLength = 20;
    Edit8.maxLength = 30;
    Edit9.maxLength = 30;
    Edit10.maxLength = 100;
    Memo1.maxLength = 150;
    ComboBox2.maxLength = 4;
    ComboBox3.maxLength = 2;
    ComboBox4.maxLength = 2;
    edt_FirstPwd.readOnly = true;
    for (Field* f : {&edt_FirstPwd, &edt_SecondPwd, &edt_ConfirmPwd})
        f->maxLength = 10;
    on(BtnOk, Event::Click, [this] { BtnOkClick(); });
    on(BtnCancel, Event::Click, [this] { BtnCancelClick(); });
}

void TModiMemberInfo::clearMember() {
    memberId_.reset();
    for (Field* f : {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5, &Edit6, &Edit7, &Edit8, &Edit9, &Edit10, &Memo1,
                     &edt_FirstPwd, &edt_SecondPwd, &edt_ConfirmPwd})
        f->clear();
    for (Field* f : {&ComboBox1, &ComboBox2, &ComboBox3, &ComboBox4})
        setListText(*f, QString());
    chk_UserCardStop.checked = false;
    dtp_CardDate.text = DateText::formatDate(QDate::currentDate());
}

void TModiMemberInfo::fillList(Field& list, const char* table, const char* idColumn, const char* nameColumn) {
    QSqlQuery q =
        ctx_.db.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                         .arg(QLatin1String(nameColumn), QLatin1String(table), QLatin1String(idColumn)));
    QStringList items;
    while (q.next())
        items << q.value(0).toString().trimmed();
    list.items = items;
    list.itemIndex = -1;
}

void TModiMemberInfo::setListText(Field& list, const QString& text) {
    list.itemIndex = list.items.indexOf(text);
    list.text = text;
}

void TModiMemberInfo::ModiMemberInfoOnShow() {
    const QString colon = QStringLiteral("：");
    lbl_LikeColor.text = ShellTexts::MemberFieldCaption1 + colon;
    lbl_Size.text = ShellTexts::MemberFieldCaption2 + colon;
    lbl_Yaowei.text = ShellTexts::MemberFieldCaption3 + colon;

    fillList(ComboBox1, "User_Sex", "SexID", "SexName");
    fillList(ComboBox2, "Date_Year", "YearID", "YearName");
    fillList(ComboBox3, "Date_Month", "MonthID", "MonthName");
    fillList(ComboBox4, "Date_Day", "DayID", "DayName");
    clearMember();

    const bool passwords = ctx_.state.FEnabledCard == 1;
    if (ctx_.state.FEnabledCard == 0 || passwords) {
        edt_FirstPwd.enabled = passwords;
        edt_SecondPwd.enabled = passwords;
        edt_ConfirmPwd.enabled = passwords;
    }

    bool isNumber = false;
    const int id = ctx_.state.MyUserID.trimmed().toInt(&isNumber);
    if (!isNumber)
        return;
    QSqlQuery q = ctx_.db.exec(QStringLiteral("SELECT * FROM User_Info WHERE User_ID = ?"), {id});
    if (!q.next())
        return;
    const QSqlRecord r = q.record();
    const auto text = [&](const char* column) {
        return q.value(r.indexOf(QLatin1String(column))).toString().trimmed();
    };
    memberId_ = id;
    Edit1.text = text("User_Card");
    Edit2.text = text("User_Name");
    Edit3.text = text("User_Work");
    Edit4.text = text("User_Wenhua");
    Edit5.text = text("User_LikeColor");
    Edit6.text = text("User_Size");
    Edit7.text = text("User_Yaowei");
    Edit8.text = text("User_Tel");
    Edit9.text = text("User_Mobi");
    Edit10.text = text("User_Address");
    Memo1.text = text("User_Other");
    const QDateTime expiry = DateText::parse(q.value(r.indexOf(QStringLiteral("User_Date"))));
    if (expiry.isValid())
        dtp_CardDate.text = DateText::formatDate(expiry.date());
    const QDate birthday = BirthDate::parse(text("User_Brithday"));
    if (birthday.isValid()) {
        setListText(ComboBox2, QString::number(birthday.year()));
        setListText(ComboBox3, QString::number(birthday.month()));
        setListText(ComboBox4, QString::number(birthday.day()));
    }
    chk_UserCardStop.checked = q.value(r.indexOf(QStringLiteral("User_Stop"))).toInt() == 1;
    if (passwords && CardPassword::isSet(text("User_CardPWD")))
        edt_FirstPwd.text = PasswordMask;

    const QString sex = text("User_Sex");
    const int sexIndex = ComboBox1.items.indexOf(sex);
    ComboBox1.itemIndex = sexIndex >= 0 ? sexIndex : (ComboBox1.items.isEmpty() ? -1 : 0);
    ComboBox1.text = ComboBox1.items.value(ComboBox1.itemIndex);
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
    const QString card = typed(Edit1.text);
    const QString name = typed(Edit2.text);
    const QString sex = typed(ComboBox1.items.value(ComboBox1.itemIndex));
    const QString year = typed(ComboBox2.text);
    const QString month = typed(ComboBox3.text);
    const QString day = typed(ComboBox4.text);
    const bool passwords = ctx_.state.FEnabledCard == 1;
    const QString newPwd = edt_SecondPwd.text.trimmed();
    const QString confirmPwd = edt_ConfirmPwd.text.trimmed();

    if (card.isEmpty())
        return refuse("卡号不能为空！", Edit1);
    if (name.isEmpty())
        return refuse("姓名不能为空！", Edit2);
    if (sex.isEmpty())
        return refuse("请选择性别！", ComboBox1);
    // all three empty: the member keeps no birthday
    const bool noBirthday = year.isEmpty() && month.isEmpty() && day.isEmpty();
    if (!noBirthday) {
        if (year.isEmpty())
            return refuse("请选择出生日期！", ComboBox2);
        if (month.isEmpty())
            return refuse("请选择出生日期！", ComboBox3);
        if (day.isEmpty())
            return refuse("请选择出生日期！", ComboBox4);
    }
    if (passwords) {
        if (newPwd.isEmpty())
            return refuse("修改密码不能为空!", edt_SecondPwd, true);
        if (confirmPwd.isEmpty())
            return refuse("确认密码不能为空!", edt_ConfirmPwd, true);
        if (newPwd != confirmPwd)
            return refuse("修改后的密码与确认密码不一致!", edt_SecondPwd, true);
    }
    const QDate birthday = noBirthday ? QDate() : BirthDate::fromParts(year, month, day);
    if (!noBirthday && !birthday.isValid())
        return refuse("出生日期的格式不对，请重试", ComboBox2);
    const QDate expiry = QDate::fromString(dtp_CardDate.text.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!expiry.isValid() || QDateTime::currentDateTime() > QDateTime(expiry, QTime(0, 0)))
        return refuse("所修改卡有效日期不能小于当前日期!", dtp_CardDate);

    const int id = *memberId_;
    enum { Saved, CardTaken, Missing } outcome = Saved;
    {
        Transaction tx(ctx_.db);
        if (ctx_.db.scalar(QStringLiteral("SELECT count(*) FROM User_Info WHERE User_ID = ?"), {id})
                .toLongLong() == 0) {
            outcome = Missing;
        } else if (ctx_.db
                       .scalar(QStringLiteral(
                                   "SELECT count(*) FROM User_Info WHERE User_Card = ? AND User_ID <> ?"),
                               {card, id})
                       .toLongLong() > 0) {
            outcome = CardTaken;
        } else {
            QString sets =
                QStringLiteral("User_Card = ?, User_Name = ?, User_Stop = ?, User_Work = ?, "
                               "User_Wenhua = ?, User_LikeColor = ?, User_Size = ?, User_Date = ?, "
                               "User_Yaowei = ?, User_Tel = ?, User_Mobi = ?, User_Sex = ?, "
                               "User_Brithday = ?, User_Address = ?, User_Other = ?");
            QVariantList values{card,
                                name,
                                chk_UserCardStop.checked ? 1 : 0,
                                typed(Edit3.text),
                                typed(Edit4.text),
                                typed(Edit5.text),
                                typed(Edit6.text),
                                DateText::formatDate(expiry),
                                typed(Edit7.text),
                                typed(Edit8.text),
                                typed(Edit9.text),
                                sex,
                                noBirthday ? QStringLiteral("")
                                           : birthday.toString(QStringLiteral("yyyy-MM-dd")),
                                typed(Edit10.text),
                                typed(Memo1.text).left(Memo1.maxLength)};
            if (passwords) {
                sets += QStringLiteral(", User_CardPWD = ?");
                values << CardPassword::stored(confirmPwd);
            }
            values << id;
            ctx_.db.exec(QStringLiteral("UPDATE User_Info SET %1 WHERE User_ID = ?").arg(sets), values);
            tx.commit();
        }
    }
    if (outcome == Missing) {
        clearMember();
        ctx_.ui.showMessage(QStringLiteral("没有找到该会员，不能保存！"));
        return;
    }
    if (outcome == CardTaken) {
        Edit1.clear();
        return refuse("已经卡号已经存在，不能重复，请换一个！", Edit1);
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
