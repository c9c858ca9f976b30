#include "sales/TFrmGoodsQuery.h"

#include "base/LikePattern.h"
#include "db/Database.h"
#include "screen/PickList.h"
#include "screen/SqlGridModel.h"
#include "screen/UiPort.h"
#include "shop/ThirdPartyProducts.h"

#include <utility>

namespace {
const QString kCatalogueSelect =
    QStringLiteral("SELECT Pro2ID AS \"序号\", Pro2Card AS \"编码\", Pro2Name AS \"产品名\", "
                   "ProSortName AS \"分类\", BrandName AS \"品牌\" FROM Pro2_View_All WHERE Pro2Show = '1'");
const QString kCatalogueOrder = QStringLiteral(" ORDER BY Pro2ID");
const QString kInventorySelect = QStringLiteral(
    "SELECT PH.Pro_HuoCard AS \"货号\", PH.Pro_HuoName AS \"货名\", PK.Pro_KuanCard AS \"款号\", "
    "PK.Pro_KuanXing AS \"款型\", SP.ProSortName AS \"类名\", SB.BrandName AS \"品牌\", "
    "SC.ColorName AS \"颜色\", SS.SizeName AS \"尺码\", PT.Pro_TiaoTiaoMa AS \"条码\" "
    "FROM Pro_Tiao PT INNER JOIN Pro_Kuan PK ON PT.Pro_KuanID = PK.Pro_KuanID "
    "INNER JOIN Pro_Huo PH ON PH.Pro_HuoID = PK.Pro_HuoID "
    "LEFT JOIN SL_Color SC ON PT.Pro_TiaoColorID = SC.ColorID "
    "LEFT JOIN SL_Size SS ON SS.SizeID = PT.Pro_TiaoSizeID "
    "LEFT JOIN SL_Brand SB ON PH.Pro_BrankID = SB.BrandID "
    "LEFT JOIN SL_ProSort SP ON SP.ProSortID = PH.Pro_SordID");
const QString kInventoryOrder = QStringLiteral(" ORDER BY PT.Pro_TiaoID");
// prefix search that finds the typed characters literally, the same on both engines
const QString kNameLike = QStringLiteral("lower(%1) LIKE lower(?) ESCAPE '\\'");

QStringList column(Database& db, const QString& sql) {
    QStringList out;
    QSqlQuery q = db.exec(sql);
    while (q.next())
        out << q.value(0).toString();
    return out;
}
} // namespace

TFrmGoodsQuery::TFrmGoodsQuery(AppContext& ctx)
    : ScreenModel(QStringLiteral("TFrmGoodsQuery"), ctx.ui), ctx_(ctx),
      grid_(new SqlGridModel(ctx.db, this)) {
    caption = QStringLiteral("产品搜索");
    DBGrid1.model = grid_;
    for (Field* f : {&edt_ProCard, &cb_ProSort, &cb_ProBrand})
        on(*f, Event::Change, [this] { cb_ProSortChange(); });
    on(QStringLiteral("DBGrid1"), Event::DoubleClick, [this] { DBGrid1DblClick(); });
}

TFrmGoodsQuery::~TFrmGoodsQuery() = default;

std::optional<QString> TFrmGoodsQuery::pickProductCode() {
    chosen_.reset();
    ctx_.ui.showScreen(*this, ShowMode::Modal);
    return std::exchange(chosen_, std::nullopt);
}

void TFrmGoodsQuery::FormShow() {
    const QString mode =
        ctx_.db.scalar(QStringLiteral("SELECT SaoMaYes FROM DataSeting ORDER BY FID")).toString().trimmed();
    mode_ = mode == QLatin1String("1")   ? QueryMode::Catalogue
            : mode == QLatin1String("2") ? QueryMode::Inventory
            : mode == QLatin1String("3") ? QueryMode::ThirdParty
                                         : QueryMode::Other;
    grid_->setSecondary(mode_ == QueryMode::ThirdParty);

    cb_ProSort.items =
        QStringList{QStringLiteral("全部分类")} +
        column(ctx_.db, QStringLiteral("SELECT ProSortName FROM SL_ProSort ORDER BY ProSortID"));
    QStringList brands{QStringLiteral("全部品牌")};
    if (mode_ == QueryMode::Catalogue || mode_ == QueryMode::Inventory)
        brands += column(ctx_.db, QStringLiteral("SELECT BrandName FROM SL_Brand ORDER BY BrandID"));
    else if (mode_ == QueryMode::ThirdParty)
        brands += thirdPartyBrands();
    cb_ProBrand.items = brands;
    PickList::select(cb_ProSort, 0);
    PickList::select(cb_ProBrand, 0);

    switch (mode_) {
    case QueryMode::Catalogue:
        grid_->load(kCatalogueSelect + kCatalogueOrder);
        break;
    case QueryMode::Inventory:
        grid_->load(kInventorySelect + kInventoryOrder);
        break;
    case QueryMode::ThirdParty:
        showThirdParty(QString(), QString());
        break;
    case QueryMode::Other:
        grid_->clear();
        break;
    }
    DBGrid1.currentRow = grid_->rowCount() > 0 ? 0 : -1;
    setFocus(edt_ProCard);
}

void TFrmGoodsQuery::cb_ProSortChange() {
    // a list filters only while an item other than its first ("全部...") is selected
    const QString name = edt_ProCard.text.trimmed();
    const bool bySort = cb_ProSort.itemIndex > 0;
    const bool byBrand = cb_ProBrand.itemIndex > 0;
    const QString sort = PickList::text(cb_ProSort).trimmed();
    const QString brand = PickList::text(cb_ProBrand).trimmed();
    QStringList conditions;
    QVariantList values;

    switch (mode_) {
    case QueryMode::Catalogue:
        if (!name.isEmpty()) {
            conditions << kNameLike.arg(QStringLiteral("Pro2Name"));
            values << LikePattern::prefix(name);
        }
        if (bySort) {
            conditions << QStringLiteral("ProSortName = ?");
            values << sort;
        }
        if (byBrand) {
            conditions << QStringLiteral("BrandName = ?");
            values << brand;
        }
        {
            QString sql = kCatalogueSelect;
            for (const QString& c : conditions)
                sql += QStringLiteral(" AND ") + c;
            grid_->load(sql + kCatalogueOrder, values);
        }
        break;
    case QueryMode::Inventory:
        if (!name.isEmpty()) {
            conditions << kNameLike.arg(QStringLiteral("PH.Pro_HuoName"));
            values << LikePattern::prefix(name);
        }
        if (bySort) {
            conditions << QStringLiteral("SP.ProSortName = ?");
            values << sort;
        }
        if (byBrand) {
            conditions << QStringLiteral("SB.BrandName = ?");
            values << brand;
        }
        grid_->load(kInventorySelect +
                        (conditions.isEmpty()
                             ? QString()
                             : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "))) +
                        kInventoryOrder,
                    values);
        break;
    case QueryMode::ThirdParty:
        showThirdParty(name, byBrand ? brand : QString()); // the category plays no part here
        break;
    case QueryMode::Other:
        return;
    }
    DBGrid1.currentRow = grid_->rowCount() > 0 ? 0 : -1;
}

void TFrmGoodsQuery::DBGrid1DblClick() {
    const int row = DBGrid1.currentRow;
    if (row < 0 || row >= grid_->rowCount())
        return; // nothing chosen: the search stays open
    const QString code =
        grid_->text(row, mode_ == QueryMode::Catalogue ? QStringLiteral("编码") : QStringLiteral("条码"));
    chosen_ = code;
    ctx_.ui.closeScreen(*this);
}

void TFrmGoodsQuery::FormClose() {
    edt_ProCard.clear();
    PickList::clear(cb_ProSort);
    PickList::clear(cb_ProBrand);
}

QStringList TFrmGoodsQuery::thirdPartyBrands() {
    return ThirdPartyProducts::categoryNames(ctx_.db);
}

void TFrmGoodsQuery::showThirdParty(const QString& name, const QString& brand) {
    QString sql;
    QVariantList values;
    ThirdPartyProducts::selectForSearch(name, brand, &sql, &values);
    try {
        grid_->load(sql, values);
    } catch (const DbError& e) {
        throw ThirdPartyProducts::unreadable(e);
    }
}
