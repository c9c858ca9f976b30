/*
 * Drives the birthday list. btnQueryClick checks the day count in edtDays, asks BirthdayList for
 * the members whose birthday falls within that many days from today, and loads them as text rows
 * into one ValueTableModel. The grid and the spreadsheet export both read that same model.
 */
#include "members/TFrmBirthdays.h"

#include "base/DateText.h"
#include "members/BirthdayList.h"
#include "screen/ValueTableModel.h"
#include "shop/ExportToSpreadsheet.h"

namespace {
const QStringList kColumns{QStringLiteral("序号"),     QStringLiteral("卡号"), QStringLiteral("姓名"),
                           QStringLiteral("性别"),     QStringLiteral("出生日期"), QStringLiteral("生日"),
                           QStringLiteral("还有天数"), QStringLiteral("手机"), QStringLiteral("电话")};
// Indexes 0 and 6 point at the 序号 and 还有天数 columns; reset receives them alongside the headings.
const QList<int> kNumbers{0, 6};
} // namespace

TFrmBirthdays::TFrmBirthdays(AppContext& ctx)
    : ScreenModel(QStringLiteral("TFrmBirthdays"), ctx.ui), ctx_(ctx), list_(new ValueTableModel(this)) {
    caption = QStringLiteral("会员生日");
    grdBirthdays.model = list_;
    // The grid starts with headings and no rows until the first query runs.
    list_->reset(kColumns, kNumbers, {});
    lbl_Count.readOnly = true;
    edtDays.maxLength = 3;
    edtDays.text = QString::number(DefaultDays);
    on(btnQuery, Event::Click, [this] { btnQueryClick(); });
    on(edtDays, Event::Enter, [this] { btnQueryClick(); });
    on(btnExcel, Event::Click, [this] { btnExcelClick(); });
    on(BtnClose, Event::Click, [this] { BtnCloseClick(); });
}

void TFrmBirthdays::FormShow() {
    // Each showing resets the count to DefaultDays and runs the query, so the list is current
    // without a click.
    edtDays.text = QString::number(DefaultDays);
    btnQueryClick();
    setFocus(edtDays, true);
}

void TFrmBirthdays::btnQueryClick() {
    bool ok = false;
    const int days = edtDays.text.trimmed().toInt(&ok);
    // Accepts 1 to 366. A non-number, 0 or 400 empties the grid and the count before the message
    // appears, so no old list stays on screen.
    if (!ok || days < 1 || days > MaxDays) {
        list_->reset(kColumns, kNumbers, {});
        lbl_Count.text.clear();
        ctx_.ui.showMessage(QStringLiteral("天数请输入1到%1之间的整数！").arg(MaxDays));
        setFocus(edtDays, true);
        return;
    }
    const QDate today = QDate::currentDate();
    QList<QStringList> rows;
    // Each member becomes one text row in kColumns order, with both dates formatted by DateText.
    for (const BirthdayList::Member& m : BirthdayList(ctx_.db).coming(today, days))
        rows << QStringList{QString::number(m.id),
                            m.card,
                            m.name,
                            m.sex,
                            DateText::formatDate(m.birth),
                            DateText::formatDate(m.birthday),
                            QString::number(m.daysLeft),
                            m.mobile,
                            m.phone};
    list_->reset(kColumns, kNumbers, rows);
    // Selects the first row when there is one; -1 selects none.
    grdBirthdays.currentRow = rows.isEmpty() ? -1 : 0;
    lbl_Count.text = QStringLiteral("今天起%1天内过生日的会员共%2位").arg(days).arg(rows.size());
}

void TFrmBirthdays::btnExcelClick() {
    // Exports the model's rows directly, under the same title as the screen.
    ExportToSpreadsheet(ctx_.ui, *list_, QStringLiteral("会员生日"));
}

void TFrmBirthdays::BtnCloseClick() {
    ctx_.ui.closeScreen(*this);
}
