#include "shell/TLoginForm.h"

#include "base/PasswordHash.h"
#include "base/ShellTexts.h"
#include "base/TextRules.h"
#include "db/Database.h"
#include "screen/LoginState.h"
#include "screen/ScreenOpener.h"
#include "shell/TMain.h"

TLoginForm::TLoginForm(AppContext& ctx) : ScreenModel(QStringLiteral("TLoginForm"), ctx.ui), ctx_(ctx) {
    edtUserName.maxLength = 20;
    edtUserPWD.maxLength = 20;
    btnLogin2.visible = false;
    btnExit2.visible = false;
    const DbConfig& c = ctx.db.config();
    lblHint.text = QStringLiteral("提示：初始操作员为 %1，密码为 %2")
                       .arg(c.defaultOperatorName, c.defaultOperatorPassword);
    on(btnLogin, Event::Click, [this] { BtnLoginClick(); });
    on(btnLogin2, Event::Click, [this] { BtnLoginClick(); });
    on(btnExit, Event::Click, [this] { BtnExitClick(); });
    on(btnExit2, Event::Click, [this] { BtnExitClick(); });
}

QString TLoginForm::databaseFailureText() {
    return QStringLiteral("程序出现错误，错误号0503，请与Vantrel软件联系。\n") + ShellTexts::ContactLine;
}

void TLoginForm::LoginFormOnShow() {
    if (shownBefore_)
        return;
    shownBefore_ = true;
    try {
        connectDatabase();
        loadSettings();
    } catch (const DbError& e) {
        qWarning("database could not be opened: %s", qPrintable(e.text()));
        ctx_.ui.showMessage(databaseFailureText());
        ctx_.ui.quit(0);
        return;
    }
    setFocus(edtUserName);
}

void TLoginForm::connectDatabase() {
    LoginState& s = ctx_.state;
    s.MyDianMianID = QStringLiteral("0");
    const DbConfig& c = ctx_.db.config();
    s.DbKind = static_cast<int>(c.kind);
    s.DatabaseFileName = c.filePath;
    s.DatabaseCatalog = c.databaseName;
    caption = ShellTexts::AppTitle;
    Label1.text = ShellTexts::AppTitle;
    ctx_.db.close();
    ctx_.db.open();
    s.ConnectionString = ctx_.db.isServer() ? QStringLiteral("PostgreSQL: host=%1 port=%2 user=%3 dbname=%4")
                                                  .arg(c.host)
                                                  .arg(c.port)
                                                  .arg(c.user, c.databaseName)
                                            : QStringLiteral("SQLite: ") + ctx_.db.filePath();
}

void TLoginForm::loadSettings() {
    LoginState& s = ctx_.state;
    QSqlQuery q = ctx_.db.exec(QStringLiteral("SELECT * FROM DataSeting ORDER BY FID"));
    if (!q.next())
        return;
    const auto integer = [&q](const char* column) { return q.value(QLatin1String(column)).toInt(); };
    const auto text = [&q](const char* column) {
        return q.value(QLatin1String(column)).toString().trimmed();
    };
    s.CashSeting = integer("CashSeting");
    s.JifenSeting = integer("JifenSeting");
    s.JifenModiYesOrNo = integer("JifenModiYesOrNo");
    s.JinEModiYesOrNo = integer("JinEModiYesOrNo");
    s.PrintYesOrNo = integer("PrintYesOrNo");
    s.PrintBig = integer("PrintBig");
    s.Biaoti = text("Biaoti");
    s.piaowei1 = text("piaowei1");
    s.piaowei2 = text("piaowei2");
    s.piaowei3 = text("piaowei3");
    s.piaowei4 = text("piaowei4");
    s.piaowei5 = text("piaowei5");
    s.SaoMaYes = text("SaoMaYes");
    s.FEnabledCard = integer("FEnabledCard");
    s.FFloatNum = -integer("FFloatNum");
}

void TLoginForm::BtnLoginClick() {
    const QString name = CleanText(edtUserName.text);
    const QString password = CleanText(edtUserPWD.text);
    if (name.isEmpty()) {
        ctx_.ui.showMessage(QStringLiteral("操作员不能为空！"));
        setFocus(edtUserName);
        return;
    }
    if (password.isEmpty()) {
        ctx_.ui.showMessage(QStringLiteral("密码不能为空！"));
        setFocus(edtUserPWD);
        return;
    }
    // the wait is a refusal with the seconds left, never a pause of the window
    if (const int wait = throttle.secondsLeft(); wait > 0) {
        ctx_.ui.showMessage(QStringLiteral("登录失败次数过多，请%1秒后再试！").arg(wait));
        return;
    }
    // Names match without regard to letter case; the password is checked against its hash, the
    // first matching operator row in key order winning.
    QSqlQuery q = ctx_.db.exec(QStringLiteral("SELECT Admin_ID, Admin_Group, Admin_Pwd FROM admin "
                                              "WHERE lower(Admin_Name) = lower(?) ORDER BY Admin_ID"),
                               {name});
    QString id;
    QString group;
    bool found = false;
    while (q.next()) {
        if (PasswordHash::verify(q.value(2).toString(), password)) {
            id = q.value(0).toString();
            group = q.value(1).toString();
            found = true;
            break;
        }
    }
    if (!found) {
        throttle.failed();
        ctx_.ui.showMessage(QStringLiteral("操作员或密码输入不正确，请重试！"));
        edtUserName.clear();
        edtUserPWD.clear();
        setFocus(edtUserName);
        return;
    }
    throttle.succeeded();
    LoginState& s = ctx_.state;
    s.MyAdminName = edtUserName.text;
    s.MyAdminID = id;
    s.MyAdminGroup = group;
    edtUserName.clear();
    edtUserPWD.clear();
    setFocus(edtUserName);
    loggedIn_ = true;
    ctx_.ui.closeScreen(*this);
    if (ScreenModel* mainWindow = ctx_.screens.find(QStringLiteral("TMain")))
        ctx_.ui.showScreen(*mainWindow, ShowMode::Modeless);
}

void TLoginForm::BtnExitClick() {
    exiting_ = true;
    ctx_.ui.closeScreen(*this);
    ctx_.ui.quit(0);
}

void TLoginForm::onClose() {
    // closing the window in any other way before a login ends the program as well
    if (!loggedIn_ && !exiting_)
        ctx_.ui.quit(0);
}
