#pragma once

#include <QString>
#include <QTime>

// The automatic backups of this till, in its settings file (group [backup]), written by the
// settings screen:
//   auto=off|exit|daily   time=22:00   folder=backups   keep=7
// A relative folder is the data folder's.
struct BackupSettings {
    enum class Mode { Off, OnExit, Daily };

    Mode mode = Mode::Off;
    QTime time{22, 0}; // daily: when
    QString folder = QStringLiteral("backups");
    int keep = 7; // how many automatic backups stay in the folder

    static constexpr int MaxKeep = 999;

    static BackupSettings read(const QString& settingsFile);
    // False when the settings file cannot be written.
    bool write(const QString& settingsFile) const;
};
