// The window's keys: Esc closes the screen on top as its close button does, M mutes and unmutes sound and music.
#include "toolkit/Util/WindowKeys.h"

#include "engine/core/Input.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "toolkit/Game/Core/SoundManager.h"
#include "toolkit/Game/Core/SoundManagerTestAudio.h"
#include "toolkit/Game/UI/UITestCanvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

class Screen : public BasePanelUI
{
public:
    TESSAR_CLONEABLE(Screen)
    Screen() = default;
    Screen(const Screen& o) : BasePanelUI(o) {}
};

struct KeyScene : UITestCanvas
{
    engine::MemoryPrefsStore store;
    ScopedRecordingAudio audio;
    UIManager* ui = nullptr;
    SoundManager* sound = nullptr;

    KeyScene()
    {
        engine::PlayerPrefs::SetStore(&store);
        ui = MakeUIManager();
        sound = world->CreateGameObject("SoundManager")->AddComponent<SoundManager>();
        world->CreateGameObject("keys")->AddComponent<WindowKeys>();
        world->Frame(0.02);
    }
    ~KeyScene()
    {
        world.reset();
        engine::PlayerPrefs::SetStore(nullptr);
    }

    // A registered screen under the canvas, hidden; with a close button laid out as the screens' pop-ups have it
    // (root/box/btnClose), active or not, or none.
    enum class Close
    {
        None,
        Active,
        Inactive
    };
    Screen* MakeScreen(const std::string& name, Close close)
    {
        engine::GameObject* o = Rect(name, canvas);
        auto* p = o->AddComponent<Screen>();
        engine::GameObject* root = Rect("root", o);
        p->rootRect = root->GetComponent<engine::RectTransform>();
        if (close != Close::None)
        {
            engine::Button* b = AddButton("btnClose", Rect("box", root));
            b->onClick.AddListener([p] { p->Hide(); });
            b->gameObject()->SetActive(close == Close::Active);
        }
        root->SetActive(false);
        ui->RegisterScreen(name, p);
        return p;
    }
    void Press(engine::KeyCode key)
    {
        world->input().QueueKey(key, true);
        world->Frame(0.02);
        world->input().QueueKey(key, false);
        world->Frame(0.02);
    }
};

TEST(WindowKeys, EscClosesTheScreenOnTopOneAtATimeAndNeverOneWithoutAClose)
{
    KeyScene s;
    Screen* main = s.MakeScreen("MainPanel", KeyScene::Close::None);
    Screen* lower = s.MakeScreen("UpgradesPanel", KeyScene::Close::Active);
    Screen* upper = s.MakeScreen("SettingPanel", KeyScene::Close::Active);
    main->Show();
    upper->Show();
    lower->Show();
    // Drawing order, not the order of showing, says which is on top: the later sibling.
    EXPECT_EQ(s.ui->TopScreen(), upper);
    s.Press(engine::KeyCode::Escape);
    EXPECT_FALSE(upper->IsShow());
    EXPECT_TRUE(lower->IsShow());
    s.Press(engine::KeyCode::Escape);
    EXPECT_FALSE(lower->IsShow());
    s.Press(engine::KeyCode::Escape);
    EXPECT_TRUE(main->IsShow()) << "the main screen has no close: it stays";
    EXPECT_EQ(s.ui->TopScreen(), main);

    // Moved over the others, a screen is on top whatever its registration.
    upper->Show();
    lower->Show();
    lower->SetAsLast();
    s.Press(engine::KeyCode::Escape);
    EXPECT_FALSE(lower->IsShow());
    EXPECT_TRUE(upper->IsShow());
}

TEST(WindowKeys, EscLeavesAChoiceThatMustBeMadeAndEverythingUnderIt)
{
    KeyScene s;
    Screen* lower = s.MakeScreen("UpgradesPanel", KeyScene::Close::Active);
    Screen* choice = s.MakeScreen("OfflinePanel", KeyScene::Close::Inactive);
    lower->Show();
    choice->Show();
    s.Press(engine::KeyCode::Escape);
    EXPECT_TRUE(choice->IsShow()) << "its close button is switched off";
    EXPECT_TRUE(lower->IsShow()) << "Esc does not reach under the screen on top";

    // The same for the message box over a screen: it is answered with its own buttons.
    choice->Hide();
    MessageBoxUI* box = s.MakeMessageBox();
    s.ui->messageBoxUI = box;
    s.world->Frame(0.02);
    s.ui->ShowOneBtnBox("Really?", "OK", {});
    ASSERT_TRUE(box->IsShow());
    EXPECT_EQ(s.ui->TopScreen(), box);
    s.Press(engine::KeyCode::Escape);
    EXPECT_TRUE(box->IsShow());
    EXPECT_TRUE(lower->IsShow());
    EXPECT_FALSE(s.ui->CloseTopScreen());
}

TEST(WindowKeys, MMutesSoundAndMusicTogetherAndBringsBothBack)
{
    KeyScene s;
    struct Step
    {
        bool soundBefore, musicBefore;
        bool onAfter;
    };
    // Either one playing counts as sound on: M mutes both.
    const Step steps[] = {{true, true, false}, {false, false, true}, {true, false, false}, {false, true, false}};
    for (const Step& step : steps)
    {
        step.soundBefore ? s.sound->ResumeSound() : s.sound->StopSound();
        step.musicBefore ? s.sound->ResumeMusic() : s.sound->StopMusic();
        s.Press(engine::KeyCode::M);
        EXPECT_EQ(s.sound->SoundOpen(), step.onAfter) << step.soundBefore << step.musicBefore;
        EXPECT_EQ(s.sound->MusicOpen(), step.onAfter) << step.soundBefore << step.musicBefore;
        // The stored switches the settings screen shows.
        const int stored = step.onAfter ? SoundManager::SOUND_OPEN : SoundManager::SOUND_MUTE;
        EXPECT_EQ(engine::PlayerPrefs::GetInt("SoundVesk", 0), stored);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("MusicKey", 0), stored);
    }
}

} // namespace
