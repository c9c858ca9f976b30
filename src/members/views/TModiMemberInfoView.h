/*
 * Declares the view widget constructed from a TModiMemberInfo model reference.
 */
#pragma once

#include "ui/ScreenView.h"

class TModiMemberInfo;

class TModiMemberInfoView : public ScreenView {
    Q_OBJECT
public:
    explicit TModiMemberInfoView(TModiMemberInfo& model);
};
