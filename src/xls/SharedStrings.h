#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>

// The shared string table of a workbook: every text cell refers to its string by index. Written
// as an SST record continued in CONTINUE records past 8224 bytes, and the EXTSST that indexes it.
class SharedStrings {
public:
    // The index of this string, added on first use; every call counts one reference.
    std::uint32_t add(const QString& text);

    std::uint32_t references() const { return references_; }
    std::uint32_t uniqueCount() const { return static_cast<std::uint32_t>(strings_.size()); }

    // Appends SST, its CONTINUE records and EXTSST to out; streamOffset is where out's first
    // byte lies in the workbook stream (EXTSST holds absolute positions).
    void write(QByteArray& out, std::uint32_t streamOffset) const;

private:
    QHash<QString, std::uint32_t> index_;
    QStringList strings_;
    std::uint32_t references_ = 0;
};
