/*
 * Keeps a list field's selected index and its text in step: every change goes through select,
 * which sets both or clears both.
 */
#include "screen/PickList.h"

#include "screen/Field.h"

namespace PickList {

void select(Field& list, int index) {
    const bool inside = index >= 0 && index < list.items.size();
    list.itemIndex = inside ? index : -1;
    list.text = inside ? list.items.at(index) : QString();
}

// indexOf gives -1 for a text the list does not offer, and select turns that into no selection.
void selectText(Field& list, const QString& text) {
    select(list, static_cast<int>(list.items.indexOf(text)));
}

QString text(const Field& list) {
    return list.itemIndex >= 0 && list.itemIndex < list.items.size() ? list.items.at(list.itemIndex)
                                                                     : QString();
}

void clear(Field& list) {
    list.items.clear();
    select(list, -1);
}

} // namespace PickList
