/*
 * Decides whether a member card may be used. check looks up the card's members, then tests lock,
 * expiry and the card password in that order, and stops at the first test that fails.
 * passwordGiven is that last test alone, and check itself calls it.
 */
#include "shop/CardAcceptance.h"

#include "base/DateText.h"
#include "screen/AppContext.h"
#include "screen/LoginState.h"
#include "screen/ScreenOpener.h"
#include "shop/CardPassword.h"
#include "shop/CardPasswordPrompt.h"
#include "shop/MemberStore.h"

CardAcceptance::Result CardAcceptance::check(AppContext& ctx, const QString& card, const Rules& rules,
                                             const QDateTime& now) {
    Result result;
    // The count passed is 2 only when requireSingleMember is set. If more than one member comes
    // back, the result is Duplicate and still carries the first member.
    std::vector<Member> members = MemberStore(ctx.db).byCard(card, rules.requireSingleMember ? 2 : 1);
    if (members.empty())
        return result;
    result.member = members.front();
    if (members.size() > 1) {
        result.reason = Reason::Duplicate;
        return result;
    }
    const Member& m = *result.member;
    if (rules.refuseLockedOrExpired) {
        if (m.stop == 1) {
            result.reason = Reason::Locked;
            return result;
        }
        const QDateTime expiry = DateText::parse(m.expiry);
        if (!expiry.isValid()) {
            result.reason = Reason::ExpiryUnreadable;
            return result;
        }
        // A member whose expiry equals now is already refused: an expiry of 10:00 checked at 10:00
        // gives Expired.
        if (now >= expiry) {
            result.reason = Reason::Expired;
            return result;
        }
    }
    result.reason = !rules.askPassword || passwordGiven(ctx, m) ? Reason::Accepted : Reason::WrongPassword;
    return result;
}

bool CardAcceptance::passwordGiven(AppContext& ctx, const Member& member) {
    // With card passwords off, no prompt is shown and every card passes this test.
    if (ctx.state.FEnabledCard != 1)
        return true;
    // a prompt closed without an answer hands back nothing, which matches a card without a password only
    std::optional<QString> typed;
    // If the prompt screen cannot be had as a CardPasswordPrompt, typed stays empty, so only a
    // card without a password matches.
    if (auto* prompt = ctx.screens.as<CardPasswordPrompt>(QLatin1String(CardPasswordPrompt::ScreenName)))
        typed = prompt->askCardPassword();
    return CardPassword::matches(member.password, typed.value_or(QString()));
}
