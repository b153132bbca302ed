#pragma once
#include "app/rules/class_w_const.h"

#include <QString>

namespace orv::chart {

// The two chart windows: the doctor's chart and the administration chart
// (claims clerks review and correct charts in it). Both show the same chart
// with the same control names; a variant carries every difference of the
// frame.
enum class ChartVariant { Doctor, Administration };

struct ChartVariantTraits {
    QString windowName;       // the desk's name in the desk registry
    int widthTwips = 0;       // design size
    int heightTwips = 0;
    QString ipWeOutCaption;   // Panel_W_IpWe captions
    QString ipWeInCaption;
    QString refusalTitle;     // title of the rights refusal
    int buttonEntries = 0;    // entries of the button-bar menu Menu_W_Button_L
    int ribbonElements = 0;   // elements of Ribbon_W_Command
    bool hasToolBar = false;
    bool readsButtonFile = false;
};

const ChartVariantTraits &traits(ChartVariant v);

// Background colours of the in/outpatient panel (Windows colour numbers).
inline constexpr orv::app::WinColor kIpWeOutColor = Class_W_Const::Color_BlackBlue;
inline constexpr orv::app::WinColor kIpWeInColor = Class_W_Const::Color_Pinc;

// Twips to pixels at 96 dpi (15 twips a pixel).
inline constexpr int twipsToPixels(int twips) { return twips / 15; }

} // namespace orv::chart
