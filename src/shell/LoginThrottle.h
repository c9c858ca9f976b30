#pragma once

#include <QtGlobal>

#include <functional>

// Slows down guessing at the login window without blocking it: after FreeAttempts failed logins in
// a row, attempts are refused until a deadline that doubles with each further failure (FirstWait,
// then twice that, ... up to LongestWait). A successful login starts afresh. The clock is
// monotonic milliseconds, so changing the system time neither shortens nor lengthens a wait.
class LoginThrottle {
public:
    using Clock = std::function<qint64()>;

    static constexpr int FreeAttempts = 3;
    static constexpr qint64 FirstWaitMs = 2000;
    static constexpr qint64 LongestWaitMs = 30000;

    LoginThrottle();

    void setClock(Clock clock) { clock_ = std::move(clock); }

    // Whole seconds, rounded up, before the next attempt may be checked; 0 when it may be now.
    int secondsLeft() const;
    void failed();
    void succeeded();
    int failuresInARow() const { return failures_; }

private:
    Clock clock_;
    int failures_ = 0;
    qint64 notBefore_ = 0;
};
