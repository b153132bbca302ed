#pragma once
#include "app/db/class_adoengine.h"

#include <QString>
#include <QtGlobal>

// The DRG of a stay and its amounts.
namespace orv::claimfiles::drg {

// Decimal values in hundredths (1.5 is 150), as `drginit` holds them.
using Hundredths = qint64;

// The DRG values of the tab: the reference row of the DRG found, with the
// points of the institution class; all 0 when none was found.
struct DrgValues {
    QString number;
    QString name;
    Hundredths points = 0;
    Hundredths fixedShare = 0;
    Hundredths wonPerPoint = 0;
    Hundredths averageDays = 0;
    Hundredths lowerDays = 0;
    Hundredths upperDays = 0;
};

// The reference row of `key` for the claim year `year`; the points by the
// institution class: 2 or 3 point3_s, 4 point2_s, 5 point1_s, else
// point4_s. Cleared values when there is no row; a failed read is left for
// the windows' reporter and gives cleared values too.
DrgValues Drg_Find(const QString &year, const QString &key, short institutionClass,
                   orv::app::AdoConnection &db = orv::app::programDb());

// What the amounts take from the stay besides its DRG.
struct DrgStayFigures {
    int days = 0;                  // days of care of the claim
    qint64 feeForServiceTotal = 0; // the stay's fee-for-service total cost
    bool q3017 = false;            // "Q3017" among the treatments
    double mriClass1 = 0;          // MRI lines' prices, lines of class 1
    double mriOthers = 0;          // and of the other classes
    double heng54 = 0;             // percentages of automatic-fee rows 54
    double we46 = 0;               // and 46
};

struct DrgAmounts {
    qint64 total = 0;
    qint64 patient = 0;
    qint64 claim = 0;
    friend bool operator==(const DrgAmounts &, const DrgAmounts &) = default;
};

// The stay's MRI lines and the percentages of fee rows 54 and 46 into
// `stay` (whose days are set): the automatic fees of the first day of the
// claim month `ym` and the department; the inpatient order lines of
// `chartNo` and the department dated from `firstDay` through `stay.days`
// days after it, of the MRI item "M." with a class above 0, an insurance
// code, a dose and days, their prices summed in single precision by class 1
// and the others. No lines without a valid first day; a failed read is left
// for the windows' reporter and adds nothing.
void readMriFigures(DrgStayFigures &stay, const QString &ym, const QString &chartNo, short department,
                    const QString &firstDay, orv::app::AdoConnection &db = orv::app::programDb());

// The total cost, patient share and claim amount in won. Every rounding to
// two decimals is half up on the exact decimal value. No points, no days or
// an average stay of 0 days give 0 amounts.
DrgAmounts Drg_Calc(const DrgValues &drg, const DrgStayFigures &stay);

} // namespace orv::claimfiles::drg
