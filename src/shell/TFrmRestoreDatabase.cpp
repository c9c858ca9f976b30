/*
 * Runs the restore screen for administrators only. Browse checks the chosen backup with
 * BackupVerifier and shows what it holds. OK checks it again, asks for confirmation, and hands the
 * file and its contents to DatabaseRestore. After a success it reloads the settings into the login
 * state and sends the main window back to login. A non-empty file_ and an enabled OK go together:
 * reset clears both, and only a passed check sets them.
 */
#include "shell/TFrmRestoreDatabase.h"

#include "base/ShellTexts.h"
#include "db/Database.h"
#include "screen/LoginState.h"
#include "screen/ScreenOpener.h"
#include "shell/BackupVerifier.h"
#include "shell/DatabaseRestore.h"
#include "shell/TMain.h"
#include "shop/SettingsStore.h"

#include <QDir>
#include <QLocale>
#include <QTimer>

TFrmRestoreDatabase::TFrmRestoreDatabase(AppContext& ctx)
    : ScreenModel(QStringLiteral("TFrmRestoreDatabase"), ctx.ui), ctx_(ctx) {
    caption = QStringLiteral("恢复数据库");
    edt_RestoreFile.readOnly = true;
    on(BtnBrowse, Event::Click, [this] { BtnBrowseClick(); });
    on(btnOk, Event::Click, [this] { btnOkClick(); });
    on(btnClose, Event::Click, [this] { btnCloseClick(); });
}

// A backup with no last sale shows 无 in that line.
QString TFrmRestoreDatabase::describe(const BackupContents& c) {
    return QStringLiteral("备份时间：%1\n会员：%2 人\n消费记录：%3 笔\n最近一笔消费：%4")
        .arg(c.made.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
        .arg(c.members)
        .arg(c.sales)
        .arg(c.lastSale.isEmpty() ? QStringLiteral("无") : c.lastSale);
}

bool TFrmRestoreDatabase::mayRestore() {
    if (ctx_.state.isAdministrator())
        return true;
    ctx_.ui.showMessage(ShellTexts::NotAdministrator);
    return false;
}

void TFrmRestoreDatabase::onShow() {
    // reset runs before the rights check, so a refused operator never sees a previous file.
    reset();
    // only an administrator restores, however the screen was opened
    if (!mayRestore())
        QTimer::singleShot(0, this, [this] { ctx_.ui.closeScreen(*this); });
}

void TFrmRestoreDatabase::reset() {
    file_.clear();
    edt_RestoreFile.clear();
    lbl_Contents.text = QStringLiteral("请点“浏览”选择要恢复的备份文件。");
    btnOk.enabled = false;
    setFocus(BtnBrowse);
}

void TFrmRestoreDatabase::BtnBrowseClick() {
    if (!mayRestore())
        return;
    // On a server database, .bak files are offered first, matching the backup screen's naming; any
    // file can still be picked.
    const QString chosen =
        ctx_.ui.chooseOpenFile(QStringLiteral("请选择要恢复的备份文件:"),
                               ctx_.db.isServer() ? QStringLiteral("备份文件 (*.bak);;所有文件 (*)")
                                                  : QStringLiteral("所有文件 (*)"));
    if (chosen.isEmpty())
        return;
    QString why;
    const std::optional<BackupContents> contents = BackupVerifier(ctx_.db.config()).verify(chosen, &why);
    // A failed check clears any earlier choice before the message, so OK cannot restore a file
    // chosen before.
    if (!contents) {
        reset();
        ctx_.ui.showMessage(why);
        return;
    }
    file_ = chosen;
    edt_RestoreFile.text = QDir::toNativeSeparators(chosen);
    lbl_Contents.text = describe(*contents);
    btnOk.enabled = true;
    setFocus(btnOk);
}

void TFrmRestoreDatabase::btnOkClick() {
    if (!mayRestore())
        return;
    if (file_.isEmpty()) {
        ctx_.ui.showMessage(QStringLiteral("请选择要恢复的备份文件!"));
        return;
    }
    // checked again: the file may have changed since it was chosen
    QString why;
    const std::optional<BackupContents> contents = BackupVerifier(ctx_.db.config()).verify(file_, &why);
    if (!contents) {
        reset();
        ctx_.ui.showMessage(why);
        return;
    }
    // The label shows this second reading, the same one the confirmation quotes.
    lbl_Contents.text = describe(*contents);
    if (!ctx_.ui.askYesNo(
            QStringLiteral("恢复数据库"),
            QStringLiteral("恢复后，当前的全部数据将被此备份取代：\n\n") + describe(*contents) +
                QStringLiteral("\n\n当前数据会先另存一份。请先关闭其他收银机上的程序。\n确定要恢复吗？")))
        return;

    DatabaseRestore restore(ctx_.db);
    // The screen's clock and prepareRestore are passed on to DatabaseRestore, so the set-aside
    // name and the step hook can be set from outside.
    restore.clock = clock;
    if (prepareRestore)
        prepareRestore(restore);
    const QString failure = restore.restore(file_, *contents);
    // The screen is reset after the message, so the failed file must be chosen and checked again.
    if (!failure.isEmpty()) {
        qWarning("restore failed: %s", qPrintable(failure));
        // a put-back that failed leaves the previous data where it was set aside, and says where
        ctx_.ui.showMessage(
            QStringLiteral("恢复失败！\n") + failure +
            (restore.setAside().isEmpty() ? QStringLiteral("\n当前数据没有改动。") : QString()));
        reset();
        return;
    }
    ctx_.ui.showMessage(QStringLiteral("恢复成功！原来的数据已另存为：\n") + restore.setAside() +
                        QStringLiteral("\n\n需要重新登录！"));
    reset();
    // everything the screens and the login state hold came from the data now replaced
    SettingsStore(ctx_.db).loadInto(ctx_.state);
    ctx_.ui.closeScreen(*this);
    // The main window is looked up by name. When there is none, the settings reload and the
    // closing still happen.
    if (auto* mainWindow = ctx_.screens.as<TMain>(QStringLiteral("TMain")))
        mainWindow->BackToLogin();
}

void TFrmRestoreDatabase::btnCloseClick() {
    ctx_.ui.closeScreen(*this);
}
