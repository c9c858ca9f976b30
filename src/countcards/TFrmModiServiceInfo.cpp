#include "countcards/TFrmModiServiceInfo.h"

#include "countcards/TFrmServiceInfo.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "screen/ScreenOpener.h"

#include <QSqlQuery>

TFrmModiServiceInfo::TFrmModiServiceInfo(AppContext& ctx)
    : ScreenModel(QStringLiteral("TFrmModiServiceInfo"), ctx.ui), ctx_(ctx) {
    caption = QStringLiteral("修改计次项目");
    edt_ServiceCode.readOnly = true;
    edt_ServiceName.maxLength = 20;
    lblTempServiceCode.visible = false;
    on(btnOk, Event::Click, [this] { btnOkClick(); });
    on(btnClose, Event::Click, [this] { btnCloseClick(); });
}

void TFrmModiServiceInfo::onShow() {
    const QString code = edt_ServiceCode.text.trimmed();
    lblTempServiceCode.text = code;
    QSqlQuery q = ctx_.db.exec(
        QStringLiteral(
            "SELECT FServiceName, FMemo, FShowed FROM TblServiceInfo WHERE FServiceCard = ? ORDER BY FID"),
        {code});
    if (q.next()) {
        edt_ServiceName.text = q.value(0).toString().trimmed();
        mmOther.text = q.value(1).toString().trimmed();
        const QVariant shown = q.value(2);
        if (!shown.isNull() && shown.toInt() == 1)
            chkShow.checked = true;
        else if (!shown.isNull() && shown.toInt() == 0)
            chkShow.checked = false;
    } else {
        edt_ServiceName.clear();
        mmOther.clear();
    }
    setFocus(edt_ServiceCode, true);
}

void TFrmModiServiceInfo::btnOkClick() {
    const QString code = edt_ServiceCode.text.trimmed();
    const QString name = edt_ServiceName.text.trimmed();
    const QString memo = mmOther.text.trimmed();
    if (code.isEmpty()) {
        ctx_.ui.showMessage(QStringLiteral("服务项目代码不能为空!"));
        setFocus(edt_ServiceCode, true);
        return;
    }
    if (name.isEmpty()) {
        ctx_.ui.showMessage(QStringLiteral("服务项目名称不能为空!"));
        setFocus(edt_ServiceName, true);
        return;
    }
    Transaction tx(ctx_.db);
    ctx_.db.exec(
        QStringLiteral(
            "UPDATE TblServiceInfo SET FServiceName = ?, FMemo = ?, FShowed = ? WHERE FServiceCard = ?"),
        {name, memo, chkShow.checked ? 1 : 0, code});
    tx.commit();
    if (auto* list = ctx_.screens.as<TFrmServiceInfo>(QStringLiteral("TFrmServiceInfo"))) {
        list->ResetEntry();
        list->LoadServiceList();
        Q_EMIT list->changed();
    }
    btnCloseClick();
}

void TFrmModiServiceInfo::btnCloseClick() {
    ctx_.ui.closeScreen(*this);
}
