#include "members/TViewForm.h"

#include "base/DateText.h"
#include "base/Money.h"
#include "base/ShellTexts.h"
#include "base/TypedTextMatch.h"
#include "db/Database.h"
#include "screen/LoginState.h"
#include "screen/ScreenOpener.h"
#include "screen/SqlGridModel.h"
#include "shop/ExportChooser.h"
#include "shop/ExportToSpreadsheet.h"
#include "shop/MemberStore.h"
#include "shop/SaleLinesExport.h"

#include <QSqlQuery>

namespace {
void selectFirstRow(Grid& grid, const SqlGridModel& model) {
    grid.currentRow = model.rowCount() > 0 ? 0 : -1;
}
} // namespace

TViewForm::TViewForm(AppContext& ctx)
    : ScreenModel(QStringLiteral("TViewForm"), ctx.ui), ctx_(ctx), results_(new SqlGridModel(ctx.db, this)),
      bills_(new SqlGridModel(ctx.db, this)), lines_(new SqlGridModel(ctx.db, this)) {
    caption = QStringLiteral("查询");
    DBGrid3.model = results_;
    DBGrid1.model = bills_;
    DBGrid2.model = lines_;
    Edit1.maxLength = 18;
    Edit2.maxLength = 20;
    member.lbl_Memo.readOnly = true;

    on(BitBtn3, Event::Click, [this] { BitBtn3Click(); });
    on(Edit1, Event::Enter, [this] { BitBtn3Click(); });
    on(BitBtn4, Event::Click, [this] { BitBtn4Click(); });
    on(Edit2, Event::Enter, [this] { BitBtn4Click(); });
    on(DBGrid3.name(), Event::RowChange, [this] { DBGrid3CellClick(); });
    on(DBGrid1.name(), Event::RowChange, [this] { DBGrid1CellClick(); });
    on(btnModi, Event::Click, [this] { btnModiClick(); });
    on(btnClose, Event::Click, [this] { btnCloseClick(); });
    on(btnExcel, Event::Click, [this] { btnExcelClick(); });
}

TViewForm::~TViewForm() = default;

void TViewForm::FormShow() {
    clearDisplay();
    chk_ExcelAll.checked = false;
    LoadResultsById(0);
    LoadLines(LoadBills(0));
    member.setCaptions(QStringLiteral("："));
    setFocus(Edit1);
}

void TViewForm::FormClose() {
    chk_ExcelAll.checked = false;
}

void TViewForm::clearDisplay() {
    member.clear();
}

int TViewForm::ShowMember(MemberBy by, const QVariant& value) {
    TypedTextMatch match;
    switch (by) {
    case MemberBy::Card:
        match = TypedTextMatch::equal(QStringLiteral("User_Card"), value.toString());
        break;
    case MemberBy::Name:
        match = TypedTextMatch::containing(QStringLiteral("User_Name"), value.toString());
        break;
    case MemberBy::Id:
        match = {QStringLiteral("User_ID = ?"), {value.toInt()}};
        break;
    }
    // the newest member that matches
    const QVariant id = ctx_.db.scalar(QStringLiteral("SELECT User_ID FROM User_Info WHERE ") +
                                           match.condition + QStringLiteral(" ORDER BY User_ID DESC"),
                                       match.values);
    const std::optional<Member> m = id.isValid() ? MemberStore(ctx_.db).byId(id.toLongLong()) : std::nullopt;
    if (!m)
        return 0;
    member.show(*m);
    return int(m->id);
}

void TViewForm::LoadResultsById(int memberId) {
    results_->load(QStringLiteral("SELECT User_ID AS \"序号\", User_Card AS \"卡号\", User_Name AS \"姓名\", "
                                  "User_ChuZhi AS \"储值金额\", User_Sex AS \"性别\" FROM User_Info "
                                  "WHERE User_ID = ? ORDER BY User_ID DESC"),
                   {memberId});
    selectFirstRow(DBGrid3, *results_);
}

void TViewForm::LoadResultsByName(const QString& name) {
    const TypedTextMatch match = TypedTextMatch::containing(QStringLiteral("User_Name"), name);
    results_->load(QStringLiteral("SELECT User_ID AS \"序号\", User_Card AS \"卡号\", User_Name AS \"姓名\", "
                                  "User_Sex AS \"性别\" FROM User_Info WHERE ") +
                       match.condition + QStringLiteral(" ORDER BY User_ID DESC"),
                   match.values);
    selectFirstRow(DBGrid3, *results_);
}

int TViewForm::LoadBills(int memberId) {
    bills_->load(
        QStringLiteral("SELECT SaleID AS \"序号\", User_Name AS \"姓名\", JiFenAll AS \"积分\", "
                       "PriceAll AS \"消费额\", SaleDate AS \"消费时间\", StoreName AS \"店名\", "
                       "Admin_Name AS \"操作员\" FROM S_Sale_All WHERE UserID = ? ORDER BY SaleID DESC"),
        {memberId});
    selectFirstRow(DBGrid1, *bills_);
    return bills_->rowCount() > 0 ? bills_->value(0, QStringLiteral("序号")).toInt() : 0;
}

void TViewForm::LoadLines(int billId) {
    // a return line holds a negative quantity; its totals show as positive amounts
    lines_->load(
        QStringLiteral("SELECT SaleDetailID AS \"序号\", SaleID AS \"消费序号\", ProName AS \"产品名\", "
                       "ProPrice AS \"价格\", ProSalePrice AS \"打折价\", ProJifen AS \"积分\", "
                       "ProShuliang AS \"数量\", (ProSalePrice * abs(ProShuliang)) AS \"总价格\", "
                       "(ProJifen * abs(ProShuliang)) AS \"总积分\", ProSortName AS \"类别\", "
                       "BrandName AS \"品牌\", DaoGouName AS \"导购\", OrderOther AS \"备注\" "
                       "FROM S_SaleDetail_All WHERE SaleID = ? ORDER BY SaleDetailID DESC"),
        {billId});
    selectFirstRow(DBGrid2, *lines_);
}

void TViewForm::loadBillsOf(int memberId) {
    LoadLines(LoadBills(memberId));
}

void TViewForm::BitBtn3Click() {
    const QString card = Edit1.text.trimmed();
    if (card.isEmpty()) {
        ctx_.ui.showMessage(QStringLiteral("请输入卡号!"));
        setFocus(Edit1);
        return;
    }
    const int id = ShowMember(MemberBy::Card, card);
    if (id == 0) {
        ctx_.ui.showMessage(QStringLiteral("没有查到此卡号!"));
        setFocus(Edit1);
        return;
    }
    Edit1.clear();
    Edit2.clear();
    LoadResultsById(id);
    loadBillsOf(id);
}

void TViewForm::BitBtn4Click() {
    const QString name = Edit2.text.trimmed();
    if (name.isEmpty()) {
        ctx_.ui.showMessage(QStringLiteral("请输入用户姓名！"));
        setFocus(Edit2);
        return;
    }
    const int id = ShowMember(MemberBy::Name, name);
    if (id == 0) {
        ctx_.ui.showMessage(QStringLiteral("没有查到此用户！"));
        setFocus(Edit2);
        return;
    }
    Edit1.clear();
    Edit2.clear();
    LoadResultsByName(name);
    loadBillsOf(id);
}

void TViewForm::DBGrid3CellClick() {
    const int id = results_->value(DBGrid3.currentRow, QStringLiteral("序号")).toInt();
    if (id <= 0 || ShowMember(MemberBy::Id, id) == 0)
        return;
    loadBillsOf(id);
}

void TViewForm::DBGrid1CellClick() {
    const int billId = bills_->value(DBGrid1.currentRow, QStringLiteral("序号")).toInt();
    if (billId > 0)
        LoadLines(billId);
}

void TViewForm::btnModiClick() {
    const QString card = member.lbl_CardNo.text.trimmed();
    if (card.isEmpty())
        return;
    const int id = ShowMember(MemberBy::Card, card);
    if (id == 0)
        return; // the member is no longer on file: there is nothing to edit
    ctx_.state.MyUserID = QString::number(id);
    if (ScreenModel* editor = ctx_.screens.find(QStringLiteral("TModiMemberInfo")))
        ctx_.ui.showScreen(*editor, ShowMode::Modal);
    ShowMember(MemberBy::Card, card);
}

void TViewForm::showMemberHistory(const QString& card) {
    ctx_.ui.showScreen(*this, ShowMode::Modeless);
    Edit1.text = card;
    BitBtn3Click();
}

void TViewForm::btnCloseClick() {
    ctx_.ui.closeScreen(*this);
}

void TViewForm::btnExcelClick() {
    if (chk_ExcelAll.checked) {
        // the lists of the member on screen: which one, the chooser asks
        auto* chooser = ctx_.screens.as<ExportChooser>(QLatin1String(ExportChooser::ScreenName));
        const std::optional<ExportChooser::Choice> choice = chooser ? chooser->chooseExport() : std::nullopt;
        if (choice)
            ExportToSpreadsheet(ctx_, *choice == ExportChooser::Choice::Sales ? DBGrid1 : DBGrid2);
        return;
    }
    ExportToSpreadsheet(ctx_, SaleLinesExport::allLinesSelect() + QStringLiteral("ORDER BY SaleDetailID"));
}
