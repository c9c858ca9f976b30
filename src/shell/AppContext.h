#pragma once

class AppScreens;
class Database;
class UiPort;
struct LoginState;

// What every screen model is given: the one database, the login state, the UI port and the owner
// of the other screens.
struct AppContext {
    Database& db;
    LoginState& state;
    UiPort& ui;
    AppScreens& screens;
};
