#pragma once

#include "screen/AppContext.h"
#include "screen/ScreenModel.h"
#include "shell/LoginThrottle.h"

// The login window: opens the database when first shown, copies the settings row into the login
// state, and checks the operator against table admin. Repeated failures make the next attempt wait.
class TLoginForm : public ScreenModel {
    Q_OBJECT
public:
    explicit TLoginForm(AppContext& ctx);

    Field lblTitle{this, "lblTitle"};
    Field edtUserName{this, "edtUserName"};
    Field edtUserPWD{this, "edtUserPWD"};
    Field lblHint{this, "lblHint"};
    Field btnLogin{this, "btnLogin"};
    Field btnExit{this, "btnExit"};
    // the second, hidden pair bound to the same two actions
    Field btnLogin2{this, "btnLogin2"};
    Field btnExit2{this, "btnExit2"};

    void LoginFormOnShow();
    void BtnLoginClick();
    void BtnExitClick();

    bool loggedIn() const { return loggedIn_; }
    // Back to the state before a login (after a restore): the next login is checked afresh, and
    // closing the window ends the program again.
    void startOver();

    // failed logins in a row make further attempts wait (its clock can be replaced)
    LoginThrottle throttle;

    // The message of a database that cannot be opened: the fixed text, then where the database
    // is and the database's own reason.
    static QString databaseFailureText(const QString& where, const QString& reason);

protected:
    void onShow() override { LoginFormOnShow(); }
    void onClose() override;

private:
    void connectDatabase();

    AppContext& ctx_;
    bool loggedIn_ = false;
    bool shownBefore_ = false;
    bool exiting_ = false;
};
