/*
 * Builds the program's parts in member order, registers every view before the screens exist, plugs
 * in the receipt output the settings file names, and shows the splash modelessly.
 */
#include "app/Application.h"

#include "app/AppViews.h"
#include "receipt/ReceiptConfig.h"
#include "receipt/ReceiptOutputFactory.h"
#include "shell/Tmorvane.h"

Application::Application(const DbConfig& config) : db_(config) {
    registerAppViews(ui_);
    screens_ = std::make_unique<AppScreens>(db_, state_, ui_);
    screens_->setReceiptOutput(ReceiptOutputFactory::make(ReceiptConfig::fromFile(config.settingsFile)));
}

Application::~Application() {
    screens_.reset();
}

void Application::start() {
    ui_.showScreen(screens_->splash(), ShowMode::Modeless);
}
