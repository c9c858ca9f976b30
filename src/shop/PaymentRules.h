#pragma once

#include <QString>

// What sets one payment screen apart from the others that share PaymentScreen: what it pays, its
// own texts, and the few keys and buttons that behave differently.
struct PaymentRules {
    enum class Sale {
        MemberLines, // a member's pending consumption lines (SaleService)
        Bill,        // a bill's lines (BillPayment)
    };
    // The member a walk-in sale is booked to: the one whose name, or whose card number, is the
    // walk-in number (none: the sale's customer is 0).
    enum class WalkInKey { Name, Card };

    QString caption;
    Sale sale = Sale::MemberLines;
    bool movesStock = false; // the bill's lines are inventory bar codes whose counters a sale moves
    WalkInKey walkInKey = WalkInKey::Name;
    // a card amount that covers what is due enables 确定 and moves the focus there
    bool cardCoverEnablesOk = false;
    // Enter in the cash field while short: back to the cash field always, or only when the member
    // has stored value to pay with
    bool shortCashAlwaysRefocuses = true;
    int changeMaxLength = 0; // 0: no limit

    QString paid;            // the sale is stored
    QString noLines;         // nothing to pay
    QString linesChanged;    // the lines changed since the amount due was shown (bills)
    QString alreadyPaid;     // the bill was paid already (bills)
    QString balanceTooLow;   // the card part above the stored value
    QString cashNotNumber;   // a cash text that is no amount
    QString cardNotNumber;   // a card text that is no amount
    QString customerUnknown; // no single member has the card; %1, when present, is the card
};
