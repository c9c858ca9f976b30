#pragma once

#include <QString>

// The logged-in operator, the database in use and a copy of the one DataSeting row, for the whole
// run. Filled by the login window; the settings screen writes its changes here too, so they take
// effect without a new login.
struct LoginState {
    // operator
    QString MyAdminName; // as typed, not trimmed
    QString MyAdminID;
    QString MyAdminGroup; // "99" administrator, "1" salesperson
    QString MyUserID;     // member hand-over slot
    QString MyDianMianID; // "0": every store

    // database
    int DbKind = 1;
    QString DatabaseFileName;
    QString DatabaseCatalog;
    QString ConnectionString; // a description of the connection; never holds the password

    // settings (start values 0 / empty when the table has no row)
    int CashSeting = 0;
    int JifenSeting = 0;
    int JifenModiYesOrNo = 0;
    int JinEModiYesOrNo = 0;
    int PrintYesOrNo = 0;
    int PrintBig = 0;
    QString Biaoti;
    QString piaowei1;
    QString piaowei2;
    QString piaowei3;
    QString piaowei4;
    QString piaowei5;
    QString SaoMaYes;
    int FEnabledCard = 0;
    int FFloatNum = 0; // held negated: -2 means two decimals

    // of this till, from its settings file
    bool LianXuSaoMa = false; // "连续扫码"

    bool isAdministrator() const { return MyAdminGroup == QLatin1String("99"); }
    int priceDecimals() const { return -FFloatNum; }
};
