#pragma once

#include "shop/DrawerSettings.h"

#include <QByteArray>
#include <QString>

struct AppContext;
class ReceiptOutput;

// The cash drawer on the receipt printer: opened by the payment screens before the receipt of a
// sale that took cash, and by an administrator without a sale ("开钱箱"), which is logged in
// TblDrawerOpen. The settings are read from the till's settings file at each opening, so a change
// on the settings screen counts at once. A drawer that does not open is reported like a receipt
// that does not print; the sale stays recorded.
class CashDrawer {
public:
    CashDrawer(AppContext& ctx, ReceiptOutput& output);

    enum class Outcome { Off, Opened, Failed };

    // Opens the drawer when the settings enable it; a failure is shown (failureText).
    Outcome open();
    // "开钱箱": opens the drawer (enabled or not is the caller's question) and records the operator
    // and the time, in one transaction: a drawer that failed to open leaves no record. Failures
    // are shown; true when it opened.
    bool openWithoutSale();

    DrawerSettings settings() const;

    // ESC p m t1 t2: pin 2 is m 0, pin 5 is m 1; the times in units of 2 ms.
    static QByteArray pulse(const DrawerSettings& settings);

    static const QString ErrorText;
    // ErrorText, and on a second line why the drawer did not open (when it says).
    static QString failureText(const QString& reason);

private:
    void report(const char* what, const QString& reason);

    AppContext& ctx_;
    ReceiptOutput& output_;
};
