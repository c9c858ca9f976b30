#pragma once

#include "DoneLog.h"
#include "TestDatabase.h"
#include "TillDriver.h"
#include "TillFixture.h"
#include "TillUi.h"

#include "app/AppScreens.h"
#include "screen/LoginState.h"

#include <QCryptographicHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <memory>

// One member's till on a fresh test database (the harness's fixture), logged in, its actions
// driven by a TillDriver and logged for the ledger check.
struct TillRun {
    TestDatabase t;
    QTemporaryDir dir;
    LoginState state;
    TillUi ui;
    std::unique_ptr<AppScreens> screens;
    std::unique_ptr<DoneLog> log;
    std::unique_ptr<TillDriver> driver;

    explicit TillRun(quint64 seed) {
        DbConfig c = t.config();
        TillFixture::useVendorDatabase(c);
        t.unopened().setConfig(c);
        TillFixture::install(t.db(), 1);
        TillFixture::installVendor(t.db());
        screens = std::make_unique<AppScreens>(t.db(), state, ui);
        log = std::make_unique<DoneLog>(logPath());
        driver = std::make_unique<TillDriver>(*screens, ui, log.get(), QStringLiteral("r"), seed, 1);
        driver->login(c.defaultOperatorName, c.defaultOperatorPassword);
    }

    Database& db() { return t.db(); }
    QString logPath() const { return dir.filePath(QStringLiteral("done.log")); }
    QList<DoneEntry> logged() const { return DoneLog::read(logPath()); }
    void setMode(const QString& mode) { db().exec(QStringLiteral("UPDATE DataSeting SET SaoMaYes = ?"), {mode}); }

    // Runs the action until the screen reports it done and check() holds, at most tries times.
    template <class Check> bool runUntil(const QString& kind, Check check, int tries = 40) {
        for (int i = 0; i < tries; ++i) {
            if (driver->run(kind).outcome == TillDriver::Outcome::Done && check())
                return true;
        }
        return false;
    }

    // Every table an action of the till may write, as a hash: equal means nothing was written.
    QByteArray digest() {
        QCryptographicHash h(QCryptographicHash::Sha1);
        for (const char* table : {"User_Info", "TblAddMoney", "User_Cash", "S_Order", "S_Sale", "S_SaleDetail",
                                  "S_SaleStock", "Pro_Huo", "Pro_Kuan", "Pro_Tiao", "TblAddCardCount",
                                  "TblAddCardCountHistory", "TblCardCountSale", "TblCardCountSaleHistory",
                                  "TblCardCountReturn", "BillCounter"}) {
            QSqlQuery q = db().exec(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table)));
            QStringList rows;
            while (q.next()) {
                QStringList values;
                for (int c = 0; c < q.record().count(); ++c)
                    values << q.value(c).toString();
                rows << values.join(QChar(0x1f));
            }
            rows.sort();
            h.addData(rows.join(QChar(0x1e)).toUtf8());
        }
        return h.result();
    }
};
