#pragma once
// Bracketed colour codes for coloured text. No text of this version is coloured with them; they are kept so texts
// written for them still have their codes.

namespace ColorConst
{

inline constexpr char RED[] = "[FF0000]";
inline constexpr char GREEN[] = "[01FF00]";
inline constexpr char BLUE[] = "[0100FF]";
inline constexpr char WHITE[] = "[FFFFFF]";
inline constexpr char BLACK[] = "[010000]";
inline constexpr char GRAY[] = "[888888]";
inline constexpr char BROWN[] = "[3F2A11]";
inline constexpr char YELLOW[] = "[FFFF00]";
inline constexpr char MIDDLE_YELLOW[] = "[F3BF6A]";
inline constexpr char EASY_YELLOW[] = "[F8E1B5]";
inline constexpr char BROWN_YELLOW[] = "[FFD800]";

} // namespace ColorConst
