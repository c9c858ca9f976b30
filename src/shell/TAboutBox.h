#pragma once

#include "screen/AppContext.h"
#include "screen/ScreenModel.h"

// "关于我们": the title, the version of this build and the maker's contact lines, shown while
// there is a welcome text.
class TAboutBox : public ScreenModel {
    Q_OBJECT
public:
    explicit TAboutBox(AppContext& ctx);

    Field lblTitle{this, "lblTitle"};
    Field lblVersion{this, "lblVersion"};
    Field lblContact1{this, "lblContact1"};
    Field lblContact2{this, "lblContact2"};
    Field lblContact3{this, "lblContact3"};
    Field btnOk{this, "btnOk"};

protected:
    void onShow() override;

private:
    AppContext& ctx_;
};
