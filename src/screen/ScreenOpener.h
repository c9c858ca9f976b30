#pragma once

#include "screen/ScreenModel.h"

#include <QString>

#include <memory>
#include <vector>

// How one screen reaches another: by the screen's name, never by its class, so that a feature
// needs no other feature's header. The application implements it over the screens it owns.
class ScreenOpener {
public:
    virtual ~ScreenOpener() = default;

    // The single instance with this name; nullptr when that screen is not part of the build.
    virtual ScreenModel* find(const QString& screenName) const = 0;
    // Screens made afresh for each opening.
    virtual bool canMake(const QString& screenName) const = 0;
    virtual std::unique_ptr<ScreenModel> make(const QString& screenName) = 0;
    // Every single instance, in the order of creation.
    virtual std::vector<ScreenModel*> all() const { return {}; }

    // The single instance as the service it offers to other screens (a picker, a prompt), or
    // nullptr when there is no such screen or it does not offer that service.
    template <class Service> Service* as(const QString& screenName) const {
        return dynamic_cast<Service*>(find(screenName));
    }
};
