/*
 * Checks how an eye prescription is put together from grids and printed, and how the external eye
 * reader programs are started. Most tests build an eye grid and an options grid in memory, let
 * EyePrescription_Fill copy one set into a preview grid as directed by a layout grid, then compare
 * the preview's cells, the text or label bytes made from it, or the verdict of
 * EyePrescription_Print. Printing is observed through replaceable hooks that are shared outside
 * the test, so a test that sets them also resets them. The reader test writes small shell scripts
 * in place of the readers and inspects the arguments and environment they record.
 */
#include "reception/golden.h"
#include "support/cases.h"
#include "support/dbtest.h"
#include "support/verdict.h"

#include "app/base/orvpaths.h"
#include "app/grid/spreadmodel.h"
#include "billing/print/printerlink.h"
#include "examdesks/special/eyeprescription.h"
#include "examdesks/special/eyereaders.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using namespace orv::app;
using namespace orv::examdesks::special;
using orvtest::u;

namespace {

// The tests pass the day both in this form and as "2026-12-15"; either spelling has to find the
// same set.
const QString kRxToday = QStringLiteral("20261215");

// Eye grid: 1-2 an older set, 3-4 today's set 1, 5-6 a set of a later date,
// 7-8 today's new pair (empty), then 50 spare rows.
void fillEyeGrid(SpreadModel &g)
{
    g.setMaxRows(58);
    g.setMaxCols(26);
    // Item n of a set lands in column 3 + n, since columns 1 to 3 hold date, set number and side.
    // So "62" as sixth item is in column 9 and "x7" as seventh in column 10; later tests address
    // these columns directly. Items not given leave their cells untouched.
    const auto set = [&](int row, const char *date, int no, const char *side, QStringList items) {
        g.setText(row, 1, QString::fromLatin1(date));
        g.setText(row, 2, QString::number(no));
        g.setText(row, 3, QString::fromLatin1(side));
        for (int i = 0; i < items.size(); ++i)
            g.setText(row, 4 + i, items.at(i));
    };
    set(1, "20261201", 1, "R", {"-1.00", "-0.50", "180"});
    set(2, "20261201", 1, "L", {"-1.25"});
    set(3, "20261215", 1, "R", {"-2.00", "-0.75", "90", "", "+1.00", "62", "x7"});
    set(4, "20261215", 1, "L", {"-2.25", "", "85", "", "+1.00", "62", "y7"});
    set(5, "20261220", 1, "R", {"-3.00"});
    set(6, "20261220", 1, "L", {"-3.25"});
    set(7, "20261215", 2, "R", {});
    set(8, "20261215", 2, "L", {});
}

// Options grid: headers as designed; 1 an older set with Bifocal, 2 today's
// set with UV and a remark, 3 today's new row.
void fillOptionsGrid(SpreadModel &g)
{
    g.setMaxRows(53);
    g.setMaxCols(24);
    const QStringList headers{"날짜", "No.", "Bifocal", "Varilux-II", "Plastic CR39", "Lenticular Lens", "UV",
                              "고굴절 Lens", "Guardian", "Remark 1", "Remark 2"};
    // Row 0 is the header row. Columns count from 1 and the list from 0, hence c - 1. The option
    // names in the preview's marks match these texts.
    for (int c = 1; c <= headers.size(); ++c)
        g.setText(0, c, headers.at(c - 1));
    g.setText(1, 1, QStringLiteral("20261201"));
    g.setText(1, 2, QStringLiteral("1"));
    g.setText(1, 3, QStringLiteral("1"));
    g.setText(2, 1, kRxToday);
    g.setText(2, 2, QStringLiteral("1"));
    g.setText(2, 7, QStringLiteral("1"));
    // An explicit "0" beside cells that were never written: neither form is a ticked option, only
    // the "1" in the UV column is.
    g.setText(2, 4, QStringLiteral("0"));
    g.setText(2, 10, u("변색 렌즈"));
    g.setText(3, 1, kRxToday);
    g.setText(3, 2, QStringLiteral("2"));
}

// Only the name varies between tests. The age "7" comes out as "7세" in the preview, the doctor's
// name behind "전문의 : Dr. ", and the clinic's name in row 12, column 2 of the layout.
PrescriptionHeader rxHeader(const char *name = "홍길동")
{
    return {QStringLiteral("A123"), u(name), QStringLiteral("7"), u("오르브의원"), u("김안과"),
            QStringLiteral("02-123-4567"), u("서울시 중구"), u("1층")};
}

// The eye and option grids, and the preview and layout filled from them for
// today's set.
struct FilledPrescription {
    // Both grids get their design before the fill, because the fill reads the layout to decide
    // which eye column goes where. The two zeros name no eye row and no options row, so the fill
    // searches for today's set by itself.
    FilledPrescription()
    {
        eyePrescriptionDesign(preview, false);
        eyePrescriptionDesign(layout, true);
        fillEyeGrid(eye);
        fillOptionsGrid(options);
        EyePrescription_Fill(preview, layout, eye, options, kRxToday, 0, 0, rxHeader());
    }
    SpreadModel preview, layout, eye, options;
};

} // namespace

// Checks the row search alone, without a preview. A result of 0 means that no row was found.
TEST(EyePrescription, TheFillFindsTheSetAndItsOptions)
{
    SpreadModel eye, options;
    fillEyeGrid(eye);
    fillOptionsGrid(options);
    struct Case {
        const char *name;
        const char *date;
        int eyeRow;
        int optionsRow;
        PrescriptionRows rows;
    };
    // The expected rows fit a search from the bottom upwards. For 2026-12-15 it skips the spare
    // rows, the empty pair 7-8 and the later set 5-6, and stops at 3-4. For 2026-12-10 it passes
    // every later set and ends at the older rows 1-2 with nothing. For 20261220 the pair 7-8 is
    // already of an earlier date, so 5-6 above it is never reached. A given eye row skips the
    // search and only needs its partner: row 2 pairs with 1, row 5 with 6.
    const Case cases[] = {
        {"today's set with content above the new pair and spare rows", "2026-12-15", 0, 0, {3, 4, 2}},
        {"a set of an earlier date ends the scan", "2026-12-10", 0, 0, {0, 0, 0}},
        {"sets of a later date are passed over", "2026-12-01", 0, 0, {1, 2, 1}},
        {"today's new pair below, of an earlier date, ends the scan before a later set", "20261220", 0, 0, {0, 0, 0}},
        {"an L row given finds its R row above", "2026-12-01", 2, 0, {1, 2, 1}},
        {"an R row given whose row above is another set takes the row below", "2026-12-20", 5, 0, {5, 6, 0}},
        {"an options row given whatever its date", "2026-12-15", 3, 1, {3, 4, 1}},
    };
    for (const Case &c : cases) {
        const PrescriptionRows r = prescriptionRows(eye, options, QString::fromLatin1(c.date), c.eyeRow, c.optionsRow);
        // The three rows are compared as one string such as "3/4/2", so a failure shows the whole
        // result next to the case name.
        EXPECT_EQ(QStringLiteral("%1/%2/%3").arg(r.right).arg(r.left).arg(r.options),
                  QStringLiteral("%1/%2/%3").arg(c.rows.right).arg(c.rows.left).arg(c.rows.options))
            << c.name;
    }
}

TEST(EyePrescription, TheFillWritesValuesByTheLayoutAndTheOptionMarks)
{
    SpreadModel eye, options;
    fillEyeGrid(eye);
    fillOptionsGrid(options);
    SpreadModel preview, layout;
    eyePrescriptionDesign(preview, false);
    eyePrescriptionDesign(layout, true);
    EyePrescription_Fill(preview, layout, eye, options, QStringLiteral("2026-12-15"), 0, 0, rxHeader());
    // Joins the cells of one preview row with bars. An empty cell shows as two bars in a row,
    // which makes a value in the wrong column visible.
    const auto row = [&](int r, int from, int to) {
        QStringList c;
        for (int k = from; k <= to; ++k)
            c << preview.text(r, k);
        return c.join(QLatin1Char('|'));
    };
    EXPECT_EQ(row(3, 4, 7), u("홍길동 귀하||7세|2026-12-15"));
    EXPECT_EQ(row(4, 3, 8), QStringLiteral("SPH|CYL|AX|PRISM|ADD|P.D"));
    // Eye row 3 in preview columns 3 to 8: its items 1 to 6 in order, with the empty fourth item
    // leaving PRISM blank. The seventh item, "x7", does not appear under the designed layout.
    EXPECT_EQ(row(5, 2, 8), QStringLiteral("R|-2.00|-0.75|90||+1.00|62"));
    EXPECT_EQ(row(6, 2, 8), QStringLiteral("L|-2.25||85||+1.00|62"));
    // A filled square marks a ticked option and an open one an option that is not; UV is the only
    // tick in today's options row.
    EXPECT_EQ(preview.text(8, 2) + u'/' + preview.text(9, 5) + u'/' + preview.text(9, 6) + u'/' + preview.text(10, 5),
              u("□Bifocal/■UV/□고굴절 Lens/□Guardian"));
    EXPECT_EQ(preview.text(9, 8) + u'/' + preview.text(10, 8), u("변색 렌즈/"));
    EXPECT_EQ(preview.text(12, 6), u("전문의 : Dr. 김안과"));
    EXPECT_EQ(layout.text(12, 2), u("오르브의원")) << "the settings' texts go into the layout grid too";

    // The layout cell under the SPH heading holds the eye grid column to read. Column 10 is item
    // 7, and the one cell steers both eyes: row 5 shows "x7" and row 6 "y7".
    layout.setText(4, 3, QStringLiteral("10"));
    EyePrescription_Fill(preview, layout, eye, options, QStringLiteral("2026-12-15"), 0, 0, rxHeader());
    EXPECT_EQ(preview.text(5, 3) + u'/' + preview.text(6, 3), QStringLiteral("x7/y7")) << "SPH from eye item 7";

    // The preview still holds the previous fill, so this also proves that a fill without a set
    // clears old values. Six empty cells give five bars per eye, ten for both. The UV mark has to
    // go back to the open square as well.
    EyePrescription_Fill(preview, layout, eye, options, QStringLiteral("2026-12-10"), 0, 0, rxHeader());
    EXPECT_EQ(row(5, 3, 8) + row(6, 3, 8), QStringLiteral("||||||||||")) << "no set: both eyes empty";
    EXPECT_EQ(preview.text(9, 5), u("□UV"));
}

// The dot-printer text and the label page against their golden files.
TEST(EyePrescription, PrintedBytesMatchTheGoldenFiles)
{
    SpreadModel eye, options;
    fillEyeGrid(eye);
    fillOptionsGrid(options);
    SpreadModel preview, layout;
    eyePrescriptionDesign(preview, false);
    eyePrescriptionDesign(layout, true);
    // Adds a second tick and a remark with an apostrophe to today's row, so the golden text covers
    // several options and both remarks.
    options.setText(2, 3, QStringLiteral("1"));
    options.setText(2, 11, QStringLiteral("it's fine"));
    EyePrescription_Fill(preview, layout, eye, options, kRxToday, 0, 0, rxHeader());
    EXPECT_EQ(orvtest::firstDifference(prescriptionText(preview, rxHeader(), 0), orvtest::golden(QStringLiteral("eye_text_options_both_pd"))), "");
    EXPECT_EQ(orvtest::firstDifference(prescriptionLabelPage(preview), orvtest::golden(QStringLiteral("eye_label_page"))), "");

    // A fresh options grid, so the tick and the remark added above don't carry over. With UV and
    // the first remark emptied, today's row has no option ticked. The preview is reused on purpose
    // of the same kind: the second fill must replace the marks and remarks left by the first.
    SpreadModel plain;
    fillOptionsGrid(plain);
    plain.setText(2, 7, QString());
    plain.setText(2, 10, QString());
    eye.setText(3, 9, QString()); // P.D of the left eye only
    EyePrescription_Fill(preview, layout, eye, plain, kRxToday, 0, 0, rxHeader("O'Neil"));
    EXPECT_EQ(orvtest::firstDifference(prescriptionText(preview, rxHeader("O'Neil"), 3), orvtest::golden(QStringLiteral("eye_text_no_options_line_skip"))), "");
}

// A name stored with CR LF and a printer command (ESC @) prints as the name
// without them: no line break and no command from a value.
TEST(EyePrescription, AValueNeverEndsALineOrSendsACommand)
{
    const FilledPrescription p;
    // Only the control characters are dropped. The @ is an ordinary character once ESC is gone and
    // stays in the name, which is why the expected name contains it. In the literal, @ is no hex
    // digit, so the escape ends at 1b.
    EXPECT_EQ(prescriptionText(p.preview, rxHeader("홍\r\n길\x1b@동"), 0),
              prescriptionText(p.preview, rxHeader("홍길@동"), 0));
}

TEST(EyePrescription, PrinterChoicesRouteOrRefuse)
{
    orvtest::TempHome home;
    FilledPrescription filled;
    SpreadModel &preview = filled.preview;
    const QByteArray text = prescriptionText(preview, rxHeader(), 0);

    QList<QPair<QString, QByteArray>> raw;
    // The hook records each job before it answers, so the refused one is listed too. False for
    // "offline" plays a spooler that rejects the job. These lambdas refer to local variables, so
    // the resets at the end of the test have to stay.
    eyePrintHooks().rawJob = [&](const QString &name, const QByteArray &bytes) {
        raw << qMakePair(name, bytes);
        return name != QLatin1String("offline");
    };
    QStringList labelSearches;
    QByteArray labelPage;
    // An empty name means that no such printer is installed. The search text is kept to check what
    // was looked for.
    orv::billing::printerLink().findPrinter = [&](const QString &search) {
        labelSearches << search;
        return QString();
    };
    orv::billing::printerLink().send = [&](const QString &, const QByteArray &page) {
        labelPage = page;
        return 0;
    };

    QTemporaryDir dir;
    SetupRecord rec;
    // A port may be a plain file, which lets the test read back what was written. The second path
    // lies in a folder that does not exist, so opening it fails; the third port and the second
    // user printer stay unset.
    rec.User.Printer_LPT1_T = dir.filePath(QStringLiteral("lpt1.out"));
    rec.User.Printer_LPT2_T = dir.filePath(QStringLiteral("missing/folder/lpt2.out"));
    rec.User.Printer_User1_T = QStringLiteral(" Label Desk ");
    rec.User.Printer_User3_T = QStringLiteral("offline");

    const Verdict check = Verdict::refused(QStringLiteral("Printer Check!"));
    EXPECT_EQ(EyePrescription_Print(0, preview, rxHeader(), rec), Verdict::done());
    EXPECT_EQ(EyePrescription_Print(1, preview, rxHeader(), rec), Verdict::done());
    QFile lpt1(rec.User.Printer_LPT1_T);
    ASSERT_TRUE(lpt1.open(QIODevice::ReadOnly));
    // After choices 0 and 1 together the file holds the text exactly once.
    EXPECT_EQ(lpt1.readAll(), text);
    EXPECT_EQ(EyePrescription_Print(2, preview, rxHeader(), rec), check) << "an unreachable port";
    EXPECT_EQ(EyePrescription_Print(3, preview, rxHeader(), rec), check) << "no device set for the port";
    EXPECT_EQ(EyePrescription_Print(10, preview, rxHeader(), rec), Verdict::done());
    EXPECT_EQ(EyePrescription_Print(11, preview, rxHeader(), rec), check) << "no printer set for the entry";
    EXPECT_EQ(EyePrescription_Print(12, preview, rxHeader(), rec), check) << "the spooler refused";
    // Choices 10 and 12 reached the hook; 11 was refused earlier because it has no printer name.
    // The first name arrives without the spaces around it in the settings.
    ASSERT_EQ(raw.size(), 2);
    EXPECT_EQ(raw.at(0).first, QStringLiteral("Label Desk"));
    EXPECT_EQ(raw.at(0).second, text);
    EXPECT_EQ(raw.at(1).first, QStringLiteral("offline"));

    // The label choice has its own refusal text, and no page may be sent when the lookup finds
    // nothing. Once the lookup returns a name, the page sent equals prescriptionLabelPage for the
    // same preview.
    EXPECT_EQ(EyePrescription_Print(13, preview, rxHeader(), rec),
              Verdict::refused(QStringLiteral("SRP-770 Driver not installed.")));
    EXPECT_EQ(labelSearches, QStringList({"SAMSUNG SRP-770"}));
    EXPECT_TRUE(labelPage.isEmpty());
    orv::billing::printerLink().findPrinter = [](const QString &) { return QStringLiteral("SAMSUNG SRP-770 (USB)"); };
    EXPECT_EQ(EyePrescription_Print(13, preview, rxHeader(), rec), Verdict::done());
    EXPECT_EQ(labelPage, prescriptionLabelPage(preview));
    // Choices are numbered from 0 to 13, and an entry's position in the list is the number given
    // to EyePrescription_Print.
    EXPECT_EQ(eyePrinterChoices().size(), 14);
    EXPECT_EQ(eyePrinterChoices().at(13), u("13.SRP770-라벨프린터"));
    orv::billing::resetPrinterLink();
    resetEyePrintHooks();
}

// The readers get an empty first argument and the chart number, nothing
// else; the environment is the program's own; a missing reader is passed over.
TEST(EyeReaders, StartedWithTheChartNumberOnly)
{
    orvtest::TempHome home;
    QTemporaryDir out;
    // Writes a shell script under the reader's program name. Its printf repeats the format for the
    // argument count and then for each argument, so an empty argument is still visible: "" and
    // "A123" give "2|", "|" and "A123|". The .done file is created last and tells the test that
    // the other two are complete.
    const auto stub = [&](const char *name) {
        QFile f(OrvPaths::programPath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '%1/%2.args'\nenv | sort > '%1/%2.env'\n"
                               ": > '%1/%2.done'\n")
                    .arg(out.path(), QString::fromLatin1(name))
                    .toUtf8());
        // The script must be closed before it is started, since a program file still open for
        // writing can't be executed on Linux. It also needs the execute permission, which a newly
        // written file lacks.
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    };
    EXPECT_EQ(eyeReadersOf(5), QStringList({"orvsql_w_ark700.exe", "orvsql_w_nt2000.exe"}));
    // Has to run before the stubs are written, while no reader program exists yet.
    EXPECT_TRUE(startEyeReaders(4, QStringLiteral("A123")).isEmpty()) << "a missing reader is ignored";
    stub("orvsql_w_ark700.exe");
    stub("orvsql_w_nt2000.exe");
    // The spaces around the chart number are removed on the way: the scripts record "A123".
    EXPECT_EQ(startEyeReaders(5, QStringLiteral(" A123 ")).size(), 2);
    for (const char *name : {"orvsql_w_ark700.exe", "orvsql_w_nt2000.exe"}) {
        // Until the reader has written both files.
        const QString done = out.filePath(QString::fromLatin1(name) + QStringLiteral(".done"));
        // The readers are separate processes and may still be running when startEyeReaders
        // returns. Polling stops after 20 seconds, and the checks below then report whatever is
        // missing.
        const QDeadlineTimer deadline(20000);
        while (!QFileInfo::exists(done) && !deadline.hasExpired())
            QThread::msleep(20);
        QFile args(out.filePath(QString::fromLatin1(name) + QStringLiteral(".args")));
        ASSERT_TRUE(args.open(QIODevice::ReadOnly)) << name;
        EXPECT_EQ(args.readAll(), QByteArray("2||A123|")) << name;
        QFile env(out.filePath(QString::fromLatin1(name) + QStringLiteral(".env")));
        ASSERT_TRUE(env.open(QIODevice::ReadOnly));
        for (const QByteArray &line : env.readAll().split('\n')) {
            const QString name = QString::fromUtf8(line.left(line.indexOf('=')));
            // PWD, SHLVL and _ are set by the shell that runs the script, so they say nothing
            // about the caller. The empty name comes from the piece after the last line break.
            if (!name.isEmpty() && name != QLatin1String("PWD") && name != QLatin1String("SHLVL") && name != QLatin1String("_")) {
                EXPECT_TRUE(QProcessEnvironment::systemEnvironment().contains(name)) << "added to the reader: " << line.toStdString();
            }
        }
    }
}
