/*
 * Prints one page painted by a caller's function and turns the outcome into a text or a Verdict.
 * printOnePage wraps printCharPage, which takes a device from calibrationPrinter for each job and
 * lets the function draw on a surface that passes its texts to CharPage.
 */
#include "screening/ui/calibrationprint.h"

#include "reception/ui/slips/charpage.h"
#include "screening/reports/charsurface.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

using namespace orv::app;

namespace orv::screening {

namespace {

// Character units on a painter, through the front desk's character page.
class PaintedSurface : public CharSurface
{
public:
    explicit PaintedSurface(QPainter &p) : m_page(p) {}
    void text(double x, double y, const QString &text) override { m_page.text(x, y, text); }

private:
    CharPage m_page;
};

QString failedText(const QString &why) { return QStringLiteral("출력하지 못했습니다.\n%1").arg(why); }

} // namespace

std::function<std::unique_ptr<QPagedPaintDevice>()> &calibrationPrinter()
{
    // Returned by reference, so an assignment to the result replaces the factory for later jobs.
    // The default one asks for the default printer at each call, so a changed choice is picked up.
    static std::function<std::unique_ptr<QPagedPaintDevice>()> make = [] {
        return std::unique_ptr<QPagedPaintDevice>(std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter()));
    };
    return make;
}

QString printCharPage(const std::function<void(CharSurface &)> &draw)
{
    const std::unique_ptr<QPagedPaintDevice> device = calibrationPrinter()();
    if (!device)
        return failedText(QStringLiteral("프린터가 없습니다."));
    QPainter p;
    if (!p.begin(device.get()))
        return failedText(QStringLiteral("프린터를 시작할 수 없습니다."));
    // Built only after begin() has succeeded, so draw is not run on an inactive painter.
    PaintedSurface surface(p);
    draw(surface);
    if (!p.end())
        return failedText(QStringLiteral("인쇄를 마치지 못했습니다."));
    return {};
}

Verdict printOnePage(const std::function<void(CharSurface &)> &draw)
{
    const QString failure = printCharPage(draw);
    if (!failure.isEmpty())
        return Verdict::refused(failure, {}, Msg::Exclamation);
    return Verdict::told(printedText());
}

} // namespace orv::screening
