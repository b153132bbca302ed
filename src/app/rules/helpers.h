#pragma once
#include <QString>

#include <array>

namespace orv::app {

// Patient-card print positions: four (x, y) pairs.
struct CardPos {
    float x = 0;
    float y = 0;
};

// The positions used until a settings file says otherwise.
inline constexpr std::array<CardPos, 4> kCardPosDefaults{{{7.0f, 3.7f}, {7.0f, 5.5f}, {7.0f, 7.3f}, {5.0f, 9.0f}}};

} // namespace orv::app

namespace M_DefModule {

inline std::array<orv::app::CardPos, 4> Card_Pos_Dim = orv::app::kCardPosDefaults;
// Loads the positions from "\ini\진료카드설정.ini"; the defaults when the file is missing.
void Card_Setting_Read();
void Card_Setting_Write();

} // namespace M_DefModule

namespace Class_W_SubFunction {

// True when `HanYoung_T` asks for Hangul input ("한", "한글", "K", "k",
// "Kor", "KOR", "Korea", "KOREA", "korea"); anything else means Latin input.
bool HanYoung_IsKorean(const QString &HanYoung_T);

// Waits `wSec` seconds without letting window events run.
void Wait(double wSec);
// Waits `Second` seconds while letting window events run. On a fixed clock
// (tests) the clock moves on by `Second` and pending events run once; nothing
// sleeps.
void Delay(double Second);

} // namespace Class_W_SubFunction
