#include "countcards/TFrmQueryService.h"

#include "db/Database.h"
#include "screen/ScreenOpener.h"
#include "screen/SqlGridModel.h"
#include "shop/CountCardLookups.h"

TFrmQueryService::TFrmQueryService(AppContext& ctx)
    : ScreenModel(QStringLiteral("TFrmQueryService"), ctx.ui), ctx_(ctx),
      list_(new SqlGridModel(ctx.db, this)) {
    caption = QStringLiteral("服务项目检索");
    edtServiceCard.maxLength = 20;
    edtServiceName.maxLength = 20;
    DBGrid1.model = list_;
    on(edtServiceCard, Event::Change, [this] { edtServiceCardChange(); });
    on(edtServiceName, Event::Change, [this] { edtServiceNameChange(); });
    on(QStringLiteral("DBGrid1"), Event::DoubleClick, [this] { DBGrid1DblClick(); });
}

ScreenModel* TFrmQueryService::saleScreen() const {
    return ctx_.screens.find(QStringLiteral("TFrmCountCardSale"));
}

int TFrmQueryService::memberId() const {
    const ScreenModel* sale = saleScreen();
    const Field* card = sale ? sale->field(QStringLiteral("lbl_CardNo")) : nullptr;
    if (!card || card->text.trimmed().isEmpty())
        return 0;
    return CountCardLookups::memberIdByCard(ctx_.db, card->text.trimmed());
}

void TFrmQueryService::loadList() {
    // the remark is the item's own
    QString sql = QStringLiteral("SELECT TACC.FID AS \"序号\", TSI.FServiceCard AS \"计次项目代码\", "
                                 "TSI.FServiceName AS \"计次项目名称\", "
                                 "TSI.FMemo AS \"备注\" FROM TblAddCardCount TACC INNER JOIN TblServiceInfo "
                                 "TSI ON TACC.FServiceID = TSI.FID "
                                 "WHERE TSI.FShowed = 1 AND TACC.FUserID = ?");
    QVariantList values{memberId()};
    const QString code = edtServiceCard.text.trimmed();
    const QString name = edtServiceName.text.trimmed();
    if (!code.isEmpty()) {
        sql += QStringLiteral(" AND TSI.FServiceCard LIKE ? ESCAPE '\\'");
        values << CountCardLookups::containsPattern(code);
    }
    if (!name.isEmpty()) {
        sql += QStringLiteral(" AND TSI.FServiceName LIKE ? ESCAPE '\\'");
        values << CountCardLookups::containsPattern(name);
    }
    list_->load(sql + QStringLiteral(" ORDER BY TACC.FID"), values);
    DBGrid1.currentRow = list_->rowCount() > 0 ? 0 : -1;
}

void TFrmQueryService::onShow() {
    loadList();
    setFocus(edtServiceCard);
}

void TFrmQueryService::onClose() {
    edtServiceCard.clear();
    edtServiceName.clear();
}

void TFrmQueryService::edtServiceCardChange() {
    loadList();
}

void TFrmQueryService::edtServiceNameChange() {
    loadList();
}

void TFrmQueryService::DBGrid1DblClick() {
    if (list_->rowCount() == 0)
        return;
    const int row = DBGrid1.currentRow >= 0 ? DBGrid1.currentRow : 0;
    // the row carries the item's own code: two items of one name stay apart
    const QString code = list_->text(row, QStringLiteral("计次项目代码"));
    if (ScreenModel* sale = saleScreen()) {
        if (Field* target = sale->field(QStringLiteral("edtServiceCard"))) {
            target->text = code;
            sale->fire(QStringLiteral("btnScan"), Event::Click);
        }
    }
    ctx_.ui.closeScreen(*this);
}
