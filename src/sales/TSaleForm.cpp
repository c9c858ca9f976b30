#include "sales/TSaleForm.h"

#include "db/Database.h"

#include <QSqlQuery>

TSaleForm::TSaleForm(AppContext& ctx) : ConsumptionScreen(QStringLiteral("TSaleForm"), ctx, false) {
    on(BitBtn1, Event::Click, [this] { BtnBit1Click(); });
    on(BitBtn7, Event::Click, [this] { BitBtn7Click(); });
    on(BitBtn2, Event::Click, [this] { BitBtn4Click(); });
    on(BitBtn6, Event::Click, [this] { BitBtn6Click(); });
    on(BitBtn3, Event::Click, [this] { BitBtn3Click(); });
    on(BitBtn5, Event::Click, [this] { BitBtn5Click(); });
    on(BtnView, Event::Click, [this] { BtnViewClick(); });
}

void TSaleForm::fillProductLists() {
    const auto names = [this](const char* sql) {
        QStringList out;
        QSqlQuery q = ctx_.db.exec(QLatin1String(sql));
        while (q.next())
            out << q.value(0).toString().trimmed();
        return out;
    };
    fillList(ComboBox1, names("SELECT BrandName FROM SL_Brand WHERE BrandShow = '1' ORDER BY BrandID"));
    fillList(ComboBox2,
             names("SELECT ProSortName FROM SL_ProSort WHERE ProSortShow = '1' ORDER BY ProSortID"));
}
