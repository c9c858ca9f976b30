/*
 * Lays out the card creation screen for a TCreateCard: an enlarged bold header, then a group whose
 * grid holds caption and field pairs in columns 0–1 and 2–3. Address and remark rows span both
 * pairs, and OK and Cancel buttons sit below. The model is passed only to ScreenView, and
 * bindModel runs once every widget exists.
 */
#include "members/views/TCreateCardView.h"

#include "members/TCreateCard.h"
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

TCreateCardView::TCreateCardView(TCreateCard& model) : ScreenView(model) {
    setObjectName(QStringLiteral("TCreateCard"));

    auto* header = new QLabel(QStringLiteral(" - - -  建  卡 - - -"), this);
    header->setAlignment(Qt::AlignCenter);
    // The header font is 1.4 times the widget's own, so 9 pt becomes 12.6 pt.
    QFont big = header->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    header->setFont(big);

    auto* frame = new QGroupBox(QStringLiteral("   建   卡   "), this);
    auto* g = new QGridLayout(frame);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(6);
    const auto right = Qt::AlignRight | Qt::AlignVCenter;

    // left column: the card and the person
    int r = 0;
    // The left column fills eight rows, 0 to 7, leaving r at 8.
    g->addWidget(FormKit::caption(frame, "卡号："), r, 0, right);
    g->addWidget(named<QLineEdit>(frame, "UserCard"), r++, 1);
    g->addWidget(FormKit::caption(frame, "姓名："), r, 0, right);
    g->addWidget(named<QLineEdit>(frame, "UserName"), r++, 1);
    g->addWidget(FormKit::caption(frame, "性别："), r, 0, right);
    g->addWidget(named<QComboBox>(frame, "UserSex"), r++, 1);
    g->addWidget(FormKit::caption(frame, "出生日期："), r, 0, right);
    {
        auto* row = new QHBoxLayout;
        row->setSpacing(4);
        const struct {
            const char* name;
            const char* unit;
        } parts[] = {{"UserYear", "年"}, {"UserMonth", "月"}, {"UserDay", "日"}};
        for (const auto& p : parts) {
            auto* combo = named<QComboBox>(frame, p.name);
            // The year combo reserves room for four characters, month and day for two; the name
            // test compares text through QByteArrayView.
            combo->setMinimumContentsLength(p.name == QByteArrayView("UserYear") ? 4 : 2);
            row->addWidget(combo);
            row->addWidget(FormKit::caption(frame, p.unit));
        }
        row->addStretch();
        g->addLayout(row, r++, 1);
    }
    g->addWidget(FormKit::caption(frame, "电话："), r, 0, right);
    g->addWidget(named<QLineEdit>(frame, "UserTel"), r++, 1);
    g->addWidget(FormKit::caption(frame, "手机："), r, 0, right);
    g->addWidget(named<QLineEdit>(frame, "UserMobi"), r++, 1);
    g->addWidget(FormKit::caption(frame, "职业："), r, 0, right);
    g->addWidget(named<QLineEdit>(frame, "UserWork"), r++, 1);
    g->addWidget(FormKit::caption(frame, "文化程度："), r, 0, right);
    g->addWidget(named<QLineEdit>(frame, "UserWenhua"), r++, 1);

    // right column: the free fields, the card's validity and its password
    r = 0;
    // These caption labels get no text here, unlike the FormKit captions beside the other fields.
    auto* label = named<QLabel>(frame, "lbl_LikeColor");
    g->addWidget(label, r, 2, right);
    g->addWidget(named<QLineEdit>(frame, "UserLikeColor"), r++, 3);
    label = named<QLabel>(frame, "lbl_Size");
    g->addWidget(label, r, 2, right);
    g->addWidget(named<QLineEdit>(frame, "UserSize"), r++, 3);
    label = named<QLabel>(frame, "lbl_Yaowei");
    g->addWidget(label, r, 2, right);
    g->addWidget(named<QLineEdit>(frame, "UserYaowei"), r++, 3);
    g->addWidget(FormKit::caption(frame, "有效日期："), r, 2, right);
    auto* expiry = named<QDateEdit>(frame, "dtp_CardDate");
    expiry->setCalendarPopup(true);
    expiry->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    g->addWidget(expiry, r++, 3);
    // The lock checkbox carries its own text and has no caption in column 2.
    auto* stop = named<QCheckBox>(frame, "chk_CardStop");
    stop->setText(QStringLiteral("卡锁定"));
    g->addWidget(stop, r++, 3);
    g->addWidget(FormKit::caption(frame, "密码："), r, 2, right);
    auto* first = named<QLineEdit>(frame, "edt_FirstPwd");
    first->setEchoMode(QLineEdit::Password);
    g->addWidget(first, r++, 3);
    g->addWidget(FormKit::caption(frame, "确认密码："), r, 2, right);
    auto* confirm = named<QLineEdit>(frame, "edt_ConfirmPwd");
    confirm->setEchoMode(QLineEdit::Password);
    g->addWidget(confirm, r++, 3);

    // Row 8 is the first row free in both columns: the left ends at row 7, and the right, with
    // seven rows, at row 6. Adding a row on the left means raising this number.
    r = 8;
    g->addWidget(FormKit::caption(frame, "详细地址："), r, 0, right);
    g->addWidget(named<QLineEdit>(frame, "UserAddress"), r++, 1, 1, 3);
    g->addWidget(FormKit::caption(frame, "备注："), r, 0, Qt::AlignRight | Qt::AlignTop);
    auto* other = named<QPlainTextEdit>(frame, "UserOther");
    // Three lines of text plus 12 px, so a line spacing of 16 px gives 60 px.
    other->setFixedHeight(other->fontMetrics().lineSpacing() * 3 + 12);
    g->addWidget(other, r++, 1, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    // Both field columns share spare width and keep at least 200 px each.
    g->setColumnMinimumWidth(1, 200);
    g->setColumnMinimumWidth(3, 200);

    auto* ok = new QPushButton(QStringLiteral("   确  定 "), this);
    ok->setObjectName(QStringLiteral("BtnOk"));
    // Neither button becomes the default button when focused, as auto-default buttons do in
    // dialogs.
    ok->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral("   取 消 "), this);
    cancel->setObjectName(QStringLiteral("BtnCancel"));
    cancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    bindModel();
}
