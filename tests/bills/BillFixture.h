#pragma once

#include "AppFixture.h"
#include "base/Money.h"
#include "bills/BillEntryScreen.h"
#include "db/Database.h"
#include "screen/PickList.h"
#include "screen/SqlGridModel.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

// A logged-in till in the inventory front-end mode with the inventory application's tables filled
// directly: an article (Pro_Huo), its style (Pro_Kuan) and a bar code (Pro_Tiao) per product.
struct BillFixture : AppFixture {
    BillFixture(const char* mode = "2") {
        setSetting(QStringLiteral("SaoMaYes"), QLatin1String(mode));
        setSetting(QStringLiteral("JifenSeting"), 10);
    }

    qint64 lastId(const char* table, const char* column) {
        return scalar(
                   QStringLiteral("SELECT max(%2) FROM %1").arg(QLatin1String(table), QLatin1String(column)))
            .toLongLong();
    }

    // An article with one style and one bar code; the bar code's id.
    qint64 product(const QString& code, const QString& name, const QString& price, qint64 sortId = 1,
                   qint64 brandId = 1, const QString& memo = {}) {
        db().exec(QStringLiteral("INSERT INTO Pro_Huo (Pro_HuoCard, Pro_HuoName, Pro_ShouJia, Pro_SordID, "
                                 "Pro_BrankID, Pro_Other, Pro_AllCunNum, Pro_AllCunJinE) "
                                 "VALUES (?, ?, ?, ?, ?, ?, 100, 1000)"),
                  {QStringLiteral("H") + code, name, price, sortId, brandId, memo});
        const qint64 huo = lastId("Pro_Huo", "Pro_HuoID");
        db().exec(QStringLiteral("INSERT INTO Pro_Kuan (Pro_HuoID, Pro_KuanCard, Pro_KuanAllCunNum, "
                                 "Pro_KuanAllCunJinE) VALUES (?, ?, 100, 1000)"),
                  {huo, QStringLiteral("K") + code});
        const qint64 kuan = lastId("Pro_Kuan", "Pro_KuanID");
        db().exec(QStringLiteral("INSERT INTO Pro_Tiao (Pro_TiaoTiaoMa, Pro_KuanID, Pro_TiaoAllCunNum, "
                                 "Pro_TiaoAllCunJinE) VALUES (?, ?, 100, 1000)"),
                  {code, kuan});
        return lastId("Pro_Tiao", "Pro_TiaoID");
    }

    // A member whose card is valid for years, with a stored-value balance.
    int memberCard(const QString& card, const QString& name, const QString& balance = QStringLiteral("0"),
                   const QVariantMap& more = {}) {
        QVariantMap columns{{QStringLiteral("User_ChuZhi"), balance},
                            {QStringLiteral("User_Date"), QStringLiteral("2999-01-01 00:00:00")}};
        for (auto it = more.begin(); it != more.end(); ++it)
            columns[it.key()] = it.value();
        return addMember(card, name, columns);
    }

    BillEntryScreen& open(const char* screenName = "TFrmRetailInputBill") {
        auto& s = screen<BillEntryScreen>(screenName);
        ui.showScreen(s, ShowMode::Modeless);
        return s;
    }
    static void click(ScreenModel& s, const Field& f) { s.fire(f.name(), ScreenModel::Event::Click); }

    void confirm(BillEntryScreen& s, const QString& card) {
        s.edt_CardNo.text = card;
        click(s, s.btnok);
    }
    void walkIn(BillEntryScreen& s) {
        s.RB_ClientRetail.checked = true;
        click(s, s.RB_ClientRetail);
    }
    void scan(BillEntryScreen& s, const QString& code) {
        s.edt_ProdTiao.text = code;
        click(s, s.BtnScanCode);
    }
    // Scans, picks the rate and the quantity, adds.
    void addLine(BillEntryScreen& s, const QString& code, const QString& quantity = QStringLiteral("1"),
                 const QString& rate = QStringLiteral("1")) {
        scan(s, code);
        PickList::selectText(s.cb_DisCount, rate);
        s.fire(QStringLiteral("cb_DisCount"), ScreenModel::Event::Change);
        s.edt_Num.text = quantity;
        click(s, s.btnJoinIn);
    }

    // A money column read back exactly.
    Money money(const QString& sql, const QVariantList& values = {}) {
        return Money::fromVariant(scalar(sql, values));
    }
    static Money m(const char* text) { return *Money::parse(QLatin1String(text)); }

    // A statement that fails whenever the table is written this way: a trigger of each engine.
    void failOn(const QString& table, const QString& event) {
        if (t.isServer()) {
            db().execFixed(
                QStringLiteral("CREATE FUNCTION vtr_fail() RETURNS trigger AS $$ BEGIN "
                               "RAISE EXCEPTION 'trigger refused the write'; END; $$ LANGUAGE plpgsql"));
            db().execFixed(
                QStringLiteral("CREATE TRIGGER vtr_fail BEFORE %1 ON %2 FOR EACH ROW EXECUTE FUNCTION "
                               "vtr_fail()")
                    .arg(event, table));
        } else {
            db().execFixed(QStringLiteral("CREATE TRIGGER vtr_fail BEFORE %1 ON %2 BEGIN "
                                          "SELECT RAISE(ABORT, 'trigger refused the write'); END")
                               .arg(event, table));
        }
    }

    // Every row of the tables a payment or a return writes, as text: equal before and after
    // means nothing was written.
    QString snapshot() {
        QString out;
        for (const char* sql :
             {"SELECT * FROM S_Sale ORDER BY SaleID", "SELECT * FROM S_SaleDetail ORDER BY SaleDetailID",
              "SELECT * FROM User_Info ORDER BY User_ID", "SELECT * FROM Pro_Huo ORDER BY Pro_HuoID",
              "SELECT * FROM Pro_Kuan ORDER BY Pro_KuanID", "SELECT * FROM Pro_Tiao ORDER BY Pro_TiaoID",
              "SELECT * FROM S_Order ORDER BY OrderID"}) {
            QSqlQuery q = db().exec(QLatin1String(sql));
            while (q.next()) {
                for (int i = 0; i < q.record().count(); ++i)
                    out += q.value(i).toString() + QLatin1Char('|');
                out += QLatin1Char('\n');
            }
        }
        return out;
    }
};
