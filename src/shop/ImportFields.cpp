/*
 * Defines the member and product fields an import fills and matches a file's caption row to them.
 * of builds each list once and keeps it. normalized drops spaces, colons and asterisks and lowers
 * the case. match gives each field the first column whose caption equals its normalized caption or
 * one of its aliases. The order of each list must follow the MemberField and ProductField enums,
 * because their values index these lists.
 */
#include "shop/ImportFields.h"

#include "base/ShellTexts.h"

namespace ImportFields {
namespace {
ImportField field(const char* caption, std::initializer_list<const char*> aliases, int maxLength = 0,
                  bool required = false) {
    ImportField f;
    f.caption = QString::fromUtf8(caption);
    for (const char* a : aliases)
        f.aliases << QString::fromUtf8(a);
    f.maxLength = maxLength;
    f.required = required;
    return f;
}

QList<ImportField> memberFields() {
    // the captions the member lists and their exports use come first
    QList<ImportField> f{
        field("卡号", {"会员卡号", "卡号码", "card", "cardno", "card_no", "cardnumber", "user_card"}, 18, true),
        field("姓名", {"会员姓名", "name", "membername", "user_name"}, 20, true),
        field("性别", {"sex", "gender", "user_sex"}, 0, true),
        field("出生日期", {"出生年月", "生日", "birthday", "birthdate", "birth", "user_brithday"}),
        field("电话", {"电话号码", "固定电话", "tel", "phone", "telephone", "user_tel"}, 30),
        field("手机", {"手机号", "手机号码", "mobile", "mobi", "cellphone", "user_mobi"}, 30),
        field("地址", {"详细地址", "家庭地址", "address", "user_address"}, 100),
        field("职业", {"work", "occupation", "job", "user_work"}, 20),
        field("文化程度", {"学历", "education", "user_wenhua"}, 20),
        field("", {"likecolor", "user_likecolor"}, 20),
        field("", {"size", "user_size"}, 20),
        field("", {"yaowei", "user_yaowei"}, 20),
        field("备注", {"remark", "memo", "note", "other", "user_other"}, 150),
        field("有效期", {"有效日期", "expiry", "expires", "validuntil", "user_date"}),
        field("锁定", {"卡锁定", "locked", "lock", "stop", "user_stop"}),
        field("密码", {"卡密码", "password", "pwd", "user_cardpwd"}, 20),
        field("积分", {"points", "score", "user_num"}),
        field("消费金额", {"spent", "totalspent", "user_moneyall"}),
        field("储值金额", {"储值", "balance", "storedvalue", "user_chuzhi"}),
        field("时间", {"登记时间", "建卡时间", "registered", "inputdate", "user_inputdate"}),
    };
    // These three member fields have no fixed caption and take theirs from ShellTexts. They are
    // reached by enum index, so a field inserted above them shifts which entries get renamed.
    f[LikeColor].caption = ShellTexts::MemberFieldCaption1;
    f[Size].caption = ShellTexts::MemberFieldCaption2;
    f[Yaowei].caption = ShellTexts::MemberFieldCaption3;
    return f;
}

QList<ImportField> productFields() {
    return {
        field("编码", {"产品编码", "条码", "条形码", "code", "barcode", "productcode", "pro2card"}, 50, true),
        field("产品名", {"产品名称", "名称", "品名", "name", "product", "productname", "pro2name"}, 0, true),
        field("拼音首字母", {"拼音", "pinyin", "pro2pinying"}),
        field("进货价", {"进价", "purchaseprice", "cost", "pro2jinjia"}),
        field("零售价", {"售价", "price", "retailprice", "pro2shoujia"}, 0, true),
        field("批发价", {"wholesaleprice", "wholesale", "pro2pifajia"}),
        field("产地", {"origin", "pro2chandi"}),
        field("备注", {"remark", "memo", "note", "pro2other"}),
        field("是否特价", {"特价", "special", "pro2tejiayes"}),
        field("是否销售", {"销售", "forsale", "onsale", "pro2show"}),
        field("分类", {"产品分类", "类别", "category", "sort"}),
        field("品牌", {"产品品牌", "brand"}),
        field("单位", {"产品单位", "unit"}),
    };
}
} // namespace

const QList<ImportField>& of(Kind kind) {
    static const QList<ImportField> members = memberFields();
    static const QList<ImportField> products = productFields();
    return kind == Kind::Members ? members : products;
}

QString normalized(const QString& caption) {
    QString out;
    for (const QChar c : caption) {
        // Both the ASCII colon and the full-width colon are dropped, so "卡号：" normalizes to "卡号"
        // and "Card No: " to "cardno".
        if (c.isSpace() || c == QLatin1Char(':') || c == QChar(0xFF1A) || c == QLatin1Char('*'))
            continue;
        out += c.toLower();
    }
    return out;
}

QList<int> match(Kind kind, const QStringList& captions) {
    const QList<ImportField>& fields = of(kind);
    QList<int> columns(fields.size(), -1);
    for (int c = 0; c < captions.size(); ++c) {
        const QString caption = normalized(captions.at(c));
        if (caption.isEmpty())
            continue;
        for (int f = 0; f < fields.size(); ++f) {
            // A field that already has a column is passed over, so when two columns name the same
            // field the leftmost wins. The break keeps one column from filling two fields.
            if (columns.at(f) >= 0)
                continue;
            bool named = normalized(fields.at(f).caption) == caption;
            // Aliases are compared as written, not normalized, so they must already be lower case
            // without spaces. A caption "Card_No" normalizes to "card_no" and matches the card
            // field's alias.
            for (const QString& alias : fields.at(f).aliases)
                named = named || alias == caption;
            if (named) {
                columns[f] = c;
                break;
            }
        }
    }
    return columns;
}
} // namespace ImportFields
