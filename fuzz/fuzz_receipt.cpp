// The receipt: add0 and addKongge on any widths and texts, a whole receipt built from a sale whose
// names, remarks, prices and quantities come from the input (SQLite in a temporary folder, each
// sale rolled back after), and the ESC/POS bytes of that receipt.
//   add0, addKongge   only zeros / spaces before the number / text, as many as the width asks
//   build             lines in the order of their y, one paper feed at the end, every sold line's
//                     name and figures, the amount the exact product of price and quantity
//   printable         control characters gone, every character printable in GBK
//   EscPosEncoder     only the commands the encoder uses; one GBK text line per receipt line, each
//                     the receipt's line with at most spaces and rule characters taken out; the cut
#include "FuzzInput.h"

#include "base/DateText.h"
#include "base/Gbk.h"
#include "base/InputRefused.h"
#include "base/Money.h"
#include "base/UnreadableAmount.h"
#include "db/Database.h"
#include "db/Transaction.h"
#include "receipt/EscPosEncoder.h"
#include "receipt/ReceiptBuilder.h"
#include "receipt/ReceiptChars.h"
#include "screen/LoginState.h"

#include <QTemporaryDir>

#include <limits>
#include <stdexcept>

namespace {
// Created once in LLVMFuzzerInitialize and shared by every input for the whole run.
QTemporaryDir* folder = nullptr;
Database* db = nullptr;
// A fixed print time lets the time line be compared as exact text at the end of checkReceipt.
const QDateTime kPrintedAt(QDate(2026, 3, 5), QTime(14, 7, 9));

// One sold line as it is written to S_SaleDetail; the price is a QVariant so it can be stored as
// amount text, free text, a double or an integer.
struct Item {
    QString name;
    QString remark;
    qint64 sort = 0;
    QVariant price;
    qint64 quantity = 0;
};

void checkAdd0(int width, qint64 number) {
    const QString digits = QString::number(number);
    const QString s = ReceiptBuilder::add0(width, number);
    // The width is capped at 20, and numbers already as long as the width get no zeros: width 6
    // and 42 give "000042".
    const qsizetype zeros = std::max<qsizetype>(0, std::min(width, 20) - digits.size());
    FUZZ_CHECK(s.size() == zeros + digits.size() && s.endsWith(digits),
               QStringLiteral("%1, %2").arg(width).arg(number));
    for (qsizetype i = 0; i < zeros; ++i)
        FUZZ_CHECK(s[i] == QLatin1Char('0'), QStringLiteral("%1, %2").arg(width).arg(number));
}

void checkAddKongge(int width, const QString& text) {
    const QString s = ReceiptBuilder::addKongge(width, text);
    const int length = Gbk::byteLength(text);
    // The text's length is counted in GBK bytes and the width is capped at 100; with width 12 and
    // "1.5" (3 bytes) the check expects 12 - 6 = 6 spaces, and a text of width bytes or more gets
    // none.
    const qsizetype spaces = length >= width ? 0 : std::max(0, std::min(width, 100) - 2 * length);
    FUZZ_CHECK(s.size() == spaces + text.size() && s.endsWith(text),
               QStringLiteral("%1, \"%2\"").arg(width).arg(text));
    for (qsizetype i = 0; i < spaces; ++i)
        FUZZ_CHECK(s[i] == QLatin1Char(' '), QStringLiteral("%1, \"%2\"").arg(width).arg(text));
}

void checkPrintable(const QString& text) {
    const QString p = ReceiptChars::printable(text);
    // printable may only drop characters; each one kept must be non-control and either ASCII or
    // two bytes in GBK.
    FUZZ_CHECK(p.size() <= text.size(), text);
    for (const QChar c : p) {
        FUZZ_CHECK(c.unicode() >= 0x20, text);
        FUZZ_CHECK(c.unicode() < 0x80 || Gbk::encode(QString(c)).size() == 2, text);
    }
}

// The printed line is the receipt's line less some spaces and rule characters.
bool fittedFrom(const QString& printed, const QString& line) {
    // Greedy walk over the line: each character either matches the next printed one or must be a
    // space or rule character. Line "a - b" against printed "a b": 'a' and ' ' match, '-' and the
    // second space are skipped, 'b' matches, and all printed characters are used.
    qsizetype j = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (j < printed.size() && printed[j] == line[i])
            ++j;
        else if (line[i] != QLatin1Char(' ') && line[i] != QLatin1Char('-') && line[i] != QLatin1Char('*') &&
                 line[i] != QLatin1Char('='))
            return false;
    }
    return j == printed.size();
}

void checkEscPos(const Receipt& r, int columns) {
    const QByteArray out = EscPosEncoder::encode(r, columns);
    // Every output must begin with this fixed prefix; parsing of commands and text starts after
    // it.
    const QByteArray start("\x1b@\x1c&\x1b\x33\x1e", 7);
    FUZZ_CHECK(out.startsWith(start), QStringLiteral("start"));
    QStringList printed;
    bool cut = false;
    qsizetype at = start.size();
    while (at < out.size()) {
        FUZZ_CHECK(!cut, QStringLiteral("bytes after the cut at %1").arg(at));
        const char b = out[at];
        // Commands must be one of the known ones: three-byte commands with one parameter byte,
        // which the bounds check below requires to be present.
        if (b == 0x1b || b == 0x1d) {
            FUZZ_CHECK(at + 2 < out.size(), QStringLiteral("command cut short at %1").arg(at));
            const char c = out[at + 1];
            if (b == 0x1b && (c == 'J' || c == '!' || c == 'E')) {
                at += 3;
            } else if (b == 0x1d && c == '!') {
                at += 3;
            } else if (b == 0x1b && c == 'd') {
                // This command must start the closing sequence, which must be exactly the rest of
                // the output; the cut flag makes any later byte fail the check at the top of the
                // loop.
                FUZZ_CHECK(out.mid(at) == QByteArray("\x1b\x64\x03\x1d\x56\x42\x00", 7),
                           QStringLiteral("cut"));
                at += 7;
                cut = true;
            } else {
                FUZZ_CHECK(false, QStringLiteral("unknown command %1 at %2").arg(int(c)).arg(at));
            }
            continue;
        }
        // Anything that is not a command is one text line up to its line feed, and it must hold no
        // control bytes and decode as GBK.
        const qsizetype end = out.indexOf('\n', at);
        FUZZ_CHECK(end >= 0, QStringLiteral("text without a line feed at %1").arg(at));
        const QByteArray bytes = out.mid(at, end - at);
        for (const char x : bytes)
            FUZZ_CHECK(static_cast<unsigned char>(x) >= 0x20,
                       QStringLiteral("control byte in text at %1").arg(at));
        const std::optional<QString> text = FuzzInput::decodeGbk(bytes);
        FUZZ_CHECK(text.has_value(), QStringLiteral("not GBK at %1").arg(at));
        printed << *text;
        at = end + 1;
    }
    FUZZ_CHECK(cut, QStringLiteral("no cut"));
    // One text line for each receipt line except the last one, which is the paper feed checked in
    // checkReceipt.
    FUZZ_CHECK(printed.size() == static_cast<qsizetype>(r.lines.size()) - 1,
               QStringLiteral("%1 text lines for %2").arg(printed.size()).arg(r.lines.size() - 1));
    for (qsizetype i = 0; i < printed.size(); ++i) {
        // The encoder's text is compared against the printable form of the line, not the raw line
        // text.
        const QString line = ReceiptChars::printable(r.lines[static_cast<size_t>(i)].text);
        FUZZ_CHECK(fittedFrom(printed[i], line),
                   QStringLiteral("\"%1\" printed as \"%2\"").arg(line, printed[i]));
    }
}

// Stored figures in the four shapes the database can hand back, including texts parse refuses, NaN
// and infinities.
QVariant priceValue(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange<int>(0, 3)) {
    case 0: // an amount as the screens store it
        // Raw values up to ±10^18, beyond what parse reads, stored as Money's own text.
        return Money::fromRaw(in.ConsumeIntegralInRange<std::int64_t>(-1'000'000'000'000'000'000,
                                                                      1'000'000'000'000'000'000))
            .toVariant();
    case 1:
        return FuzzInput::text(in, 24);
    case 2:
        return in.ConsumeFloatingPoint<double>();
    default:
        return QVariant::fromValue(in.ConsumeIntegral<qint64>());
    }
}

void checkReceipt(FuzzedDataProvider& in) {
    const ReceiptKind kind = in.ConsumeBool() ? ReceiptKind::Consumption : ReceiptKind::SalesBill;
    // 80, 58 or any int; the receipt must report 80 only for 80 and 58 for every other width.
    const int paper = in.ConsumeBool() ? 80 : in.ConsumeBool() ? 58 : in.ConsumeIntegral<int>();
    // Column counts include zero and negatives.
    const int columns = in.ConsumeIntegralInRange<int>(-2, 120);
    LoginState state;
    state.MyAdminID = FuzzInput::text(in, 24);
    state.Biaoti = FuzzInput::text(in, 48);
    for (QString* footer :
         {&state.piaowei1, &state.piaowei2, &state.piaowei3, &state.piaowei4, &state.piaowei5})
        *footer = FuzzInput::text(in, 32);
    ReceiptInputs inputs;
    for (QString* t : {&inputs.cardNo, &inputs.amountDue, &inputs.cash, &inputs.card, &inputs.change})
        *t = FuzzInput::text(in, 24);
    const bool member = in.ConsumeBool();
    const auto memberPoints = in.ConsumeIntegral<qint64>();
    const QVariant salePoints = priceValue(in);
    QList<Item> items(in.ConsumeIntegralInRange<int>(0, 6));
    for (Item& item : items) {
        item.name = FuzzInput::text(in, 64);
        item.remark = FuzzInput::text(in, 32);
        item.sort = in.ConsumeIntegral<qint64>();
        item.price = priceValue(in);
        item.quantity =
            in.ConsumeBool() ? in.ConsumeIntegralInRange<qint64>(0, 99999) : in.ConsumeIntegral<qint64>();
    }

    Transaction tx(*db); // never committed: every sale is rolled back
    qint64 memberId = 0;
    qint64 saleId = 0;
    try {
        if (member) {
            db->exec(
                QStringLiteral("INSERT INTO User_Info (User_Card, User_Name, User_Num) VALUES (?, ?, ?)"),
                {inputs.cardNo, state.Biaoti, memberPoints});
            // The new id is read back with max() right after each insert, inside the same
            // uncommitted transaction.
            memberId = db->scalar(QStringLiteral("SELECT max(User_ID) FROM User_Info")).toLongLong();
        }
        db->exec(QStringLiteral(
                     "INSERT INTO S_Sale (UserID, AdminID, StoreID, PriceAll, JiFenAll, NumAll, SaleDate, "
                     "FBillNo) VALUES (?, 1, 0, 0, ?, ?, ?, 'F1')"),
                 {memberId, salePoints, items.size(), DateText::now()});
        saleId = db->scalar(QStringLiteral("SELECT max(SaleID) FROM S_Sale")).toLongLong();
        for (const Item& i : items) {
            // The fuzzed price is stored in both price columns.
            db->exec(QStringLiteral(
                         "INSERT INTO S_SaleDetail (SaleID, UserID, BrandID, ProSortID, DaoGouID, ProName, "
                         "OrderOther, ProPrice, ProSalePrice, ProShuliang, ProJifen) "
                         "VALUES (?, ?, 0, ?, 0, ?, ?, ?, ?, ?, 0)"),
                     {saleId, memberId, i.sort, i.name, i.remark, i.price, i.price, i.quantity});
        }
    } catch (const InputRefused&) {
        // text no column can hold (NUL, half a surrogate pair) is refused before it is written
        QVariantList values{inputs.cardNo, state.Biaoti, salePoints};
        for (const Item& i : items)
            values << i.name << i.remark << i.price;
        QStringList texts;
        for (const QVariant& v : values)
            if (v.typeId() == QMetaType::QString)
                texts << v.toString();
        for (const QString& t : texts)
            if (!InputRefused::isStorable(t))
                return;
        std::abort(); // refused although every text could be stored
    }

    Receipt r;
    try {
        r = ReceiptBuilder::build(*db, state, kind, paper, saleId, inputs, kPrintedAt);
    } catch (const std::overflow_error&) {
        // an amount beyond what Money holds: the receipt is refused, never printed with a wrong figure
        QSqlQuery stored = db->exec(
            QStringLiteral("SELECT ProSalePrice, ProShuliang FROM S_SaleDetail WHERE SaleID = ?"), {saleId});
        bool beyond = false;
        while (stored.next()) {
            const __int128 amount = static_cast<__int128>(Money::readStored(stored.value(0)).value_or(Money()).raw()) *
                                    stored.value(1).toLongLong();
            beyond = beyond || amount > std::numeric_limits<std::int64_t>::max() ||
                     amount < std::numeric_limits<std::int64_t>::min();
        }
        FUZZ_CHECK(beyond, QStringLiteral("overflow without an amount beyond range"));
        return;
    } catch (const UnreadableAmount&) {
        // a stored figure Money cannot read (points or an amount beyond any amount): the receipt is
        // refused, never printed with the figure as 0
        QSqlQuery stored = db->exec(QStringLiteral("SELECT s.JiFenAll, s.PriceAll, s.FCardAll, d.ProSalePrice "
                                                   "FROM S_Sale s LEFT JOIN S_SaleDetail d ON d.SaleID = s.SaleID "
                                                   "WHERE s.SaleID = ?"),
                                    {saleId});
        bool unreadable = false;
        while (stored.next())
            for (int c = 0; c < 4; ++c)
                unreadable = unreadable || !Money::readStored(stored.value(c));
        FUZZ_CHECK(unreadable, QStringLiteral("refused although every stored figure reads"));
        return;
    }

    FUZZ_CHECK(!r.lines.empty() && r.lines.back().feed, QStringLiteral("no paper feed at the end"));
    // Every line except the last has no feed, and y strictly increases.
    for (size_t i = 0; i + 1 < r.lines.size(); ++i) {
        FUZZ_CHECK(!r.lines[i].feed, QStringLiteral("feed before the end"));
        FUZZ_CHECK(r.lines[i].y < r.lines[i + 1].y, QStringLiteral("line %1 out of order").arg(i));
    }
    FUZZ_CHECK(r.length() == r.lines.back().y, QStringLiteral("length"));
    FUZZ_CHECK(r.paperMm == (paper == 80 ? 80 : 58) && r.saleId == saleId && r.kind == kind,
               QStringLiteral("header"));

    QSqlQuery stored =
        db->exec(QStringLiteral("SELECT SaleDetailID, ProName, OrderOther, ProSalePrice, ProShuliang "
                                "FROM S_SaleDetail WHERE SaleID = ? ORDER BY SaleDetailID"),
                 {saleId});
    const qsizetype title = kind == ReceiptKind::Consumption ? 1 : 0; // the sales bill has no title line
    qsizetype line = 6 + title; // the first sold line, after the header and the column captions
    // Sold lines are read in id order, and each takes two receipt lines: the trimmed name, with a
    // trimmed remark appended as "  (remark)" when there is one, then its figures.
    while (stored.next()) {
        QString name = stored.value(1).toString().trimmed();
        const QString remark = stored.value(2).toString().trimmed();
        if (!remark.isEmpty())
            name += QStringLiteral("  (") + remark + QLatin1Char(')');
        FUZZ_CHECK(line + 1 < static_cast<qsizetype>(r.lines.size()), QStringLiteral("sold lines missing"));
        FUZZ_CHECK(r.lines[static_cast<size_t>(line)].text == name, name);
        // build succeeded, so every stored price read; the product below must equal the exact
        // 128-bit one.
        const Money price = Money::fromVariant(stored.value(3));
        const qint64 quantity = stored.value(4).toLongLong();
        const Money amount = price * quantity;
        FUZZ_CHECK(static_cast<__int128>(amount.raw()) == static_cast<__int128>(price.raw()) * quantity,
                   QStringLiteral("%1 × %2").arg(price.toShortest()).arg(quantity));
        const QString figures = r.lines[static_cast<size_t>(line + 1)].text;
        // The figures line must end with five spaces and the amount padded to 12 GBK bytes, and
        // must contain the detail id zero-padded to 8 digits.
        FUZZ_CHECK(
            figures.endsWith(QStringLiteral("     ") + ReceiptBuilder::addKongge(12, amount.toShortest())) &&
                figures.contains(ReceiptBuilder::add0(8, stored.value(0).toLongLong())),
            figures);
        line += 2;
    }
    const QString& billLine = r.lines[static_cast<size_t>(2 + title)].text;
    FUZZ_CHECK(billLine.endsWith(QStringLiteral("流水号：2008") + ReceiptBuilder::add0(8, saleId)), billLine);
    const QString& cardLine = r.lines[static_cast<size_t>(3 + title)].text;
    FUZZ_CHECK(cardLine.contains(QStringLiteral("会员卡：") + inputs.cardNo), cardLine);
    // The third line from the end carries the print time, formatted from the fixed kPrintedAt.
    FUZZ_CHECK(
        r.lines[r.lines.size() - 3].text.endsWith(QStringLiteral("时间：") + DateText::format(kPrintedAt)),
        r.lines[r.lines.size() - 3].text);

    checkEscPos(r, columns);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzInput::startQt();
    // Without the folder no input could be checked, so the run stops at once.
    folder = new QTemporaryDir();
    if (!folder->isValid())
        std::abort();
    DbConfig config;
    config.kind = DbKind::File;
    config.filePath = folder->filePath(QStringLiteral("fuzz.db"));
    db = new Database(config);
    db->open();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    // One width of any int and one near the caps of 20 and 100, so boundary widths come up often.
    const auto width = in.ConsumeIntegral<int>();
    const auto number = in.ConsumeIntegral<qint64>();
    const auto smallWidth = in.ConsumeIntegralInRange<int>(-5, 130);
    const QString text = FuzzInput::text(in, 64);
    checkAdd0(width, number);
    checkAdd0(smallWidth, number);
    checkAddKongge(width, text);
    checkAddKongge(smallWidth, text);
    checkPrintable(text);
    // checkReceipt consumes everything the earlier checks left.
    checkReceipt(in);
    return 0;
}
