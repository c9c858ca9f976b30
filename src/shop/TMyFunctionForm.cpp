#include "shop/TMyFunctionForm.h"

#include "db/Database.h"

int TMyFunctionForm::idByName(const QString& sql, const QString& name) {
    if (name.isEmpty())
        return 0;
    QSqlQuery q = db_.exec(sql, {name});
    return q.next() ? q.value(0).toInt() : 0;
}

int TMyFunctionForm::BrandIdByName(const QString& name) {
    return idByName(QStringLiteral("SELECT BrandID FROM SL_Brand WHERE BrandName = ? ORDER BY BrandID"),
                    name);
}

int TMyFunctionForm::UnitIdByName(const QString& name) {
    return idByName(QStringLiteral("SELECT DanweiID FROM SL_Danwei WHERE DanweiName = ? ORDER BY DanweiID"),
                    name);
}

int TMyFunctionForm::SortIdByName(const QString& name) {
    return idByName(
        QStringLiteral("SELECT ProSortID FROM SL_ProSort WHERE ProSortName = ? ORDER BY ProSortID"), name);
}
