#pragma once

// The cash drawer behind the receipt printer, as this till's settings file ([drawer]) describes it.
// The printer opens it with a pulse on one of the two drawer pins of its kick-out socket: on for
// onMs, then off for offMs before the next pulse may come.
struct DrawerSettings {
    bool enabled = false; // off by default: many tills have no drawer on the printer
    int pin = 2;          // 2 or 5
    int onMs = 100;       // 2 to 510, in steps of 2 ms
    int offMs = 200;

    static constexpr int kLeastMs = 2;
    static constexpr int kMostMs = 510;
    static bool validPin(int pin) { return pin == 2 || pin == 5; }
    static bool validMs(int ms) { return ms >= kLeastMs && ms <= kMostMs; }
};
