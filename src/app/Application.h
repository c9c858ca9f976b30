#pragma once

#include "app/AppScreens.h"
#include "db/Database.h"
#include "screen/LoginState.h"
#include "ui/QtUi.h"

#include <QStringList>

#include <memory>

// The whole program: settings and command line read, the database object, the login state, the
// Qt UI and every screen, created in that order. start() shows the splash.
class Application {
public:
    explicit Application(const DbConfig& config);
    ~Application();

    void start();

    QtUi& ui() { return ui_; }
    AppScreens& screens() { return *screens_; }
    Database& database() { return db_; }
    LoginState& state() { return state_; }

private:
    Database db_;
    LoginState state_;
    QtUi ui_;
    std::unique_ptr<AppScreens> screens_;
};
