/*
 * Sends raw bytes to a receipt printer, either through a device file or over TCP, under one
 * timeout. toDevice opens the file non-blocking and alternates write and poll against a single
 * deadline. toAddress first parses and resolves the address and connects within one deadline. It
 * then writes and waits for the socket to drain under a second deadline of the same length, and
 * finally disconnects. Every failure becomes a ReceiptError whose message names the path or
 * address. Descriptor closes the file on every exit, including throws.
 */
#include "receipt/EscPosLink.h"

#include "receipt/ReceiptError.h"

#include <QDeadlineTimer>

#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QHostInfo>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {
constexpr quint16 kRawPort = 9100;

QString systemError(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// "[::1]:9100" gives host ::1 and port 9100, and "printer:9101" gives printer and 9101. "fe80::1"
// has more than one colon, so it is all host, with port 9100. A port of 0 or above 65535 makes the
// call return false.
bool splitAddress(const QString& address, QString* host, quint16* port) {
    const QString a = address.trimmed();
    QString portText;
    if (a.startsWith(QLatin1Char('['))) { // [::1]:9100
        const qsizetype close = a.indexOf(QLatin1Char(']'));
        if (close < 0)
            return false;
        *host = a.mid(1, close - 1);
        const QString rest = a.mid(close + 1);
        if (!rest.isEmpty() && !rest.startsWith(QLatin1Char(':')))
            return false;
        portText = rest.mid(1);
    } else if (a.count(QLatin1Char(':')) == 1) {
        *host = a.section(QLatin1Char(':'), 0, 0);
        portText = a.section(QLatin1Char(':'), 1);
    } else {
        *host = a;
    }
    if (host->isEmpty())
        return false;
    if (portText.isEmpty()) {
        *port = kRawPort;
        return true;
    }
    bool ok = false;
    const uint p = portText.toUInt(&ok);
    *port = quint16(p);
    return ok && p > 0 && p < 65536;
}
// A printer's name looked up within the time left. QTcpSocket's own lookup inside waitForConnected
// blocks as long as the resolver does; here only the deadline counts. The wait takes no input
// from the operator.
QHostAddress resolve(const QString& address, const QString& host, const QDeadlineTimer& deadline) {
    // A literal IPv4 or IPv6 address is returned at once, with no lookup.
    QHostAddress literal;
    if (literal.setAddress(host))
        return literal;
    QEventLoop loop;
    QHostInfo result;
    bool done = false;
    const int id = QHostInfo::lookupHost(host, &loop, [&](const QHostInfo& info) {
        result = info;
        done = true;
        loop.quit();
    });
    // Checking done first covers a result that has already been delivered before the loop starts.
    if (!done) {
        // A deadline that has already passed gives a 0 ms timer, so the loop quits on its first
        // pass.
        QTimer::singleShot(std::max<qint64>(0, deadline.remainingTime()), &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (!done) {
        QHostInfo::abortHostLookup(id);
        throw ReceiptError(QStringLiteral("%1: the name was not found in time").arg(address));
    }
    if (result.error() != QHostInfo::NoError || result.addresses().isEmpty())
        throw ReceiptError(QStringLiteral("%1: %2").arg(address, result.errorString()));
    // Only the first address of the lookup is tried.
    return result.addresses().constFirst();
}
} // namespace

void EscPosLink::toDevice(const QString& path, const QByteArray& bytes, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    // O_NONBLOCK keeps write from blocking past the deadline. O_NOCTTY keeps a terminal device
    // from becoming the controlling terminal.
    const Descriptor fd(
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0)
        throw ReceiptError(QStringLiteral("%1: %2").arg(path, systemError(errno)));
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd.get(), bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0) {
            done += n;
            continue;
        }
        // An interrupted write is simply retried.
        if (n < 0 && errno == EINTR)
            continue;
        // EAGAIN, EWOULDBLOCK and a zero-byte write fall through to the poll below. Any other
        // error throws.
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            throw ReceiptError(QStringLiteral("%1: %2").arg(path, systemError(errno)));
        // the printer's buffer is full: wait for room, within the time left
        pollfd p{fd.get(), POLLOUT, 0};
        const int left = int(deadline.remainingTime());
        // No time left skips the poll and counts as a timeout.
        const int r = left > 0 ? ::poll(&p, 1, left) : 0;
        // An interrupted poll returns to the loop and tries the write again.
        if (r < 0 && errno != EINTR)
            throw ReceiptError(QStringLiteral("%1: %2").arg(path, systemError(errno)));
        if (r == 0)
            throw ReceiptError(QStringLiteral("%1: the printer did not take the receipt in time").arg(path));
        if (p.revents & (POLLERR | POLLHUP | POLLNVAL))
            throw ReceiptError(QStringLiteral("%1: the printer is not ready").arg(path));
    }
}

void EscPosLink::toAddress(const QString& address, const QByteArray& bytes, int timeoutMs) {
    QString host;
    quint16 port = 0;
    if (!splitAddress(address, &host, &port))
        throw ReceiptError(QStringLiteral("%1: not a printer address (host:port)").arg(address));
    // This one deadline covers the name lookup and the connection together.
    const QDeadlineTimer connecting(timeoutMs);
    const QHostAddress peer = resolve(address, host, connecting);
    QTcpSocket socket;
    socket.connectToHost(peer, port);
    // max keeps the wait at 1 ms or more, because -1 would make waitForConnected wait without
    // limit.
    if (!socket.waitForConnected(std::max(1, int(connecting.remainingTime()))))
        throw ReceiptError(QStringLiteral("%1: %2").arg(address, socket.errorString()));
    // A new deadline gives the sending step its own full timeout, separate from the connection.
    const QDeadlineTimer deadline(timeoutMs);
    // write only buffers the bytes. A short count means they could not even be queued.
    if (socket.write(bytes) != bytes.size())
        throw ReceiptError(QStringLiteral("%1: %2").arg(address, socket.errorString()));
    // The loop waits until the socket has handed every byte to the network, checking the time left
    // on each pass.
    while (socket.bytesToWrite() > 0) {
        const int left = int(deadline.remainingTime());
        if (left <= 0 || !socket.waitForBytesWritten(left)) {
            throw ReceiptError(QStringLiteral("%1: %2").arg(
                address, left <= 0 || socket.error() == QAbstractSocket::SocketTimeoutError
                             ? QStringLiteral("the printer did not take the receipt in time")
                             : socket.errorString()));
        }
    }
    socket.disconnectFromHost();
    // The close gets whatever time is left, at least 1 ms. Its result is not checked, so a slow
    // close does not fail a sent receipt.
    if (socket.state() != QAbstractSocket::UnconnectedState)
        socket.waitForDisconnected(std::max(1, int(deadline.remainingTime())));
}
