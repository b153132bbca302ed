#pragma once
#include <QStringList>

namespace orv::app {
// The 14 choices of every printer box, "0.출력 않함" .. "13.SRP770-라벨프린터":
// 0 prints nothing, 1-8 the dot printers on LPT1-LPT8, 9 the page printer,
// 10-12 the user-defined printers, 13 the label printer. A setting stores
// the position.
const QStringList &printerChoices();
} // namespace orv::app
