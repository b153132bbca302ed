/*
 * Checks an X-ray order printout twice: its bytes against golden files, and where the print
 * command puts them. The fixture fills a chart screen, a chart record and a setup record, fixes
 * the clock and adds paper rows. The golden tests give these to xrayPrintBytes and compare the
 * result with a stored file. The port tests send the same kind of screen through XrayPaper_Print
 * with the printer ports pointed at a temporary file, then compare that file with xrayPrintBytes,
 * so the content is judged in one place and the destination in the other.
 */
#include "reception/golden.h"
#include "support/cases.h"

#include "app/base/clockservice.h"
#include "app/grid/spreadmodel.h"
#include "app/settings/setup_rec.h"
#include "chart/laborders/xrayprint.h"
#include "chart/records/chartrec.h"
#include "chart/screen/chartscreen.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orv::app;
using orv::chart::ChartScreen;
using orv::chart::ChartVariant;
using orvtest::u;

namespace {

// A paper row: doctor, taken flag, item name, shots, method, site, film
// name and count, additional name and count.
struct PrintRow {
    const char *doctor;
    int taken;
    const char *name;
    double shots;
    const char *method, *site, *film;
    double films;
    const char *add;
    double adds;
};

// Appends the row below the last one; the columns are widened first because a new sheet may have
// fewer than the 13 used here. Columns 2 and 3 stay unset, and the item code in column 4 is the
// same for all rows.
void printRow(SpreadModel &paper, const PrintRow &p)
{
    if (paper.MaxCols() < 20)
        paper.setMaxCols(20);
    // Rows count from 1, so the new row's number is also the new row count; the sheet must grow
    // before the cells are set.
    const int r = paper.MaxRows() + 1;
    paper.setMaxRows(r);
    paper.setText(r, 0, u(p.doctor));
    paper.setValue(r, 1, p.taken);
    paper.setText(r, 4, QStringLiteral("G001"));
    paper.setText(r, 5, u(p.name));
    paper.setValue(r, 6, p.shots);
    paper.setText(r, 7, u(p.method));
    paper.setText(r, 8, u(p.site));
    paper.setText(r, 9, u(p.film));
    paper.setValue(r, 10, p.films);
    paper.setText(r, 11, u(p.add));
    paper.setValue(r, 12, p.adds);
}

const PrintRow kWithFilm = {"Kim", 0, "Chest", 2, "PA", "Lt", "14x17", 1, "", 0};
const PrintRow kWithAdded = {"Kim", 0, "Skull", 1, "AP LAT", " ", "반절필름", 1.5, "조영제", 1};
// Twenty characters, 18 of them Hangul: 38 bytes where a Hangul syllable takes two, which makes
// the name long enough to be cut. The film is empty and the addition a single blank, both with
// count 0.
const PrintRow kLongName = {"Kim", 0, "AB가나다라마바사아자차카타파하거너더러", 12, "PA", "Rt", "", 0, " ", 0};
const PrintRow kOthers = {"Lee", 0, "Hand", 1, "PA", "Rt", "8x10", 1, "", 0};
// The taken flag is -1 here, not 1; a sheet holding just such rows prints nothing.
const PrintRow kTaken = {"Kim", -1, "Knee", 1, "AP", "Bo", "8x10", 1, "", 0};

struct XrayPrintFixture {
    ChartScreen s{ChartVariant::Doctor};
    ChartRecord rec;
    SetupRecord setup;

    // The rows go in last, onto a screen whose other fields are set. The doctor in the setup is
    // "Kim", so kOthers, a row of "Lee", does not belong to the printing doctor.
    XrayPrintFixture(const QList<PrintRow> &rows, short lineSkip)
    {
        // Without a fixed time, output that carries the time would differ from the golden file on
        // each run.
        Clock::setFixed(QDateTime(QDate(2026, 1, 31), QTime(9, 5, 30)));
        s.Mask_W_In[0] = QStringLiteral(" 100");
        s.DateCombo_W_Slip = QStringLiteral("20260131");
        s.Panel_W_Inf = {u("홍길동"), QStringLiteral("800101-1234567"), u("남"), QStringLiteral("45.11")};
        s.Combo_W_Slip = {{1, 4, 1, 0, 2}};
        rec.List.Age_T = QStringLiteral("45.11");
        setup.User.User_DrName_T = QStringLiteral("Kim");
        setup.User.Print_Pos_LineSkip_I = lineSkip;
        for (const PrintRow &r : rows)
            printRow(s.Sp_W_XrayOrderPaper, r);
    }
    // The fixed time is shared static state; left in place it would reach the tests that follow.
    ~XrayPrintFixture() { Clock::reset(); }
};

struct GoldenCase {
    const char *name;
    QList<PrintRow> rows;
    short lineSkip;
};
// The first case puts another doctor's row first and a taken row between the two printable ones,
// so skipping is tested at the start and in the middle of the sheet.
const GoldenCase kXrayGolden[] = {
    {"xray_print_film_and_added", {kOthers, kWithFilm, kTaken, kWithAdded}, 0},
    {"xray_print_cut_name_skip_2", {kLongName}, 2},
};
class XrayPrintGolden : public ::testing::TestWithParam<GoldenCase>
{
};

} // namespace

TEST_P(XrayPrintGolden, MatchesGoldenBytes)
{
    const GoldenCase &c = GetParam();
    XrayPrintFixture f(c.rows, c.lineSkip);
    // An empty string means no difference; otherwise the failure message shows where the bytes
    // part.
    EXPECT_EQ(orvtest::firstDifference(orv::chart::xrayPrintBytes(f.s, f.rec, f.setup),
                                       orvtest::golden(QString::fromLatin1(c.name))),
              "");
}
INSTANTIATE_TEST_SUITE_P(Xray, XrayPrintGolden, ::testing::ValuesIn(kXrayGolden), orvtest::caseName);

namespace {

struct PortCase {
    const char *name;
    QList<PrintRow> rows;
    // The chosen print entry: 3 is LPT3, while 0, 9, 10, 12 and 13 are entries that must write
    // nothing here.
    int choice;
    bool portSet;
    bool written;
};
const PortCase kPorts[] = {
    {"lpt3_set", {kWithFilm}, 3, true, true},
    {"lpt3_without_device", {kWithFilm}, 3, false, false},
    {"no_print_entry", {kWithFilm}, 0, true, false},
    {"page_printer_entry", {kWithFilm}, 9, true, false},
    {"user_printer_entry", {kWithFilm}, 10, true, false},
    {"user_printer_3_entry", {kWithFilm}, 12, true, false},
    {"label_printer_entry", {kWithFilm}, 13, true, false},
    {"other_doctors_rows_only", {kOthers}, 3, true, false},
    {"taken_rows_only", {kTaken, kTaken}, 3, true, false},
};
class XrayPrintPort : public ::testing::TestWithParam<PortCase>
{
};

} // namespace

TEST_P(XrayPrintPort, WritesOnlyToAPortEntryWithTheDoctorsOpenRows)
{
    const PortCase &c = GetParam();
    XrayPrintFixture f(c.rows, 0);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("lpt3.out"));
    // When it is not set, the LPT3 field keeps its initial value while the other ports still lead
    // to the file, so falling back to one of them would be noticed.
    if (c.portSet)
        f.setup.User.Printer_LPT3_T = out;
    // Every other port goes to the same file, so that no entry escapes the test.
    for (QString *port : {&f.setup.User.Printer_LPT1_T, &f.setup.User.Printer_LPT2_T, &f.setup.User.Printer_LPT4_T,
                          &f.setup.User.Printer_LPT8_T})
        *port = out;
    const QString cwd = QDir::currentPath();
    // A port name opened as a relative path would create a file in the current folder; moving that
    // into the temporary folder lets the count at the end find it.
    QDir::setCurrent(dir.path());

    orv::chart::XrayPaper_Print(f.s, c.choice, f.rec, f.setup);

    // Restored before the assertions, since a failing ASSERT leaves the test at once.
    QDir::setCurrent(cwd);
    QFile written(out);
    EXPECT_EQ(written.exists(), c.written);
    if (c.written) {
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        // The fixture still holds the fixed clock, so both calls see the same time and must give
        // the same bytes.
        EXPECT_EQ(written.readAll(), orv::chart::xrayPrintBytes(f.s, f.rec, f.setup));
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).size(), c.written ? 1 : 0)
        << "nothing written under the port's own name";
}
INSTANTIATE_TEST_SUITE_P(Xray, XrayPrintPort, ::testing::ValuesIn(kPorts), orvtest::caseName);
