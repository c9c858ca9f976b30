#pragma once

#include "screen/AppContext.h"
#include "screen/ScreenModel.h"
#include "shell/BackupContents.h"

#include <QDateTime>

#include <functional>

class DatabaseRestore;

// "恢复数据库", for administrators: the operator picks a backup file, sees what it holds (checked
// first), confirms, and the backup takes the place of the current data, which is kept aside. Then
// everyone logs in again.
class TFrmRestoreDatabase : public ScreenModel {
    Q_OBJECT
public:
    explicit TFrmRestoreDatabase(AppContext& ctx);

    Field edt_RestoreFile{this, "edt_RestoreFile"};
    Field BtnBrowse{this, "BtnBrowse"};
    Field lbl_Contents{this, "lbl_Contents"}; // what the chosen backup holds
    Field btnOk{this, "btnOk"};
    Field btnClose{this, "btnClose"};

    void BtnBrowseClick();
    void btnOkClick();
    void btnCloseClick();

    // What a backup holds, as the screen and the question show it.
    static QString describe(const BackupContents& contents);

    // Tests plant failures in the restore here.
    std::function<void(DatabaseRestore&)> prepareRestore;
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };

protected:
    void onShow() override;

private:
    bool mayRestore();
    void reset();

    AppContext& ctx_;
    QString file_;
};
