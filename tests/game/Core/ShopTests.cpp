// Buying balls and the balls a prestige claim gives back, on the real game scene.
#include "game/Core/Shop.h"

#include "game/Core/GamePlay/PlayfieldScene.h"

#include <map>

using playfield_test::PlayfieldScene;

namespace
{

// Starts at -1, a count that no kind can have, so a lookup that sets nothing cannot be taken for
// owning 0 balls.
int Owned(PlayfieldScene& s, BallType bt)
{
    int n = -1;
    s.dm().GetBallCount(bt, n);
    return n;
}

struct BuyCase
{
    const char* name;
    int owned; // basic balls saved before
    const char* money;
    BuyBallResult result;
    // Compared as stored text, which also shows whether money was written at all: a purchase
    // leaves "0.00", while a refusal leaves "24" just as it was planted and not "24.00".
    const char* moneyAfter;
    int ownedAfter;
    const char* priceAfter;
    int showBallIndexAfter;
};

// After each attempt the store, the manager's counts, the balls on the field and the next price
// must all agree, so a purchase that updates only some of them fails.
TEST(ShopBuyBall, ChargesAndPlacesOrRefusesLeavingEverythingAsItWas)
{
    // Each ball costs 1.5 times the one before: 25, then 37.50, and after 30 balls 25 * 1.5^30,
    // about 4.79M. The last row has 5.5M, enough to pay, so it is the cap that refuses and not the
    // price.
    const BuyCase cases[] = {
        {"exact money", 0, "25", BuyBallResult::Bought, "0.00", 1, "37.50", 1},
        {"a dollar short", 0, "24", BuyBallResult::NotEnoughMoney, "24", 0, "25.00", 0},
        {"at the cap", 30, "5.5M", BuyBallResult::AtBallCap, "5.5M", 30, "4.79M", 0},
    };
    for (const BuyCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The saved values go in with the constructor because the scene reads them as it starts.
        PlayfieldScene s({{"ballCount1", c.owned}}, {{"money", c.money}});
        TempBallData& basic = s.data(BallType::BASIC);
        EXPECT_EQ(Shop::BuyBall(basic), c.result);
        EXPECT_EQ(engine::PlayerPrefs::GetString("money", "?"), c.moneyAfter);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("ballCount1", -1), c.ownedAfter);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("showBallIndex", 0), c.showBallIndexAfter);
        EXPECT_EQ(Owned(s, BallType::BASIC), c.ownedAfter);
        EXPECT_EQ(s.dm().totalBallCount, c.ownedAfter);
        EXPECT_EQ(s.gpm().ballList.size(), static_cast<size_t>(c.ownedAfter));
        EXPECT_EQ(basic.newBallCost.ToString(), c.priceAfter);
    }
}

struct ClaimCase
{
    const char* name;
    PrestigeAdType bonus;
    BallType drawn; // the kind the playfield drew at the claim; None: the field was empty
    BallType retained;
    std::map<BallType, int> owned;
};

// The two gifts add up: the bonus gives one ball of the drawn kind and the skill two of its own,
// so a sniper that is both drawn and retained gives 3.
TEST(ShopKeepBallsAfterClaim, GivesTheDrawnKindAndTwoOfEveryRetainedKind)
{
    const ClaimCase cases[] = {
        {"no bonus, no skill", PrestigeAdType::None, BallType::PLASMA, BallType::None, {}},
        {"keep a ball", PrestigeAdType::KeepABall, BallType::PLASMA, BallType::None, {{BallType::PLASMA, 1}}},
        {"keep a ball from an empty field", PrestigeAdType::KeepABall, BallType::None, BallType::None, {}},
        {"another bonus and the sniper skill",
         PrestigeAdType::Money10X,
         BallType::PLASMA,
         BallType::SNIPER,
         {{BallType::SNIPER, 2}}},
        {"both", PrestigeAdType::KeepABall, BallType::SNIPER, BallType::SNIPER, {{BallType::SNIPER, 3}}},
    };
    for (const ClaimCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        PlayfieldScene s;
        s.gm().prestigeAdType = c.bonus;
        // Set by hand in place of the playfield's random draw, so that the result is known.
        s.gpm().randomTempBallData = c.drawn == BallType::None ? nullptr : &s.data(c.drawn);
        if (c.retained != BallType::None)
            s.dm().Retain2BallAfterClaimDic[c.retained] = true;
        Shop::KeepBallsAfterClaim();
        int total = 0;
        for (const auto& t : s.dm().tempBallDataList)
        {
            // Kinds missing from the map must own 0, so a ball given to the wrong kind is caught
            // too.
            const auto it = c.owned.find(t->ballType);
            const int n = it == c.owned.end() ? 0 : it->second;
            EXPECT_EQ(Owned(s, t->ballType), n) << ToString(t->ballType);
            // The next price must follow the new count, or kept balls would leave the shop asking
            // the price of a first ball.
            EXPECT_EQ(t->newBallCost, DataManager::NewBallCost(t->ballType, n)) << ToString(t->ballType);
            total += n;
        }
        EXPECT_EQ(s.gpm().ballList.size(), static_cast<size_t>(total));
    }
}

} // namespace
