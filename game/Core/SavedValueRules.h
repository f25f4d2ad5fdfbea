#pragma once
// What the game can use of each saved key: its type and the values play can reach (levels up to the catalogue's
// maxima, balls up to the highest ball cap, money as an amount text that is not negative), and the reading at start
// that holds to them.
//
// `tessar store set` and `store import` refuse what Check refuses, with its reason. At start the game reads its keys
// through Load*: a value out of range is held at the nearer end, a value that cannot be read (another type, a text
// that is no amount) gives the default. Either way a warning names the key, and the stored value is first copied to
// "<key>.unusable" (or "<key>.unusable2", ... when that holds another value), so nothing is lost without a word.
#include "engine/prefs/PrefsEntry.h"
#include "game/Core/BigNumber.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class SavedValueRules
{
public:
    static constexpr std::string_view kKeptSuffix = ".unusable";
    // The highest ball cap a save can reach: the default cap with every MaxNumberOfBalls level bought.
    static int MaxBallCap();
    // The last moment a saved moment may name: 9999-12-31T23:59:59, in seconds since year 1.
    static std::int64_t LastMoment();

    // Why the game cannot use value under key, or empty when it can. Keys the game does not read take any value.
    static std::string Check(std::string_view key, const engine::PrefsValue& value);

    // An int key (absent: def). The range is the key's own; the second form narrows it to what this game can reach
    // now (the ball cap bought, the speed limit skill).
    static int LoadInt(std::string_view key, int def);
    static int LoadInt(std::string_view key, int def, int lo, int hi);
    // A flag: an int, true when above 0 (absent: def).
    static bool LoadFlag(std::string_view key, int def);
    // An amount (absent: defText, which must read). A text that is no amount, or a negative amount, gives 0.
    static BigNumber LoadAmount(std::string_view key, std::string_view defText);
    // A moment in whole seconds since year 1, written as decimal text; absent, empty or unusable gives nothing.
    static std::optional<std::int64_t> LoadMoment(std::string_view key);
};
