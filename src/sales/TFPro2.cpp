#include "sales/TFPro2.h"

#include "base/LikePattern.h"
#include "base/TextRules.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "screen/KeyFilter.h"
#include "screen/PickList.h"
#include "screen/ScreenOpener.h"
#include "screen/SqlGridModel.h"
#include "shop/ExportToSpreadsheet.h"
#include "shop/TMyFunctionForm.h"

namespace {
const QString kGridSelect = QStringLiteral(
    "SELECT Pro2ID AS \"序号\", Pro2Card AS \"编码\", Pro2Name AS \"产品名\", ProSortName AS \"分类\", "
    "BrandName AS \"品牌\", DanweiName AS \"单位\", Pro2ShouJia AS \"零售价\", Pro2PifaJia AS \"批发价\", "
    "Pro2TejiaYes AS \"是否特价\", Pro2Show AS \"是否销售\" FROM Pro2_View_All");
const QString kForSale = QStringLiteral(" WHERE Pro2Show = '1'");
const QString kRefresh = QStringLiteral("Shuaxin");
const QString kAllSorts = QStringLiteral("全部分类");
const QString kAllBrands = QStringLiteral("全部品牌");
const QString kNothingToModify = QStringLiteral("没有选中要修改的产品，不能保存！");

QString priceText(const QVariant& v) {
    return v.isNull() ? QString() : Money::fromVariant(v).toShortest();
}

QVariant priceValue(const std::optional<Money>& m) {
    return m ? m->toVariant() : QVariant(QMetaType::fromType<QString>());
}
} // namespace

TFPro2::TFPro2(AppContext& ctx)
    : ScreenModel(QStringLiteral("TFPro2"), ctx.ui), ctx_(ctx), grid_(new SqlGridModel(ctx.db, this)) {
    caption = QStringLiteral("产品管理");
    DBGrid1.model = grid_;

    ComboBox6.items = {QStringLiteral("编码"), QStringLiteral("产品名"), QStringLiteral("拼音首字母")};
    PickList::select(ComboBox6, 1);
    ComboBox1.items = {kAllSorts};
    PickList::select(ComboBox1, 0);
    ComboBox2.items = {kAllBrands};
    PickList::select(ComboBox2, 0);
    Edit2.maxLength = 50;
    Edit5.acceptKey = KeyFilter::money(Edit5);
    Edit6.acceptKey = KeyFilter::money(Edit6);
    Edit7.acceptKey = KeyFilter::money(Edit7);
    LSql.visible = false;
    LSql.text = QStringLiteral("这儿放查询的sql");
    AllEnabledTrue(Browsing);

    on(BtnFind, Event::Click, [this] { BtnFindClick(); });
    on(BtnAll, Event::Click, [this] { BtnAllClick(); });
    on(BtnSpecialPrice, Event::Click, [this] { Tejia(); });
    on(QStringLiteral("DBGrid1"), Event::RowChange, [this] { DBGrid1CellClick(); });
    on(BtnAppend, Event::Click, [this] { BtnAppendClick(); });
    on(BitBtn7, Event::Click, [this] { BitBtn7Click(); });
    on(BitBtn8, Event::Click, [this] { BitBtn8Click(); });
    on(BtnModify, Event::Click, [this] { BtnModifyClick(); });
    on(BtnPost, Event::Click, [this] { BtnPostClick(); });
    on(BtnCancelModify, Event::Click, [this] { BtnCancelModifyClick(); });
    on(BtnClose, Event::Click, [this] { BtnCloseClick(); });
    on(btnExcel, Event::Click, [this] { btnExcelClick(); });
}

TFPro2::~TFPro2() = default;

void TFPro2::AllStart() {
    for (Field* box : {&ComboBox3, &ComboBox4, &ComboBox5})
        PickList::select(*box, 0);
    for (Field* edit : {&Edit2, &Edit3, &Edit4, &Edit5, &Edit6, &Edit7, &Edit8, &Edit9})
        edit->clear();
    CheckBox2.checked = false;
    CheckBox3.checked = true;
}

void TFPro2::AllEnabledTrue(int mode) {
    const bool editing = mode == Editing;
    for (Field* f : {&ComboBox3, &ComboBox4, &ComboBox5, &Edit2, &Edit3, &Edit4, &Edit5, &Edit6, &Edit7,
                     &Edit8, &Edit9, &CheckBox2, &CheckBox3})
        f->enabled = editing;
    BtnAppend.visible = !editing;
    BtnModify.visible = !editing;
    for (Field* f : {&BitBtn7, &BitBtn8, &BtnPost, &BtnCancelModify})
        f->visible = false;
    if (!editing)
        modifyingId_ = 0;
}

void TFPro2::ShowGrid(const QString& condition, const QVariantList& values) {
    const bool refresh = condition == kRefresh;
    if (refresh && grid_->statement().isEmpty())
        return showDefaultGrid(); // nothing shown yet to refresh
    const QString sql = refresh ? LSql.text : kGridSelect + condition + QStringLiteral(" ORDER BY Pro2ID");
    const QVariantList bound = refresh ? lsqlValues_ : values;
    grid_->load(sql, bound);
    LSql.text = sql;
    lsqlValues_ = bound;
    DBGrid1.currentRow = grid_->rowCount() > 0 ? 0 : -1;
}

void TFPro2::showDefaultGrid() {
    ShowGrid(CheckBox1.checked ? QString() : kForSale);
}

void TFPro2::FormShow() {
    const auto names = [this](const QString& sql) {
        QStringList out;
        QSqlQuery q = ctx_.db.exec(sql);
        while (q.next())
            out << q.value(0).toString().trimmed();
        return out;
    };
    const QStringList sorts = names(QStringLiteral(
        "SELECT ProSortName FROM SL_ProSort WHERE ProSortShow = '1' ORDER BY ProSortOrder DESC, ProSortID"));
    const QStringList brands = names(QStringLiteral(
        "SELECT BrandName FROM SL_Brand WHERE BrandShow = '1' ORDER BY BrandOrder DESC, BrandID"));
    const QStringList units = names(QStringLiteral(
        "SELECT DanweiName FROM SL_Danwei WHERE DanweiShow = '1' ORDER BY DanweiOrder DESC, DanweiID"));
    ComboBox1.items = QStringList{kAllSorts} + sorts;
    ComboBox2.items = QStringList{kAllBrands} + brands;
    ComboBox3.items = sorts;
    ComboBox4.items = brands;
    ComboBox5.items = units;
    showDefaultGrid();
}

void TFPro2::BtnFindClick() {
    const QString text = CleanText(Edit1.text);
    QString condition = CheckBox1.checked ? QStringLiteral(" WHERE 1 = 1") : kForSale;
    QVariantList values;
    const QString sort = PickList::text(ComboBox1);
    if (sort != kAllSorts) {
        condition += QStringLiteral(" AND ProSortName = ?");
        values << sort;
    }
    const QString brand = PickList::text(ComboBox2);
    if (brand != kAllBrands) {
        condition += QStringLiteral(" AND BrandName = ?");
        values << brand;
    }
    if (!text.isEmpty()) {
        const QString by = PickList::text(ComboBox6);
        QString column;
        if (by == QStringLiteral("编码"))
            column = QStringLiteral("Pro2Card");
        else if (by == QStringLiteral("产品名"))
            column = QStringLiteral("Pro2Name");
        else if (by == QStringLiteral("拼音首字母"))
            column = QStringLiteral("Pro2PinYing");
        if (!column.isEmpty()) {
            condition += QStringLiteral(" AND lower(%1) LIKE lower(?) ESCAPE '\\'").arg(column);
            values << LikePattern::contains(text);
        }
    }
    AllEnabledTrue(Browsing);
    ShowGrid(condition, values);
}

void TFPro2::BtnAllClick() {
    showDefaultGrid();
    AllEnabledTrue(Browsing);
}

void TFPro2::Tejia() {
    ShowGrid(QStringLiteral(" WHERE Pro2TejiaYes = '1'"));
    AllEnabledTrue(Browsing);
}

int TFPro2::currentId() const {
    return grid_->text(DBGrid1.currentRow, QStringLiteral("序号")).toInt();
}

bool TFPro2::fillEditArea(int id) {
    QSqlQuery q = ctx_.db.exec(
        QStringLiteral(
            "SELECT ProSortName, BrandName, DanweiName, Pro2Card, Pro2Name, Pro2PinYing, Pro2JinJia, "
            "Pro2ShouJia, Pro2PifaJia, Pro2Chandi, Pro2Other, Pro2TejiaYes, Pro2Show "
            "FROM Pro2_View_All WHERE Pro2ID = ?"),
        {id});
    if (!q.next())
        return false;
    PickList::selectText(ComboBox3, q.value(0).toString().trimmed());
    PickList::selectText(ComboBox4, q.value(1).toString().trimmed());
    PickList::selectText(ComboBox5, q.value(2).toString().trimmed());
    Edit2.text = q.value(3).toString();
    Edit3.text = q.value(4).toString();
    Edit4.text = q.value(5).toString();
    Edit5.text = priceText(q.value(6));
    Edit6.text = priceText(q.value(7));
    Edit7.text = priceText(q.value(8));
    Edit8.text = q.value(9).toString();
    Edit9.text = q.value(10).toString();
    CheckBox2.checked = q.value(11).toString().trimmed() == QLatin1String("1");
    CheckBox3.checked = q.value(12).toString().trimmed() == QLatin1String("1");
    return true;
}

void TFPro2::DBGrid1CellClick() {
    if (fillEditArea(currentId()))
        AllEnabledTrue(Browsing);
}

void TFPro2::BtnAppendClick() {
    AllEnabledTrue(Editing);
    AllStart();
    BitBtn7.visible = true;
    BitBtn8.visible = true;
    setFocus(Edit2);
}

void TFPro2::BitBtn8Click() {
    AllEnabledTrue(Browsing);
}

void TFPro2::BtnModifyClick() {
    const int id = currentId();
    fillEditArea(id);
    AllEnabledTrue(Editing);
    BtnPost.visible = true;
    BtnCancelModify.visible = true;
    modifyingId_ = id;
    setFocus(Edit2);
}

void TFPro2::BtnCancelModifyClick() {
    AllEnabledTrue(Browsing);
}

void TFPro2::BtnCloseClick() {
    ctx_.ui.closeScreen(*this);
}

void TFPro2::refuse(const QString& message, const Field& focus) {
    ctx_.ui.showMessage(message);
    setFocus(focus, true);
}

std::optional<TFPro2::Product> TFPro2::readEditArea() {
    Product p;
    p.card = CleanText(Edit2.text);
    p.name = CleanText(Edit3.text);
    p.pinyin = CleanText(Edit4.text);
    const QString jinJia = CleanText(Edit5.text);
    const QString shouJia = CleanText(Edit6.text);
    const QString pifaJia = CleanText(Edit7.text);
    p.chandi = CleanText(Edit8.text);
    p.other = CleanText(Edit9.text);
    p.tejia = CheckBox2.checked ? QStringLiteral("1") : QStringLiteral("0");
    p.show = CheckBox3.checked ? QStringLiteral("1") : QStringLiteral("0");

    const auto fail = [this](const char* message, const Field& focus) {
        refuse(QString::fromUtf8(message), focus);
        return std::optional<Product>();
    };
    if (p.card.isEmpty())
        return fail("编码不能为空！", Edit2);
    if (p.name.isEmpty())
        return fail("产品名不能为空！", Edit3);
    if (p.pinyin.isEmpty())
        return fail("拼音首字母不能为空！", Edit4);
    if (shouJia.isEmpty())
        return fail("零售价不能为空！", Edit6);
    // the key filter lets a lone full stop through, and pasted text passes no filter at all
    const struct {
        const QString& text;
        std::optional<Money>& value;
        const Field& field;
        const char* message;
    } prices[] = {{jinJia, p.jinJia, Edit5, "进货价必须是数字！"},
                  {shouJia, p.shouJia, Edit6, "零售价必须是数字！"},
                  {pifaJia, p.pifaJia, Edit7, "批发价必须是数字！"}};
    for (const auto& price : prices) {
        if (price.text.isEmpty())
            continue;
        price.value = IsNumericText(price.text) ? Money::parse(price.text) : std::nullopt;
        if (!price.value)
            return fail(price.message, price.field);
    }

    TMyFunctionForm lookups(ctx_.db);
    p.sortId = lookups.SortIdByName(CleanText(PickList::text(ComboBox3)));
    p.brandId = lookups.BrandIdByName(CleanText(PickList::text(ComboBox4)));
    p.danweiId = lookups.UnitIdByName(CleanText(PickList::text(ComboBox5)));
    return p;
}

void TFPro2::writeProduct(const Product& p, int id) {
    const QVariantList values{p.card,
                              p.name,
                              p.pinyin,
                              priceValue(p.jinJia),
                              priceValue(p.shouJia),
                              priceValue(p.pifaJia),
                              p.chandi,
                              p.other,
                              p.tejia,
                              p.show,
                              p.sortId,
                              p.brandId,
                              p.danweiId};
    if (id == 0) {
        ctx_.db.exec(
            QStringLiteral("INSERT INTO Pro2 (Pro2Card, Pro2Name, Pro2PinYing, Pro2JinJia, Pro2ShouJia, "
                           "Pro2PifaJia, Pro2Chandi, Pro2Other, Pro2TejiaYes, Pro2Show, Pro2SortID, "
                           "Pro2BrandID, Pro2DanweiID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            values);
        return;
    }
    ctx_.db.exec(
        QStringLiteral("UPDATE Pro2 SET Pro2Card = ?, Pro2Name = ?, Pro2PinYing = ?, Pro2JinJia = ?, "
                       "Pro2ShouJia = ?, Pro2PifaJia = ?, Pro2Chandi = ?, Pro2Other = ?, "
                       "Pro2TejiaYes = ?, Pro2Show = ?, Pro2SortID = ?, Pro2BrandID = ?, "
                       "Pro2DanweiID = ? WHERE Pro2ID = ?"),
        values + QVariantList{id});
}

void TFPro2::BitBtn7Click() {
    const std::optional<Product> p = readEditArea();
    if (!p)
        return;
    bool duplicate = false;
    {
        Transaction tx(ctx_.db);
        duplicate = ctx_.db.scalar(QStringLiteral("SELECT count(*) FROM Pro2 WHERE Pro2Card = ?"), {p->card})
                        .toInt() > 0;
        if (!duplicate) {
            writeProduct(*p, 0);
            tx.commit();
        }
    }
    if (duplicate)
        return refuse(QStringLiteral("此产品编码已经存在，不能重复，请换一个试试！"), Edit2);
    ctx_.ui.showMessage(QStringLiteral("添加成功！暂不销售的产品，只有选中上面的选择框才能显示。"));
    AllStart();
    showDefaultGrid();
    setFocus(Edit2);
}

void TFPro2::BtnPostClick() {
    // 修改 on an empty grid opens no product: there is no row to save into
    if (modifyingId_ <= 0)
        return ctx_.ui.showMessage(kNothingToModify);
    const std::optional<Product> p = readEditArea();
    if (!p)
        return;
    bool duplicate = false;
    bool missing = false;
    {
        Transaction tx(ctx_.db);
        duplicate =
            ctx_.db
                .scalar(QStringLiteral("SELECT count(*) FROM Pro2 WHERE Pro2Card = ? AND Pro2ID <> ?"),
                        {p->card, modifyingId_})
                .toInt() > 0;
        missing = !duplicate &&
                  ctx_.db.scalar(QStringLiteral("SELECT count(*) FROM Pro2 WHERE Pro2ID = ?"), {modifyingId_})
                          .toInt() == 0;
        if (!duplicate && !missing) {
            writeProduct(*p, modifyingId_);
            tx.commit();
        }
    }
    if (duplicate)
        return refuse(QStringLiteral("这个编码已经存在，不能为重复，请换一个！"), Edit2);
    if (missing)
        return ctx_.ui.showMessage(kNothingToModify);
    ctx_.ui.showMessage(QStringLiteral("修改成功！"));
    ShowGrid(kRefresh);
    AllEnabledTrue(Browsing);
}

void TFPro2::btnExcelClick() {
    ExportToSpreadsheet(ctx_, DBGrid1);
}
