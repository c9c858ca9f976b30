/*
 * Builds and reads the shift screens' filter lists: fill puts "全部" at index 0 ahead of the names,
 * and storeId and adminId turn the chosen name back into an id through NameIds, giving 0 for "全部".
 */
#include "reports/ShiftFilters.h"

#include "base/ShellTexts.h"
#include "screen/AppContext.h"
#include "screen/LoginState.h"
#include "screen/UiPort.h"
#include "shop/NameIds.h"

namespace {
// Index 0 ("全部") and any out-of-range index give an empty name, which the id lookups below turn
// into 0.
QString chosen(const Field& list) {
    return list.itemIndex > 0 && list.itemIndex < list.items.size() ? list.items.at(list.itemIndex).trimmed()
                                                                    : QString();
}
} // namespace

void ShiftFilters::fill(Field& list, const QStringList& names) {
    list.items = QStringList{QStringLiteral("全部")} + names;
    list.itemIndex = 0;
}

qint64 ShiftFilters::storeId(Database& db, const Field& list) {
    const QString name = chosen(list);
    return name.isEmpty() ? 0 : NameIds::id(db, NameIds::List::Store, name);
}

qint64 ShiftFilters::adminId(Database& db, const Field& list) {
    const QString name = chosen(list);
    return name.isEmpty() ? 0 : NameIds::id(db, NameIds::List::Operator, name);
}

QDate ShiftFilters::date(const Field& field) {
    // Only the first ten characters are parsed, so a time after the date is ignored; unparsable
    // text gives an invalid QDate.
    return QDate::fromString(field.text.left(10), QStringLiteral("yyyy-MM-dd"));
}

bool ShiftFilters::refuseNonAdministrator(AppContext& ctx) {
    if (ctx.state.isAdministrator())
        return false;
    ctx.ui.showMessage(ShellTexts::NotAdministrator);
    return true;
}
