#pragma once

#include "ui/ScreenView.h"

class TPayType_Frm;

class TPayType_FrmView : public ScreenView {
    Q_OBJECT
public:
    explicit TPayType_FrmView(TPayType_Frm& model);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TPayType_Frm& model_;
    bool leaving_ = false;
};
