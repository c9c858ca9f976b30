#pragma once

#include <QDialog>

class ScreenBinder;
class ScreenModel;

// Base of the screens' views: a dialog window bound to its model. Subclasses lay out widgets whose
// objectNames are the model's field names, then call bindModel().
class ScreenView : public QDialog {
    Q_OBJECT
public:
    explicit ScreenView(ScreenModel& model, QWidget* parent = nullptr);

    ScreenModel& model() const { return model_; }

    // Escape and the window's close box: the model may keep the screen open (ScreenModel::canClose).
    void reject() override;

protected:
    void bindModel();
    void done(int result) override;

private:
    ScreenModel& model_;
    ScreenBinder* binder_ = nullptr;
};
