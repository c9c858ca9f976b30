#pragma once

#include <QMainWindow>

class QAction;
class TMain;

// The main window: toolbar of large buttons, menu bar, picture, status bar. Full screen width,
// the screen's height less 30, at the top edge, with a fixed border.
class TMainView : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainView(TMain& model);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QAction* action(const char* name, const QString& caption);
    TMain& model_;
};
