/*
 * Decides, for a moment the caller supplies, whether a daily backup is due and whether the last
 * good one is overdue.
 */
#include "shell/BackupSchedule.h"

bool BackupSchedule::dailyDue(const BackupSettings& settings, const std::optional<QDateTime>& lastGood,
                              const QDateTime& now) {
    if (settings.mode != BackupSettings::Mode::Daily)
        return false;
    QDateTime latest(now.date(), settings.time);
    // At 08:00 with time 22:00 the slot is yesterday 22:00, so a backup made yesterday at 23:00
    // means none is due.
    if (latest > now)
        latest = latest.addDays(-1); // today's time not reached: yesterday's was the last one
    return !lastGood || *lastGood < latest;
}

bool BackupSchedule::stale(const BackupSettings& settings, const std::optional<QDateTime>& lastGood,
                           const QDateTime& now) {
    if (settings.mode == BackupSettings::Mode::Off)
        return false;
    const int days = settings.mode == BackupSettings::Mode::Daily ? 1 : 7;
    return !lastGood || lastGood->addDays(days) < now;
}
