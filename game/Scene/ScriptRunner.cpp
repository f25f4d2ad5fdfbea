/*
 * Plays a parsed script against a game session, one command after another. RunScript works through
 * the session's world, store and platform, looks up managers and services at the moment a command
 * needs them, and writes answers to `out`. Commands that stand in for the player (touches,
 * presses, ending a video, the boss fight) run at least one frame so that the game can respond
 * before the next command. The first command that fails ends the run with its line number, and
 * what the earlier ones did stays done.
 */
#include "game/Scene/ScriptRunner.h"

#include "engine/core/Camera.h"
#include "engine/prefs/StoreCli.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Core/GamePlayManager.h"
#include "toolkit/Game/UI/BasePanelUI.h"
#include "toolkit/Game/UI/LoadingPanel.h"
#include "toolkit/Game/UI/UIManager.h"
#include "toolkit/SDK/SimulatedAdService.h"
#include "toolkit/Util/Localization.h"
#include "toolkit/Util/Singleton.h"

#include <cmath>

namespace game
{

namespace
{
// Keeps an answer or an error on one line of output: each newline becomes a backslash and an n, so
// a two-line label is still read as one record.
std::string OneLine(const std::string& s)
{
    std::string out;
    for (char c : s)
        out += c == '\n' ? std::string("\\n") : std::string(1, c);
    return out;
}

// A pointer pressed at a screen point (engine pixels, origin lower left) for `hold` seconds, then released.
void Touch(GameSession& s, engine::Vector2 screen, double hold, float fps)
{
    // Each event gets a frame of its own, so the game sees the pointer down before it sees it up.
    // The pointer is thus down for one frame plus `hold`: at 300 frames a second a tap lasts 1/300
    // s, and a hold of 2 s about 2.003 s. The screen point stays fixed throughout, even if the
    // camera moves.
    engine::World& w = s.world();
    w.input().QueuePointer({engine::PointerPhase::Down, screen, 0});
    w.Frame(1.0 / fps);
    if (hold > 0.0)
        w.Advance(hold, fps);
    w.input().QueuePointer({engine::PointerPhase::Up, screen, 0});
    w.Frame(1.0 / fps);
}

// Gives nothing until there is a manager, a main camera and a filled cellPosList. A cell past the
// end of the list gets the same answer, since the parser knows only the limits 0 to 299. The point
// is worked out anew for each command, so it fits the camera as it stands then.
std::optional<engine::Vector2> CellScreenPoint(int cell)
{
    GamePlayManager* gpm = Find<GamePlayManager>();
    engine::Camera* cam = engine::Camera::main();
    if (gpm == nullptr || cam == nullptr || cell < 0 || static_cast<size_t>(cell) >= gpm->cellPosList.size())
        return std::nullopt;
    engine::Vector3 p = cam->WorldToScreenPoint(gpm->cellPosList[static_cast<size_t>(cell)]);
    return engine::Vector2{p.x, p.y};
}
} // namespace

// Returns nullopt both when every command ran and when def.stop cut the run short, so a caller
// that must tell the two apart has to consult its own stop condition. After an error, the output
// already written remains in `out`.
std::optional<ScriptError> RunScript(GameSession& s, const std::vector<ScriptCommand>& commands, std::ostream& out,
                                     const ScriptRunDef& def)
{
    engine::World& w = s.world();
    // The rate is a divisor for the frame time below, so zero or a negative one cannot be used and
    // 300 takes its place.
    const float fps = def.fps > 0.f ? def.fps : 300.f;
    auto fail = [](const ScriptCommand& c, std::string msg) { return ScriptError{c.line, std::move(msg)}; };
    // "ads ready" before the game starts holds until its video service exists.
    std::optional<bool> adsReady;
    for (const ScriptCommand& c : commands)
    {
        // Asked between commands only: this test does not break off a long `advance` halfway. The
        // remaining commands are dropped without an error.
        if (def.stop && def.stop())
            break;
        // There is no default case, so a ScriptOp added to the parser needs its own case here, or
        // its command would pass without doing anything.
        switch (c.op)
        {
        case ScriptOp::StoreSet: {
            engine::StoreCliResult r = engine::StoreCli::Set(s.store(), c.key, c.type, c.value);
            if (r.exitCode != 0)
                return fail(c, OneLine(r.err.empty() ? r.out : r.err));
            break;
        }
        case ScriptOp::StoreGet:
            // Printed just as Get hands it over, with no label or line end added. No other part of
            // the result is looked at, so a lookup does not stop the script.
            out << engine::StoreCli::Get(s.store(), c.key).out;
            break;
        case ScriptOp::Start:
            // A start-up still under way counts as started, so `start` and `startup` can be
            // neither repeated nor combined.
            if (s.started() || s.startingUp())
                return fail(c, "the game is already started");
            s.Start();
            // The service is looked up after Start because there may be none before it. adsReady
            // is empty unless the script has said `ads ready`, and in that case the service keeps
            // its own setting.
            if (SimulatedAdService* ads = Find<SimulatedAdService>(); ads && adsReady)
                ads->videoReady = *adsReady;
            break;
        case ScriptOp::StartUp:
            if (s.started() || s.startingUp())
                return fail(c, "the game is already started");
            s.StartUp();
            break;
        case ScriptOp::Loading: {
            UIManager* ui = Find<UIManager>();
            if (ui == nullptr || ui->loadingPanel == nullptr)
                return fail(c, "no loading panel (start the game first)");
            ui->loadingPanel->Show(Localization::Instance()->GetString("loading_tip"));
            break;
        }
        case ScriptOp::Advance:
            w.Advance(c.a, fps);
            break;
        case ScriptOp::TapCell:
        case ScriptOp::HoldCell: {
            auto p = CellScreenPoint(c.cell);
            if (!p)
                return fail(c, "no playfield yet (start the game and advance past its first 0.1 s)");
            // A tap is a hold of zero seconds, for which Touch leaves out the stretch between its
            // two frames.
            Touch(s, *p, c.op == ScriptOp::HoldCell ? c.a : 0.0, fps);
            break;
        }
        case ScriptOp::TapWorld: {
            engine::Camera* cam = engine::Camera::main();
            if (cam == nullptr)
                return fail(c, "no camera yet (start the game first)");
            // The script gives two coordinates, so the point is taken on the plane z = 0 before
            // the camera projects it.
            engine::Vector3 p = cam->WorldToScreenPoint({static_cast<float>(c.a), static_cast<float>(c.b), 0.f});
            Touch(s, {p.x, p.y}, 0.0, fps);
            break;
        }
        case ScriptOp::TapScreen: {
            // Script screen points are those of a screenshot: origin at the top left.
            float sx = static_cast<float>(c.a) * w.screenWidth / 1080.f;
            // Both axes scale from 1080 x 1920 to the real screen, and y is flipped because the
            // engine counts from the bottom. On a 540 x 960 screen `tap screen 270 480` gives x =
            // 270 * 540 / 1080 = 135 and y = 960 - 480 * 960 / 1920 = 720.
            float sy = static_cast<float>(w.screenHeight) - static_cast<float>(c.b) * w.screenHeight / 1920.f;
            Touch(s, {sx, sy}, 0.0, fps);
            break;
        }
        case ScriptOp::Press: {
            engine::GameObject* o = w.FindAny(c.key);
            if (o == nullptr)
                return fail(c, "no object at " + c.key);
            auto* b = o->GetComponent<engine::Button>();
            if (b == nullptr)
                return fail(c, c.key + " is not a button");
            // A player could not press a button that is off screen this way, so a script may not
            // either. An active button under an inactive parent is refused too.
            if (!o->activeInHierarchy())
                return fail(c, c.key + " is not shown");
            // Goes straight to the button instead of through Touch, so no screen point is worked
            // out. The frame after it lets the game act on the press.
            b->Press();
            w.Frame(1.0 / fps);
            break;
        }
        case ScriptOp::Text: {
            engine::GameObject* o = w.FindAny(c.key);
            if (o == nullptr)
                return fail(c, "no object at " + c.key);
            // The text a player sees: a shown one first (a pool's hidden template comes last).
            engine::Text* t = o->GetComponentInChildren<engine::Text>(false);
            if (t == nullptr)
                t = o->GetComponentInChildren<engine::Text>(true);
            // World text is searched only when there is no UI text at all under the object, so
            // even a hidden Text wins over a shown WorldText. Within each kind the shown one is
            // tried first.
            engine::WorldText* wt = t ? nullptr : o->GetComponentInChildren<engine::WorldText>(false);
            if (t == nullptr && wt == nullptr)
                wt = o->GetComponentInChildren<engine::WorldText>(true);
            if (t)
                out << c.key << ": " << OneLine(t->text()) << "\n";
            else if (wt)
                out << c.key << ": " << OneLine(wt->text()) << "\n";
            else
                return fail(c, c.key + " has no text");
            break;
        }
        case ScriptOp::Shown: {
            engine::GameObject* o = w.FindAny(c.key);
            if (o == nullptr)
                return fail(c, "no object at " + c.key);
            // A screen's own object stays active while the screen is closed: ask the screen.
            const BasePanelUI* screen = o->GetComponent<BasePanelUI>();
            // A screen counts as shown when its own object is active, its rootRect is set and the
            // rectangle's object is active as well; a null rootRect therefore reads as hidden.
            // Other objects need only the first of these.
            const bool shown = screen ? o->activeInHierarchy() && screen->rootRect &&
                                            screen->rootRect->gameObject()->activeInHierarchy()
                                      : o->activeInHierarchy();
            out << c.key << ": " << (shown ? "shown" : "hidden") << "\n";
            break;
        }
        case ScriptOp::Ads: {
            SimulatedAdService* ads = Find<SimulatedAdService>();
            if (c.key == "ready")
            {
                // Remembered even when the service already exists, and the last choice counts. No
                // frame is run for it.
                adsReady = c.value == "on";
                if (ads)
                    ads->videoReady = *adsReady;
                break;
            }
            if (ads == nullptr || !ads->IsShowing())
                return fail(c, "no video is showing");
            // The service has the last word: if it declines to finish or close, the script gets
            // the same error as when nothing was showing.
            if (!(c.key == "finish" ? ads->FinishNow() : ads->CloseNow()))
                return fail(c, "no video is showing");
            w.Frame(1.0 / fps);
            break;
        }
        case ScriptOp::ClockSet: {
            engine::LocalDateTime t;
            if (!engine::ParseIsoLocal(c.key, t))
                return fail(c, "bad moment '" + c.key + "' (YYYY-MM-DDTHH:MM:SS)");
            s.platform().SetNow(t);
            break;
        }
        case ScriptOp::ClockAdvance: {
            // The parser holds the step to the span of the years 1 to 9999, so it is a whole int64 of seconds.
            const int64_t step = static_cast<int64_t>(std::floor(c.a));
            const int64_t now = engine::SecondsSinceYear1(s.platform().LocalNow());
            const int64_t last = engine::SecondsSinceYear1({9999, 12, 31, 23, 59, 59});
            // Both limits are measured from the current reading: `last - now` seconds lie ahead
            // and `now` lie behind. At 9999-12-31T23:59:58 one second is left, so a step of 1
            // passes and 2 is refused. The step was rounded down first, so 1.5 counts as 1 and
            // -1.5 as -2.
            if (step > last - now || step < -now)
                return fail(c, "the clock would leave the years 1 to 9999 (it reads " +
                                   engine::FormatIsoLocal(s.platform().LocalNow()) + ")");
            s.platform().AdvanceSeconds(step);
            break;
        }
        case ScriptOp::App:
            // Pause and resume are one call with opposite flags, as are focus and unfocus. The
            // last branch relies on the parser having let through only the five known words. Quit
            // sends its event but does not leave the loop, so later commands still run unless
            // def.stop says otherwise.
            if (c.key == "focus")
                w.SendApplicationFocus(true);
            else if (c.key == "unfocus")
                w.SendApplicationFocus(false);
            else if (c.key == "pause")
                w.SendApplicationPause(true);
            else if (c.key == "resume")
                w.SendApplicationPause(false);
            else
                w.SendApplicationQuit();
            // What the event wrote reaches the store now, as it would before the process goes away.
            s.store().Commit();
            break;
        case ScriptOp::BossStart: {
            GamePlayManager* gpm = Find<GamePlayManager>();
            if (gpm == nullptr)
                return fail(c, "the game has not started");
            // A refused fight is play, not a script error: it is reported and the script goes on.
            const bool started = gpm->FightBoss();
            // The answer is written before the frame, and the frame runs after a refusal as well,
            // so this command steps the game once either way.
            out << "boss start: " << (started ? "fighting" : "refused") << "\n";
            w.Frame(1.0 / fps);
            break;
        }
        case ScriptOp::Dump:
            out << s.Dump() << "\n";
            break;
        }
    }
    return std::nullopt;
}

} // namespace game
