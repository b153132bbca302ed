/*
 * Checks the printed x-ray report form, a grid with fixed cell positions. The built-in design sets
 * the size and the labels, the fill writes one report's data over the cells meant for it, and the
 * layout load takes a saved grid file in place of the design and puts the logo into its cell. The
 * fill does not build the form itself, so a layout has to be in the grid first. The file tests
 * work in a temporary directory.
 */
#include "support/dbtest.h"

#include "app/grid/gridfile.h"
#include "app/grid/spreadmodel.h"
#include "examdesks/xray/xrayreportform.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orv::app;
using namespace orv::examdesks;
using orvtest::u;

namespace {

// Fills two of the six diagnoses, so the fill has to clear the other four rows. The finding stays
// empty here; the fill test sets it per case.
XrayReportFill sampleReport()
{
    XrayReportFill r;
    r.title = u("판 독 결 과 지");
    r.department = u("01.내과");
    r.room = u("1.제1진료실");
    r.doctor = u("김원장");
    r.chartNo = u("P1");
    r.name = u("홍길동");
    r.jumin = u("800101-1******");
    r.xrayYmd = u("20261201");
    r.readYmd = u("20261202");
    r.age = u("46");
    r.sex = u("남");
    r.diagnoses[0] = {u("J20.9"), u("급성 기관지염")};
    r.diagnoses[1] = {u("M54.5"), u("요통")};
    r.hospital = u("오르브 의원");
    r.addr1 = u("서울시 중구");
    r.addr2 = u("1층");
    r.tel = u("02-123-4567");
    r.radiologist = u("박판독");
    return r;
}

// Joins n numbered lines with CR LF, which makes n - 1 breaks; trailingBreak adds one after the
// last line.
QString lines(int n, bool trailingBreak = false)
{
    QStringList out;
    for (int i = 1; i <= n; ++i)
        out << QStringLiteral("line %1").arg(i);
    return out.join(QStringLiteral("\r\n")) + (trailingBreak ? QStringLiteral("\r\n") : QString());
}

} // namespace

// The layout used without a file: its size and the texts of the design.
TEST(XrayReportForm, DesignLayout)
{
    SpreadModel g;
    xrayReportDesign(g);
    EXPECT_EQ(g.MaxCols(), 8);
    EXPECT_EQ(g.MaxRows(), 51);
    // The tuples hold column before row, while text() takes the row first. The two empty texts are
    // cells that the fill writes later.
    const std::tuple<int, int, const char *> texts[] = {
        {4, 2, "판 독 소 견 서"}, {2, 4, "의 뢰 과"}, {4, 4, "진 료 실"}, {6, 4, "Dr."},
        {2, 5, "챠트번호"},       {4, 5, "환자성명"}, {6, 5, "주민번호"}, {2, 6, "의 뢰 일"},
        {4, 6, "판 독 일"},       {6, 6, "나이/성별"}, {2, 8, " Clinical Information"},
        {2, 16, " Finding"},      {6, 48, "진단방사선과 전문의"}, {6, 49, "의 학 박 사"},
        {2, 50, "주소 :"},        {2, 51, "Tel)"},    {3, 17, ""},        {3, 4, ""},
    };
    for (const auto &[col, row, text] : texts)
        EXPECT_EQ(g.text(row, col), u(text)) << col << "," << row;
}

// The filling: the finding's lines after emptying its rows (a trailing
// CR LF adds no line, lines past the 30th are dropped), six diagnosis rows
// whatever the report holds, the fixed cells and the footer from the slot.
TEST(XrayReportForm, FillingWritesTheFixedCells)
{
    // The finding starts at row 17, so n lines end at row 16 + n, capped at 46: 3 lines end at row
    // 19, and 35 lines stop at 46.
    struct Case {
        const char *name;
        int lines;
        bool trailingBreak;
        int lastFilledRow; // the last finding row written
    };
    const Case cases[] = {
        {"three_lines", 3, false, 19},
        {"ends_with_break", 3, true, 19},
        {"one_line", 1, false, 17},
        {"thirty_five_lines", 35, false, 46},
        {"exactly_thirty", 30, false, 46},
    };
    for (const Case &c : cases) {
        SpreadModel g;
        // Old text goes into the finding and diagnosis rows and two footer cells to show that the
        // fill empties what it does not write. Row 47 lies just below the finding and has to keep
        // its text.
        xrayReportDesign(g);
        for (int row = 17; row <= 47; ++row)
            g.setText(row, 3, QStringLiteral("old"));
        for (int row = 9; row <= 14; ++row)
            g.setText(row, 3, QStringLiteral("old"));
        g.setText(50, 6, QStringLiteral("old"));
        g.setText(50, 7, QStringLiteral("old"));
        XrayReportFill r = sampleReport();
        r.finding = lines(c.lines, c.trailingBreak);
        xrayReportFill(r, g);
        for (int row = 17; row <= 46; ++row) {
            const QString expected = row <= c.lastFilledRow ? QStringLiteral("line %1").arg(row - 16) : QString();
            EXPECT_EQ(g.text(row, 3), expected) << c.name << " row " << row;
        }
        EXPECT_EQ(g.text(47, 3), QStringLiteral("old")) << "below the finding rows";
        EXPECT_EQ(g.text(2, 4), u("판 독 결 과 지"));
        // The address replaces the design's "주소 :" label, and the phone number follows "Tel)" in
        // the same cell. Row 14 is the sixth diagnosis, cleared although the report has two. The
        // last two entries are labels that the fill leaves alone.
        const std::tuple<int, int, const char *> cells[] = {
            {3, 4, "01.내과"},         {5, 4, "1.제1진료실"},   {7, 4, "김원장"},
            {3, 5, "P1"},              {5, 5, "홍길동"},        {7, 5, "800101-1******"},
            {3, 6, "2026-12-01"},      {5, 6, "2026-12-02"},    {7, 6, "46 / 남"},
            {3, 9, "J20.9"},           {4, 9, "급성 기관지염"}, {3, 10, "M54.5"},
            {4, 10, "요통"},           {3, 11, ""},             {4, 11, ""},
            {3, 14, ""},               {4, 14, ""},             {3, 48, "오르브 의원"},
            {6, 48, "진단방사선과 전문의"}, {6, 49, "의 학 박 사"}, {7, 49, "  박판독"},
            {2, 50, "서울시 중구 1층"}, {6, 50, ""},             {7, 50, ""},
            {2, 51, "Tel)02-123-4567"}, {2, 4, "의 뢰 과"},     {2, 16, " Finding"},
        };
        for (const auto &[col, row, text] : cells)
            EXPECT_EQ(g.text(row, col), u(text)) << c.name << " " << col << "," << row;
    }
}

// The layout file: the design when it is missing or damaged; saved with its
// picture cell, it reads back equal; the logo goes into its cell, and a
// missing or unreadable logo leaves the cell without a picture.
TEST(XrayReportForm, LayoutFileAndLogo)
{
    QTemporaryDir dir;
    const QString layout = dir.filePath(QStringLiteral("xray_report.ss3"));
    const QString logo = dir.filePath(u("병원로고.jpg"));
    SpreadModel g;
    xrayReportLayoutLoad(g, layout, logo);
    EXPECT_EQ(g.text(2, 4), u("판 독 소 견 서"));
    EXPECT_EQ(g.picture(48, 2), nullptr);

    // Both files now exist but cannot be read as a layout or a picture; the result has to match
    // the load without files. Closing them flushes the bytes before the load.
    QFile damaged(layout);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a layout");
    damaged.close();
    QFile badLogo(logo);
    ASSERT_TRUE(badLogo.open(QIODevice::WriteOnly));
    badLogo.write("not a picture");
    badLogo.close();
    xrayReportLayoutLoad(g, layout, logo);
    EXPECT_EQ(g.text(2, 4), u("판 독 소 견 서"));
    EXPECT_EQ(g.picture(48, 2), nullptr);

    // The layout file is still the damaged one, so this load combines the design with a readable
    // logo.
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(QColor(0, 80, 160));
    ASSERT_TRUE(picture.save(logo, "JPG"));
    xrayReportLayoutLoad(g, layout, logo);
    ASSERT_NE(g.picture(48, 2), nullptr);
    EXPECT_EQ(g.picture(48, 2)->image.size(), QSize(40, 20));

    // These three changes differ from the design, so finding them again after the load proves that
    // the saved file was used and not the fallback.
    g.setText(2, 4, u("새 타이틀"));
    g.setColumnWidth(3, 20);
    g.setRowHeight(5, 22);
    ASSERT_TRUE(GridFile::save(layout, g));
    // With the logo file gone, the picture in the second grid can come from the layout file alone.
    ASSERT_TRUE(QFile::remove(logo));
    SpreadModel back;
    xrayReportLayoutLoad(back, layout, logo);
    ASSERT_EQ(back.MaxRows(), g.MaxRows());
    // Starts at 0 in both directions, so the heading row and column are compared too.
    for (int row = 0; row <= g.MaxRows(); ++row) {
        EXPECT_EQ(back.rowHeight(row), g.rowHeight(row)) << row;
        for (int col = 0; col <= g.MaxCols(); ++col) {
            EXPECT_EQ(back.text(row, col), g.text(row, col)) << col << "," << row;
            EXPECT_EQ(back.cell(row, col).bold, g.cell(row, col).bold) << col << "," << row;
            EXPECT_EQ(back.cell(row, col).align, g.cell(row, col).align) << col << "," << row;
        }
    }
    EXPECT_EQ(back.text(2, 4), u("새 타이틀"));
    EXPECT_EQ(back.columnWidth(3), 20);
    EXPECT_EQ(back.rowHeight(5), 22);
    ASSERT_NE(back.picture(48, 2), nullptr) << "the picture cell comes with the layout";
    // QImage equality also depends on the pixel format, so both pictures are brought to RGB32
    // before they are compared.
    EXPECT_EQ(back.picture(48, 2)->image.convertToFormat(QImage::Format_RGB32),
              g.picture(48, 2)->image.convertToFormat(QImage::Format_RGB32));
}
