#include "members/TFrmQueryUserInfo.h"

#include "base/TypedTextMatch.h"
#include "db/Database.h"
#include "screen/SqlGridModel.h"
#include "screen/UiPort.h"

#include <QSqlQuery>

#include <utility>

namespace {
const QString kColumns = QStringLiteral(
    "SELECT User_ID AS \"序号\", User_Card AS \"卡号\", User_Name AS \"姓名\", User_Sex AS \"性别\", "
    "User_Brithday AS \"出生年月\", User_Tel AS \"电话\", User_Mobi AS \"手机\", User_Address AS \"地址\", "
    "User_Work AS \"职业\", User_Wenhua AS \"学历\", User_Other AS \"备注\" FROM User_Info");
} // namespace

TFrmQueryUserInfo::TFrmQueryUserInfo(AppContext& ctx)
    : ScreenModel(QStringLiteral("TFrmQueryUserInfo"), ctx.ui), ctx_(ctx),
      members_(new SqlGridModel(ctx.db, this)) {
    caption = QStringLiteral("会员信息检索");
    DBGrid1.model = members_;
    on(edtUserCard, Event::Change, [this] { edtUserCardChange(); });
    on(edtUserName, Event::Change, [this] { edtUserNameChange(); });
    on(DBGrid1.name(), Event::DoubleClick, [this] { DBGrid1DblClick(); });
}

TFrmQueryUserInfo::~TFrmQueryUserInfo() = default;

void TFrmQueryUserInfo::loadWhere(const QString& condition, const QVariantList& values) {
    // no ORDER BY and no count: the grid fetches the first rows only, whatever the size of the file
    members_->load(condition.isEmpty() ? kColumns : kColumns + QStringLiteral(" WHERE ") + condition, values);
    DBGrid1.currentRow = members_->rowCount() > 0 ? 0 : -1;
}

std::optional<QString> TFrmQueryUserInfo::pickMemberCard() {
    chosen_.reset();
    ctx_.ui.showScreen(*this, ShowMode::Modal);
    return std::exchange(chosen_, std::nullopt);
}

void TFrmQueryUserInfo::FormShow() {
    // a filter left from a showing without a choice would not match the full list below
    edtUserCard.clear();
    edtUserName.clear();
    loadWhere(QString(), {});
    setFocus(edtUserCard);
}

void TFrmQueryUserInfo::edtUserCardChange() {
    const TypedTextMatch m =
        TypedTextMatch::containing(QStringLiteral("User_Card"), edtUserCard.text.trimmed());
    loadWhere(m.condition, m.values);
}

void TFrmQueryUserInfo::edtUserNameChange() {
    const TypedTextMatch m =
        TypedTextMatch::containing(QStringLiteral("User_Name"), edtUserName.text.trimmed());
    loadWhere(m.condition, m.values);
}

void TFrmQueryUserInfo::DBGrid1DblClick() {
    if (members_->rowCount() == 0)
        return;
    const int row = DBGrid1.currentRow >= 0 ? DBGrid1.currentRow : 0;
    const QVariant id = members_->value(row, QStringLiteral("序号"));
    QSqlQuery q = ctx_.db.exec(kColumns + QStringLiteral(" WHERE User_ID = ?"), {id.toInt()});
    if (!q.next())
        return; // no longer on file
    chosen_ = q.value(1).toString().trimmed();
    edtUserCard.clear();
    edtUserName.clear();
    loadWhere(QStringLiteral("User_ID = -1"), {});
    ctx_.ui.closeScreen(*this);
}
