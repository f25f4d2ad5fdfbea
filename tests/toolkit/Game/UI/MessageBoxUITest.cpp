/*
 * Opens message boxes, presses their buttons in code and checks texts, visibility and which
 * callback ran. BoxScene holds one box and a list of calls; callbacks made by Record write to that
 * list, and the box must still be open while they run. The last test takes the same path through
 * UIManager, which passes its arguments on to the box it holds.
 */
#include "toolkit/Game/UI/MessageBoxUI.h"

#include "UITestCanvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

struct BoxScene : UITestCanvas
{
    // Initialised after the UITestCanvas base, so the canvas that the box hangs under already
    // exists.
    MessageBoxUI* box = MakeMessageBox();
    std::vector<std::string> calls;

    BoxScene() { world->Frame(0.02); }
    // Records the call and whether the box was still open when it ran.
    BasePanelUI::BtnEventCallBack Record(const std::string& name)
    {
        // IsShow is read when the callback runs, not when it is made, so "ok:open" shows that the
        // callback came before the hiding.
        return [this, name] { calls.push_back(name + (box->IsShow() ? ":open" : ":closed")); };
    }
};

TEST(MessageBoxUI, OneButtonBoxRunsItsCallbackBeforeHiding)
{
    BoxScene s;
    s.box->ShowMessageOneBtn("No network", s.Record("ok"), "Quit");
    EXPECT_TRUE(s.box->IsShow());
    EXPECT_FALSE(s.box->cancelButton->gameObject()->activeSelf());
    EXPECT_EQ(s.box->contentText->text(), "No network");
    EXPECT_EQ(s.box->okText->text(), "Quit");

    ASSERT_TRUE(s.box->okButton->Press());
    EXPECT_EQ(s.calls, std::vector<std::string>{"ok:open"});
    EXPECT_FALSE(s.box->IsShow());
}

TEST(MessageBoxUI, EmptyLabelsKeepThePreviousTexts)
{
    BoxScene s;
    s.box->ShowMessageTwoBtn("Claim?", "Yes", "No", nullptr, nullptr);
    s.box->ShowMessageOneBtn("Again", nullptr, "");
    EXPECT_EQ(s.box->okText->text(), "Yes");
    // The one-button box in between had hidden the cancel button; this call must show it again,
    // with the "No" it had before.
    s.box->ShowMessageTwoBtn("Third", "", "", nullptr, nullptr);
    EXPECT_EQ(s.box->okText->text(), "Yes");
    EXPECT_EQ(s.box->cancelText->text(), "No");
    EXPECT_TRUE(s.box->cancelButton->gameObject()->activeSelf());
}

TEST(MessageBoxUI, EachButtonRunsOnlyItsOwnCallback)
{
    struct Case
    {
        const char* press;
        std::vector<std::string> expected;
    };
    for (const Case& c : {Case{"ok", {"ok:open"}}, Case{"cancel", {"cancel:open"}}})
    {
        // A new scene for each case starts with an empty call list and a box that has no earlier
        // callbacks.
        BoxScene s;
        s.box->ShowMessageTwoBtn("Delete a ball?", "Delete", "Keep", s.Record("ok"), s.Record("cancel"));
        // The conversion to std::string makes == compare the text; two const char pointers would
        // be compared by address.
        engine::Button* b = std::string(c.press) == "ok" ? s.box->okButton : s.box->cancelButton;
        ASSERT_TRUE(b->Press());
        EXPECT_EQ(s.calls, c.expected) << c.press;
        EXPECT_FALSE(s.box->IsShow());
    }
}

TEST(MessageBoxUI, ASecondBoxReplacesTheFirstCallersCallbacks)
{
    BoxScene s;
    s.box->ShowMessageTwoBtn("First", "A", "B", s.Record("first-ok"), s.Record("first-cancel"));
    // The null cancel callback has to overwrite "first-cancel", otherwise the press below would
    // still run it.
    s.box->ShowMessageTwoBtn("Second", "C", "D", s.Record("second-ok"), nullptr);
    ASSERT_TRUE(s.box->cancelButton->Press());
    EXPECT_TRUE(s.calls.empty());
    // The same for ok: a null callback must clear "second-ok", which was set but never pressed.
    s.box->ShowMessageOneBtn("Third", nullptr, "");
    ASSERT_TRUE(s.box->okButton->Press());
    EXPECT_TRUE(s.calls.empty());
}

TEST(MessageBoxUI, UIManagerForwardsBothKindsOfBox)
{
    UITestCanvas scene;
    UIManager* ui = scene.MakeUIManager();
    scene.world->Frame(0.02);
    std::vector<std::string> calls;
    ui->ShowTwoBtnBox(
        "Sure?", "Yes", "No", [&] { calls.push_back("yes"); }, [&] { calls.push_back("no"); });
    EXPECT_EQ(ui->messageBoxUI->contentText->text(), "Sure?");
    ASSERT_TRUE(ui->messageBoxUI->cancelButton->Press());
    ui->ShowOneBtnBox("Done", "OK", [&] { calls.push_back("ok"); });
    EXPECT_FALSE(ui->messageBoxUI->cancelButton->gameObject()->activeSelf());
    ASSERT_TRUE(ui->messageBoxUI->okButton->Press());
    // The second box reuses the ok button of the first, so a "yes" here would mean that its old
    // callback survived.
    EXPECT_EQ(calls, (std::vector<std::string>{"no", "ok"}));
}

} // namespace
