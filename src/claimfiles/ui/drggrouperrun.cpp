/*
 * Runs the grouper program on the values shown in the DRG tab and puts the DRG it finds, with its
 * amounts, into the result pane. Drg_GrouperRun reads the panes into plain values, turns them into
 * an input record and hands that to runGrouper with the folder, file names and time bound. The
 * returned key is looked up for the claim year, and the amounts are calculated from the values
 * found and the figures of the stay. The tab is disabled during the wait, and a flag shared by all
 * tabs refuses a second run.
 */
#include "claimfiles/ui/drggrouperrun.h"

#include "app/base/msgservice.h"
#include "app/base/orvpaths.h"
#include "app/base/programsettings.h"
#include "app/grid/spreadmodel.h"
#include "app/settings/setup_rec.h"
#include "claimfiles/drg/drgamounts.h"
#include "claimfiles/drg/drggrouper.h"
#include "claimfiles/drg/drglayout.h"
#include "claimfiles/ui/drgpage.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPointer>

using namespace orv::app;

namespace orv::claimfiles {

namespace {

// The general pane's rows the run reads.
enum GeneralRow {
    kProvider = 1,
    kResidentNo = 8,
    kFirstDay = 14,
    kResult = 15,
    kDays = 16,
    kFeeForService = 18,
    kChartNo = 19,
};
// The result pane's rows.
enum ResultRow { kNumber = 1, kName = 2, kWonPerPoint = 3, kTotal = 4, kPatient = 5, kClaim = 6 };

constexpr int kDefaultBoundMs = 30000;

// One flag for the whole program, not one for each tab, because the grouper's input and output
// files are shared as well.
bool &grouperWaiting()
{
    static bool waiting = false;
    return waiting;
}

// A file of the grouper folder, as the set-up joined them with "\".
QString inFolder(const QString &folder, const QString &joined)
{
    // The joined name is cut back to its file part and put under the mapped folder: with folder
    // "C:\DRG", "C:\DRG\in.txt" gives "in.txt" there. A name without that exact prefix is used
    // whole.
    const QString prefix = folder + QLatin1Char('\\');
    const QString name = joined.startsWith(prefix) ? joined.mid(prefix.size()) : joined;
    return QDir(OrvPaths::map(folder)).filePath(name);
}

drg::GrouperSetup grouperSetup(const DrgPage &tab)
{
    drg::GrouperSetup s;
    s.folder = OrvPaths::map(tab.grouperFolder);
    s.program = tab.grouperProgram.trimmed();
    s.input = inFolder(tab.grouperFolder, tab.grouperInput);
    s.output = inFolder(tab.grouperFolder, tab.grouperOutput);
    s.launcher = tab.launcher;
    // A bound of 0 or less, or none readable, would end every run at once.
    const int bound = ProgramSettings::value(QStringLiteral("drg/grouper_timeout_ms")).toInt();
    s.waitMs = bound > 0 ? bound : kDefaultBoundMs;
    return s;
}

// Blank rows are kept as empty strings, so an entry's place in the list is still its grid row less
// one.
QStringList codes(const SpreadModel &grid)
{
    QStringList out;
    for (int r = 1; r <= grid.MaxRows(); ++r)
        out << grid.text(r, 1);
    return out;
}

// Copies the panes into plain strings and flags, so that the input record does not depend on the
// widgets while the program runs. The order of the four selection grids is fixed: diagnoses,
// treatments, tests, imaging.
drg::DrgPaneValues paneValues(const DrgPage &tab)
{
    const SpreadModel &general = *tab.SpBody[0];
    drg::DrgPaneValues p;
    p.provider = general.text(kProvider, 2);
    p.residentNo = general.text(kResidentNo, 2);
    p.firstDay = general.text(kFirstDay, 2);
    p.days = general.text(kDays, 2);
    p.result = general.text(kResult, 2);
    p.diagnoses = codes(*tab.SpSelect[0]);
    p.treatments = codes(*tab.SpSelect[1]);
    p.tests = codes(*tab.SpSelect[2]);
    p.imaging = codes(*tab.SpSelect[3]);
    p.bilateral = tab.SSCheck1->isChecked();
    p.smallIncision = tab.SSCheck2->isChecked();
    p.laparoscopic = tab.SSCheck3->isChecked();
    return p;
}

// A value in hundredths as a plain decimal number ("55.5", "50").
QString decimal(drg::Hundredths v) { return QString::number(double(v) / 100, 'g', 15); }

} // namespace

void Drg_GrouperRun(DrgPage &tab)
{
    if (grouperWaiting())
        return;
    const drg::DrgTabChoice choice = tab.choice();
    const drg::GrouperSetup setup = grouperSetup(tab);
    const QString title = tab.host().caption;
    if (!drg::grouperProgramFound(setup)) {
        MsgBox(QStringLiteral("DRG분류프로그램이 없거나 경로가 잘못되었습니다."), Msg::Exclamation, title);
        return;
    }
    const drg::DrgPaneValues panes = paneValues(tab);
    const QByteArray input = drg::grouperInput(drg::Drg_Layout(), drg::grouperFields(panes));

    // The tab may be destroyed during the wait, so after runGrouper nothing may touch `tab` until
    // `alive` has been checked. The title, setup and pane values are local copies for the same
    // reason.
    QPointer<DrgPage> alive(&tab);
    // Disabling the tab takes the keyboard focus from a field inside it, so the focused widget is
    // remembered and gets the focus back afterwards, if it still exists and belongs to the tab.
    const QPointer<QWidget> focused = QApplication::focusWidget();
    const bool wasEnabled = tab.isEnabled();
    tab.setEnabled(false);
    grouperWaiting() = true;
    const drg::GrouperResult run = drg::runGrouper(setup, input);
    // Cleared before the check for a closed tab; otherwise closing the tab during a run would
    // block every later run.
    grouperWaiting() = false;
    if (!alive)
        return;
    // Restores the earlier state instead of enabling outright, so a tab that was already disabled
    // stays so.
    tab.setEnabled(wasEnabled);
    if (focused && tab.isAncestorOf(focused))
        focused->setFocus();
    if (run.outcome == drg::GrouperOutcome::NoInput) {
        MsgBox(QStringLiteral("DRG분류입력파일을 저장하지 못했습니다: %1").arg(QDir::toNativeSeparators(setup.input)),
               Msg::Exclamation, title);
        return;
    }
    if (run.outcome == drg::GrouperOutcome::NoProgram) {
        MsgBox(QStringLiteral("DRG분류프로그램이 없거나 경로가 잘못되었습니다."), Msg::Exclamation, title);
        return;
    }

    SpreadModel &result = *tab.SpBody[1];
    drg::DrgValues values;
    // A missing output file does not end the run: `values` stays as constructed and the amounts
    // below are still written.
    if (run.outcome == drg::GrouperOutcome::NoOutput) {
        MsgBox(QStringLiteral("DRG분류파일이 없거나 경로가 잘못되었습니다."), Msg::Exclamation, title);
    } else if (!run.key.isEmpty()) {
        values = drg::Drg_Find(choice.file.yearItem.left(4), run.key,
                               Setup_Rec().Kwa(choice.slot).Hos.HospitalGuBun_I);
        result.setText(kNumber, 2, values.number);
        result.setText(kName, 2, values.name);
    }

    const SpreadModel &general = *tab.SpBody[0];
    drg::DrgStayFigures stay;
    stay.days = int(leadingNumber(general.text(kDays, 2)));
    drg::DrgAmounts amounts;
    // Without points or days there is nothing to calculate, and the price per point is left
    // untouched.
    if (values.points != 0 && stay.days != 0) {
        result.setText(kWonPerPoint, 2, decimal(values.wonPerPoint));
        stay.feeForServiceTotal = qint64(leadingNumber(general.text(kFeeForService, 2)));
        stay.q3017 = drg::hasQ3017(panes.treatments);
        drg::readMriFigures(stay, choice.ym, general.text(kChartNo, 2), choice.department,
                            general.text(kFirstDay, 2));
        amounts = drg::Drg_Calc(values, stay);
    }
    // Written even when nothing was calculated, so the sums of an earlier run do not stand beside
    // the new state.
    result.setText(kTotal, 2, QString::number(amounts.total));
    result.setText(kPatient, 2, QString::number(amounts.patient));
    result.setText(kClaim, 2, QString::number(amounts.claim));
}

} // namespace orv::claimfiles
