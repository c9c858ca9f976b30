#pragma once

#include "shell/BackupSettings.h"

#include <QDateTime>

#include <optional>

// When an automatic backup is due and when the last good one is too old, for a given moment: the
// clock is the caller's, so the rules are tested without waiting.
class BackupSchedule {
public:
    // Daily: due once the day's time has passed and the last good backup is older than that
    // moment (a backup missed while the program was closed is made at the next chance).
    static bool dailyDue(const BackupSettings& settings, const std::optional<QDateTime>& lastGood,
                         const QDateTime& now);
    // Older than the setting allows: daily, more than a day; on exit, more than a week (a till
    // closed every evening makes one a day, and a shop closed for some days is no alarm). Never
    // when automatic backups are off.
    static bool stale(const BackupSettings& settings, const std::optional<QDateTime>& lastGood,
                      const QDateTime& now);
};
