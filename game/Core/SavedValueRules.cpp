/*
 * Keeps one table of what the known saved keys may hold, and uses it to check values and to load
 * them. Check compares a given value with its key's rule and returns a description of the problem,
 * or an empty string, without changing anything. The Load functions read the store through
 * StoredValue and return a substitute for a value of the wrong type, out of range or unreadable.
 * Before that, WarnUnusable copies the stored value to a spare key and logs what is used instead.
 * The entry under the original key is not rewritten here.
 */
#include "game/Core/SavedValueRules.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsValueText.h"
#include "game/Core/BallCatalogue.h"
#include "game/Core/GameEnums.h"
#include "game/Core/PrestigeData.h"
#include "game/Misc/UConstGame.h"

#include <fmt/format.h>

#include <charconv>
#include <limits>
#include <map>
#include <variant>

namespace
{

enum class Kind
{
    Int,    // a whole number in [lo, hi]
    Flag,   // 1 on, -1 off (read as on when above 0)
    Amount, // BigNumber text, not negative
    Moment, // decimal whole seconds since year 1
    Float,  // any finite float
    Text,   // any string
};

// Check reads lo and hi only for Int and Flag; the text kinds have checks of their own, and Float
// and Text are checked for their type alone.
struct Rule
{
    Kind kind = Kind::Int;
    int lo = std::numeric_limits<int>::min();
    int hi = std::numeric_limits<int>::max();
    // A negative value is an overflow of an older build that had passed the top: it reads as hi.
    bool negativeReadsAsHi = false;
};

constexpr int kMaxCounter = UConst::Value_MaxInt;
constexpr int kBallDamageTarget = 100000000; // the ball-damage achievements' goal, where their totals stop
constexpr int kEachBallTarget = 10;
// Bounds KeepAside's search for a free slot, and so the number of copies kept for one key.
constexpr int kMaxKeptCopies = 100;

std::string Key(const char* format, int value)
{
    // The format arrives as a variable, so fmt cannot check it at compile time and needs it
    // wrapped in runtime.
    return fmt::format(fmt::runtime(format), value);
}

const std::map<std::string, Rule, std::less<>>& Rules()
{
    // Built on the first call and shared from then on. std::less<> lets Find search with a
    // string_view without making a string of it first.
    static const std::map<std::string, Rule, std::less<>> rules = [] {
        std::map<std::string, Rule, std::less<>> r;
        const Rule flag{Kind::Flag, -1, 1};
        auto counter = [](int lo) { return Rule{Kind::Int, lo, kMaxCounter}; };

        r[UConst::Key_Money] = {Kind::Amount};
        r[UConst::Key_Money2] = {Kind::Amount};
        r[UConst::Key_GameLevel] = counter(1);
        r[UConst::Key_BossLevel] = counter(1);
        r[UConst::Key_ClickDamage] = counter(1);
        // The laser damage, 50 per level, must stay a counter as well.
        r[UConst::Key_LaserLevel] = {Kind::Int, 1, kMaxCounter / UConst::Value_DefaultLaserDamage};
        r[UConst::Key_ShowBallIndex] = {Kind::Int, 0, static_cast<int>(BallCatalogue::Buyable().size())};
        for (const char* key : {UConst::Key_ShowTrail, UConst::Key_ShowRateTip, UConst::Key_Reach101Level,
                                UConst::Key_PowerUpAddDur, UConst::Key_PowerUpDemonDamage, UConst::Key_DoubleGold})
            r[key] = flag;
        r[UConst::Key_ReduceEffects] = flag;
        r[UConst::Key_PrestigeCount] = counter(0);
        // The final true sets negativeReadsAsHi: a saved -5 loads as the top of the range, where
        // the lower bound would otherwise give 0.
        for (const char* key : {UConst::Key_GoldCount, UConst::Key_CanUseGoldCount, UConst::Key_SkillPointCount})
            r[key] = {Kind::Int, 0, kMaxCounter, true};
        r[UConst::Key_BreakBlackBricksCount] = counter(0);
        r[UConst::Key_BreakBricksTotalCount] = counter(0);
        r[UConst::Key_PowerUpCount] = counter(0);
        r[UConst::Key_AchievementEachBallCount] = {Kind::Int, 0, kEachBallTarget};
        r[UConst::Key_OfflineStartTime] = {Kind::Moment};

        for (const BallKindDef& k : BallCatalogue::Buyable())
        {
            // The bound is the cap with the ball-count upgrade at its highest level, not at the
            // level bought so far, so the rule does not depend on other saved values.
            r[Key(UConst::Key_BallCount, k.keyIndex)] = {Kind::Int, 0, SavedValueRules::MaxBallCap()};
            // Two speed levels more with the SpeedLimit skill.
            r[Key(UConst::Key_SpeedLevel, k.keyIndex)] = {Kind::Int, 1, k.maxSpeedLevel + 2};
            r[Key(UConst::Key_PowerLevel, k.keyIndex)] = {Kind::Int, 1, k.maxPowerLevel};
            // Range and extra-ball keys get a rule only for kinds with that second upgrade. For
            // other kinds the key is unknown, and Check lets it pass.
            if (k.secondUpgrade == UpgradeBtnType::RangeUp)
                r[Key(UConst::Key_RangeLevel, k.keyIndex)] = {Kind::Int, 1, UConst::Value_MaxRangeLevel};
            if (k.secondUpgrade == UpgradeBtnType::ExtraBallUp)
                r[Key(UConst::Key_ExtraBallLevel, k.keyIndex)] = {Kind::Int, 1, UConst::Value_MaxExtraBallLevel};
            // Keyed by the number of the kind itself, whereas the ball keys above use keyIndex.
            r[Key(UConst::Key_AchievementBallDamage, static_cast<int>(k.kind))] = {Kind::Int, 0, kBallDamageTarget,
                                                                                   true};
        }
        // The enum's numbers become part of the key names here and for the prestige levels below,
        // so renumbering a value would tie existing saves to a different entry.
        for (PowerUpType put : AllValues<PowerUpType>())
        {
            r[Key(UConst::Key_PowerUpState, static_cast<int>(put))] = flag;
            r[Key(UConst::Key_ACPowerUpUse, static_cast<int>(put))] = flag;
        }
        for (PrestigeType pt : AllValues<PrestigeType>())
            r[Key(UConst::Key_PrestigeLevel, static_cast<int>(pt))] = {Kind::Int, 0, PrestigeData::MaxLevel(pt)};
        // The skill tree: six trees of four nodes, node id first.
        for (int tree = 1; tree <= 6; ++tree)
            for (int node = 1; node <= 4; ++node)
                r[fmt::format(UConst::Key_SkillIsGet, node, tree)] = flag;

        // The toolkit's keys: only their types matter to it.
        for (const char* key : {"SoundVesk", "MusicKey", "EnterGameNumber_u", "IsFirstEnterGame", "lastEnterYear",
                                "lastEnterMonth", "lastEnterDay"})
            r[key] = {Kind::Int};
        for (const char* key : {"musicVolume", "audioVolume"})
            r[key] = {Kind::Float};
        for (const char* key : {UConst::Key_SystemLanguage, "userTimeId", "CurGameName"})
            r[key] = {Kind::Text};
        return r;
    }();
    return rules;
}

// nullptr means that no rule exists: Check then accepts the value, and LoadInt without bounds
// allows the whole range of int. The pointer stays valid, because the table is static and does not
// change once built.
const Rule* Find(std::string_view key)
{
    const auto& rules = Rules();
    auto it = rules.find(key);
    return it == rules.end() ? nullptr : &it->second;
}

// A stored text as a message shows it: quoted when needed, long ones cut.
std::string ShownText(std::string_view text)
{
    constexpr std::size_t kShownLength = 40;
    if (text.size() <= kShownLength)
        return engine::PrefsValueText::Quote(text);
    // Only the first 40 bytes are quoted, but the size given is that of the whole text.
    return fmt::format("{}... ({} bytes)", engine::PrefsValueText::Quote(text.substr(0, kShownLength)), text.size());
}

std::string ShownValue(const engine::PrefsValue& value)
{
    if (const std::string* s = std::get_if<std::string>(&value))
        return "the text " + ShownText(*s);
    // Naming the type lets a message tell an int 5 from a float 5 or the text 5.
    return fmt::format("the {} {}", engine::PrefsTypeName(engine::TypeOf(value)),
                       engine::PrefsValueText::Format(value));
}

std::string_view WhatItHolds(Kind kind)
{
    // There is no default case, so a compiler that warns about unhandled enum values points here
    // when a Kind is added. The same holds for TypeFits and Check.
    switch (kind)
    {
    case Kind::Int:
        return "a whole number (int)";
    case Kind::Flag:
        return "a flag (int 1 for on, -1 for off)";
    case Kind::Amount:
        return "an amount (string) such as 20.00, 1.5K or 3.25aa";
    case Kind::Moment:
        return "a moment (string): whole seconds since year 1";
    case Kind::Float:
        return "a number (float)";
    case Kind::Text:
        return "a text (string)";
    }
    return "";
}

// The type has to match exactly and nothing is converted: an int under a Float key does not fit.
bool TypeFits(Kind kind, const engine::PrefsValue& value)
{
    switch (kind)
    {
    case Kind::Int:
    case Kind::Flag:
        return std::holds_alternative<int>(value);
    case Kind::Float:
        return std::holds_alternative<float>(value);
    case Kind::Amount:
    case Kind::Moment:
    case Kind::Text:
        return std::holds_alternative<std::string>(value);
    }
    return false;
}

// Returns an empty string when the text is usable. Callers may rely on out only in that case.
std::string AmountProblem(std::string_view text, BigNumber& out)
{
    out = BigNumber();
    if (text.empty())
        return {}; // no amount written yet: 0
    if (!BigNumber::TryParse(text, out))
        return fmt::format("{} is not an amount: digits with an optional '.' and a magnitude name (K, M, B, T, then "
                           "a to z, aa, ab, ...), such as 20.00, 1.5K or 3.25aa",
                           ShownText(text));
    if (out < BigNumber())
    {
        out = BigNumber();
        return fmt::format("{} is negative: an amount is 0 or more", ShownText(text));
    }
    return {};
}

std::string MomentProblem(std::string_view text, std::int64_t& out)
{
    out = 0;
    const char* end = text.data() + text.size();
    // from_chars takes no leading space or plus sign and stops at the first character that is not
    // a digit. For "12x" it reads 12 and leaves ptr at the x, which the comparison with end
    // refuses. It does accept a minus sign, hence the test for a negative result, and it reports
    // overflow through ec.
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // Empty text counts as a problem here, so Check and LoadMoment both deal with it before they
    // call.
    if (text.empty() || ec != std::errc() || ptr != end || out < 0 || out > SavedValueRules::LastMoment())
        return fmt::format("{} is not a moment: whole seconds since year 1, from 0 to {}", ShownText(text),
                           SavedValueRules::LastMoment());
    return {};
}

// Both ends belong to the range.
std::string RangeProblem(const Rule& rule, int v)
{
    if (v >= rule.lo && v <= rule.hi)
        return {};
    if (rule.kind == Kind::Flag)
        return fmt::format("{} is no flag: 1 for on, -1 for off", v);
    return fmt::format("{} is out of range: from {} to {}", v, rule.lo, rule.hi);
}

// The value under key as stored, with its type; nothing when the key is absent.
std::optional<engine::PrefsValue> StoredValue(std::string_view key)
{
    const engine::PrefsStore& s = engine::PlayerPrefs::Store();
    if (!s.HasKey(key))
        return std::nullopt;
    // Reading as another type gives the default: two defaults tell the stored type.
    if (const int i = s.GetInt(key, 0); i != 0 || s.GetInt(key, 1) == 0)
        return engine::PrefsValue(i);
    // A 0 read with the default 0 could be a stored 0 or another type, so it is read again with
    // the default 1: a stored 0 gives 0 once more, another type gives 1. The int test above works
    // the same way.
    if (const float f = s.GetFloat(key, 0.f); f != 0.f || s.GetFloat(key, 1.f) == 0.f)
        return engine::PrefsValue(f);
    // Neither an int nor a float, so what remains is a string.
    return engine::PrefsValue(s.GetString(key, ""));
}

// Uses the setter of the value's own type, so that a copy can later be compared with the original
// by type as well as by value.
void Store(const std::string& key, const engine::PrefsValue& value)
{
    if (const int* i = std::get_if<int>(&value))
        engine::PlayerPrefs::SetInt(key, *i);
    else if (const float* f = std::get_if<float>(&value))
        engine::PlayerPrefs::SetFloat(key, *f);
    else
        engine::PlayerPrefs::SetString(key, std::get<std::string>(value));
}

// Copies the stored value of key beside it; returns where it is kept (empty when every copy slot is taken).
std::string KeepAside(std::string_view key, const engine::PrefsValue& value)
{
    // The first copy goes under the key plus the suffix, later ones add 2, 3 and so on. A slot
    // that already holds an equal value is reused, so loading the same unusable value at each
    // start does not take up a new slot every time.
    for (int n = 1; n <= kMaxKeptCopies; ++n)
    {
        std::string kept = fmt::format("{}{}", key, SavedValueRules::kKeptSuffix);
        if (n > 1)
            kept += std::to_string(n);
        const std::optional<engine::PrefsValue> there = StoredValue(kept);
        if (!there)
        {
            Store(kept, value);
            return kept;
        }
        if (*there == value)
            return kept;
    }
    // The empty name tells WarnUnusable that nothing was stored, and the message then says so.
    return {};
}

// used is only the wording for the log. The caller returns the actual substitute itself, so the
// two have to be kept in step.
void WarnUnusable(std::string_view key, const engine::PrefsValue& value, const std::string& problem,
                  const std::string& used)
{
    const std::string kept = KeepAside(key, value);
    if (kept.empty())
        engine::Log::Warning("saved {}: {}; the game uses {} (the stored value could not be kept aside: {}{} to "
                             "{}{} are taken)",
                             key, problem, used, key, SavedValueRules::kKeptSuffix, SavedValueRules::kKeptSuffix,
                             kMaxKeptCopies);
    else
        engine::Log::Warning("saved {}: {}; the game uses {}, and the stored value is kept under {}", key, problem,
                             used, kept);
}

} // namespace

int SavedValueRules::MaxBallCap()
{
    // The highest level is 26, which gives 30 + 5 * 26 = 160.
    return PrestigeData::LevelValue(PrestigeType::MaxNumberOfBalls,
                                    PrestigeData::MaxLevel(PrestigeType::MaxNumberOfBalls));
}

std::int64_t SavedValueRules::LastMoment()
{
    return engine::SecondsSinceYear1({9999, 12, 31, 23, 59, 59});
}

std::string SavedValueRules::Check(std::string_view key, const engine::PrefsValue& value)
{
    const Rule* rule = Find(key);
    if (rule == nullptr)
        return {};
    // Has to come before the switch: std::get throws when the value holds another type.
    if (!TypeFits(rule->kind, value))
        return fmt::format("{} holds {}, not {}", key, WhatItHolds(rule->kind), ShownValue(value));
    std::string problem;
    switch (rule->kind)
    {
    case Kind::Int:
    case Kind::Flag:
        problem = RangeProblem(*rule, std::get<int>(value));
        break;
    case Kind::Amount: {
        BigNumber amount;
        problem = AmountProblem(std::get<std::string>(value), amount);
        break;
    }
    case Kind::Moment: {
        const std::string& text = std::get<std::string>(value);
        std::int64_t moment = 0;
        // An empty text passes, in line with LoadMoment, which reads it as no moment.
        if (!text.empty())
            problem = MomentProblem(text, moment);
        break;
    }
    case Kind::Float:
    case Kind::Text:
        break;
    }
    return problem.empty() ? std::string() : fmt::format("{}: {}", key, problem);
}

int SavedValueRules::LoadInt(std::string_view key, int def)
{
    const Rule* rule = Find(key);
    return rule ? LoadInt(key, def, rule->lo, rule->hi)
                : LoadInt(key, def, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

// The caller's bounds apply here, not those of the table. def is returned as it is, without being
// held to lo and hi.
int SavedValueRules::LoadInt(std::string_view key, int def, int lo, int hi)
{
    const std::optional<engine::PrefsValue> stored = StoredValue(key);
    if (!stored)
        return def;
    const int* v = std::get_if<int>(&*stored);
    // A wrong type leaves no number to hold in range, so def is used; a number outside the range
    // goes to the nearer end instead.
    if (v == nullptr)
    {
        WarnUnusable(key, *stored, fmt::format("{} is not a whole number", ShownValue(*stored)), std::to_string(def));
        return def;
    }
    const Rule* rule = Find(key);
    // Must come before the range check, which would send an overflowed count to lo, the opposite
    // end.
    if (rule && rule->negativeReadsAsHi && *v < 0)
    {
        WarnUnusable(key, *stored, fmt::format("{} is below 0, an overflowed count", *v), std::to_string(hi));
        return hi;
    }
    if (*v >= lo && *v <= hi)
        return *v;
    // The value is known to be outside the range, so if it is not below lo it is above hi. With 1
    // to 10, 0 becomes 1 and 25 becomes 10.
    const int held = *v < lo ? lo : hi;
    WarnUnusable(key, *stored, fmt::format("{} is out of range here: from {} to {}", *v, lo, hi), std::to_string(held));
    return held;
}

// 0 lies within the range and reads as off without a warning; a stored 7 is held at 1, with a
// warning, and reads as on.
bool SavedValueRules::LoadFlag(std::string_view key, int def)
{
    return LoadInt(key, def, -1, 1) > 0;
}

// defText applies only when the key is absent. A stored text that is empty or unusable gives 0,
// not the default.
BigNumber SavedValueRules::LoadAmount(std::string_view key, std::string_view defText)
{
    const std::optional<engine::PrefsValue> stored = StoredValue(key);
    if (!stored)
        return BigNumber::Parse(defText);
    const std::string* text = std::get_if<std::string>(&*stored);
    if (text == nullptr)
    {
        WarnUnusable(key, *stored, fmt::format("{} is not an amount text", ShownValue(*stored)), "0.00");
        return BigNumber();
    }
    BigNumber amount;
    if (std::string problem = AmountProblem(*text, amount); !problem.empty())
    {
        WarnUnusable(key, *stored, problem, "0.00");
        return BigNumber();
    }
    return amount;
}

// No result can mean an absent key, an empty text, a wrong type or an unreadable text; only the
// last two are logged and kept aside.
std::optional<std::int64_t> SavedValueRules::LoadMoment(std::string_view key)
{
    const std::optional<engine::PrefsValue> stored = StoredValue(key);
    if (!stored)
        return std::nullopt;
    const std::string* text = std::get_if<std::string>(&*stored);
    if (text == nullptr)
    {
        WarnUnusable(key, *stored, fmt::format("{} is not a moment text", ShownValue(*stored)), "no moment");
        return std::nullopt;
    }
    if (text->empty())
        return std::nullopt;
    std::int64_t moment = 0;
    if (std::string problem = MomentProblem(*text, moment); !problem.empty())
    {
        WarnUnusable(key, *stored, problem, "no moment");
        return std::nullopt;
    }
    // A stored "0" is a valid moment and comes back as the value 0, so callers must test whether
    // there is a result, not whether it is zero.
    return moment;
}
