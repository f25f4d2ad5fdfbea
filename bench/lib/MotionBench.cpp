/*
 * Plays a seeded late game, reduces it to money earned and brick hit counts, and compares these
 * figures between the two ball motions. PlayLateGameForMotion fills a MotionRun, FormatMotionRun
 * and ParseMotionRun carry it as one line of text, and SummariseMotionRuns groups a set of runs by
 * motion name and prints the ratio of the means. The formatter and the parser share the field
 * names and their number, so a new field has to be added to both.
 */
#include "bench/lib/MotionBench.h"

#include "engine/physics/Physics2D.h"
#include "game/Core/DataManager.h"
#include "game/Core/GamePlayManager.h"
#include "game/Scene/GameSession.h"

#include <fmt/format.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <sstream>

MotionRun PlayLateGameForMotion(uint64_t seed, double seconds)
{
    game::SessionDef def;
    def.seed = seed;
    game::GameSession s(std::move(def));
    // The save has to be in the store before Start, so that the session begins from it.
    for (const auto& [key, value] : LateMotionSave())
        s.store().SetInt(key, value);
    s.Start();
    engine::World& w = s.world();
    w.Advance(0.25, 60.f); // the field is laid out 0.1 s after the start
    MotionRun run;
    run.motion = engine::Physics2D::ballMotion() == engine::BallMotion::Box2D ? "box2d" : "swept";
    run.seed = seed;
    // The tally and the money baseline below are both set up after the warm-up, so what happens in
    // that first quarter second counts in neither. The tally is handed a pointer into run, which
    // must stay in place while the session advances.
    BrickHitTally::AttachToBricks(*GamePlayManager::Instance(), &run.bricks);
    const double start = DataManager::Instance()->moneyCount.ToDouble();
    w.Advance(seconds, 60.f);
    run.money = DataManager::Instance()->moneyCount.ToDouble() - start;
    return run;
}

std::string FormatMotionRun(const MotionRun& r)
{
    // Money is rounded to a whole number here, so a parsed run carries the rounded amount.
    return fmt::format("motion={} seed={} money={:.0f} normal_hits={} black_hits={} normal_areas={} black_areas={}",
                       r.motion, r.seed, r.money, r.bricks.Hits(BrickType::Normal), r.bricks.Hits(BrickType::Black),
                       r.bricks.Areas(BrickType::Normal), r.bricks.Areas(BrickType::Black));
}

// Takes the fields in any order. An unknown key, a field without '=' or a number that cannot be
// read rejects the whole line.
std::optional<MotionRun> ParseMotionRun(const std::string& line)
{
    MotionRun r;
    std::istringstream in(line);
    std::string field;
    int fields = 0;
    while (in >> field)
    {
        const size_t eq = field.find('=');
        if (eq == std::string::npos)
            return std::nullopt;
        const std::string key = field.substr(0, eq), value = field.substr(eq + 1);
        try
        {
            if (key == "motion")
                r.motion = value;
            else if (key == "seed")
                r.seed = std::stoull(value);
            else if (key == "money")
                r.money = std::stod(value);
            else if (key == "normal_hits")
                r.bricks.hits[static_cast<size_t>(BrickType::Normal)] = std::stol(value);
            else if (key == "black_hits")
                r.bricks.hits[static_cast<size_t>(BrickType::Black)] = std::stol(value);
            else if (key == "normal_areas")
                r.bricks.areas[static_cast<size_t>(BrickType::Normal)] = std::stol(value);
            else if (key == "black_areas")
                r.bricks.areas[static_cast<size_t>(BrickType::Black)] = std::stol(value);
            else
                return std::nullopt;
        }
        catch (const std::exception&)
        {
            // The std::sto* calls throw when the text holds no number or one out of range.
            return std::nullopt;
        }
        ++fields;
    }
    // The count rejects a line that was cut short, which would otherwise pass with zeros in the
    // missing fields.
    if (fields != 7 || (r.motion != "swept" && r.motion != "box2d"))
        return std::nullopt;
    return r;
}

namespace
{
struct Sample
{
    double mean = 0.0;
    double standardError = 0.0;
    size_t n = 0;
};

// An empty list gives all zeros, and a single value gives a standard error of 0, since spread
// needs two.
Sample Describe(const std::vector<double>& xs)
{
    Sample s;
    s.n = xs.size();
    if (xs.empty())
        return s;
    for (double x : xs)
        s.mean += x;
    s.mean /= static_cast<double>(xs.size());
    if (xs.size() > 1)
    {
        double ss = 0.0;
        for (double x : xs)
            ss += (x - s.mean) * (x - s.mean);
        // Sample variance over n - 1, divided by n for the mean: 2, 4, 6 have mean 4 and ss 8, so
        // sqrt(8 / 2 / 3) = 1.155.
        s.standardError = std::sqrt(ss / static_cast<double>(xs.size() - 1) / static_cast<double>(xs.size()));
    }
    return s;
}
} // namespace

void SummariseMotionRuns(std::ostream& out, const std::vector<MotionRun>& runs)
{
    struct Quantity
    {
        const char* name;
        std::function<double(const MotionRun&)> of;
    };
    const Quantity quantities[] = {
        {"money", [](const MotionRun& r) { return r.money; }},
        {"normal_hits", [](const MotionRun& r) { return static_cast<double>(r.bricks.Hits(BrickType::Normal)); }},
        {"black_hits", [](const MotionRun& r) { return static_cast<double>(r.bricks.Hits(BrickType::Black)); }},
        {"normal_areas", [](const MotionRun& r) { return static_cast<double>(r.bricks.Areas(BrickType::Normal)); }},
        {"black_areas", [](const MotionRun& r) { return static_cast<double>(r.bricks.Areas(BrickType::Black)); }},
    };
    for (const Quantity& q : quantities)
    {
        // Any motion other than "box2d" lands in the swept group; ParseMotionRun lets only the two
        // names through.
        std::vector<double> box2d, swept;
        for (const MotionRun& r : runs)
            (r.motion == "box2d" ? box2d : swept).push_back(q.of(r));
        const Sample b = Describe(box2d), s = Describe(swept);
        // The ratio needs runs of both motions and a positive Box2D mean to divide by. Only this
        // quantity is skipped; the others are still printed.
        if (b.n == 0 || s.n == 0 || b.mean <= 0.0)
        {
            out << fmt::format("{}: not enough runs ({} box2d, {} swept)\n", q.name, b.n, s.n);
            continue;
        }
        const double ratio = s.mean / b.mean;
        // Relative errors of independent means add in quadrature: 3% and 4% give 5%, so a ratio of
        // 1.1 gets +- 0.055.
        const double se = ratio * std::hypot(b.standardError / b.mean, s.mean > 0 ? s.standardError / s.mean : 0.0);
        out << fmt::format("{}: box2d {:.6g} swept {:.6g} swept/box2d {:.4f} +- {:.4f} (seeds {})\n", q.name, b.mean,
                           s.mean, ratio, se, std::min(b.n, s.n));
    }
}
