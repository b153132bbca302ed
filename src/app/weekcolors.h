#pragma once

// Windows colour numbers of the calendar days.
namespace WeekColors {
constexpr int Color_Red = 192;
constexpr int Color_Blue = 16711680;
constexpr int Color_Black = -2147483640;
constexpr int Color_White = 16777215;
} // namespace WeekColors
