/*
 * Checks the JSON that DumpDataState writes into a JsonWriter, once with a started game and once
 * with no managers. Dump opens and closes the enclosing object, because DumpDataState adds only
 * members to an object its caller has begun. The started case searches for fragments, so it does
 * not pin the order of the sections; the empty case compares the whole string and does.
 */
#include "DataFixture.h"

#include "engine/core/JsonWriter.h"
#include "game/Core/DataStateDump.h"

namespace
{

std::string Dump()
{
    engine::JsonWriter w;
    w.BeginObject();
    DumpDataState(w);
    w.EndObject();
    return w.str();
}

} // namespace

using DataStateDump = DataFixture;

TEST_F(DataStateDump, WritesTheStateWithNamesAndAmountTexts)
{
    StartGame();
    // Two changes from the fresh state prove the dump reads live values: SNIPER shows 2 while the
    // other ball counts stay 0, and GoldX2 shows 1 while the unused power-ups show -1.
    dm->AddBallCount(BallType::SNIPER, 2);
    dm->UsePowerUp(PowerUpType::GoldX2);
    const std::string json = Dump();
    for (const char* part : {
             "\"DataManager\":{\"saveMoneyTime\":0",
             "\"moneyCount\":\"20.00\"",
             "\"blackBricksCount\":\"0.00\"",
             "\"ballCountDic\":{\"BASIC\":0,\"PLASMA\":0,\"SNIPER\":2,\"SCATTER\":0,\"CANNON\":0,\"POISON\":0}",
             "\"powerUpStateDic\":{\"CashedUp\":-1,\"ClickFrenzy\":-1,\"DemonCore\":-1,\"SnowBall\":-1,\"GoldX2\":1}",
             "\"doubleGold\":false",
             "\"curLevel\":1",
             "\"tempBallDataList\":[{\"ballIndex\":0,\"baseBallData\":{\"ballType\":\"BASIC\"",
             "\"newBallCost\":\"25.00\"",
             "\"prestigeDataList\":[{\"pType\":\"LevelCompleteReward\"",
             "\"skillDataList\":[{\"id\":1,\"treeId\":1,\"skillType\":\"AlwaysDamageBlackBricks\",\"ballType\":"
             "\"BASIC\"",
             "\"powerUpsDataList\":[{\"puType\":\"CashedUp\",\"name\":\"Cashed Up\"",
             "\"achievementDatas\":[{\"achievementType\":\"BallDamage\",\"ballType\":\"BASIC\",\"targetCount\":"
             "100000000",
             "\"powerUpUseDic\":{\"CashedUp\":-1,",
         })
        EXPECT_NE(json.find(part), std::string::npos) << part << "\nin " << json;
    EXPECT_EQ(json.find("achievementItem"), std::string::npos);
    EXPECT_EQ(json.front(), '{');
    EXPECT_EQ(json.back(), '}');
}

// Plain TEST, without the fixture that starts a game: each section must still write its key, with
// null as the value.
TEST(DataStateDumpAlone, WritesNullWithoutManagers)
{
    engine::JsonWriter w;
    w.BeginObject();
    DumpDataState(w);
    w.EndObject();
    EXPECT_EQ(w.str(), "{\"DataManager\":null,\"tempBallDataList\":null,\"prestigeDataList\":null,"
                       "\"skillDataList\":null,\"powerUpsDataList\":null,\"achievementDatas\":null}");
}
