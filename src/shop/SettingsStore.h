#pragma once

#include <QString>

#include <optional>

class Database;
struct LoginState;

// The one row of DataSeting (the first by its key when there are several): read at login into the
// login state, read afresh where a screen needs the value as stored now, and written by the
// settings screen, the basic and the receipt settings each to their own columns.
class SettingsStore {
public:
    explicit SettingsStore(Database& db) : db_(db) {}

    // Copies the row into the settings of the login state, texts trimmed and the decimals negated;
    // without a row the state keeps what it has.
    void loadInto(LoginState& state) const;
    // The sales mode (SaoMaYes) as stored now, trimmed; empty without a row.
    QString salesMode() const;

    // What the settings screen reads afresh when shown, each trimmed.
    struct Stored {
        QString cardPasswords; // FEnabledCard
        QString printCount;    // FPrintCount
        QString salesMode;     // SaoMaYes
    };
    std::optional<Stored> stored() const;

    struct Basic {
        int cashSeting = 0;
        int jifenSeting = 0;
        int jifenModiYesOrNo = 0;
        int jinEModiYesOrNo = 0;
        int decimals = 0; // as stored, not negated
        QString salesMode;
        int cardPasswords = 0;
    };
    // Sets every row, making the row first when the table has none; one transaction.
    void saveBasic(const Basic& basic);

    struct Receipt {
        int printYesOrNo = 0;
        int printBig = 1;
        QString biaoti;
        QString piaowei[5];
        int printCount = 1;
    };
    // Sets the first row, making it when the table has none; one transaction.
    void saveReceipt(const Receipt& receipt);

private:
    void ensureRow();

    Database& db_;
};
