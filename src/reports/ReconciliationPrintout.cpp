/*
 * Lays out the stored-value and count-card reconciliation as receipt lines. A running y places
 * each line below the one before, with a bold heading taking 10 dots more. Figures are padded out
 * to the roll's column count, measured in GBK bytes. The stores' money, the totals, the mismatched
 * members, each item's uses and the mismatched cards follow in that order. The operator and print
 * time come next, and a feed line sits far below them.
 */
#include "reports/ReconciliationPrintout.h"

#include "base/DateText.h"
#include "base/Gbk.h"

namespace {
constexpr int kLine = 30; // one text line, in the printer's dots
// Extra dots between the last text line and the feed line.
constexpr int kFeedGap = 300;
const QString kFace = QStringLiteral("宋体");

// A caption and its figure on one line of this many GBK columns, the figure flush right.
QString row(const QString& caption, const QString& figure, int columns) {
    // Width counts GBK bytes, so a Chinese character takes two columns; e.g. a 4-character caption
    // (8) and a 6-character figure in 32 columns leave 18 spaces. At least one space always stays,
    // so a caption and figure too wide together run past the columns.
    const int gap = columns - int(Gbk::byteLength(caption)) - int(Gbk::byteLength(figure));
    return caption + QString(qMax(1, gap), QLatin1Char(' ')) + figure;
}
} // namespace

Receipt ReconciliationPrintout::build(const Content& c, int paperMm, const QString& operatorName,
                                      const QDateTime& printedAt) {
    Receipt r;
    r.paperMm = paperMm;
    // 32 columns on 58 mm paper and 48 on 80 mm; any other width counts as 32.
    const int columns = paperMm == 80 ? 48 : 32;
    int y = 0;
    const auto line = [&](const QString& text, bool bold = false) {
        // Bold headings print at 11 points and every other line at 9.
        r.lines.push_back({y, kFace, bold ? 11 : 9, bold, text, false});
        y += bold ? kLine + 10 : kLine;
    };
    const QString rule(columns, QLatin1Char('-'));
    const auto money = [](Money m) { return m.toFixed2(); };

    line(QStringLiteral("储值对账"), true);
    line(DateText::formatDate(c.first) + QStringLiteral(" 至 ") + DateText::formatDate(c.last));
    line(rule);
    line(row(QStringLiteral("期初余额"), money(c.money.opening), columns));
    for (const StoredValueReconciliation::Moves& m : c.money.stores) {
        // A store with no move of any kind is left out; the totals print whatever the stores show.
        if (m.imported.isZero() && m.recharged.isZero() && m.withdrawn.isZero() && m.paid.isZero() &&
            m.returned.isZero())
            continue;
        line(m.storeName);
        line(row(QStringLiteral("  导入"), money(m.imported), columns));
        line(row(QStringLiteral("  充值"), money(m.recharged), columns));
        line(row(QStringLiteral("  提现"), money(m.withdrawn), columns));
        line(row(QStringLiteral("  储值消费"), money(m.paid), columns));
        line(row(QStringLiteral("  退货退回储值"), money(m.returned), columns));
    }
    line(QStringLiteral("合计"));
    line(row(QStringLiteral("  导入"), money(c.money.total.imported), columns));
    line(row(QStringLiteral("  充值"), money(c.money.total.recharged), columns));
    line(row(QStringLiteral("  提现"), money(c.money.total.withdrawn), columns));
    line(row(QStringLiteral("  储值消费"), money(c.money.total.paid), columns));
    line(row(QStringLiteral("  退货退回储值"), money(c.money.total.returned), columns));
    line(row(QStringLiteral("期末余额"), money(c.money.closing), columns));
    line(rule);
    if (c.members.empty()) {
        line(QStringLiteral("储值记录与余额全部相符"));
    } else {
        line(QStringLiteral("储值记录与余额不符的会员："));
        for (const StoredValueReconciliation::Mismatch& m : c.members) {
            line(m.card + QLatin1Char(' ') + m.name);
            line(row(QStringLiteral("  余额/记录"), money(m.balance) + QLatin1Char('/') + money(m.history),
                     columns));
        }
    }
    line(rule);
    line(QStringLiteral("计次卡对账"), true);
    for (const CountCardReconciliation::Uses& u : c.uses) {
        line(u.serviceName);
        line(row(QStringLiteral("  期初/售出/使用"),
                 QStringLiteral("%1/%2/%3").arg(u.opening).arg(u.sold).arg(u.used), columns));
        line(row(QStringLiteral("  退回/期末剩余"), QStringLiteral("%1/%2").arg(u.returned).arg(u.closing),
                 columns));
    }
    if (c.cards.empty()) {
        line(QStringLiteral("计次记录与剩余次数全部相符"));
    } else {
        line(QStringLiteral("计次记录与剩余次数不符："));
        for (const CountCardReconciliation::Mismatch& m : c.cards)
            line(m.card + QLatin1Char(' ') + m.name + QLatin1Char(' ') + m.serviceName +
                 QStringLiteral(" %1/%2").arg(m.left).arg(m.history));
    }
    line(rule);
    line(QStringLiteral("操作员：") + operatorName);
    line(QStringLiteral("打印时间：") + DateText::format(printedAt));
    // The feed line is flagged as a feed, so the painter draws nothing there, but a tear-feed page
    // runs on to it, kFeedGap dots below the print time.
    r.lines.push_back({y + kFeedGap, kFace, 9, false, QStringLiteral("              ."), true});
    return r;
}
