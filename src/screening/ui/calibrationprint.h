#pragma once
#include "app/base/verdict.h"

#include <QString>

#include <functional>
#include <memory>

class QPagedPaintDevice;

namespace orv::screening {

class CharSurface;

// The device calibration sheets go to: the program's default printer; tests
// set a PDF writer.
std::function<std::unique_ptr<QPagedPaintDevice>()> &calibrationPrinter();

// Paints one page on the calibration printer through `draw` as one job; an
// empty text when it went through, otherwise a message naming the failure.
QString printCharPage(const std::function<void(CharSurface &)> &draw);
// Paints one page on the calibration printer through `draw`; "출력완료"
// when it went through, otherwise a message naming the failure.
orv::app::Verdict printOnePage(const std::function<void(CharSurface &)> &draw);

} // namespace orv::screening
