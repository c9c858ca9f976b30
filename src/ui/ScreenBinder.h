#pragma once

#include <QObject>
#include <QPointer>

#include <vector>

class Field;
class Grid;
class QWidget;
class ScreenModel;

// Binds a view's widgets to its screen model by objectName: widget edits go into the fields as they
// happen, clicks, Enter and changes run the model's handlers, and after every handler the fields
// are copied back onto the widgets. The window's Tab key follows its layout (TabChain).
class ScreenBinder : public QObject {
    Q_OBJECT
public:
    ScreenBinder(QWidget* root, ScreenModel& model);

    void push();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Binding {
        Field* field;
        QPointer<QObject> target;
    };
    void connectField(Field& field, QObject* target);
    void connectGrid(Grid& grid, QObject* target);
    void pushField(Field& field, QObject* target);

    QWidget* root_;
    ScreenModel& model_;
    std::vector<Binding> bindings_;
    struct GridBinding {
        Grid* grid;
        QPointer<QObject> view;
        QPointer<QObject> trackedSelection;
    };
    std::vector<GridBinding> grids_;
    bool pushing_ = false;
};
