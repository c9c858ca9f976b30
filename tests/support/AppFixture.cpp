/*
 * Builds a logged-in application for screen tests and gives them short ways to change its data.
 * The constructor shows the login screen and types the default operator's name and password from
 * the test configuration. It clicks login, stops the run if no admin id results, then clears the
 * UI records so a test sees only its own messages. setSetting writes one DataSeting column and
 * copies the value into the login state, so screens read it without a new login. The add helpers
 * insert a row and return its id.
 */
#include "AppFixture.h"

#include "db/Database.h"
#include "shell/TLoginForm.h"

#include <QSqlQuery>
#include <QTest>

AppFixture::AppFixture() {
    ui.showScreen(screens.login(), ShowMode::Modeless);
    TLoginForm& l = screens.login();
    l.edtUserName.text = t.config().defaultOperatorName;
    l.edtUserPWD.text = t.config().defaultOperatorPassword;
    l.fire(QStringLiteral("btnLogin"), ScreenModel::Event::Click);
    // An empty admin id means the login did not go through, and every test built on this fixture
    // needs it, so the run stops here.
    if (state.MyAdminID.isEmpty())
        qFatal("the default operator could not log in");
    ui.clearRecords();
}

void AppFixture::setSetting(const QString& column, const QVariant& value) {
    // The column name is put into the SQL text, so only these names are accepted and any other
    // stops the run.
    static const QStringList columns = {"CashSeting",   "JifenSeting", "JifenModiYesOrNo", "JinEModiYesOrNo",
                                        "PrintYesOrNo", "PrintBig",    "FPrintCount",      "Biaoti",
                                        "piaowei1",     "piaowei2",    "piaowei3",         "piaowei4",
                                        "piaowei5",     "SaoMaYes",    "FEnabledCard",     "FFloatNum"};
    if (!columns.contains(column))
        qFatal("unknown setting %s", qPrintable(column));
    // With no WHERE clause, every DataSeting row gets the value.
    db().exec(QStringLiteral("UPDATE DataSeting SET %1 = ?").arg(column), {value});
    LoginState& s = state;
    // Both forms are read from the value once, and each branch below takes the one its field
    // holds.
    const int n = value.toInt();
    const QString text = value.toString();
    if (column == QLatin1String("CashSeting"))
        s.CashSeting = n;
    else if (column == QLatin1String("JifenSeting"))
        s.JifenSeting = n;
    else if (column == QLatin1String("JifenModiYesOrNo"))
        s.JifenModiYesOrNo = n;
    else if (column == QLatin1String("JinEModiYesOrNo"))
        s.JinEModiYesOrNo = n;
    else if (column == QLatin1String("PrintYesOrNo"))
        s.PrintYesOrNo = n;
    else if (column == QLatin1String("PrintBig"))
        s.PrintBig = n;
    else if (column == QLatin1String("Biaoti"))
        s.Biaoti = text;
    else if (column == QLatin1String("piaowei1"))
        s.piaowei1 = text;
    else if (column == QLatin1String("piaowei2"))
        s.piaowei2 = text;
    else if (column == QLatin1String("piaowei3"))
        s.piaowei3 = text;
    else if (column == QLatin1String("piaowei4"))
        s.piaowei4 = text;
    else if (column == QLatin1String("piaowei5"))
        s.piaowei5 = text;
    else if (column == QLatin1String("SaoMaYes"))
        s.SaoMaYes = text;
    else if (column == QLatin1String("FEnabledCard"))
        s.FEnabledCard = n;
    else if (column == QLatin1String("FFloatNum"))
        s.FFloatNum = -n;
}

int AppFixture::addMember(const QString& card, const QString& name, const QVariantMap& columns) {
    QStringList names{QStringLiteral("User_Card"), QStringLiteral("User_Name")};
    QVariantList values{card, name};
    // Extra columns follow in the map's key order, and one '?' is made per column so names and
    // values line up.
    for (auto it = columns.begin(); it != columns.end(); ++it) {
        names << it.key();
        values << it.value();
    }
    QStringList marks;
    for (int i = 0; i < names.size(); ++i)
        marks << QStringLiteral("?");
    db().exec(QStringLiteral("INSERT INTO User_Info (%1) VALUES (%2)").arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
              values);
    // The highest id with that card is returned, so with a repeated card number the newest member
    // comes back.
    return db().scalar(QStringLiteral("SELECT max(User_ID) FROM User_Info WHERE User_Card = ?"), {card}).toInt();
}

int AppFixture::addStore(const QString& name) {
    db().exec(QStringLiteral("INSERT INTO SL_Store (StoreName) VALUES (?)"), {name});
    return db().scalar(QStringLiteral("SELECT StoreID FROM SL_Store WHERE StoreName = ?"), {name}).toInt();
}

int AppFixture::addGuide(const QString& name) {
    db().exec(QStringLiteral("INSERT INTO SL_DaoGou (DaoGouName) VALUES (?)"), {name});
    return db().scalar(QStringLiteral("SELECT DaoGouID FROM SL_DaoGou WHERE DaoGouName = ?"), {name}).toInt();
}

QVariant AppFixture::scalar(const QString& sql, const QVariantList& values) {
    return db().scalar(sql, values);
}

qint64 AppFixture::count(const QString& table) {
    // The table name is joined into the SQL text as given.
    return db().scalar(QStringLiteral("SELECT count(*) FROM ") + table).toLongLong();
}
