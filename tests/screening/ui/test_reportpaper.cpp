/*
 * Fills a sample screening screen and runs the report code over it in two ways. The first test
 * prints real PDF files through a device printer and checks messages, failures, file count and
 * page fit. The second gives the report a printer that discards its jobs, then paints the sheets
 * left in Sp_W_Print into PNG pictures. Both rely on the report filling those sheets while it
 * prints, so the print calls must come before the sheets are read.
 */
#include "support/answers.h"
#include "support/cases.h"

#include "app/base/msgservice.h"
#include "app/grid/formpage.h"
#include "app/rules/class_w_const.h"
#include "screening/catalogue/totlabscreen.h"
#include "screening/reports/totlabreport.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orv::app;
using namespace orv::screening;
using orvtest::u;

namespace reportpapertest {
namespace {

void fillScreen(TotLabScreen &s)
{
    s.Mask_W_In = QStringLiteral("0000123");
    s.Panel_W_Inf = {u("홍길동"), QStringLiteral("800101-1234567"), u("남"), QStringLiteral("45")};
    s.DateCombo_W_YMD = QDate(2026, 3, 4);
    s.Text_W_Person = {u("오르브산업"), u("총무부"), u("가격")};
    const char *boxes[] = {"172.5", "70.2", "104", "1.0", "1.0", "정상", "14", "0.9", "1.0", "정상", "15"};
    // Fills boxes 0 to 10 in order. The boxes set singly below have fixed places in the same
    // array, and the rest keep their defaults.
    for (int i = 0; i < 11; ++i)
        s.Text_W_Def[size_t(i)] = QString::fromUtf8(boxes[i]);
    s.Text_W_Def[29] = QStringLiteral("120");
    s.Text_W_Def[30] = QStringLiteral("80");
    s.Text_W_Def[31] = QStringLiteral("72");
    s.Text_W_Def[32] = u("정상 동리듬\r\n특이소견 없음");
    s.Text_W_Def[40] = QStringLiteral("66.2");
    s.Text_W_Memo = u("1. 전반적으로 양호합니다.\r\n2. 1년 후 재검을 권합니다.");
    SpreadModel &list = s.Sp_W_LabSetup_List;
    const char *rows[][5] = {
        {"[혈액검사]", "", "", "", ""},
        {"혈색소", "13.5", "정상", "13-17", "빈혈_출혈"},
        {"백혈구", "11.2", "높음", "4-10", "감염_염증_백혈병"},
        {"[간기능검사]", "", "", "", ""},
        {"AST", "18", "낮음", "0-40", "간질환"},
        {"B형간염항원", "", "비정상", "", "B형간염"},
    };
    // The rows must exist before text goes in: the grid counts from 1 and the array from 0, hence
    // r + 1 below.
    list.setMaxRows(6);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 5; ++c) {
            // Maps the array's column order onto the grid's named columns. For r = 1, c = 2, the
            // judgement "정상" goes to row 2, column kDeskListJudge.
            const int col = c == 0 ? kDeskListName : c == 1 ? kDeskListResult : c == 2 ? kDeskListJudge
                                                    : c == 3 ? kDeskListReference : kDeskListDisease;
            list.setText(r + 1, col, QString::fromUtf8(rows[r][c]));
        }
    // The group headings belong to this screening.
    for (int r : {1, 4})
        for (int c = 1; c <= kDeskListCols; ++c)
            list.setBackColor(r, c, WinColor_To_QColor(Class_W_Const::Color_Yellow));
}

// Every page of the report, printed through the page renderer onto PDF
// writers (one file a job), each page of the design fitting one A4 page.
TEST(ReportPaper, EveryPagePrintsToPdfOnOnePage)
{
    // Installed before anything prints, so that messages raised on the way are recorded for the
    // check below.
    Msg::Scripted &msgs = orvtest::installAnswers();
    QTemporaryDir dir;
    TotLabScreen screen;
    fillScreen(screen);
    // Adds rows 7 to 51 below the six sample rows, enough for the list to run onto a second detail
    // page. MaxRows() is read again after growing, so it names the row just added.
    for (int i = 1; i <= 45; ++i) {
        SpreadModel &list = screen.Sp_W_LabSetup_List;
        list.setMaxRows(list.MaxRows() + 1);
        list.setText(list.MaxRows(), kDeskListName, QStringLiteral("T%1").arg(i));
        list.setText(list.MaxRows(), kDeskListResult, QStringLiteral("1"));
    }
    QStringList files;
    DeviceReportPrinter pdf([&] {
        // The name is built before the append, so the first job gets page1.pdf. The list's final
        // size is therefore the number of jobs.
        files << dir.filePath(QStringLiteral("page%1.pdf").arg(files.size() + 1));
        auto w = std::make_unique<QPdfWriter>(files.last());
        w->setPageSize(QPageSize(QPageSize::A4));
        w->setResolution(300);
        // Ownership of the writer passes to the caller as the base type.
        return std::unique_ptr<QPagedPaintDevice>(std::move(w));
    });
    TotLabReport report(screen, pdf, ReportPeople{});
    report.TotLab_PrintFirstPage();
    report.TotLab_PrintFirstPageContent();
    report.TotLab_PrintResultPages();
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(u'|').toStdString();
    EXPECT_TRUE(report.takeFailures().isEmpty()) << report.takeFailures().join(u'|').toStdString();
    // First page, contents, basic page, two detail pages, one findings page.
    EXPECT_EQ(files.size(), 6);
    for (const QString &f : files)
        EXPECT_GT(QFileInfo(f).size(), 1000) << f.toStdString();
    for (int page = 0; page < kReportPages; ++page) {
        // Every pass reuses one file name, as only the page count matters here. Paper, resolution
        // and margins are set first because the count is taken against this device.
        QPdfWriter probe(dir.filePath(QStringLiteral("probe.pdf")));
        probe.setPageSize(QPageSize(QPageSize::A4));
        probe.setResolution(300);
        applyPrintMargins(probe, report.Sp_W_Print[size_t(page)].printSettings());
        FormPrintOptions options;
        options.inchColumns = true;
        // An expectation, not an assertion, so one sheet that overflows does not hide the others;
        // the page index names it.
        EXPECT_EQ(FormPageRenderer(report.Sp_W_Print[size_t(page)], options).pageCount(probe), 1) << page;
    }
}

// The pictures of the README, written only when ORVSQL_DOCS_OUT names a
// folder: the first page, the basic page and a detail page, as printed.
TEST(ReportPaper, DocumentationPictures)
{
    const QString out = qEnvironmentVariable("ORVSQL_DOCS_OUT");
    // Covers both an unset and an empty variable.
    if (out.isEmpty())
        GTEST_SKIP() << "ORVSQL_DOCS_OUT not set";
    orvtest::installAnswers();
    TotLabScreen screen;
    fillScreen(screen);
    struct Keep : ReportPrinter {
        // Drops the job and returns an empty string; the pictures come from the report's own
        // sheets.
        QString print(const SpreadModel &, int) override { return {}; }
    } keep;
    ReportPeople people{u("서울시 중구 세종대로"), u("1번지"), QStringLiteral("02-123-4567"), {}};
    people.clinic.NameHospital_T = u("오르브의원");
    people.clinic.Addr1_T = u("서울시 중구");
    people.clinic.Addr2_T = u("2층");
    people.clinic.NumberTel_T = QStringLiteral("02-000-0000");
    people.clinic.NumberFax_T = QStringLiteral("02-000-0001");
    TotLabReport report(screen, keep, people);
    report.TotLab_PrintFirstPage();
    report.TotLab_PrintBasicPage();
    report.TotLab_PrintDetailPages();
    const std::pair<const char *, int> shots[] = {
        {"screening-report-first.png", kFirstPage},
        {"screening-report-basic.png", kBasicPage},
        {"screening-report-detail.png", kDetailPage},
    };
    for (const auto &[name, page] : shots) {
        // A4 at 100 dots an inch: 8.27 by 11.69 inches gives 827 by 1169 pixels, and 100 / 0.0254
        // gives 3937 dots a metre.
        QImage img(827, 1169, QImage::Format_RGB32);
        img.setDotsPerMeterX(3937);
        img.setDotsPerMeterY(3937);
        // A new QImage holds undefined pixels, so the paper is painted white first.
        img.fill(Qt::white);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        FormPrintOptions options;
        options.inchColumns = true;
        FormPageRenderer(report.Sp_W_Print[size_t(page)], options).paintPage(p, QRect(20, 30, 800, 1110), 1);
        // The painter must let go of the image before it is saved.
        p.end();
        // Saving creates no folder, so a missing one fails here.
        EXPECT_TRUE(img.save(QDir(out).filePath(QString::fromLatin1(name))));
    }
}

} // namespace
} // namespace reportpapertest
