/*
 * Checks the saved side of the power-ups: the shared charge count, the state per type and three
 * bonus flags. A state is -1 while the power-up can be used and 1 once it has been. The tests
 * compare the live manager with the stored keys, and a Restart in between shows that a value comes
 * back from the store and not from memory.
 */
#include "DataFixture.h"

using PowerUpState = DataFixture;

TEST_F(PowerUpState, ANewPlayerHasNoChargesAndEveryPowerUpUsable)
{
    StartGame();
    EXPECT_EQ(dm->powerUpsCount, 0);
    for (PowerUpType put : AllValues<PowerUpType>())
        EXPECT_EQ(dm->GetPowerUpState(put), -1) << ToString(put);
    ASSERT_EQ(dm->powerUpsDataList.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(dm->powerUpsDataList[i]->puType, static_cast<PowerUpType>(i));
        EXPECT_EQ(dm->powerUpsDataList[i]->duration, 30);
    }
    EXPECT_EQ(dm->powerUpsDataList[0]->name, "Cashed Up");
    EXPECT_EQ(dm->powerUpsDataList[2]->des, "Deals {0} damage"); // the screen fills the damage in
    EXPECT_EQ(dm->powerUpsDataList[1]->name, "");
}

TEST_F(PowerUpState, UsingOneSpendsAChargeAndLocksOnlyThatOneUntilTheClaim)
{
    StartGame();
    dm->AddPowerUpsCount(2);
    // One event per call, not per charge: adding two charges makes the count 1, and spending one
    // below makes it 2.
    EXPECT_EQ(events["eventOnPUC"], 1);
    dm->UsePowerUp(PowerUpType::DemonCore);
    EXPECT_EQ(events["eventOnPUC"], 2);
    EXPECT_EQ(dm->powerUpsCount, 1);
    EXPECT_EQ(StoredInt("pusCount"), 1);
    EXPECT_EQ(StoredInt("pus2"), 1);
    for (PowerUpType put : AllValues<PowerUpType>())
        EXPECT_EQ(dm->GetPowerUpState(put), put == PowerUpType::DemonCore ? 1 : -1) << ToString(put);

    Restart(); // the state survives
    EXPECT_EQ(dm->GetPowerUpState(PowerUpType::DemonCore), 1);
    EXPECT_EQ(dm->powerUpsCount, 1);

    // The one charge left plus two makes 3, so the reset has to clear the whole count, not just
    // take one off.
    dm->AddPowerUpsCount(2);
    const int eventsBefore = events["eventOnPUC"];
    dm->ResetPowerUpState();
    EXPECT_EQ(events["eventOnPUC"], eventsBefore); // the claim raises no event
    EXPECT_EQ(dm->powerUpsCount, 0);
    EXPECT_EQ(StoredInt("pusCount"), 0);
    for (PowerUpType put : AllValues<PowerUpType>())
    {
        EXPECT_EQ(dm->GetPowerUpState(put), -1) << ToString(put);
        EXPECT_EQ(StoredInt("pus" + std::to_string(static_cast<int>(put))), -1);
    }
}

TEST_F(PowerUpState, BonusesAreSavedAsFlags)
{
    StartGame();
    struct Case
    {
        const char* key;
        std::function<void(bool)> set;
        std::function<bool()> get;
    };
    const std::vector<Case> cases{
        {"puaddDur", [this](bool v) { dm->PowerUpAddDur(v); }, [this] { return dm->powerUpAddDur; }},
        {"puaDEDx2", [this](bool v) { dm->DemoneCoreDamagex2(v); }, [this] { return dm->demonCoreDamageX2; }},
        {"doubleGold", [this](bool v) { dm->SetDoubleGold(v); }, [this] { return dm->DoubleGold(); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.key);
        c.set(true);
        EXPECT_TRUE(c.get());
        EXPECT_EQ(StoredInt(c.key), 1);
        c.set(false);
        EXPECT_FALSE(c.get());
        // Off is stored as -1, not 0, so a reader of these keys that tested for nonzero would take
        // a cleared flag as set.
        EXPECT_EQ(StoredInt(c.key), -1);
    }
    dm->SetDoubleGold(true);
    Restart();
    EXPECT_TRUE(dm->DoubleGold());
    dm->PrestigeClaim(); // double gold outlives a claim
    EXPECT_TRUE(dm->DoubleGold());
}
