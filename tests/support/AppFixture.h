#pragma once

#include "ScriptedUi.h"
#include "TestDatabase.h"
#include "app/AppScreens.h"
#include "screen/LoginState.h"
#include "screen/ScreenModel.h"

#include <QVariantMap>

// A logged-in till on a fresh database: the default operator (an administrator) is logged in and
// every screen of the build exists. Records of the login are cleared.
struct AppFixture {
    TestDatabase t;
    ScriptedUi ui;
    LoginState state;
    AppScreens screens{t.unopened(), state, ui};

    AppFixture();

    Database& db() { return t.db(); }

    // The single instance of a screen, cast to its class.
    template <class T> T& screen(const char* name) {
        ScreenModel* s = screens.find(QLatin1String(name));
        if (!s)
            qFatal("no screen %s", name);
        return static_cast<T&>(*s);
    }
    // Runs a handler as the operator would (click, Enter, change, ...).
    static void fire(ScreenModel& s, const Field& f, ScreenModel::Event e = ScreenModel::Event::Click) {
        s.fire(f.name(), e);
    }

    // Writes one column of the settings row and the matching field of the login state.
    void setSetting(const QString& column, const QVariant& value);

    // A member row written directly (test data): card and name, plus any other User_Info columns.
    int addMember(const QString& card, const QString& name, const QVariantMap& columns = {});
    // A store, guide, category or brand by name: its id.
    int addStore(const QString& name);
    int addGuide(const QString& name);

    QVariant scalar(const QString& sql, const QVariantList& values = {});
    qint64 count(const QString& table);
};
