// `tessar simulate`: plays the game headless as fast as the machine allows. The greedy bot taps bricks at a
// human rate, buys the cheapest ball it can afford whenever it can, starts a power-up whenever it has a charge
// (through the power-up panel, as a player would) and fights the boss whenever it has the black bricks (closing the
// result when it shows); the idle bot only watches.
#include "app/Commands.h"
#include "app/StopSignal.h"
#include "engine/core/Camera.h"
#include "engine/prefs/OpenSaveStore.h"
#include "engine/ui/Button.h"
#include "game/Core/DataManager.h"
#include "game/Core/GameManager.h"
#include "game/Core/GamePlay/Brick.h"
#include "game/Core/GamePlayManager.h"
#include "game/Scene/GameSession.h"
#include "game/UI/MainPanel.h"
#include "game/UI/MainPanelBallItem.h"
#include "game/UI/PowerUpItem.h"
#include "game/UI/PowerUpPanel.h"
#include "toolkit/Game/Core/EventManager.h"
#include "toolkit/Game/UI/UIManager.h"

#include <fmt/core.h>

#include <chrono>
#include <cstdio>
#include <unistd.h>

namespace
{
struct Bot
{
    bool greedy = true;
    int tapsPerSecond = 4;
    size_t nextBrick = 0;

    void Tap(game::GameSession& s)
    {
        auto* gpm = GamePlayManager::Instance();
        engine::Camera* cam = engine::Camera::main();
        if (gpm == nullptr || cam == nullptr)
            return;
        Brick* target = nullptr;
        if (gpm->IsGoldLevel())
            target = gpm->goldBrick;
        else if (gpm->IsBossLevel())
            target = gpm->bossBrick;
        else
            for (size_t i = 0; i < gpm->bricksList.size() && !target; ++i)
            {
                Brick* b = gpm->bricksList[(nextBrick + i) % gpm->bricksList.size()];
                if (b && !b->isHide && b->gameObject()->activeInHierarchy())
                {
                    target = b;
                    nextBrick = (nextBrick + i + 1) % gpm->bricksList.size();
                }
            }
        if (target == nullptr)
            return;
        engine::Vector3 p = cam->WorldToScreenPoint(target->transform().position());
        engine::World& w = s.world();
        w.input().QueuePointer({engine::PointerPhase::Down, {p.x, p.y}, 0});
        w.input().QueuePointer({engine::PointerPhase::Up, {p.x, p.y}, 0});
    }

    void Buy()
    {
        auto* dm = DataManager::Instance();
        auto* gm = GameManager::Instance();
        if (dm == nullptr || gm == nullptr || gm->mainPanel == nullptr)
            return;
        if (dm->totalBallCount >= dm->ballMaxCount)
            return;
        MainPanelBallItem* cheapest = nullptr;
        for (MainPanelBallItem* item : gm->mainPanel->ballItemList)
            if (item && item->tbd && item->gameObject()->activeInHierarchy() &&
                dm->moneyCount >= item->tbd->newBallCost)
                if (!cheapest || item->tbd->newBallCost < cheapest->tbd->newBallCost)
                    cheapest = item;
        if (cheapest && cheapest->buyBtn)
            cheapest->buyBtn->Press();
    }

    // Opens the power-up panel and presses the first card it may use; the panel closes on the press. True when a
    // power-up started.
    bool UsePowerUp()
    {
        auto* dm = DataManager::Instance();
        auto* gm = GameManager::Instance();
        UIManager* ui = Find<UIManager>();
        if (dm == nullptr || gm == nullptr || gm->powerUpPanel == nullptr || ui == nullptr || dm->powerUpsCount <= 0)
            return false;
        PowerUpPanel* panel = gm->powerUpPanel;
        ui->ShowScreen("PowerUpPanel");
        const int before = dm->powerUpsCount;
        for (PowerUpItem* card : panel->upItemList)
            if (card && card->canUse && card->btn)
            {
                card->btn->Press();
                break;
            }
        if (panel->IsShow()) // nothing usable left in this run
            panel->Hide();
        return dm->powerUpsCount < before;
    }
    // Pays the fight's black bricks and starts it when it can; a result shown is closed as a player would. A fight
    // that the boss's first minute shows hopeless (it lost less than a tenth of its hit points) is left by the
    // exit button, and the bot waits until its balls are twice as strong before it pays for another.
    void FightBoss(game::GameSession& s)
    {
        engine::World& w = s.world();
        if (engine::GameObject* ok = w.FindAny("BossResultPanel/okBtn"); ok && ok->activeInHierarchy())
            if (auto* b = ok->GetComponent<engine::Button>())
                b->Press();
        auto* gpm = GamePlayManager::Instance();
        auto* gm = GameManager::Instance();
        if (gpm == nullptr || gm == nullptr)
            return;
        if (gpm->IsBossLevel())
        {
            const bool hopeless = w.time() - fightStart > 60.0 && gpm->bossBrick->bossHp > fightStartHp * 0.9;
            if (hopeless && gm->mainPanel && gm->mainPanel->exitBossBtn)
            {
                gm->mainPanel->exitBossBtn->Press();
                powerAtGiveUp = gpm->AllBallTotalPower();
            }
            return;
        }
        if (gpm->IsInBossFight() || gpm->AllBallTotalPower() < powerAtGiveUp * 2.0 || !gpm->FightBoss())
            return;
        fightStart = w.time();
        fightStartHp = gpm->bossBrick->bossHp;
    }
    double fightStart = 0.0;
    BigNumber fightStartHp;
    BigNumber powerAtGiveUp;
};

void ProgressBar(double done, double total)
{
    int width = 40;
    int filled = total > 0 ? static_cast<int>(width * done / total) : width;
    std::fprintf(stderr, "\r[%-*s] %5.1f%%", width, std::string(static_cast<size_t>(filled), '#').c_str(),
                 total > 0 ? 100.0 * done / total : 100.0);
    std::fflush(stderr);
}
} // namespace

int RunSimulateCommand(const GlobalOptions& g, const SimulateOptions& o)
{
    if (o.minutes <= 0)
    {
        std::fprintf(stderr, "--minutes must be more than 0\n");
        return 2;
    }
    StopSignal::Install();
    game::SessionDef def;
    def.seed = g.seed;
    std::string saveProblem;
    def.store = engine::OpenSaveStore(g.dataDir, &saveProblem); // without --data-dir the simulation keeps nothing
    if (!def.store)
    {
        fmt::print(stderr, "tessar: {}; nothing was played\n", saveProblem);
        return kExitSaveProblem;
    }
    game::GameSession s(std::move(def));
    StopOnSignal stopper(s.world());
    s.Start();
    engine::World& w = s.world();

    long long broken = 0;
    int powerUpsUsed = 0;
    ZoEvent::EventManager::Instance()->Register(
        "eventOnDb",
        ZoEvent::EventManager::EventHandler::Keyed(&broken, 0, [&broken](void*, const ZoEvent::Event&) { ++broken; }));

    Bot bot;
    bot.greedy = o.bot == "greedy";
    const bool tty = isatty(STDERR_FILENO);
    const float fps = o.fps > 0 ? o.fps : 50.f;
    const double total = o.minutes * 60.0;
    auto wallStart = std::chrono::steady_clock::now();
    double played = 0.0;
    int minute = 0;
    while (played < total - 1e-9 && StopSignal::Received() == 0)
    {
        double step = std::min(1.0, total - played);
        if (bot.greedy)
        {
            for (int i = 0; i < bot.tapsPerSecond && !w.quitRequested; ++i)
            {
                bot.Tap(s);
                w.Advance(step / bot.tapsPerSecond, fps);
            }
            if (!w.quitRequested)
            {
                bot.Buy();
                if (bot.UsePowerUp())
                    ++powerUpsUsed;
                bot.FightBoss(s);
            }
        }
        else
            w.Advance(step, fps);
        if (w.quitRequested) // a signal ended the step part way
            break;
        played += step;
        if (tty)
            ProgressBar(played, total);
        if (static_cast<int>(played / 60.0 + 1e-9) > minute)
        {
            minute = static_cast<int>(played / 60.0 + 1e-9);
            auto* dm = DataManager::Instance();
            auto* gpm = GamePlayManager::Instance();
            if (tty)
                std::fprintf(stderr, "\r%*s\r", 60, "");
            fmt::print("minute={} level={} money={} balls={} bricks={} earned={}\n", minute, dm ? dm->curLevel : 0,
                       dm ? dm->moneyCount.ToString() : "0", gpm ? gpm->ballList.size() : 0, broken,
                       dm ? dm->moneyEarned.ToString() : "0");
            std::fflush(stdout);
        }
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    // A clean stop, as a player quitting (a signal included): the game saves what it keeps for the moment of
    // leaving.
    w.SendApplicationQuit();
    const bool saved = engine::FinishSaving(s.store());
    if (tty)
        std::fprintf(stderr, "\r%*s\r", 60, "");
    auto* dm = DataManager::Instance();
    auto* gpm = GamePlayManager::Instance();
    const bool stopped = StopSignal::Received() != 0;
    // A stopped run reports the game time it played (up to the frame the signal ended).
    const double gameSeconds = stopped ? w.time() : total;
    const std::string minutes = stopped ? fmt::format("{:.2f}", w.time() / 60.0) : fmt::format("{}", o.minutes);
    fmt::print("summary: minutes={} level={} money={} balls={} bricks={} boss={} powerups={} speedup={:.0f}\n", minutes,
               dm ? dm->curLevel : 0, dm ? dm->moneyCount.ToString() : "0", gpm ? gpm->ballList.size() : 0, broken,
               dm ? dm->curBossLevel : 0, powerUpsUsed, wall > 0 ? gameSeconds / wall : 0.0);
    if (stopped)
        return StopSignal::ReportStopped(saved);
    return saved ? 0 : kExitSaveProblem;
}
