/*
 * Drives the backup screen. Each show and each attempt resets the folder to the current directory
 * and the name to one built from clock. OK joins them into a path, hands it to DatabaseBackup, and
 * reports either its reason for failing or the absolute path written.
 */
#include "shell/TFrmBackupDatabase.h"

#include "db/Database.h"
#include "shell/DatabaseBackup.h"

#include <QDir>
#include <QFileInfo>

TFrmBackupDatabase::TFrmBackupDatabase(AppContext& ctx)
    : ScreenModel(QStringLiteral("TFrmBackupDatabase"), ctx.ui), ctx_(ctx) {
    caption = QStringLiteral("备份数据库");
    edt_BackupPath.readOnly = true;
    edt_BackupDBName.readOnly = true;
    on(BtnBrowse, Event::Click, [this] { BtnBrowseClick(); });
    on(btnOk, Event::Click, [this] { btnOkClick(); });
    on(btnClose, Event::Click, [this] { btnCloseClick(); });
}

QString TFrmBackupDatabase::BackupName(const QDateTime& moment) {
    const QDate d = moment.date();
    return QString::number(d.year()) + QString::number(d.month()) + QString::number(d.day()) +
           moment.time().toString(QStringLiteral("HHmmss"));
}

void TFrmBackupDatabase::onShow() {
    reset();
}

void TFrmBackupDatabase::reset() {
    edt_BackupPath.text = QDir::currentPath();
    // clock is a replaceable member, so the moment the name is built from can be fixed.
    edt_BackupDBName.text = BackupName(clock());
    setFocus(BtnBrowse);
}

void TFrmBackupDatabase::BtnBrowseClick() {
    // An empty result means the choice was cancelled, and the field keeps its folder.
    const QString folder = ctx_.ui.chooseFolder(QStringLiteral("请指定备份文件要存到的文件夹:"));
    if (!folder.isEmpty())
        edt_BackupPath.text = QDir::toNativeSeparators(folder);
}

void TFrmBackupDatabase::btnOkClick() {
    const QString folder = edt_BackupPath.text.trimmed();
    const QString name = edt_BackupDBName.text.trimmed();
    // Both fields are read-only but still trimmed. An empty folder keeps focus where it is, while
    // an empty name moves focus to the name field.
    if (folder.isEmpty()) {
        ctx_.ui.showMessage(QStringLiteral("请指定备份路径!"));
        return;
    }
    if (name.isEmpty()) {
        ctx_.ui.showMessage(QStringLiteral("请指定备份的文件名"));
        setFocus(edt_BackupDBName, true);
        return;
    }
    // the server kind writes a pg_dump archive, which carries the extension of a backup file
    const QString target = QDir(folder).filePath(ctx_.db.isServer() ? name + QStringLiteral(".bak") : name);
    // DatabaseBackup reports success as an empty string and failure as a reason.
    const QString failure = DatabaseBackup(ctx_.db).writeTo(target);
    if (failure.isEmpty()) {
        ctx_.ui.showMessage(QStringLiteral("备份成功!\n") +
                            QDir::toNativeSeparators(QFileInfo(target).absoluteFilePath()));
    } else {
        qWarning("backup failed: %s", qPrintable(failure));
        ctx_.ui.showMessage(QStringLiteral("备份失败!\n") + failure);
    }
    // Runs after success and failure alike, so the next OK gets a fresh timestamped name instead
    // of the target just used.
    reset();
}

void TFrmBackupDatabase::btnCloseClick() {
    ctx_.ui.closeScreen(*this);
}
