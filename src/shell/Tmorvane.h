#pragma once

#include "screen/AppContext.h"
#include "screen/ScreenModel.h"

#include <QTimer>

// The splash picture shown at start. Its one timer fires once, after 1800 ms: the splash hides
// and the login window is shown.
class Tmorvane : public ScreenModel {
    Q_OBJECT
public:
    static constexpr int tmrSplashInterval = 1800;

    explicit Tmorvane(AppContext& ctx);

    Field lblTitle{this, "lblTitle"};
    bool tmrSplashEnabled = true;

    void tmrSplashTimer();

protected:
    void onShow() override;

private:
    AppContext& ctx_;
    QTimer timer_;
};
