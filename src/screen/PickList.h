#pragma once

#include <QString>

class Field;

// A drop-down list field that only offers its items: the text is always the selected item's, or
// empty when nothing is selected.
namespace PickList {
// Selects the item at this index; an index outside the list selects nothing.
void select(Field& list, int index);
// Selects the item equal to this text; nothing when the list does not offer it.
void selectText(Field& list, const QString& text);
QString text(const Field& list);
// Empties the list.
void clear(Field& list);
} // namespace PickList
