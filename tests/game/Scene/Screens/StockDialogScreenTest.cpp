// The toolkit's stock dialogs as the game scene builds them: the thanks letter, the loading cover, the notice that
// slides in and the toast, driven through their buttons and the frame.
#include "game/Scene/Screens/StockDialogScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/Scene/GameSession.h"
#include "game/Scene/ScriptRunner.h"
#include "toolkit/Game/Main.h"
#include "toolkit/Game/UI/LoadingPanel.h"
#include "toolkit/Game/UI/MessageAdsTweenUI.h"
#include "toolkit/Game/UI/MessageAdsUI.h"
#include "toolkit/Game/UI/ThanksUI.h"
#include "toolkit/Game/UI/UIManager.h"
#include "toolkit/SDK/ZoToast.h"
#include "toolkit/Util/Singleton.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace
{

struct GameScene
{
    game::GameSession session;
    UIManager* ui = nullptr;

    explicit GameScene(const std::string& language = "English") : session(Def(language))
    {
        session.Start();
        Run(0.5);
        ui = Find<UIManager>();
    }
    static game::SessionDef Def(const std::string& language = "English")
    {
        game::SessionDef def;
        def.language = language;
        return def;
    }
    void Run(double seconds) { session.world().Advance(seconds, 60.f); }
    void Tap(engine::Button* b)
    {
        ASSERT_TRUE(b->gameObject()->activeInHierarchy()) << b->gameObject()->name << " is not shown";
        session.ui().ClickOn(b->gameObject());
        session.world().Frame(1.0 / 60.0);
    }
};

} // namespace

TEST(ThanksUI, TheRewardButtonGrantsOncePerLetterAndTheCloseButtonGrantsNothing)
{
    GameScene s;
    ThanksUI* thanks = s.ui->thanksUI;
    ASSERT_NE(thanks, nullptr);
    EXPECT_FALSE(thanks->IsShow());
    int granted = 0;

    // Closed: nothing, and a later press of nothing cannot grant it either.
    thanks->Show([&granted] { ++granted; });
    EXPECT_TRUE(thanks->IsShow());
    s.Tap(thanks->closeBtn);
    EXPECT_FALSE(thanks->IsShow());
    EXPECT_EQ(granted, 0);

    // The reward: granted once even when the grant is reported twice (a call, then the button).
    thanks->Show([&granted] { ++granted; });
    thanks->GetReward();
    EXPECT_TRUE(thanks->IsShow()); // a grant by call does not close the letter
    EXPECT_EQ(granted, 1);
    s.Tap(thanks->getRewardBtn);
    EXPECT_EQ(granted, 1);
    EXPECT_FALSE(thanks->IsShow());

    // A new letter is a new reward; a second press on the same button reaches nothing.
    thanks->Show([&granted] { ++granted; });
    s.Tap(thanks->getRewardBtn);
    EXPECT_EQ(granted, 2);
    thanks->getRewardBtn->onClick.Invoke();
    EXPECT_EQ(granted, 2);
    // A letter without a reward closes quietly.
    thanks->Show(ThanksUI::RewardVideoCallBack{});
    s.Tap(thanks->getRewardBtn);
    EXPECT_FALSE(thanks->IsShow());
    EXPECT_EQ(granted, 2);
}

TEST(ThanksUI, TheLetterIsChineseForTheChineseLanguagesAndTheChatButtonStaysHidden)
{
    const struct
    {
        const char* language;
        bool chinese;
    } cases[] = {{"English", false}, {"ChineseSimplified", true}, {"ChineseTraditional", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.language);
        GameScene s(c.language);
        ThanksUI* thanks = s.ui->thanksUI;
        thanks->Show([] {});
        s.Run(0.1);
        const std::string letter = thanks->contentText->text();
        EXPECT_EQ(letter.find("感谢") != std::string::npos, c.chinese) << letter;
        EXPECT_EQ(letter.find("Thank you") != std::string::npos, !c.chinese) << letter;
        EXPECT_EQ(thanks->getRewardText->text(), c.chinese ? "获得奖励" : "Get Reward");
        EXPECT_FALSE(thanks->qqBtn->gameObject()->activeInHierarchy());
        EXPECT_TRUE(thanks->getRewardBtn->gameObject()->activeInHierarchy());
    }
}

TEST(LoadingPanel, ShowsInFrontOfEverySiblingWithItsLineAndHides)
{
    GameScene s;
    LoadingPanel* loading = s.ui->loadingPanel;
    ASSERT_NE(loading, nullptr);
    EXPECT_FALSE(loading->IsShow());
    engine::GameObject* own = loading->gameObject();
    ASSERT_NE(own->parent(), nullptr);
    ASSERT_NE(own->GetSiblingIndex(), static_cast<int>(own->parent()->children().size()) - 1)
        << "the cover must move to the front, not be built there";

    loading->Show("Loading level 3");
    EXPECT_TRUE(loading->IsShow());
    EXPECT_EQ(own->GetSiblingIndex(), static_cast<int>(own->parent()->children().size()) - 1);
    EXPECT_EQ(loading->loadingTip->text(), "Loading level 3");
    loading->Show("Almost there");
    EXPECT_EQ(loading->loadingTip->text(), "Almost there");
    loading->Hide();
    EXPECT_FALSE(loading->IsShow());
}

TEST(LoadingPanel, TheScriptOpensItWithTheLoadingLineOfTheLanguage)
{
    const struct
    {
        const char* language;
        const char* line;
    } cases[] = {{"English", "Loading…"}, {"ChineseSimplified", "加载中…"}, {"ChineseTraditional", "載入中…"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.language);
        game::SessionDef def;
        def.language = c.language;
        game::GameSession session(std::move(def));
        auto parsed =
            game::ParseScript("start\nadvance 0.2\nloading\nshown LoadingPanel\ntext LoadingPanel/loadingTip\n");
        ASSERT_TRUE(std::holds_alternative<std::vector<game::ScriptCommand>>(parsed));
        std::ostringstream out;
        auto error =
            game::RunScript(session, std::get<std::vector<game::ScriptCommand>>(parsed), out, game::ScriptRunDef{60.f});
        ASSERT_FALSE(error) << error->message;
        EXPECT_EQ(out.str(), std::string("LoadingPanel: shown\nLoadingPanel/loadingTip: ") + c.line + "\n");
    }
}

TEST(MessageAdsTweenUI, RestsAtItsStartUntilPlayedThenSlidesToItsEnd)
{
    GameScene s;
    auto* notice = s.session.world().FindObjectOfType<MessageAdsTweenUI>(true);
    ASSERT_NE(notice, nullptr);
    ASSERT_NE(notice->fromPos.y, notice->toPos.y);
    const auto y = [notice] { return notice->CurRectTransform()->transform().localPosition().y; };
    EXPECT_FLOAT_EQ(y(), notice->fromPos.y);
    s.Run(2.0);
    EXPECT_FLOAT_EQ(y(), notice->fromPos.y); // the tween is off until a caller plays it

    notice->Show();
    notice->PlayIn();
    s.Run(notice->duration / 2);
    EXPECT_GT(y(), notice->fromPos.y);
    EXPECT_LT(y(), notice->toPos.y);
    s.Run(notice->duration);
    EXPECT_FLOAT_EQ(y(), notice->toPos.y);
    // Its button does nothing of its own: the notice stays.
    s.Tap(notice->adsBtn);
    EXPECT_TRUE(notice->IsShow());
    // Played again it starts over from the start point.
    notice->PlayIn();
    s.session.world().Frame(1.0 / 600.0);
    EXPECT_LT(y(), notice->toPos.y);
}

TEST(MessageAdsUI, TheCloseButtonHidesIt)
{
    GameScene s;
    auto* notice = s.session.world().FindObjectOfType<MessageAdsUI>(true);
    ASSERT_NE(notice, nullptr);
    notice->Show();
    EXPECT_TRUE(notice->IsShow());
    s.Tap(notice->closeBtn);
    EXPECT_FALSE(notice->IsShow());
}

TEST(ZoToast, ShowsOnTheNextFrameShortWhateverItIsAskedAndANewerOneReplacesIt)
{
    GameScene s;
    engine::World& w = s.session.world();
    for (bool isLong : {false, true})
    {
        SCOPED_TRACE(isLong);
        ZoToast::Toast::ShowToast("Saved", isLong);
        // Handed to the UI thread: nothing yet, the call returns at once.
        EXPECT_EQ(w.Find("ToastUI/root"), nullptr);
        w.Frame(1.0 / 60.0);
        ASSERT_NE(w.Find("ToastUI/root"), nullptr);
        EXPECT_EQ(w.Find("ToastUI/messageText")->GetComponent<engine::Text>()->text(), "Saved");
        s.Run(ZoToast::Toast::kShortSeconds - 0.1);
        EXPECT_NE(w.Find("ToastUI/root"), nullptr);
        s.Run(0.2);
        EXPECT_EQ(w.Find("ToastUI/root"), nullptr);
    }

    // A newer toast takes the place of the one showing and gets the full time of its own.
    ZoToast::Toast::ShowToast("first");
    s.Run(1.5);
    ZoToast::Toast::ShowToast("second");
    s.Run(1.0);
    ASSERT_NE(w.Find("ToastUI/root"), nullptr);
    EXPECT_EQ(w.Find("ToastUI/messageText")->GetComponent<engine::Text>()->text(), "second");
    s.Run(1.2);
    EXPECT_EQ(w.Find("ToastUI/root"), nullptr);
}
