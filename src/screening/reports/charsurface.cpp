/*
 * Draws two calibration sheets through the abstract surface: a fixed ruler, and a sample showing
 * where each placement of a page lands.
 */
#include "screening/reports/charsurface.h"

#include "app/grid/spreadmodel.h"
#include "screening/catalogue/layout.h"

using namespace orv::app;

namespace orv::screening {

void TotLabSetup_PrintRuler(CharSurface &page)
{
    QString digits;
    // The digit is i modulo 10, so column 10 shows 0 and column 11 shows 1 again.
    for (int i = 1; i <= 80; ++i)
        digits += QChar(u'0' + i % 10);
    page.text(1, 1, digits);
    for (int i = 2; i <= 62; ++i) {
        page.text(1, i, QString::number(i));
        page.text(i, i, QString::number(i));
    }
}

void TotLabSetup_PrintSample(CharSurface &page, const SpreadModel &placements, int pageNo)
{
    for (int r = 1; r <= placements.MaxRows(); ++r) {
        if (leadingNumber(placements.text(r, kPlacePage)) != pageNo)
            continue;
        const double x = placements.value(r, kPlaceX);
        const double y = placements.value(r, kPlaceY);
        // Format 'g' drops trailing zeros: 12.5 prints as "12.5" and 3 as "3".
        page.text(x, y,
                  placements.text(r, kPlaceCaption) + QStringLiteral("X:") + QString::number(x, 'g', 15) +
                      QStringLiteral(" Y:") + QString::number(y, 'g', 15));
    }
}

QString printedText() { return QStringLiteral("출력완료"); }

} // namespace orv::screening
