/*
 * Keeps the log of done actions as an append-only text file. append writes one tab-separated line
 * and fsyncs it before returning. read parses every newline-terminated line back into entries.
 */
#include "DoneLog.h"

#include <QByteArray>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

DoneLog::DoneLog(const QString& path) {
    // O_APPEND puts each line at the end, after lines from earlier runs; mode 0644 applies only
    // when the file is created.
    fd_ = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0)
        throw std::runtime_error(std::string("cannot open the log: ") + std::strerror(errno));
}

DoneLog::~DoneLog() {
    if (fd_ >= 0)
        ::close(fd_);
}

void DoneLog::append(const DoneEntry& entry) {
    QByteArray line = entry.kind.toUtf8();
    for (const QString& f : entry.fields)
        line += '\t' + QString(f).replace(QLatin1Char('\t'), QLatin1Char(' ')).toUtf8();
    line += '\n';
    const char* p = line.constData();
    qsizetype left = line.size();
    // write may take only part of the line, so the loop goes on from where it stopped and retries
    // on EINTR.
    while (left > 0) {
        const ssize_t n = ::write(fd_, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw std::runtime_error(std::string("cannot write the log: ") + std::strerror(errno));
        p += n;
        left -= n;
    }
    if (::fsync(fd_) != 0)
        throw std::runtime_error(std::string("cannot flush the log: ") + std::strerror(errno));
}

QList<DoneEntry> DoneLog::read(const QString& path) {
    QList<DoneEntry> out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return out;
    const QByteArray all = f.readAll();
    const QList<QByteArray> lines = all.split('\n');
    // the part after the last newline is a line the kill cut short
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        if (lines.at(i).isEmpty())
            continue;
        const QStringList parts = QString::fromUtf8(lines.at(i)).split(QLatin1Char('\t'));
        out.append({parts.first(), parts.mid(1)});
    }
    return out;
}
