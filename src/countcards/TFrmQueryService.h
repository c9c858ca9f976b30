#pragma once

#include "screen/AppContext.h"
#include "screen/ScreenModel.h"

#include <optional>

class SqlGridModel;

// "服务项目检索": lists the shown service items loaded on a member's card, filtered by code and name
// as the operator types; a double-click closes with the chosen item's code.
class TFrmQueryService : public ScreenModel {
    Q_OBJECT
public:
    explicit TFrmQueryService(AppContext& ctx);

    Field edtServiceCard{this, "edtServiceCard"};
    Field edtServiceName{this, "edtServiceName"};
    Grid grdServices{this, "grdServices"};

    SqlGridModel& list() const { return *list_; }

    // Shown modally for the member of this card; the code chosen, or nullopt when closed without one.
    std::optional<QString> pickServiceCode(const QString& memberCard);

    void edtServiceCardChange();
    void edtServiceNameChange();
    void grdServicesDblClick();

protected:
    void onShow() override;
    void onClose() override;

private:
    int memberId() const;
    void loadList();

    AppContext& ctx_;
    SqlGridModel* list_;
    QString memberCard_;
    std::optional<QString> chosen_;
};
