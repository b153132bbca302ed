#pragma once
#include <QList>
#include <QString>

namespace orv::app {
class SpreadModel;
} // namespace orv::app

// The printer in character scale, as the pre-printed forms and their
// calibration sheets use it: 12-point type, X in twelfths and Y in sixths of
// an inch from the printable area's top-left.
namespace orv::screening {

class CharSurface
{
public:
    virtual ~CharSurface() = default;
    // Prints `text` with its cell's top-left at (x, y).
    virtual void text(double x, double y, const QString &text) = 0;
};

// A surface that keeps its draw calls, for tests and previews.
class RecordingSurface : public CharSurface
{
public:
    struct Call {
        double x = 0;
        double y = 0;
        QString text;
        bool operator==(const Call &) const = default;
    };
    void text(double x, double y, const QString &text) override { calls.append({x, y, text}); }
    QList<Call> calls;
};

// The ruler sheet: the 80 digits "1234567890..." at (1, 1), then each line
// number i = 2..62 at (1, i) and at (i, i).
void TotLabSetup_PrintRuler(CharSurface &page);
// The sample of page `page`: each placement of that page at its X and Y,
// as its caption, "X:", X, " Y:" and Y (X and Y as plain numbers).
void TotLabSetup_PrintSample(CharSurface &page, const orv::app::SpreadModel &placements, int pageNo);

// The text shown after a calibration print.
QString printedText();

} // namespace orv::screening
