#pragma once

class Database;
class ScreenOpener;
class UiPort;
struct LoginState;

// What every screen model is given: the one database, the login state, the UI port and the way
// to the other screens.
struct AppContext {
    Database& db;
    LoginState& state;
    UiPort& ui;
    ScreenOpener& screens;
};
