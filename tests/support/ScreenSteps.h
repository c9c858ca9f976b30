#pragma once

#include "screen/ScreenModel.h"

#include <QString>
#include <QtGlobal>

#include <functional>

// What an operator would have typed and pressed on a screen, as steps a test runs on the model
// before its window is shown.
namespace ScreenSteps {

using Step = std::function<void(ScreenModel&)>;

inline Step type(const char* field, const QString& text) {
    return [=](ScreenModel& m) {
        Field* f = m.field(QLatin1String(field));
        if (!f)
            qFatal("%s has no field %s", qPrintable(m.screenName()), field);
        f->text = text;
    };
}

inline Step press(const char* field, ScreenModel::Event e = ScreenModel::Event::Click) {
    return [=](ScreenModel& m) { m.fire(QLatin1String(field), e); };
}

inline Step pick(const char* field, int index) {
    return [=](ScreenModel& m) {
        Field* f = m.field(QLatin1String(field));
        if (!f || index >= f->items.size())
            qFatal("%s: no item %d in %s", qPrintable(m.screenName()), index, field);
        f->itemIndex = index;
        f->text = f->items.at(index);
        m.fire(QLatin1String(field), ScreenModel::Event::Change);
    };
}

} // namespace ScreenSteps
