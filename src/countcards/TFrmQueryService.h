#pragma once

#include "screen/AppContext.h"
#include "screen/ScreenModel.h"

class SqlGridModel;

// "服务项目检索": lists the shown service items loaded on the member of the count-card consumption
// screen, filtered by code and name as the operator types; a double-click writes the item's code
// into that screen's edtServiceCard, scans it there and closes.
class TFrmQueryService : public ScreenModel {
    Q_OBJECT
public:
    explicit TFrmQueryService(AppContext& ctx);

    Field edtServiceCard{this, "edtServiceCard"};
    Field edtServiceName{this, "edtServiceName"};
    Grid DBGrid1{this, "DBGrid1"};

    SqlGridModel& list() const { return *list_; }

    void edtServiceCardChange();
    void edtServiceNameChange();
    void DBGrid1DblClick();

protected:
    void onShow() override;
    void onClose() override;

private:
    ScreenModel* saleScreen() const;
    int memberId() const;
    void loadList();

    AppContext& ctx_;
    SqlGridModel* list_;
};
