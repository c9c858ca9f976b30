/*
 * Counts failed logins in a row and, from the FreeAttempts-th failure on, sets a deadline
 * FirstWaitMs doubled for each further failure and capped at LongestWaitMs; succeeded clears both.
 */
#include "shell/LoginThrottle.h"

#include <QElapsedTimer>

#include <algorithm>

LoginThrottle::LoginThrottle() {
    clock_ = [] {
        static QElapsedTimer since;
        if (!since.isValid())
            since.start();
        return since.elapsed();
    };
}

int LoginThrottle::secondsLeft() const {
    if (failures_ < FreeAttempts)
        return 0;
    const qint64 left = notBefore_ - clock_();
    return left > 0 ? int((left + 999) / 1000) : 0;
}

void LoginThrottle::failed() {
    ++failures_;
    if (failures_ < FreeAttempts)
        return;
    // Failures 3, 4, 5 and 6 wait 2, 4, 8 and 16 s; the seventh gives 32 s, cut to 30 s. Capping
    // the shift at 16 keeps it from overflowing.
    const int doublings = std::min(failures_ - FreeAttempts, 16);
    const qint64 wait = std::min(FirstWaitMs << doublings, LongestWaitMs);
    notBefore_ = clock_() + wait;
}

void LoginThrottle::succeeded() {
    failures_ = 0;
    notBefore_ = 0;
}
