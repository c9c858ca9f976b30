#pragma once

#include "DoneLog.h"

#include <QString>

#include <functional>
#include <map>
#include <random>
#include <vector>

class AppScreens;
class ScreenModel;
class TillUi;

// Performs random valid actions on the till's screens, the way an operator would: it types into
// the fields, presses the buttons and answers the questions Yes/OK, on random members with random
// amounts and lines. An action the screen reports as done is appended to the done log (flushed to
// disk) before the next one starts.
//
// Each kind of action is one function registered in the table of the constructor with its
// weight; a new screen that moves money is one more function and one more line there.
class TillDriver {
public:
    enum class Outcome { Done, Refused, Failed };
    struct Result {
        Outcome outcome = Outcome::Refused;
        QString kind;
        QString note; // the message or error shown
    };

    // tag makes the action markers of this till unique in the database (e.g. "r12" or "t1").
    TillDriver(AppScreens& screens, TillUi& ui, DoneLog* log, const QString& tag, quint64 seed, int members);

    // Logs in through the login screen (opening the database). False when it failed.
    bool login(const QString& user, const QString& password);

    // Sales only to every count-th member from index on (two tills: pending sale lines belong to
    // the member, not to a till, so a till abandoning a sale drops the other till's lines of that
    // member too). Every other action goes to any member.
    void setSaleMembers(int index, int count) {
        saleIndex_ = index;
        saleCount_ = count;
    }

    // For the harness's own test only: a recharge is logged as done before the screen writes it,
    // and the till pauses in between as a slow disk would, so that a kill falls there: the loss the
    // harness must report.
    void setLogBeforeCommit(bool on) { logBeforeCommit_ = on; }
    // Off for a till working beside another under the same operator: the lines it would delete
    // before a shift close may be the other till's, then its close is refused instead.
    void setClearOpenLinesBeforeClose(bool on) { clearOpenLines_ = on; }

    // One random action.
    Result step();
    Result run(const QString& kind);
    QStringList kinds() const;

    std::map<QString, int> done, refused, failed;

private:
    using Action = Result (TillDriver::*)(const QString& kind);
    struct Entry {
        QString kind;
        int weight;
        Action action;
    };

    Result recharge(const QString& kind);
    Result withdraw(const QString& kind);
    Result redeem(const QString& kind);
    Result plainSale(const QString& kind);
    Result scanSale(const QString& kind);
    Result topUp(const QString& kind);
    Result consume(const QString& kind);
    Result cardReturn(const QString& kind);
    Result retailBill(const QString& kind);
    Result salesBill(const QString& kind);
    Result saleReturn(const QString& kind);
    Result shiftClose(const QString& kind);

    // shared steps
    Result rechargeAmount(const QString& kind, bool withdrawal);
    Result sale(const QString& kind, bool scanning);
    Result bill(const QString& kind, const char* screenName, const QStringList& codes);
    ScreenModel& open(const char* screenName);
    void press(ScreenModel& screen, const char* field);
    void change(ScreenModel& screen, const char* field);
    QString& text(ScreenModel& screen, const char* field);
    // The outcome of the handlers run since the last clear: Failed on an error box, Refused with
    // the first message otherwise.
    Result settle(const QString& kind, bool succeeded);
    void record(const QString& kind, const QStringList& fields);

    QString nextMarker();
    QString randomCard();
    QString randomSaleCard();
    int pick(int n); // 0 .. n-1
    QString randomMoney(int maxYuan, int decimals);

    AppScreens& screens_;
    TillUi& ui_;
    DoneLog* log_;
    QString tag_;
    QString user_, password_; // logged in again after a shift close
    int members_;
    int sequence_ = 0;
    int saleIndex_ = 0;
    int saleCount_ = 1;
    bool logBeforeCommit_ = false;
    bool clearOpenLines_ = true;
    std::mt19937_64 rng_;
    std::vector<Entry> table_;
    int totalWeight_ = 0;
};
