#pragma once

#include "app/AppScreens.h"
#include "db/DbConfig.h"
#include "screen/LoginState.h"
#include "screen/ScreenModel.h"
#include "shell/TLoginForm.h"

#include <stdexcept>

// Logs the default operator in through the login screen, as the till does at start: the login
// opens the database and copies the settings row into the login state.
inline void logInAsDefaultOperator(AppScreens& screens, UiPort& ui, const DbConfig& config) {
    TLoginForm& login = screens.login();
    ui.showScreen(login, ShowMode::Modeless);
    login.edtUserName.text = config.defaultOperatorName;
    login.edtUserPWD.text = config.defaultOperatorPassword;
    login.fire(QStringLiteral("btnLogin"), ScreenModel::Event::Click);
    if (screens.context().state.MyAdminID.isEmpty())
        throw std::runtime_error("the default operator could not log in");
}

// A screen of the build by its class name, cast to its class.
template <class T> T& screenOf(AppScreens& screens, const char* name) {
    ScreenModel* s = screens.find(QLatin1String(name));
    if (!s)
        throw std::runtime_error(std::string("no screen ") + name);
    return static_cast<T&>(*s);
}
