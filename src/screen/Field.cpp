/*
 * Each Field and Grid registers itself with its owning ScreenModel while it is being built,
 * keeping the name it was given.
 */
#include "screen/Field.h"

#include "screen/ScreenModel.h"

Field::Field(ScreenModel* owner, const char* name) : name_(QString::fromLatin1(name)) {
    owner->registerField(this);
}

Field::Field(ScreenModel* owner, const QString& name) : name_(name) {
    owner->registerField(this);
}

Grid::Grid(ScreenModel* owner, const char* name) : owner_(owner), name_(QString::fromLatin1(name)) {
    owner->registerGrid(this);
}
