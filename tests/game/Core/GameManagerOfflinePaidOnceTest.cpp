// An absence is counted once: the check that measures it replaces the stored moment, and while the player is
// here the moment follows the play, so a process that ends without a pause or quit event (a crash) never makes
// the next start pay the old absence again, nor the time played since.
#include "game/Core/GamePlay/PlayfieldScene.h"

#include <string>

using playfield_test::PlayfieldScene;

namespace
{
// The TestPlatform's clock at the scene's start: 2024-01-01 00:00:00.
constexpr int64_t kStart = 63839664000;

int64_t StoredMoment()
{
    return std::stoll(engine::PlayerPrefs::GetString("offlineStartTime", "0"));
}

// The game runs on for `minutes`, the wall clock with it (a few frames a second: only delayed calls matter here).
void Play(PlayfieldScene& s, int minutes)
{
    for (int minute = 0; minute < minutes; ++minute)
    {
        s.platform.Advance(60);
        s.world->Advance(60.0, 4.f);
    }
}
} // namespace

TEST(GameManagerOfflinePaidOnce, ALaterCheckCountsOnlyFromTheCheckBeforeItWhateverThatOneFound)
{
    const struct
    {
        const char* name;
        int64_t away;
        int64_t firstPays; // -1: nothing
    } cases[] = {{"paid", 7200, 6600}, {"too short", 300, -1}, {"clock set back", -300, -1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        PlayfieldScene s({{"gameLevel", 20}});
        s.world->SendApplicationFocus(false);
        s.platform.Advance(c.away);
        s.world->SendApplicationFocus(true);
        EXPECT_EQ(s.gm().lastOfflinePayableSeconds, c.firstPays);
        EXPECT_EQ(StoredMoment(), kStart + c.away);
        // No loss of focus in between (the process was killed and started again): only the time since counts.
        s.platform.Advance(700);
        s.gm().GetOfflineStartTime();
        EXPECT_EQ(s.gm().lastOfflinePayableSeconds, 100);
    }
}

TEST(GameManagerOfflinePaidOnce, AStartPaysTheAbsenceItFindsAndASecondCheckRightAfterPaysNothing)
{
    PlayfieldScene s({{"gameLevel", 20}}, {{"offlineStartTime", std::to_string(kStart - 7200)}});
    EXPECT_EQ(s.gm().lastOfflinePayableSeconds, 6600); // the main panel's check once the field is built
    s.platform.Advance(1);
    s.world->SendApplicationFocus(true); // a focus event of the start, after the panel's check
    EXPECT_EQ(s.gm().lastOfflinePayableSeconds, -1);
}

TEST(GameManagerOfflinePaidOnce, WhileThePlayerIsHereTheMomentFollowsThePlayAndStopsWhenTheyLeave)
{
    PlayfieldScene s({{"gameLevel", 20}});
    // Playing for twenty minutes, then the process ends with no event: the next start finds a recent moment.
    Play(s, 20);
    EXPECT_GE(StoredMoment(), kStart + 19 * 60);
    s.platform.Advance(30);
    s.gm().GetOfflineStartTime();
    EXPECT_EQ(s.gm().lastOfflinePayableSeconds, -1);

    // Away with the game left running behind another window: the moment stays where the focus went.
    s.world->SendApplicationFocus(false);
    const int64_t left = StoredMoment();
    Play(s, 20);
    EXPECT_EQ(StoredMoment(), left);
    s.world->SendApplicationFocus(true);
    EXPECT_EQ(s.gm().lastOfflinePayableSeconds, 20 * 60 - 600);
}
