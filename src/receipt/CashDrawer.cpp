/*
 * Both ways of opening build the pulse from the settings read at that call and send it through the
 * receipt output. Any std::exception from that work is logged as a warning and shown to the user
 * through failureText.
 */
#include "receipt/CashDrawer.h"

#include "base/DateText.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "receipt/ReceiptOutput.h"
#include "screen/AppContext.h"
#include "screen/LoginState.h"
#include "screen/UiPort.h"
#include "shop/TillSettings.h"

#include <QDebug>

#include <exception>

const QString CashDrawer::ErrorText = QStringLiteral("打开钱箱错误，请查看钱箱设置！");

QString CashDrawer::failureText(const QString& reason) {
    // An empty or whitespace-only reason gives ErrorText alone; "  paper out " gives ErrorText, a
    // newline and "paper out".
    return reason.trimmed().isEmpty() ? ErrorText : ErrorText + QLatin1Char('\n') + reason.trimmed();
}

CashDrawer::CashDrawer(AppContext& ctx, ReceiptOutput& output) : ctx_(ctx), output_(output) {}

DrawerSettings CashDrawer::settings() const {
    return TillSettings(ctx_.db.config().settingsFile).drawer();
}

QByteArray CashDrawer::pulse(const DrawerSettings& s) {
    QByteArray bytes;
    // Any pin other than 5 gives 0 in the third byte. Both times are halved, so 100 ms on and 200
    // ms off send 50 and 100.
    bytes.append(char(0x1B)).append('p').append(char(s.pin == 5 ? 1 : 0));
    bytes.append(char(s.onMs / 2)).append(char(s.offMs / 2));
    return bytes;
}

void CashDrawer::report(const char* what, const QString& reason) {
    qWarning() << "cash drawer not opened" << what << ":" << reason;
    ctx_.ui.showMessage(failureText(reason));
}

CashDrawer::Outcome CashDrawer::open() {
    const DrawerSettings s = settings();
    // A disabled drawer returns Off without touching the printer.
    if (!s.enabled)
        return Outcome::Off;
    try {
        output_.openDrawer(pulse(s));
    } catch (const std::exception& e) {
        report("for a sale", QString::fromUtf8(e.what()));
        return Outcome::Failed;
    }
    return Outcome::Opened;
}

bool CashDrawer::openWithoutSale() {
    try {
        Transaction tx(ctx_.db);
        // An admin ID that is not a number converts to 0; the name is trimmed, and the time comes
        // from DateText.
        ctx_.db.exec(QStringLiteral("INSERT INTO TblDrawerOpen (FAdminID, FAdminName, FDate) VALUES (?, ?, ?)"),
                     {ctx_.state.MyAdminID.trimmed().toLongLong(), ctx_.state.MyAdminName.trimmed(),
                      DateText::now()});
        // the record commits only once the printer has taken the pulse
        output_.openDrawer(pulse(settings()));
        tx.commit();
    } catch (const std::exception& e) {
        // An exception from the insert or from the pulse leaves tx uncommitted as it goes out of
        // scope.
        report("without a sale", QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}
