#pragma once

// Why a payment service recorded nothing. A refusal writes nothing.
enum class PaymentRefusal {
    None,
    NoLines,       // there is no line to pay
    BelowDue,      // cash + card below the amount due
    CardAboveDue,  // the card part above the amount due
    BalanceTooLow, // the card part above the stored value
    LinesChanged,  // the lines no longer come to the amount due the screen showed
    AlreadyPaid,   // a sale already carries the bill's number
};
