#pragma once

#include "screen/AppContext.h"
#include "screen/ScreenModel.h"

// "修改计次项目": edits the name, remark and show flag of one service item; its code, written into
// edt_ServiceCode by the define screen before showing, cannot be changed.
class TFrmModiServiceInfo : public ScreenModel {
    Q_OBJECT
public:
    explicit TFrmModiServiceInfo(AppContext& ctx);

    Field edt_ServiceCode{this, "edt_ServiceCode"};
    Field edt_ServiceName{this, "edt_ServiceName"};
    Field mmOther{this, "mmOther"};
    Field chkShow{this, "chkShow"};
    Field lblTempServiceCode{this, "lblTempServiceCode"};
    Field btnOk{this, "btnOk"};
    Field btnClose{this, "btnClose"};

    void btnOkClick();
    void btnCloseClick();

    // asked when the window is closed with changes not saved
    static const QString GiveUpQuestion;

protected:
    void onShow() override;
    bool askToClose() override;

private:
    QStringList entry() const;

    AppContext& ctx_;
    QStringList loaded_; // the entry as the item was loaded
};
