#pragma once

#include "screen/AppContext.h"
#include "screen/ScreenModel.h"

#include <QDateTime>

#include <functional>

// "备份数据库": copies the whole database into a folder the operator picks, under a name made of
// the date and time. The copy is checked before it is reported as made.
class TFrmBackupDatabase : public ScreenModel {
    Q_OBJECT
public:
    explicit TFrmBackupDatabase(AppContext& ctx);

    Field edt_BackupPath{this, "edt_BackupPath"};
    Field BtnBrowse{this, "BtnBrowse"};
    Field edt_BackupDBName{this, "edt_BackupDBName"};
    Field btnOk{this, "btnOk"};
    Field btnClose{this, "btnClose"};

    void BtnBrowseClick();
    void btnOkClick();
    void btnCloseClick();

    // year, month and day as plain numbers, then the time of day as hhmmss: 2009-11-12 09:05:07
    // gives "20091112090507", 2010-01-01 23:00:00 gives "201011230000"
    static QString BackupName(const QDateTime& moment);

    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };

protected:
    void onShow() override;

private:
    void reset();
    bool backUpTo(const QString& target);

    AppContext& ctx_;
};
