#include "members/TMemberForm.h"

#include "base/ShellTexts.h"
#include "db/Database.h"
#include "screen/LoginState.h"
#include "screen/ScreenOpener.h"
#include "screen/SqlGridModel.h"
#include "shop/ExportToSpreadsheet.h"

TMemberForm::TMemberForm(AppContext& ctx)
    : ScreenModel(QStringLiteral("TMemberForm"), ctx.ui), ctx_(ctx),
      model_(std::make_unique<SqlGridModel>(ctx.db)) {
    caption = QStringLiteral("会员");
    DBGrid1.model = model_.get();
    on(CheckBox1, Event::Click, [this] { CheckBox1Click(); });
    on(BtnModify, Event::Click, [this] { BtnModifyClick(); });
    on(BtnClose, Event::Click, [this] { BtnCloseClick(); });
    on(btnExcel, Event::Click, [this] { btnExcelClick(); });
}

TMemberForm::~TMemberForm() = default;

QString TMemberForm::statement(bool bySpending) const {
    // The lock column reads 0/1 on the file database and as words on the server, as it always has.
    const QString lock = ctx_.db.isServer()
                             ? QStringLiteral("CASE User_Stop WHEN 0 THEN '启用' WHEN 1 THEN '锁定' END")
                             : QStringLiteral("User_Stop");
    const auto alias = [](const QString& caption) { return QStringLiteral(" AS \"%1\"").arg(caption); };
    return QStringLiteral(
               "SELECT User_ID AS \"序号\", User_Card AS \"卡号\", User_Name AS \"姓名\", "
               "User_Sex AS \"性别\", User_Num AS \"积分\", User_MoneyAll AS \"消费金额\", "
               "User_ChuZhi AS \"储值金额\", User_Brithday AS \"出生日期\", User_Date AS \"有效期\", ") +
           lock +
           QStringLiteral(
               " AS \"锁定\", User_Work AS \"职业\", User_Wenhua AS \"文化程度\", User_LikeColor") +
           alias(ShellTexts::MemberFieldCaption1) + QStringLiteral(", User_Size") +
           alias(ShellTexts::MemberFieldCaption2) + QStringLiteral(", User_Yaowei") +
           alias(ShellTexts::MemberFieldCaption3) +
           QStringLiteral(", User_Tel AS \"电话\", User_Mobi AS \"手机\", User_InputDate AS \"时间\" "
                          "FROM User_Info ") +
           (bySpending ? QStringLiteral("ORDER BY User_MoneyAll DESC, User_ID DESC")
                       : QStringLiteral("ORDER BY User_ID DESC"));
}

void TMemberForm::MemberFormOnShow() {
    LoadGrid();
}

void TMemberForm::LoadGrid() {
    const QString current = model_->text(DBGrid1.currentRow, 0);
    model_->load(statement(CheckBox1.checked));
    navigator_.reset();
    // stay on the member the operator was on, when that row is among those fetched
    for (int row = 0; !current.isEmpty() && row < model_->rowCount(); ++row) {
        if (model_->text(row, 0) == current) {
            DBGrid1.currentRow = row;
            navigator_.updateButtons();
            break;
        }
    }
}

void TMemberForm::CheckBox1Click() {
    LoadGrid();
}

void TMemberForm::BtnModifyClick() {
    const QString id = model_->text(DBGrid1.currentRow, 0);
    if (id.isEmpty())
        return;
    ctx_.state.MyUserID = id;
    if (ScreenModel* edit = ctx_.screens.find(QStringLiteral("TModiMemberInfo")))
        ctx_.ui.showScreen(*edit, ShowMode::Modal);
}

void TMemberForm::BtnCloseClick() {
    ctx_.ui.closeScreen(*this);
}

void TMemberForm::btnExcelClick() {
    ExportToSpreadsheet(ctx_, DBGrid1);
}
