/*
 * A dialog bound to a screen model. Escape or the close box asks the model first, and the model
 * hears closed() only when a visible dialog finishes.
 */
#include "ui/ScreenView.h"

#include "screen/ScreenModel.h"
#include "ui/ScreenBinder.h"

ScreenView::ScreenView(ScreenModel& model, QWidget* parent) : QDialog(parent), model_(model) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

void ScreenView::bindModel() {
    binder_ = new ScreenBinder(this, model_);
}

void ScreenView::reject() {
    if (isVisible() && !model_.canClose())
        return;
    QDialog::reject();
}

void ScreenView::done(int result) {
    const bool wasVisible = isVisible();
    QDialog::done(result);
    if (wasVisible)
        model_.closed();
}
