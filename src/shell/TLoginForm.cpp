/*
 * Opens the database the first time the login window shows, fills the login state from the
 * connection and the settings row, and checks an operator's name and password. LoginFormOnShow
 * runs connectDatabase, then SettingsStore and TillSettings; a DbError from any of them is shown
 * with where the database is and its reason, and the program quits. BtnLoginClick validates the
 * input, asks the throttle, looks the operator up, records who logged in and hands over to the
 * main window. The flags loggedIn_ and exiting_ let onClose tell a finished login or an exit apart
 * from a window simply closed.
 */
#include "shell/TLoginForm.h"

#include "base/ShellTexts.h"
#include "base/TextRules.h"
#include "db/Database.h"
#include "screen/LoginState.h"
#include "screen/ScreenOpener.h"
#include "shell/OperatorStore.h"
#include "shell/TMain.h"
#include "shop/SettingsStore.h"
#include "shop/TillSettings.h"

#include <QDir>
#include <QFileInfo>

TLoginForm::TLoginForm(AppContext& ctx) : ScreenModel(QStringLiteral("TLoginForm"), ctx.ui), ctx_(ctx) {
    // Both entry fields take at most 20 characters; the hidden second button pair is still bound
    // below, so either pair triggers the same login and exit.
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

QString TLoginForm::databaseFailureText(const QString& where, const QString& reason) {
    return QStringLiteral("程序出现错误，错误号0503，请与Vantrel软件联系。\n") + ShellTexts::ContactLine +
           QStringLiteral("\n\n数据库：") + where + QLatin1Char('\n') + reason;
}

void TLoginForm::LoginFormOnShow() {
    // loggedIn_ is reset on every show, but the database is opened only once because shownBefore_
    // stops the rest on later shows.
    loggedIn_ = false; // shown again after a log-out
    if (shownBefore_)
        return;
    shownBefore_ = true;
    try {
        // connectDatabase must come first, since both settings reads go through the database it
        // opens; a DbError from any of the three steps lands in the catch.
        connectDatabase();
        SettingsStore(ctx_.db).loadInto(ctx_.state);
        ctx_.state.LianXuSaoMa = TillSettings(ctx_.db.config().settingsFile).continuousScan();
    } catch (const DbError& e) {
        qWarning("database could not be opened: %s", qPrintable(e.text()));
        const DbConfig& c = ctx_.db.config();
        // For a file database this is its absolute native path; otherwise, for example, host
        // "srv", port 5432 and database "shop" give "PostgreSQL srv:5432/shop".
        const QString where =
            c.kind == DbKind::File
                ? QDir::toNativeSeparators(QFileInfo(c.filePath).absoluteFilePath())
                : QStringLiteral("PostgreSQL %1:%2/%3").arg(c.host).arg(c.port).arg(c.databaseName);
        ctx_.ui.showMessage(databaseFailureText(where, e.text()));
        // The return keeps setFocus from running on a window whose program is ending.
        ctx_.ui.quit(0);
        return;
    }
    setFocus(edtUserName);
}

void TLoginForm::connectDatabase() {
    LoginState& s = ctx_.state;
    // Store id "0" is what the main window's status bar shows as all stores.
    s.MyDianMianID = QStringLiteral("0");
    const DbConfig& c = ctx_.db.config();
    s.DbKind = static_cast<int>(c.kind);
    s.DatabaseFileName = c.filePath;
    s.DatabaseCatalog = c.databaseName;
    caption = ShellTexts::AppTitle;
    lblTitle.text = ShellTexts::AppTitle;
    // Closed before opening, so a second call replaces the earlier connection rather than adding
    // to it.
    ctx_.db.close();
    ctx_.db.open();
    // shown in the status bar: where the data is, and whether it crosses the network encrypted
    s.ConnectionString =
        ctx_.db.isServer()
            ? QStringLiteral("PostgreSQL: host=%1 port=%2 user=%3 dbname=%4 %5")
                  .arg(c.host)
                  .arg(c.port)
                  .arg(c.user, c.databaseName,
                       ctx_.db.isEncrypted() ? QStringLiteral("（已加密）") : QStringLiteral("（未加密）"))
            : QStringLiteral("SQLite: ") + ctx_.db.filePath();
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
    const std::optional<OperatorStore::Operator> found = OperatorStore(ctx_.db).findByLogin(name, password);
    if (!found) {
        // Only a wrong name and password pair is reported to the throttle as a failure.
        throttle.failed();
        ctx_.ui.showMessage(QStringLiteral("操作员或密码输入不正确，请重试！"));
        edtUserName.clear();
        edtUserPWD.clear();
        setFocus(edtUserName);
        return;
    }
    throttle.succeeded();
    LoginState& s = ctx_.state;
    // The name is stored as typed, not cleaned; the main window trims it for its status bar.
    s.MyAdminName = edtUserName.text;
    s.MyAdminID = found->id;
    s.MyAdminGroup = found->group;
    edtUserName.clear();
    edtUserPWD.clear();
    setFocus(edtUserName);
    // Must be true before the window closes, because onClose quits when neither loggedIn_ nor
    // exiting_ is set.
    loggedIn_ = true;
    ctx_.ui.closeScreen(*this);
    if (ScreenModel* mainWindow = ctx_.screens.find(QStringLiteral("TMain")))
        ctx_.ui.showScreen(*mainWindow, ShowMode::Modeless);
}

void TLoginForm::startOver() {
    // Without this reset, loggedIn_ would still be true from the last login and closing the window
    // would no longer end the program.
    loggedIn_ = false;
    edtUserName.clear();
    edtUserPWD.clear();
    setFocus(edtUserName);
}

void TLoginForm::BtnExitClick() {
    // Set before closing so onClose does not quit a second time; quit is then called here
    // directly.
    exiting_ = true;
    ctx_.ui.closeScreen(*this);
    ctx_.ui.quit(0);
}

void TLoginForm::onClose() {
    // closing the window in any other way before a login ends the program as well
    if (!loggedIn_ && !exiting_)
        ctx_.ui.quit(0);
}
