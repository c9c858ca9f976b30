/*
 * Lays out a receipt as lines at fixed y positions in dots, filled from the sale's rows, the login
 * state and the caller's texts. layoutFor decides the indents, the optional sections and the
 * widths for each kind and paper width. build uses the member's current points. fromStored
 * rebuilds a past receipt with the points and time stored for the sale. make places the header,
 * two lines per sold item, the totals and optional payment lines, then points, footer, time and
 * support. The last line is the feed line, 300 dots further down.
 */
#include "receipt/ReceiptBuilder.h"

#include "base/DateText.h"
#include "base/Gbk.h"
#include "base/Money.h"
#include "db/Database.h"
#include "screen/LoginState.h"
#include "shop/SaleReceiptStore.h"

#include <QSqlQuery>

namespace {
const QString kStarFace = QStringLiteral("楷体");
const QString kBodyFace = QStringLiteral("Arial Narrow");
const QString kStars = QStringLiteral("********************************");
const QString kSalesRule = QStringLiteral("- - - - - - - - - - -  销   售  - - - - - - - - - - - -");
const QString kColumns = QStringLiteral("编码/名称      数量    单  价    金  额");
const QString kClosingRule =
    QStringLiteral("- - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -");
const QString kFeed = QStringLiteral("              .\r");
constexpr int kLine = 30; // one text line
constexpr int kItem = 60; // one sold line: name, then figures
constexpr int kFirstItem = 218;
constexpr int kFeedGap = 300; // from the support line to the tear edge

struct Layout {
    QString indent;       // before the header, rules, totals, time and support line
    QString pointsIndent; // before the two points lines
    bool title = false;
    bool payment = false; // cash, card and change lines
    bool footer = false;  // piaowei1..5
    int pointsWidth = 0;
    int totalPointsWidth = 0;
    QString support;
};

// A consumption receipt has the title, payment and footer and no indent. A sales bill on 80 mm
// paper indents its text by 10 spaces and its points lines by 8.
Layout layoutFor(ReceiptKind kind, int paperMm) {
    const bool wide = paperMm == 80;
    Layout l;
    if (kind == ReceiptKind::Consumption) {
        l.title = l.payment = l.footer = true;
        l.pointsWidth = 49;
        l.totalPointsWidth = 45;
    } else {
        l.pointsWidth = 53;
        l.totalPointsWidth = 50;
        if (wide) {
            l.indent = QString(10, QLatin1Char(' '));
            l.pointsIndent = QString(8, QLatin1Char(' '));
        }
    }
    l.support = wide ? QStringLiteral("技术支持:Vantrel会员管理软件 ")
                     : QStringLiteral("Vantrel会员管理软件提供技术支持");
    return l;
}

QString integerText(const QVariant& v) {
    return QString::number(v.toLongLong());
}
} // namespace

// add0(8, 42) gives "00000042". A number already as long as width comes back unchanged. A width
// above 20 pads only to 20.
QString ReceiptBuilder::add0(int width, qint64 number) {
    const QString s = QString::number(number);
    if (s.size() >= width)
        return s;
    const qsizetype target = width < 21 ? width : 20;
    return target > s.size() ? QString(target - s.size(), QLatin1Char('0')) + s : s;
}

QString ReceiptBuilder::addKongge(int width, const QString& text) {
    const int length = Gbk::byteLength(text);
    if (length >= width)
        return text;
    // addKongge(12, "58.5"): 4 bytes, so 12 − 8 = 4 spaces. addKongge(5, "3"): 3 spaces. A width
    // of 12 with 6 bytes adds none.
    const int n = (width <= 100 ? width : 100) - 2 * length;
    return n > 0 ? QString(n, QLatin1Char(' ')) + text : text;
}

Receipt ReceiptBuilder::build(Database& db, const LoginState& state, ReceiptKind kind, int paperMm,
                              qint64 saleId, const ReceiptInputs& inputs, const QDateTime& printedAt) {
    return make(db, state, kind, paperMm, saleId, inputs, printedAt, std::nullopt);
}

Receipt ReceiptBuilder::make(Database& db, const LoginState& state, ReceiptKind kind, int paperMm, qint64 saleId,
                             const ReceiptInputs& inputs, const QDateTime& printedAt,
                             const std::optional<QVariant>& storedPoints) {
    const Layout l = layoutFor(kind, paperMm);
    Receipt r;
    r.kind = kind;
    // Any width other than 80 is stored as 58, the same test layoutFor uses.
    r.paperMm = paperMm == 80 ? 80 : 58;
    r.saleId = saleId;
    auto line = [&r](int y, const QString& text, const QString& face = kBodyFace, int size = 9,
                     bool bold = false) {
        r.lines.push_back({y, face, size, bold, text, false});
    };

    line(0, l.indent + kStars, kStarFace);
    if (l.title)
        line(30, state.Biaoti, kStarFace, 12, true);
    line(68, l.indent + kStars, kStarFace);
    line(98, l.indent + QStringLiteral("流水号：2008") + add0(8, saleId));
    // A cashier id that is not a number parses as 0 and shows as "000".
    line(128, l.indent + QStringLiteral("会员卡：") + inputs.cardNo + QStringLiteral("        收银员：") +
                  add0(3, state.MyAdminID.trimmed().toLongLong()));
    line(158, l.indent + kSalesRule);
    line(188, l.indent + kColumns);

    int y = kFirstItem;
    QSqlQuery items =
        db.exec(QStringLiteral("SELECT SaleDetailID, ProSortID, ProName, OrderOther, ProSalePrice, "
                               "ProShuliang FROM S_SaleDetail WHERE SaleID = ? ORDER BY SaleDetailID"),
                {saleId});
    while (items.next()) {
        QString name = items.value(2).toString().trimmed();
        const QString remark = items.value(3).toString().trimmed();
        if (!remark.isEmpty())
            name += QStringLiteral("  (") + remark + QLatin1Char(')');
        line(y, name);
        const Money price = Money::fromVariant(items.value(4));
        const qint64 quantity = items.value(5).toLongLong();
        // The code is the sort id followed by the 8-digit detail id. Quantity, price and amount
        // (price × quantity) are right-aligned with addKongge.
        line(y + kLine, items.value(1).toString().trimmed() + add0(8, items.value(0).toLongLong()) +
                            QStringLiteral("       ") + addKongge(5, QString::number(quantity)) +
                            QStringLiteral("    ") + addKongge(12, price.toShortest()) +
                            QStringLiteral("     ") + addKongge(12, (price * quantity).toShortest()));
        y += kItem;
    }

    // With no items the closing rule takes the first item's place, at 218.
    line(y, l.indent + kClosingRule);
    line(y + 30,
         l.indent + QStringLiteral("总价格") + addKongge(50, QStringLiteral("RMB ") + inputs.amountDue));
    int next = y + 60;
    // The payment lines move the next line from y + 60 to y + 150.
    if (l.payment) {
        line(y + 60, QStringLiteral("现金") + addKongge(49, inputs.cash.trimmed()));
        line(y + 90, QStringLiteral("储值") + addKongge(49, inputs.card.trimmed()));
        line(y + 120, QStringLiteral("找零") + addKongge(49, inputs.change.trimmed()));
        next = y + 150;
    }

    QSqlQuery header = db.exec(
        QStringLiteral("SELECT JiFenAll, UserID FROM S_Sale WHERE SaleID = ? ORDER BY SaleID"), {saleId});
    qint64 memberId = 0;
    // With no sale row there is no points line, and memberId stays 0 for the lookup below.
    if (header.next()) {
        line(next, l.pointsIndent + QStringLiteral("积分") +
                       addKongge(l.pointsWidth, Money::fromVariant(header.value(0)).toShortest()));
        next += kLine;
        memberId = header.value(1).toLongLong();
    }
    // A stored value, even a null one, is used as it is. Only build, which passes nullopt, reads
    // the member's current points.
    const QVariant points =
        storedPoints
            ? *storedPoints
            : db.scalar(QStringLiteral("SELECT User_Num FROM User_Info WHERE User_ID = ? ORDER BY User_ID"),
                        {memberId});
    // No row or a null value drops the total points line. When it is printed, the next line is 60
    // dots below it, not 30.
    if (points.isValid() && !points.isNull()) {
        line(next,
             l.pointsIndent + QStringLiteral("总积分") + addKongge(l.totalPointsWidth, integerText(points)));
        next += kItem;
    }
    if (l.footer) {
        for (const QString* text :
             {&state.piaowei1, &state.piaowei2, &state.piaowei3, &state.piaowei4, &state.piaowei5}) {
            // Blank footer texts are skipped and leave no gap.
            if (text->trimmed().isEmpty())
                continue;
            line(next, *text);
            next += kLine;
        }
    }
    line(next, l.indent + QStringLiteral("时间：") + DateText::format(printedAt));
    line(next + kLine, l.indent + l.support);
    // The feed line sits 300 dots below the support line, and its y becomes the receipt's length.
    r.lines.push_back({next + kLine + kFeedGap, kBodyFace, 9, false, kFeed, true});
    return r;
}

std::optional<Receipt> ReceiptBuilder::fromStored(Database& db, const LoginState& state, int paperMm,
                                                  qint64 saleId) {
    const std::optional<SaleReceiptStore::Record> stored = SaleReceiptStore(db).read(saleId);
    // Without a stored receipt record or an S_Sale row there is no receipt to rebuild.
    if (!stored)
        return std::nullopt;
    QSqlQuery sale = db.exec(
        QStringLiteral("SELECT FBillNo, PriceAll, FCardAll, SaleDate FROM S_Sale WHERE SaleID = ?"), {saleId});
    if (!sale.next())
        return std::nullopt;
    // a member's consumption has no bill number; the bill payments store "零售" and the bill's
    const ReceiptKind kind =
        sale.value(0).toString().trimmed().isEmpty() ? ReceiptKind::Consumption : ReceiptKind::SalesBill;
    const Money due = Money::fromVariant(sale.value(1));
    const Money card = Money::fromVariant(sale.value(2));
    const QDateTime soldAt = DateText::parse(sale.value(3));
    // The query is finished so its result is released before make runs its own queries.
    sale.finish();

    ReceiptInputs inputs;
    inputs.cardNo = stored->cardNo;
    // as the payment screens show the amount due: the consumption screen with two decimals
    inputs.amountDue = kind == ReceiptKind::Consumption ? due.toFixed2() : due.toShortest();
    inputs.cash = stored->cash.toShortest();
    inputs.card = card.toShortest();
    const Money received = stored->cash + card;
    // Nothing received shows "0". Otherwise the change is received minus due: cash 100 and card 0
    // against 58.5 gives 41.5.
    inputs.change = received.isZero() ? QStringLiteral("0") : (received - due).toShortest();
    return make(db, state, kind, paperMm, saleId, inputs, soldAt, stored->totalPoints);
}
