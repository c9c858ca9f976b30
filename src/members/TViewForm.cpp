/*
 * Drives the query screen's three linked grids from one member lookup. A search by card or by name
 * fills the member panel through ShowMember, then fills the results grid, that member's bills, and
 * the lines of the newest bill. Choosing a row in results or bills reloads the grids below it.
 * Every reload puts the cursor on the first row, or on -1 when the grid is empty. The screen also
 * opens the edit screen for the member on display, reprints a chosen bill and exports grids.
 */
#include "members/TViewForm.h"

#include "members/MemberSalesStore.h"
#include "receipt/ReceiptReprint.h"
#include "screen/LoginState.h"
#include "screen/ScreenOpener.h"
#include "screen/SqlGridModel.h"
#include "shop/ExportChooser.h"
#include "shop/ExportToSpreadsheet.h"
#include "shop/MemberStore.h"
#include "shop/SaleLinesExport.h"

namespace {
// -1 stands for no current row when the model has no rows.
void selectFirstRow(Grid& grid, const SqlGridModel& model) {
    grid.currentRow = model.rowCount() > 0 ? 0 : -1;
}
} // namespace

TViewForm::TViewForm(AppContext& ctx, ReceiptOutput& receipts)
    : ScreenModel(QStringLiteral("TViewForm"), ctx.ui), ctx_(ctx), receipts_(receipts), results_(new SqlGridModel(ctx.db, this)),
      bills_(new SqlGridModel(ctx.db, this)), lines_(new SqlGridModel(ctx.db, this)) {
    caption = QStringLiteral("查询");
    grdResults.model = results_;
    grdBills.model = bills_;
    grdLines.model = lines_;
    edtCardNo.maxLength = 18;
    edtName.maxLength = 20;
    member.lbl_Memo.readOnly = true;

    on(btnFindByCard, Event::Click, [this] { btnFindByCardClick(); });
    on(edtCardNo, Event::Enter, [this] { btnFindByCardClick(); });
    on(btnFindByName, Event::Click, [this] { btnFindByNameClick(); });
    on(edtName, Event::Enter, [this] { btnFindByNameClick(); });
    on(grdResults.name(), Event::RowChange, [this] { grdResultsCellClick(); });
    on(grdBills.name(), Event::RowChange, [this] { grdBillsCellClick(); });
    on(btnModi, Event::Click, [this] { btnModiClick(); });
    on(btnReprint, Event::Click, [this] { btnReprintClick(); });
    on(btnClose, Event::Click, [this] { btnCloseClick(); });
    on(btnExcel, Event::Click, [this] { btnExcelClick(); });
}

TViewForm::~TViewForm() = default;

void TViewForm::FormShow() {
    clearDisplay();
    chk_ExcelAll.checked = false;
    // Showing reloads every grid for id 0 instead of keeping the last member's rows; the panel was
    // cleared just above.
    LoadResultsById(0);
    LoadLines(LoadBills(0));
    member.setCaptions(QStringLiteral("："));
    setFocus(edtCardNo);
}

void TViewForm::FormClose() {
    chk_ExcelAll.checked = false;
}

void TViewForm::clearDisplay() {
    member.clear();
}

int TViewForm::ShowMember(MemberBy by, const QVariant& value) {
    const MemberStore store(ctx_.db);
    qint64 id = 0;
    switch (by) {
    case MemberBy::Card:
        id = store.newestIdWithCard(value.toString());
        break;
    case MemberBy::Name:
        id = store.newestIdNameHolding(value.toString());
        break;
    case MemberBy::Id:
        id = value.toInt();
        break;
    }
    // Id 0 means the lookup found nobody, so byId is not asked. A card or name search that finds
    // nobody leaves the panel as it was.
    const std::optional<Member> m = id != 0 ? store.byId(id) : std::nullopt;
    if (!m)
        return 0;
    member.show(*m);
    // The id returned comes from the record, so an Id lookup of a member no longer on file gives
    // 0.
    return int(m->id);
}

void TViewForm::LoadResultsById(int memberId) {
    MemberStore(ctx_.db).listResultsById(*results_, memberId);
    selectFirstRow(grdResults, *results_);
}

void TViewForm::LoadResultsByName(const QString& name) {
    MemberStore(ctx_.db).listResultsNameHolding(*results_, name);
    selectFirstRow(grdResults, *results_);
}

int TViewForm::LoadBills(int memberId) {
    MemberSalesStore(ctx_.db).listBillsFor(*bills_, memberId);
    selectFirstRow(grdBills, *bills_);
    // Example: if the bills come back with ids 17 and 12 in that order, row 0 gives 17, and
    // loadBillsOf passes 17 to LoadLines.
    return bills_->rowCount() > 0 ? bills_->value(0, QStringLiteral("序号")).toInt() : 0;
}

void TViewForm::LoadLines(int billId) {
    MemberSalesStore(ctx_.db).listLinesOf(*lines_, billId);
    selectFirstRow(grdLines, *lines_);
}

void TViewForm::loadBillsOf(int memberId) {
    LoadLines(LoadBills(memberId));
}

void TViewForm::btnFindByCardClick() {
    const QString card = edtCardNo.text.trimmed();
    if (card.isEmpty()) {
        ctx_.ui.showMessage(QStringLiteral("请输入卡号!"));
        setFocus(edtCardNo);
        return;
    }
    const int id = ShowMember(MemberBy::Card, card);
    if (id == 0) {
        ctx_.ui.showMessage(QStringLiteral("没有查到此卡号!"));
        setFocus(edtCardNo);
        return;
    }
    // The boxes are cleared only after a hit; after a miss, the typed card stays so it can be
    // corrected.
    edtCardNo.clear();
    edtName.clear();
    LoadResultsById(id);
    loadBillsOf(id);
}

void TViewForm::btnFindByNameClick() {
    const QString name = edtName.text.trimmed();
    if (name.isEmpty()) {
        ctx_.ui.showMessage(QStringLiteral("请输入用户姓名！"));
        setFocus(edtName);
        return;
    }
    const int id = ShowMember(MemberBy::Name, name);
    if (id == 0) {
        ctx_.ui.showMessage(QStringLiteral("没有查到此用户！"));
        setFocus(edtName);
        return;
    }
    edtCardNo.clear();
    edtName.clear();
    // The results grid lists every member whose name holds the text, while the panel and the bills
    // follow the newest of them.
    LoadResultsByName(name);
    loadBillsOf(id);
}

void TViewForm::grdResultsCellClick() {
    const int id = results_->value(grdResults.currentRow, QStringLiteral("序号")).toInt();
    // A row without a positive id, or a member no longer found, leaves the panel and both lower
    // grids as they were.
    if (id <= 0 || ShowMember(MemberBy::Id, id) == 0)
        return;
    loadBillsOf(id);
}

void TViewForm::grdBillsCellClick() {
    const int billId = bills_->value(grdBills.currentRow, QStringLiteral("序号")).toInt();
    if (billId > 0)
        LoadLines(billId);
}

void TViewForm::btnModiClick() {
    const QString card = member.lbl_CardNo.text.trimmed();
    if (card.isEmpty())
        return;
    // The card is looked up again so MyUserID gets the id now on file; TModiMemberInfo reads it
    // when shown.
    const int id = ShowMember(MemberBy::Card, card);
    if (id == 0)
        return; // the member is no longer on file: there is nothing to edit
    ctx_.state.MyUserID = QString::number(id);
    if (ScreenModel* editor = ctx_.screens.find(QStringLiteral("TModiMemberInfo")))
        ctx_.ui.showScreen(*editor, ShowMode::Modal);
    // The panel is then refilled from the same card, so it shows the data as the edit screen left
    // it.
    ShowMember(MemberBy::Card, card);
}

void TViewForm::showMemberHistory(const QString& card) {
    // The screen is shown modeless and then searched as if the card had been typed and the card
    // button pressed, so an unknown card gives the usual message.
    ctx_.ui.showScreen(*this, ShowMode::Modeless);
    edtCardNo.text = card;
    btnFindByCardClick();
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
            ExportToSpreadsheet(ctx_, *choice == ExportChooser::Choice::Sales ? grdBills : grdLines);
        return;
    }
    SaleLinesExport::exportEveryLine(ctx_);
}

void TViewForm::btnReprintClick() {
    const qint64 billId =
        grdBills.currentRow >= 0 ? bills_->value(grdBills.currentRow, QStringLiteral("序号")).toLongLong() : 0;
    ReceiptReprint(ctx_, receipts_).reprint(billId);
}
