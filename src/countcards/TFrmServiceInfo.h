#pragma once

#include "screen/AppContext.h"
#include "screen/ScreenModel.h"

class SqlGridModel;

// "服务项目定义": defines service items (count items) and lists them all. Items are never deleted;
// one no longer offered has its show flag cleared on the edit screen.
class TFrmServiceInfo : public ScreenModel {
    Q_OBJECT
public:
    explicit TFrmServiceInfo(AppContext& ctx);

    Field edt_ServiceCard{this, "edt_ServiceCard"};
    Field edt_ServiceName{this, "edt_ServiceName"};
    Field chkShow{this, "chkShow"};
    Field edtMemo{this, "edtMemo"};
    Field btnOk{this, "btnOk"};
    Field btnCancel{this, "btnCancel"};
    Field btnModify{this, "btnModify"};
    Grid grdServices{this, "grdServices"};

    SqlGridModel& list() const { return *list_; }

    // Also called by the edit screen once it has saved.
    void ResetEntry();
    void LoadServiceList();

    void btnOkClick();
    void btnModifyClick();
    void btnCancelClick();

    // asked when the window is closed with a new item typed but not defined
    static const QString GiveUpQuestion;

protected:
    void onShow() override;
    bool askToClose() override;

private:
    void clearInputs();
    void showList(bool empty);

    AppContext& ctx_;
    SqlGridModel* list_;
};
