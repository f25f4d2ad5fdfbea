#pragma once
// Name <-> value conversion for the enumerations of the toolkit and the game, and the toolkit's own enumerations.
//
// Member names are a stored and displayed contract: localization keys ("BASIC_n"), sound resource names ("Click")
// and screenshot names are built from them, so they are spelled letter for letter as the members. Integer values
// are what saved keys such as "ballCount{0}" are formatted with.
//
// Every enumeration here and in game/Core/GameEnums.h is a plain 32-bit signed enumeration whose members run from
// 0 without gaps; EnumNames<E>::names lists the names indexed by value, which is also the order of a loop over all
// members (ascending value).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// Specialised once per enumeration: `static constexpr std::array<std::string_view, N> names` indexed by value.
template <class E> struct EnumNames;

template <class E>
concept NamedEnum = requires
{
    EnumNames<E>::names;
};

// The member name of e; empty for a value that is no member.
template <NamedEnum E> constexpr std::string_view ToString(E e)
{
    const auto& names = EnumNames<E>::names;
    const auto raw = static_cast<std::int32_t>(e);
    return raw >= 0 && static_cast<std::size_t>(raw) < names.size() ? names[static_cast<std::size_t>(raw)]
                                                                    : std::string_view{};
}

// The member named exactly (case-sensitive) by text; out is untouched when no member has that name.
template <NamedEnum E> constexpr bool TryParse(std::string_view text, E& out)
{
    const auto& names = EnumNames<E>::names;
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        if (names[i] == text)
        {
            out = static_cast<E>(static_cast<std::int32_t>(i));
            return true;
        }
    }
    return false;
}

template <NamedEnum E> constexpr std::size_t EnumCount()
{
    return EnumNames<E>::names.size();
}

// Every member in ascending value order.
template <NamedEnum E> constexpr std::array<E, EnumNames<E>::names.size()> AllValues()
{
    std::array<E, EnumNames<E>::names.size()> values{};
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<E>(static_cast<std::int32_t>(i));
    return values;
}

// Sound effects; the member name is the sound's resource name.
enum class SoundType : std::int32_t
{
    None = 0,
    Click = 1,
    Upgrade1 = 2,
    NewBall = 3,
    Error1 = 4,
    Error2 = 5,
    Laser1 = 6,
    Laser2 = 7,
    Laser3 = 8,
    Tap1 = 9,
    Tap2 = 10,
    TapNewBall = 11,
    Delete = 12,
    CashedUp = 13,
    DemonCore2 = 14,
    Laser = 15,
};

template <> struct EnumNames<SoundType>
{
    static constexpr std::array<std::string_view, 16> names{
        "None",   "Click", "Upgrade1", "NewBall",    "Error1", "Error2",   "Laser1",     "Laser2",
        "Laser3", "Tap1",  "Tap2",     "TapNewBall", "Delete", "CashedUp", "DemonCore2", "Laser",
    };
};

// Camera fitting mode.
enum class GameOrientation : std::int32_t
{
    Portrait = 0,
    Landscape = 1,
};

template <> struct EnumNames<GameOrientation>
{
    static constexpr std::array<std::string_view, 2> names{"Portrait", "Landscape"};
};

// Distribution channel; part of screenshot file names.
enum class EChannelType : std::int32_t
{
    GooglePlay = 0,
    AppleStore = 1,
    HYKB = 2,
    CoolApk = 3,
    Game4399 = 4,
    WDJ = 5,
    TapTap = 6,
    Game7723 = 7,
    CCZS = 8,
    TapIO = 9,
    MoMoYu = 10,
    DYOffical = 11,
    None = 12,
};

template <> struct EnumNames<EChannelType>
{
    static constexpr std::array<std::string_view, 13> names{
        "GooglePlay", "AppleStore", "HYKB",  "CoolApk", "Game4399",  "WDJ",  "TapTap",
        "Game7723",   "CCZS",       "TapIO", "MoMoYu",  "DYOffical", "None",
    };
};
