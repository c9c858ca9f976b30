#pragma once

#include "screen/AppContext.h"
#include "screen/ScreenModel.h"

class SqlGridModel;

// "会员信息检索": the member picker. It lists the members, filters them by card or name as the
// operator types, and on a double-click hands the chosen card number to the count-card screen
// that opened it (the screen whose lbl_QueryFlag is "1"), runs that screen's search and closes.
class TFrmQueryUserInfo : public ScreenModel {
    Q_OBJECT
public:
    explicit TFrmQueryUserInfo(AppContext& ctx);
    ~TFrmQueryUserInfo() override;

    Field edtUserCard{this, "edtUserCard"};
    Field edtUserName{this, "edtUserName"};
    Grid DBGrid1{this, "DBGrid1"};

    SqlGridModel& members() const { return *members_; }

    void FormShow();
    void edtUserCardChange();
    void edtUserNameChange();
    void DBGrid1DblClick();

    // The screens the picker answers: class name, card field and the button that searches.
    struct Caller {
        const char* screen;
        const char* cardField;
        const char* searchButton;
    };
    static const Caller Callers[2];

protected:
    void onShow() override { FormShow(); }

private:
    void loadWhere(const QString& condition, const QVariantList& values);

    AppContext& ctx_;
    SqlGridModel* members_;
};
