/*
 * Deduplicates strings into an indexed table and writes it as a BIFF8 SST record, followed by
 * CONTINUE records and an EXTSST index. add counts every use and assigns indexes in first-use
 * order. write streams the strings through RecordSplitter, which opens each record with a zero
 * length and patches it when the record ends or gives way to a CONTINUE.
 */
#include "xls/SharedStrings.h"

#include "xls/BiffRecord.h"
#include "xls/LittleEndian.h"

#include <QList>

namespace {
using namespace LittleEndian;

// Appends records of one kind after another, each at most BiffRecord::kMaxData data bytes.
class RecordSplitter {
public:
    explicit RecordSplitter(QByteArray& out) : out_(out) {}

    // Writes the type and a placeholder length; end must run before the next begin, or the
    // placeholder stays zero.
    void begin(std::uint16_t type) {
        start_ = out_.size();
        u16(out_, type);
        u16(out_, 0);
    }
    void end() { setU16(out_, start_ + 2, static_cast<std::uint16_t>(out_.size() - start_ - 4)); }
    qsizetype used() const { return out_.size() - start_ - 4; }
    // Data bytes still free in the current record, out of 8224.
    qsizetype room() const { return BiffRecord::kMaxData - used(); }
    qsizetype recordStart() const { return start_; }
    void next() {
        end();
        begin(BiffRecord::Continue);
    }

private:
    QByteArray& out_;
    qsizetype start_ = 0;
};

struct Bucket {
    std::uint32_t streamPosition;
    std::uint16_t recordOffset;
};
} // namespace

std::uint32_t SharedStrings::add(const QString& text) {
    ++references_;
    const auto it = index_.constFind(text);
    if (it != index_.constEnd())
        return it.value();
    // A new string gets the next index in order of first use. A repeat returns its earlier index
    // but still counts a reference.
    const auto i = static_cast<std::uint32_t>(strings_.size());
    index_.insert(text, i);
    strings_.append(text);
    return i;
}

void SharedStrings::write(QByteArray& out, std::uint32_t streamOffset) const {
    const qsizetype base = out.size();
    // Strings per EXTSST bucket: at least 8, otherwise uniqueCount / 128 + 1. For example, 2000
    // strings give 16 per bucket and 125 buckets.
    const std::uint32_t perBucket = std::max<std::uint32_t>(8, uniqueCount() / 128 + 1);
    QList<Bucket> buckets;

    RecordSplitter rec(out);
    rec.begin(BiffRecord::Sst);
    // The SST opens with the total references and the count of distinct strings.
    u32(out, references_);
    u32(out, uniqueCount());
    for (qsizetype i = 0; i < strings_.size(); ++i) {
        const QString& s = strings_[i];
        const QChar* chars = s.constData();
        const qsizetype units = s.size();
        // the count, the flags and the first character (both halves of a surrogate pair) stay together
        const qsizetype lead = 3 + 2 * std::min<qsizetype>(units, chars[0].isHighSurrogate() ? 2 : 1);
        if (rec.room() < lead)
            rec.next();
        // The bucket is taken after any record switch, so its offset is measured within the record
        // that actually holds the string's header.
        if (i % perBucket == 0) {
            const qsizetype at = out.size();
            buckets.append({static_cast<std::uint32_t>(streamOffset + (at - base)),
                            static_cast<std::uint16_t>(at - rec.recordStart())});
        }
        u16(out, static_cast<std::uint16_t>(units));
        u8(out, 0x01); // UTF-16
        qsizetype done = 0;
        for (;;) {
            // room / 2 whole characters fit. Whatever is left continues in a CONTINUE record that
            // begins with its own flag byte.
            qsizetype take = std::min(units - done, rec.room() / 2);
            if (done + take < units && take > 0 && chars[done + take - 1].isHighSurrogate())
                --take; // never part a surrogate pair
            utf16(out, chars + done, take);
            done += take;
            if (done == units)
                break;
            rec.next();
            u8(out, 0x01); // the rest of the characters, again UTF-16
        }
    }
    rec.end();

    u16(out, BiffRecord::ExtSst);
    // The EXTSST length is 2 bytes for the bucket size plus 8 per bucket (position, offset and a
    // zero).
    u16(out, static_cast<std::uint16_t>(2 + 8 * buckets.size()));
    u16(out, static_cast<std::uint16_t>(perBucket));
    for (const Bucket& b : buckets) {
        u32(out, b.streamPosition);
        u16(out, b.recordOffset);
        u16(out, 0);
    }
}
