#pragma once

#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

// One action the till reported as done: its kind and the fields that identify it and its figures.
struct DoneEntry {
    QString kind;       // recharge, redeem, sale, topup, consume, cardreturn, retailbill, salereturn
    QStringList fields; // kind-specific, tab-free texts

    QString field(int i) const { return i < fields.size() ? fields.at(i) : QString(); }
};

// The log of actions done, one line each ("kind\tfield\tfield..."), written and flushed to disk
// before the till goes on, so that a kill can never lose an entry of an action it reported.
class DoneLog {
public:
    explicit DoneLog(const QString& path);
    ~DoneLog();

    // Appends the entry and waits until it is on disk. Throws std::runtime_error when it cannot.
    void append(const DoneEntry& entry);

    // Every complete line of the file (a line cut by a kill while it was written is left out:
    // its action had not been reported yet).
    static QList<DoneEntry> read(const QString& path);

private:
    int fd_ = -1;
};
