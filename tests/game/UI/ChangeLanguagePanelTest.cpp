// The one-button language picker: the steps through its list, what a press stores, loads and announces, and how
// it keeps up with a language changed elsewhere.
#include "game/UI/ChangeLanguagePanel.h"
#include "game/UI/LanguageBtn.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "toolkit/Game/Core/EventManager.h"
#include "toolkit/Util/UConst.h"

#include "support/ScopedGameGlobals.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// Localization with one small file per language, the event bus with a listener counting "language_change", and
// a picker (or language buttons) built in code.
class LanguagePickerTest : public ::testing::Test
{
protected:
    // The device language is set to English, so a test that stores or sets nothing first starts in
    // English.
    void SetUp() override
    {
        world = std::make_unique<engine::World>();
        // Awake waits for the load's end: the language is chosen from these files.
        world->BeginLoad();
        loc = world->CreateGameObject("Localization")->AddComponent<Localization>();
        // Each file holds the one key "who", and its value tells which file is loaded. The file is
        // named "ChineseT", while the stored name of the same language is "ChineseTraditional", so
        // the two are not interchangeable.
        loc->languages = {{"Chinese", "who=zh\n"}, {"English", "who=en\n"}, {"ChineseT", "who=zht\n"}};
        loc->deviceLanguage = [] { return SystemLanguage::English; };
        bus = world->CreateGameObject("EventManager")->AddComponent<ZoEvent::EventManager>();
        world->EndLoad();
        // Registered after EndLoad, so that anything raised during the load stays out of the count
        // and pushes starts each test at 0.
        bus->Register(UConst::Event_LanguageChanage,
                      ZoEvent::EventManager::EventHandler::Keyed(this, 0, [this](void*, const ZoEvent::Event& e) {
                          ++pushes;
                          EXPECT_FALSE(e.eventArgs.args.has_value()) << "the event carries no arguments";
                      }));
    }
    // The world goes first, while the counters its listeners write to, the globals and the store
    // are still alive.
    void TearDown() override { world.reset(); }

    // Hands the label back through text because it sits on a child object, while the button and
    // its image share the parent.
    engine::Button* MakeButton(const std::string& name, engine::Text** text)
    {
        engine::GameObject* o = world->CreateGameObject(name);
        o->AddComponent<engine::RectTransform>();
        o->AddComponent<engine::Image>();
        auto* b = o->AddComponent<engine::Button>();
        engine::GameObject* label = world->CreateGameObject("text", o);
        label->AddComponent<engine::RectTransform>();
        *text = label->AddComponent<engine::Text>();
        return b;
    }
    // The list, changeNow and the listener must be in place before the frame: Start runs in it and
    // picks the starting index from the list and the current language. A test that wants another
    // starting language therefore sets it before calling this.
    ChangeLanguagePanel* MakePicker(std::vector<SystemLanguage> list, bool changeNow)
    {
        engine::Text* name = nullptr;
        engine::Button* b = MakeButton("languageBtn", &name);
        auto* p = b->gameObject()->AddComponent<ChangeLanguagePanel>();
        p->languageBtn = b;
        p->languageNameText = name;
        p->languageList = std::move(list);
        p->changeNow = changeNow;
        p->languageChangeEvent.AddListener([this] { ++told; });
        world->Frame(0.02); // Start
        return p;
    }
    // Runs no frame, unlike MakePicker, so the caller must run one before relying on the button.
    // The mark is a child object and can be switched off without hiding the button itself.
    LanguageBtn* MakeLanguageBtn(SystemLanguage language, bool selectHide)
    {
        engine::Text* text = nullptr;
        engine::Button* b = MakeButton(Localization::LanguageName(language), &text);
        engine::GameObject* mark = world->CreateGameObject("selectImage", b->gameObject());
        mark->AddComponent<engine::RectTransform>();
        auto* btn = b->gameObject()->AddComponent<LanguageBtn>();
        btn->languageBtn = b;
        btn->languageText = text;
        btn->selectImage = mark->AddComponent<engine::Image>();
        btn->selectHide = selectHide;
        btn->curSystemLanguage = language;
        return btn;
    }
    // Reads the saved preference rather than loc->curLanguage, so a test can tell a stored choice
    // from one held only in memory.
    std::string Stored() const { return engine::PlayerPrefs::GetString("systemLanguage", ""); }

    // Declared before globals, which keeps a pointer to it: members are destroyed in reverse
    // order, so the store outlives its user.
    engine::MemoryPrefsStore store;
    ScopedGameGlobals globals{&store};
    std::unique_ptr<engine::World> world;
    Localization* loc = nullptr;
    ZoEvent::EventManager* bus = nullptr;
    // Counts the events on the bus, while told counts the picker's own languageChangeEvent. A
    // press with changeNow must raise both.
    int pushes = 0;
    int told = 0;
};

} // namespace

TEST_F(LanguagePickerTest, EachPressAppliesStoresAndAnnouncesTheNextLanguageOfTheList)
{
    // English is the current language and the first entry, so the index starts at 0 and three
    // presses take it through 1, 2 and back to 0.
    ChangeLanguagePanel* p =
        MakePicker({SystemLanguage::English, SystemLanguage::Chinese, SystemLanguage::ChineseTraditional}, true);
    EXPECT_EQ(p->languageNameText->text(), "English");
    EXPECT_EQ(loc->GetString("who"), "en");
    struct Step
    {
        SystemLanguage language;
        const char* who;
        const char* shown;
        const char* stored;
    };
    const Step steps[] = {
        {SystemLanguage::Chinese, "zh", "简体中文", "Chinese"},
        {SystemLanguage::ChineseTraditional, "zht", "繁體中文", "ChineseTraditional"},
        {SystemLanguage::English, "en", "English", "English"}, // past the end: back to the first
    };
    int n = 0;
    for (const Step& s : steps)
    {
        // Raised before the checks, so after press n both counters must equal n: one announcement
        // for each press, and none from Start.
        ++n;
        ASSERT_TRUE(p->languageBtn->Press());
        EXPECT_EQ(loc->curLanguage, s.language) << n;
        EXPECT_EQ(loc->GetString("who"), s.who) << n;
        EXPECT_EQ(p->languageNameText->text(), s.shown) << n;
        EXPECT_EQ(Stored(), s.stored) << n;
        EXPECT_EQ(told, n);
        EXPECT_EQ(pushes, n);
    }
}

TEST_F(LanguagePickerTest, WithoutChangeNowAPressOnlyMovesTheShownChoice)
{
    ChangeLanguagePanel* p = MakePicker({SystemLanguage::English, SystemLanguage::Chinese}, false);
    // Compared with the value before the press rather than a fixed one, so the check holds
    // whatever start-up stored.
    const std::string storedBefore = Stored();
    p->languageBtn->Press();
    EXPECT_EQ(p->curLanguageIndex, 1);
    EXPECT_EQ(loc->curLanguage, SystemLanguage::English);
    EXPECT_EQ(Stored(), storedBefore);
    // Neither counter ever goes down, so a sum of 0 means both are 0.
    EXPECT_EQ(told + pushes, 0);
    // With changeNow off the label is taken from the picked entry of the list, so it names Chinese
    // while the game is still in English.
    p->ShowLanguageName();
    EXPECT_EQ(p->languageNameText->text(), "简体中文");
}

TEST_F(LanguagePickerTest, StartsAtTheLastPlaceOfTheCurrentLanguageOrWhereItWas)
{
    // Set before the pickers exist, because each looks for its place in the list when it starts.
    loc->SetLanguage(SystemLanguage::Chinese);
    ChangeLanguagePanel* dup = MakePicker(
        {SystemLanguage::Chinese, SystemLanguage::English, SystemLanguage::Chinese, SystemLanguage::English}, true);
    // Chinese stands at 0 and 2, and the later match wins. The next press would then go to index
    // 3, not to 1.
    EXPECT_EQ(dup->curLanguageIndex, 2);
    ChangeLanguagePanel* absent = MakePicker({SystemLanguage::English, SystemLanguage::ChineseTraditional}, true);
    // Chinese is not in this list, so no entry matches and the index keeps its initial 0.
    EXPECT_EQ(absent->curLanguageIndex, 0);
    EXPECT_EQ(absent->languageNameText->text(), "简体中文") << "with changeNow the name is the current language's";
}

TEST_F(LanguagePickerTest, APressMovesOnFromALanguageChosenElsewhere)
{
    ChangeLanguagePanel* p =
        MakePicker({SystemLanguage::English, SystemLanguage::Chinese, SystemLanguage::ChineseTraditional}, true);
    // Another picker chooses traditional Chinese: this one follows, and its next press wraps to English rather
    // than "moving" to the language already on screen.
    LanguageBtn* other = MakeLanguageBtn(SystemLanguage::ChineseTraditional, true);
    // Lets the new button start before it is pressed.
    world->Frame(0.02);
    other->languageBtn->Press();
    EXPECT_EQ(p->languageNameText->text(), "繁體中文");
    // Following the other button moved the index from 0 to 2, so this press wraps to 0. An index
    // left at 0 would have gone to 1, Chinese.
    p->languageBtn->Press();
    EXPECT_EQ(loc->curLanguage, SystemLanguage::English);
    // Hidden while the language changed, it catches up when it shows again.
    p->gameObject()->SetActive(false);
    loc->SetLanguage(SystemLanguage::Chinese);
    p->gameObject()->SetActive(true);
    EXPECT_EQ(p->languageNameText->text(), "简体中文");
    // Showing again moved the index from 0 to 1, so the press reaches 2. A stale 0 would have
    // stepped to Chinese, the language already current.
    p->languageBtn->Press();
    EXPECT_EQ(loc->curLanguage, SystemLanguage::ChineseTraditional);
}

TEST_F(LanguagePickerTest, LanguageButtonsMarkTheLanguagesAsTheirSettingSaysAndFollowEveryPick)
{
    const SystemLanguage kinds[] = {SystemLanguage::English, SystemLanguage::Chinese,
                                    SystemLanguage::ChineseTraditional};
    // Two buttons for each language, one per setting. With selectHide the mark is off on the
    // current language and on elsewhere; without it the mark is on only for the current one.
    std::vector<LanguageBtn*> hideOnCurrent, markCurrent;
    for (SystemLanguage l : kinds)
    {
        hideOnCurrent.push_back(MakeLanguageBtn(l, true));
        markCurrent.push_back(MakeLanguageBtn(l, false));
    }
    world->Frame(0.02);
    EXPECT_EQ(markCurrent[1]->languageText->text(), "简体中文");
    // Reads activeSelf, the mark's own flag, so the result does not depend on whether the button
    // around it is hidden.
    auto marked = [](const std::vector<LanguageBtn*>& list) {
        std::vector<bool> m;
        for (LanguageBtn* b : list)
            m.push_back(b->selectImage->gameObject()->activeSelf());
        return m;
    };
    // The inner parentheses keep the commas of the braces from splitting the macro's arguments.
    EXPECT_EQ(marked(hideOnCurrent), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(marked(markCurrent), (std::vector<bool>{true, false, false}));

    // Index 2 is traditional Chinese. One press must change the marks of all six buttons that need
    // it, including those of the other setting.
    hideOnCurrent[2]->languageBtn->Press();
    EXPECT_EQ(loc->curLanguage, SystemLanguage::ChineseTraditional);
    EXPECT_EQ(Stored(), "ChineseTraditional");
    EXPECT_EQ(pushes, 1);
    EXPECT_EQ(marked(hideOnCurrent), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(marked(markCurrent), (std::vector<bool>{false, false, true}));

    // A button hidden during a pick hears nothing, and catches up when it shows again.
    markCurrent[0]->gameObject()->SetActive(false);
    // Back to English. The hidden English button still has its mark off from the previous pick,
    // and only showing it again turns the mark on.
    hideOnCurrent[0]->languageBtn->Press();
    EXPECT_FALSE(markCurrent[0]->selectImage->gameObject()->activeSelf());
    markCurrent[0]->gameObject()->SetActive(true);
    EXPECT_TRUE(markCurrent[0]->selectImage->gameObject()->activeSelf());
}
