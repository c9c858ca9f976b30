/*
 * Lays out the member editing screen for a TModiMemberInfo: an untitled group whose grid holds
 * caption and field pairs in columns 0–1 and 2–3. Address and remark rows span both pairs, with OK
 * and Cancel buttons below. The birthday parts are editable combos, the three password fields come
 * from secret, and bindModel runs once every widget exists.
 */
#include "members/views/TModiMemberInfoView.h"

#include "members/TModiMemberInfo.h"
#include "ui/widgets/FormKit.h"
#include "ui/widgets/Named.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Makes a password-echo edit limited to 10 characters, used for the original, new and confirmation
// passwords.
QLineEdit* secret(QWidget* parent, const char* name) {
    auto* e = named<QLineEdit>(parent, name);
    e->setEchoMode(QLineEdit::Password);
    e->setMaxLength(10);
    return e;
}
} // namespace

TModiMemberInfoView::TModiMemberInfoView(TModiMemberInfo& model) : ScreenView(model) {
    setObjectName(QStringLiteral("TModiMemberInfo"));
    auto* frame = new QGroupBox(this);
    auto* g = new QGridLayout(frame);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(6);
    const auto right = Qt::AlignRight | Qt::AlignVCenter;

    int r = 0;
    g->addWidget(FormKit::caption(frame, "会员卡号："), r, 0, right);
    g->addWidget(named<QLineEdit>(frame, "edt_Card"), r++, 1);
    g->addWidget(FormKit::caption(frame, "姓名："), r, 0, right);
    g->addWidget(named<QLineEdit>(frame, "edt_Name"), r++, 1);
    g->addWidget(FormKit::caption(frame, "性别："), r, 0, right);
    g->addWidget(named<QComboBox>(frame, "cb_Sex"), r++, 1);
    g->addWidget(FormKit::caption(frame, "出生日期："), r, 0, right);
    {
        auto* row = new QHBoxLayout;
        row->setSpacing(4);
        const struct {
            const char* name;
            const char* unit;
            int digits;
        } parts[] = {{"cb_Year", "年", 4}, {"cb_Month", "月", 2}, {"cb_Day", "日", 2}};
        for (const auto& p : parts) {
            auto* combo = named<QComboBox>(frame, p.name);
            // This must come before lineEdit(), which has no edit to return for a combo that is
            // not editable; NoInsert keeps typed text out of the item list.
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->lineEdit()->setMaxLength(p.digits);
            combo->setMinimumContentsLength(p.digits);
            row->addWidget(combo);
            row->addWidget(FormKit::caption(frame, p.unit));
        }
        row->addStretch();
        g->addLayout(row, r++, 1);
    }
    g->addWidget(FormKit::caption(frame, "职业："), r, 0, right);
    g->addWidget(named<QLineEdit>(frame, "edt_Work"), r++, 1);
    g->addWidget(FormKit::caption(frame, "文化程度："), r, 0, right);
    g->addWidget(named<QLineEdit>(frame, "edt_Wenhua"), r++, 1);
    g->addWidget(FormKit::caption(frame, "电话号码："), r, 0, right);
    g->addWidget(named<QLineEdit>(frame, "edt_Tel"), r++, 1);
    g->addWidget(FormKit::caption(frame, "手机："), r, 0, right);
    g->addWidget(named<QLineEdit>(frame, "edt_Mobi"), r++, 1);

    // The right column also fills rows 0 to 7: three free fields, expiry, lock and three
    // passwords.
    r = 0;
    // These caption labels get no text here.
    g->addWidget(named<QLabel>(frame, "lbl_LikeColor"), r, 2, right);
    g->addWidget(named<QLineEdit>(frame, "edt_LikeColor"), r++, 3);
    g->addWidget(named<QLabel>(frame, "lbl_Size"), r, 2, right);
    g->addWidget(named<QLineEdit>(frame, "edt_Size"), r++, 3);
    g->addWidget(named<QLabel>(frame, "lbl_Yaowei"), r, 2, right);
    g->addWidget(named<QLineEdit>(frame, "edt_Yaowei"), r++, 3);
    g->addWidget(FormKit::caption(frame, "有效日期："), r, 2, right);
    auto* expiry = named<QDateEdit>(frame, "dtp_CardDate");
    expiry->setCalendarPopup(true);
    expiry->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    g->addWidget(expiry, r++, 3);
    auto* stop = named<QCheckBox>(frame, "chk_UserCardStop");
    stop->setText(QStringLiteral("锁定"));
    g->addWidget(stop, r++, 3);
    g->addWidget(FormKit::caption(frame, "原始密码："), r, 2, right);
    g->addWidget(secret(frame, "edt_FirstPwd"), r++, 3);
    g->addWidget(FormKit::caption(frame, "修改密码："), r, 2, right);
    g->addWidget(secret(frame, "edt_SecondPwd"), r++, 3);
    g->addWidget(FormKit::caption(frame, "确认密码："), r, 2, right);
    g->addWidget(secret(frame, "edt_ConfirmPwd"), r++, 3);

    // Row 8 is the first row free in both columns, which each end at row 7; adding a row to either
    // side means raising this number.
    r = 8;
    g->addWidget(FormKit::caption(frame, "详细地址："), r, 0, right);
    g->addWidget(named<QLineEdit>(frame, "edt_Address"), r++, 1, 1, 3);
    g->addWidget(FormKit::caption(frame, "备注："), r, 0, Qt::AlignRight | Qt::AlignTop);
    auto* memo = named<QPlainTextEdit>(frame, "memo_Other");
    // Three lines of text plus 12 px, so a line spacing of 16 px gives 60 px.
    memo->setFixedHeight(memo->fontMetrics().lineSpacing() * 3 + 12);
    g->addWidget(memo, r++, 1, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setColumnMinimumWidth(1, 200);
    // Both field columns share spare width and keep at least 200 px each.
    g->setColumnMinimumWidth(3, 200);

    auto* ok = new QPushButton(QStringLiteral("   确   定   "), this);
    ok->setObjectName(QStringLiteral("BtnOk"));
    // Auto-default is off on both buttons, so neither becomes the default button when it gains
    // focus in a dialog.
    ok->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral("   取   消   "), this);
    cancel->setObjectName(QStringLiteral("BtnCancel"));
    cancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    bindModel();
}
