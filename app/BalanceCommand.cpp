// `tessar balance`: the figures the ball catalogue was balanced by and, with --out, the curves a designer balances
// with: each ball kind's power, price and damage per second per money spent over its power levels, and money per
// minute and level reached against game time from simulated runs (several seeds and bots, run side by side on the
// machine's cores as separate `tessar simulate` processes). Written as CSV files and drawn as PNG charts.
#include "app/ChildRuns.h"
#include "app/Commands.h"
#include "app/StopSignal.h"
#include "engine/render/sdl/LineChart.h"
#include "game/Core/BallCatalogue.h"
#include "game/Core/DataManager.h"
#include "game/Core/GamePlay/BaseBall.h"
#include "game/Core/GamePlayManager.h"
#include "game/Core/Shop.h"
#include "game/Core/TempBallData.h"
#include "game/Misc/BBTest.h"
#include "game/Misc/BalanceFigures.h"
#include "game/Misc/UConstGame.h"
#include "game/Scene/GameSession.h"

#include <fmt/core.h>
#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

namespace
{
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// One ball's brick hits per second at speed level 1, by kind: damage dealt by ten balls of the kind over a stretch
// of play on a late normal level (bricks too strong to break, so no hit is cut short) divided by their power.
double MeasureHitsPerSecond(const BallKindDef& kind, double seconds, uint64_t seed)
{
    game::SessionDef def;
    def.seed = seed;
    game::GameSession s(std::move(def));
    // The level is written to the store before Start, so it is already in place when the session
    // begins.
    s.store().SetInt(UConst::Key_GameLevel, 20001); // a normal level with one black brick
    s.Start();
    engine::World& w = s.world();
    w.Advance(0.5, 50.f);
    auto* gpm = GamePlayManager::Instance();
    auto* dm = DataManager::Instance();
    TempBallData* tbd = dm->GetTempBallData(kind.kind);
    // A kind with no data or no power gives 0 hits instead of a division by zero at the end, and
    // its curve is then worked out from that 0.
    if (tbd == nullptr || tbd->finalPower <= 0)
        return 0.0;
    // The session's own balls would earn money too and spoil the figure, so they go first.
    // RemoveBall takes a type, not a ball, so the size is compared around each call: when a call
    // removes nothing the loop gives up, as it would otherwise spin for ever on the same front
    // ball.
    while (!gpm->ballList.empty())
    {
        const size_t before = gpm->ballList.size();
        gpm->RemoveBall(gpm->ballList.front()->tempBallData->ballType);
        if (gpm->ballList.size() == before)
            break;
    }
    constexpr int kBalls = 10;
    Shop::GiveBalls(*tbd, kBalls);
    w.Advance(1.0, 50.f); // let them leave their start cells
    // Damage is read from the money earned, so the result holds only while a point of damage pays
    // one unit of money. The difference of two readings leaves out what was earned during the
    // settling second.
    const double before = dm->moneyEarned.ToDouble();
    w.Advance(seconds, 50.f);
    const double dealt = dm->moneyEarned.ToDouble() - before;
    // With 20 seconds, ten balls of power 5 and 3000 earned, this is 3000 / (20 * 10 * 5) = 3 hits
    // per second for one ball.
    return dealt / (seconds * kBalls * tbd->finalPower);
}

// One simulated run from start to chart: the bot and seed that define it, the process that plays
// it, and the rows read back from that process's output.
struct RunSpec
{
    std::string bot;
    uint64_t seed = 1;
    std::string dir; // its own data folder (a fresh game)
    ChildRun child;  // `tessar simulate` on it
    std::vector<balance::RunMinute> minutes;
};

// Empty items are dropped, so "idle,,greedy," gives idle and greedy, and an empty text gives an
// empty list. Spaces are kept: "idle, greedy" yields " greedy", which the check of the bot names
// then refuses.
std::vector<std::string> SplitList(const std::string& text)
{
    std::vector<std::string> out;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ','))
        if (!item.empty())
            out.push_back(item);
    return out;
}

// Reports either outcome itself, the error on stderr or the path on stdout, so callers only
// combine the results into the exit status.
bool WriteChart(const engine::Chart& chart, const std::filesystem::path& path)
{
    std::string error;
    if (!chart.SavePng(path.string(), error))
    {
        std::cerr << error << "\n";
        return false;
    }
    std::cout << "wrote " << path.string() << "\n";
    return true;
}

} // namespace

// Works in stages, each needing the one before: the printed figures, the option checks, the output
// folder, the measured kind curves, then the simulations and their charts. Returns 2 for unusable
// options and 1 when something cannot be written or set up. A failed batch of simulations returns
// the status from ChildRunsFailed, and by then the kind files have already been tried.
int RunBalanceCommand(const GlobalOptions& g, const BalanceOptions& o)
{
    if (o.play)
    {
        PlayOptions play;
        play.developerTools = true;
        std::cout << "Developer shortcuts: D feeds the basic-ball damage achievement, G buys a late-game set of balls "
                     "and upgrades.\n";
        return RunPlayCommand(g, play);
    }
    BBTest figures;
    figures.powerMulti = o.powerMulti;
    figures.out = &std::cout;
    figures.PrintPowersOfTwo();
    figures.InitBallPower();
    // Bots, seeds and minutes are checked only past this point, because only the simulations use
    // them.
    if (o.out.empty())
        return 0;

    const std::vector<std::string> bots = SplitList(o.bots);
    for (const auto& b : bots)
        if (b != "idle" && b != "greedy")
        {
            std::cerr << "--bots takes idle and/or greedy, comma-separated (got '" << b << "')\n";
            return 2;
        }
    if (o.seeds < 1 || o.minutes <= 0)
    {
        std::cerr << "--seeds must be at least 1 and --minutes more than 0\n";
        return 2;
    }
    const std::filesystem::path out(o.out);
    std::error_code ec;
    // A folder that already exists is not an error here, so a second run into the same place
    // replaces the files of the same names.
    std::filesystem::create_directories(out, ec);
    if (ec)
    {
        std::cerr << "cannot create " << out.string() << ": " << ec.message() << "\n";
        return 1;
    }
    StopSignal::Install();

    // Ball kinds over their power levels.
    std::ofstream kinds(out / "kinds.csv");
    kinds << "kind,level,power,upgrade_price,spent,hits_per_second,dps,dps_per_money\n";
    engine::Chart power{"Power by power level", "power level", "power of one ball", true, true, 1200, 800, {}};
    engine::Chart price{"Price of the next power upgrade", "power level", "money", true, true, 1200, 800, {}};
    engine::Chart value{"Damage per second per money spent (one ball, speed level 1)",
                        "power level",
                        "damage per second per money",
                        true,
                        true,
                        1200,
                        800,
                        {}};
    // Counts the kinds, so that a kind has the same colour in all three charts.
    size_t colour = 0;
    for (const BallKindDef& kind : BallCatalogue::Buyable())
    {
        // Play is measured once for each kind, at a single power. The rows for the sampled levels
        // are then computed from that one hit rate, which is why the hits column is the same
        // throughout a kind.
        const double hits = MeasureHitsPerSecond(kind, o.measureSeconds, g.seed);
        const auto rows = balance::KindCurve(kind.kind, hits, balance::SampleLevels(kind.maxPowerLevel));
        engine::ChartSeries pw{std::string(ToString(kind.kind)), engine::SeriesColor(colour), {}};
        // Copied while pw has no points yet: the three series share name and colour but collect
        // their own values.
        engine::ChartSeries pr = pw, va = pw;
        for (const auto& r : rows)
        {
            kinds << fmt::format("{},{},{},{},{},{:.4f},{:.6g},{:.6g}\n", ToString(kind.kind), r.level, r.power,
                                 r.upgradePrice.ToSaveString(), r.spent.ToSaveString(), hits, r.dps, r.dpsPerMoney);
            pw.points.push_back({static_cast<double>(r.level), static_cast<double>(r.power)});
            pr.points.push_back({static_cast<double>(r.level), r.upgradePrice.ToDouble()});
            va.points.push_back({static_cast<double>(r.level), r.dpsPerMoney});
        }
        std::cout << fmt::format("{}: {:.3f} hits per second per ball, max power level {}\n", ToString(kind.kind), hits,
                                 kind.maxPowerLevel);
        power.series.push_back(pw);
        price.series.push_back(pr);
        value.series.push_back(va);
        ++colour;
    }
    // Closed before the message, so the rows are out of the stream's buffer when the file is
    // announced.
    kinds.close();
    std::cout << "wrote " << (out / "kinds.csv").string() << "\n";
    // The && stops at the first chart that cannot be written, so the later ones are not tried. The
    // command still goes on to the simulations and remembers the failure in ok.
    bool ok = WriteChart(power, out / "kind_power.png") && WriteChart(price, out / "kind_price.png") &&
              WriteChart(value, out / "kind_dps_per_money.png");

    // Simulated runs, side by side.
    const ScratchFolder tmp("tessar-balance");
    // The folder lives until this function returns and takes the children's outputs with it, so
    // these must be read before then.
    if (!tmp.made())
    {
        std::cerr << "cannot set up the simulations (no temporary folder)\n";
        return 1;
    }
    std::vector<RunSpec> runs;
    // Two bots and 8 seeds make 16 runs. Each bot plays the same seeds 1 to o.seeds, which makes
    // their curves comparable; the global seed is used only for the measurement above.
    for (const auto& bot : bots)
        for (int s = 1; s <= o.seeds; ++s)
        {
            RunSpec r;
            r.bot = bot;
            r.seed = static_cast<uint64_t>(s);
            r.dir = fmt::format("{}/{}-{}", tmp.path(), bot, s);
            // The output goes beside the run's data folder, not into it (idle-3.txt next to
            // idle-3), so the game finds nothing there that it did not write itself.
            r.child.output = r.dir + ".txt";
            // The seed and data folder are global options and stand before the subcommand's name;
            // the minutes and the bot belong to simulate and follow it.
            r.child.args = {"--seed",
                            std::to_string(s),
                            "--data-dir",
                            r.dir,
                            "simulate",
                            "--minutes",
                            fmt::format("{}", o.minutes),
                            "--bot",
                            bot};
            r.child.label = fmt::format("simulate --bot {} --seed {}", bot, s);
            std::filesystem::create_directories(r.dir, ec);
            runs.push_back(std::move(r));
        }
    const int jobs = ChildJobs(o.jobs);
    const auto start = Clock::now();
    std::string error;
    // RunChildren takes a plain list of children, so they are copied out in the order of runs and
    // copied back by index below. Neither list may be reordered in between.
    std::vector<ChildRun> children;
    for (const auto& r : runs)
        children.push_back(r.child);
    const bool ran = RunChildren(children, jobs, "balance", error);
    const double wall = Seconds(start);
    double sum = 0.0;
    for (size_t i = 0; i < runs.size(); ++i)
    {
        RunSpec& r = runs[i];
        r.child = children[i];
        sum += r.child.seconds;
        std::ifstream in(r.child.output);
        std::string line;
        // Lines that do not parse as a minute row are skipped, so a run may print other text as
        // well.
        while (std::getline(in, line))
            if (auto m = balance::ParseMinuteLine(line))
                r.minutes.push_back(*m);
    }
    if (!ran)
        return ChildRunsFailed("balance", error);
    // The factor compares the summed times of the runs with the time that really passed: 16 runs
    // of 30 s are 480 s, and done in 60 s they show 8.00x.
    std::cout << fmt::format("runs: {} of {} game minutes in {:.1f} s on {} workers; one after another they took "
                             "{:.1f} s ({:.2f}x)\n",
                             runs.size(), o.minutes, wall, jobs, sum, wall > 0 ? sum / wall : 0.0);

    std::ofstream csv(out / "runs.csv");
    csv << "bot,seed,minute,level,money,earned,balls,bricks\n";
    engine::Chart level{"Level reached", "game minutes", "level", false, false, 1200, 800, {}};
    engine::Chart earning{"Money earned per minute", "game minutes", "money per minute", false, true, 1200, 800, {}};
    for (size_t b = 0; b < bots.size(); ++b)
    {
        // Values of all seeds gathered by minute. The map keeps the minutes sorted, so the median
        // curves come out in time order, and a run with no row for a minute simply adds nothing to
        // it.
        std::map<int, std::vector<double>> levels, rates;
        for (const auto& r : runs)
        {
            if (r.bot != bots[b])
                continue;
            engine::ChartSeries lv{fmt::format("{} seed {}", r.bot, r.seed), engine::SeriesColor(b), {}, true};
            engine::ChartSeries rt = lv;
            double lastEarned = 0.0;
            for (const auto& m : r.minutes)
            {
                csv << fmt::format("{},{},{},{},{:.6g},{:.6g},{},{}\n", r.bot, r.seed, m.minute, m.level, m.money,
                                   m.earned, m.balls, m.bricks);
                // The rows carry the running total earned, so the rate is the difference from the
                // row before. Totals of 100, 250 and 400 give rates of 100, 150 and 150; starting
                // from 0 makes the first row count in full.
                const double rate = m.earned - lastEarned;
                lastEarned = m.earned;
                lv.points.push_back({static_cast<double>(m.minute), static_cast<double>(m.level)});
                rt.points.push_back({static_cast<double>(m.minute), rate});
                levels[m.minute].push_back(m.level);
                rates[m.minute].push_back(rate);
            }
            level.series.push_back(lv);
            earning.series.push_back(rt);
        }
        // The median series takes the colour of its bot's single runs, as both use the bot's
        // index, and is added after them.
        engine::ChartSeries lm{fmt::format("{} bot, median of {} seeds", bots[b], o.seeds), engine::SeriesColor(b), {}};
        engine::ChartSeries rm = lm;
        for (auto& [minute, v] : levels)
            lm.points.push_back({static_cast<double>(minute), balance::Median(v)});
        for (auto& [minute, v] : rates)
            rm.points.push_back({static_cast<double>(minute), balance::Median(v)});
        level.series.push_back(lm);
        earning.series.push_back(rm);
    }
    csv.close();
    std::cout << "wrote " << (out / "runs.csv").string() << "\n";
    // The earlier result stands last, so that a failed kind chart does not keep these two from
    // being written.
    ok = WriteChart(level, out / "level_by_time.png") && WriteChart(earning, out / "money_per_minute.png") && ok;
    return ok ? 0 : 1;
}
