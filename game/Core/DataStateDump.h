#pragma once
// The data layer's part of the state dump (`tessar script` and the tests): the player state, the live ball
// numbers, the prestige, skill and power-up records and the achievements, as JSON.
namespace engine
{
class JsonWriter;
}

// Writes the keys "DataManager", "tempBallDataList", "prestigeDataList", "skillDataList", "powerUpsDataList" and
// "achievementDatas" into the object the caller has open. Maps are keyed by enumeration member names, amounts
// are written in their text form ("20.00"). Without a DataManager (or AchievementManager) the key holds null.
void DumpDataState(engine::JsonWriter& w);
