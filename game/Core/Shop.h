#pragma once
// Buying balls, and the balls a prestige claim gives back: the one place that puts a bought or given ball on the
// field, raises the kind's saved count and price, and checks the every-kind-ten-times achievement. Screens call it
// and only show the outcome (tips, sounds, texts).
//
// Without a playfield (the data layer alone, the screens' tests) nothing is put on the field and the counts stay,
// but the money is still taken and the price re-read.
#include <functional>

class TempBallData;

enum class BuyBallResult
{
    Bought,
    NotEnoughMoney, // nothing changed
    AtBallCap,      // the field holds DataManager::ballMaxCount balls already; nothing changed
};

class Shop
{
public:
    // One ball of the kind, if the cap allows and the money is there: charged (and saved) at once, put on the field,
    // priced again, the achievement checked, then the next kind revealed. shown runs after the new price is set
    // and before the achievement check, which reads what the buy buttons last showed.
    static BuyBallResult BuyBall(TempBallData& kind, const std::function<void()>& shown = {});
    // count balls of the kind for free, whatever the cap: on the field, priced again, the achievement checked
    // (shown runs between, as for BuyBall).
    static void GiveBalls(TempBallData& kind, int count, const std::function<void()>& shown = {});
    // After a prestige claim: the KeepABall bonus gives one ball of the kind the playfield drew at the claim, and
    // every kind whose Retain2BallAfterClaim skill is owned gets two, in catalogue order. Nothing without a
    // playfield.
    static void KeepBallsAfterClaim();
};
