/*
 * Builds one EditableListModel for each master list from a table, a key column, a sort column and
 * captioned columns. Only the operators' list gets a password column, and only the discounts sort
 * by a column other than their key.
 */
#include "shell/MasterListEditors.h"

#include "screen/EditableListModel.h"

std::unique_ptr<EditableListModel> MasterListEditors::make(Database& db, List list) {
    using C = EditableListModel::Column;
    const auto editor = [&db](const char* table, const char* key, const char* order, QList<C> columns) {
        return std::make_unique<EditableListModel>(db, QLatin1String(table), QLatin1String(key),
                                                   QLatin1String(order), columns);
    };
    // Every list shows its key column under this same caption.
    const QString id = QStringLiteral("序号");
    switch (list) {
    case List::Operators: {
        auto m = editor(
            "admin", "Admin_ID", "Admin_ID",
            {C{"Admin_ID", id}, C{"Admin_Name", "操作员"}, C{"Admin_Pwd", "密码"}, C{"Admin_Group", "权限"}});
        // Names Admin_Pwd as the model's password column.
        m->setPasswordColumn(QStringLiteral("Admin_Pwd"));
        return m;
    }
    case List::Guides:
        return editor("SL_DaoGou", "DaoGouID", "DaoGouID", {C{"DaoGouID", id}, C{"DaoGouName", "姓名"}});
    case List::Stores:
        return editor("SL_Store", "StoreID", "StoreID", {C{"StoreID", id}, C{"StoreName", "店名"}});
    case List::Brands:
        return editor("SL_Brand", "BrandID", "BrandID", {C{"BrandID", id}, C{"BrandName", "品牌"}});
    case List::Categories:
        return editor("SL_ProSort", "ProSortID", "ProSortID", {C{"ProSortID", id}, C{"ProSortName", "分类"}});
    case List::Discounts:
        // Discounts are kept in ZhekouOrder rather than in key order.
        return editor("SL_Zhekou", "ZhekouID", "ZhekouOrder",
                      {C{"ZhekouID", id}, C{"ZhekouValue", "折扣"}, C{"ZhekouSelected", "默认折扣"}});
    }
    // Reached only for a List value outside the enumerators, since each enumerator returns inside
    // the switch.
    return nullptr;
}
