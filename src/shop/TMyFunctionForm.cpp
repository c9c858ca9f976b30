/*
 * Turns brand, unit and category names (SortIdByName looks up categories) into ids through
 * NameIds, narrowing each id to int.
 */
#include "shop/TMyFunctionForm.h"

#include "shop/NameIds.h"

int TMyFunctionForm::BrandIdByName(const QString& name) {
    return int(NameIds::id(db_, NameIds::List::Brand, name));
}

int TMyFunctionForm::UnitIdByName(const QString& name) {
    return int(NameIds::id(db_, NameIds::List::Unit, name));
}

int TMyFunctionForm::SortIdByName(const QString& name) {
    return int(NameIds::id(db_, NameIds::List::Category, name));
}
