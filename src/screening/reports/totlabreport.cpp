/*
 * Fills designed grids from the screen's current values and hands them to a ReportPrinter, one job
 * for each page. The constructor designs the grids once; the fill methods then overwrite texts,
 * pictures and some cell styles, so whatever a fill neither clears nor rewrites stays from the
 * fill before. Methods that spread over several pages reuse one grid, so each page must be printed
 * before the next is opened. Pages go out through printPage, and a false from it or from
 * placePicture means that the failure is already noted in m_failures.
 */
#include "screening/reports/totlabreport.h"

#include "app/base/orvpaths.h"
#include "app/grid/formpage.h"
#include "app/rules/class_w_const.h"
#include "app/text/hangultext.h"
#include "app/grid/spreadhelpers.h"
#include "reception/records/class_w_rec_person.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPagedPaintDevice>
#include <QPainter>

using namespace orv::app;

namespace orv::screening {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

bool blank(const QString &s) { return s.trimmed().isEmpty(); }

} // namespace

DeviceReportPrinter::DeviceReportPrinter(std::function<std::unique_ptr<QPagedPaintDevice>()> make)
    : m_make(std::move(make))
{
}

QString DeviceReportPrinter::print(const SpreadModel &grid, int lastRow)
{
    // An unset factory and a factory that returns null end in the same message.
    const std::unique_ptr<QPagedPaintDevice> device = m_make ? m_make() : nullptr;
    if (!device)
        return QStringLiteral("프린터가 없습니다.");
    applyPrintMargins(*device, grid.printSettings());
    FormPrintOptions options;
    options.orientation = grid.printSettings().orientation;
    options.inchColumns = true;
    options.lastRow = lastRow;
    // Declared after the device, so the painter is destroyed first on each return path; a painter
    // must not outlive the device it paints on.
    QPainter p;
    if (!p.begin(device.get()))
        return QStringLiteral("프린터를 시작할 수 없습니다.");
    FormPageRenderer(grid, options).print(*device, &p);
    // The job is closed by hand while the device still exists, so that a failure here is reported
    // instead of being lost in the destructor.
    if (!p.end())
        return QStringLiteral("인쇄를 마치지 못했습니다.");
    return {};
}

ReportPeople currentReportPeople()
{
    const Class_W_Rec_Person &person = PersonRec();
    // Filled by position: the first three members are all strings, so a swapped order would still
    // compile.
    return {person.Addr1_T, person.Addr2_T, person.TelHome_T, Setup_Rec().Kwa(1).Hos};
}

QStringList TotLab_SplitParts(const QString &text, const QString &separator)
{
    // An empty text still splits into one empty part, so the result has one to three entries:
    // "a_b_c_d" gives a, b, c. TotLab_PrintDetailPages relies on at least one, as it adds the size
    // less 1 to its line counter.
    return text.trimmed().split(separator).mid(0, 3);
}

QStringList findingsPages(const QString &memo)
{
    QStringList pages;
    QString buffer;
    int lines = 0;
    for (const QString &line : memo.split(kCrLf)) {
        // Tested before the line is added, so 40 lines make one page and the 41st opens a second.
        if (lines == 40) {
            pages << buffer;
            buffer.clear();
            lines = 0;
        }
        // While the buffer is blank the new line replaces it, yet the counter below still goes up:
        // a page that starts with three blank lines has room for 37 more.
        buffer = blank(buffer) ? line : buffer + kCrLf + line;
        ++lines;
    }
    // The last buffer is added even when empty, so pages.first() below has an element for an empty
    // memo too.
    pages << buffer;
    QStringList out{pages.first().trimmed()};
    // The limit of ten counts the cut pages, blank ones included: with eleven pages of which the
    // third is blank, nine come out.
    for (int i = 1; i < pages.size() && i < 10; ++i)
        if (!blank(pages.at(i)))
            out << pages.at(i);
    return out;
}

// The screen and the printer are held by reference and must outlive the report; each fill
// therefore sees the screen's values of that moment. The people are an own copy, renewed through
// people().
TotLabReport::TotLabReport(const TotLabScreen &screen, ReportPrinter &printer, ReportPeople people)
    : logoPath(OrvPaths::programPath(QStringLiteral("background/병원로고.jpg"))), m_screen(screen),
      m_printer(printer), m_people(std::move(people))
{
    for (int i = 0; i < kReportPages; ++i)
        designReportPage(Sp_W_Print[size_t(i)], i);
    designFindingsLines(excel_tot);
}

QString TotLabReport::nameText() const { return m_screen.Panel_W_Inf[0]; }
QString TotLabReport::residentText() const { return m_screen.Panel_W_Inf[1]; }
QString TotLabReport::sexText() const { return m_screen.Panel_W_Inf[2]; }
QString TotLabReport::dateText() const
{
    const QDate d = m_screen.DateCombo_W_YMD;
    // Month and day are padded with zeros, as in "2024년 03월 05일"; an invalid date gives an empty
    // text.
    return d.isValid() ? QStringLiteral("%1년 %2월 %3일")
                             .arg(d.year(), 4, 10, QLatin1Char('0'))
                             .arg(d.month(), 2, 10, QLatin1Char('0'))
                             .arg(d.day(), 2, 10, QLatin1Char('0'))
                       : QString();
}
QString TotLabReport::box(int n) const
{
    // An index outside the boxes reads as empty rather than past the array.
    return n >= 0 && n < kDefBoxes ? m_screen.Text_W_Def[size_t(n)].trimmed() : QString();
}

// m_failures is mutable so that const helpers such as placePicture can note a failure.
void TotLabReport::fail(const QString &description) const { m_failures << description; }

bool TotLabReport::printPage(int page, bool obeySwitch, int lastRow)
{
    // Returning true lets the caller go on as if the page had been printed, with the grid left
    // filled for the export.
    if (obeySwitch && Excel_Sw_B)
        return true;
    const QString failure = m_printer.print(Sp_W_Print[size_t(page)], lastRow);
    if (failure.isEmpty())
        return true;
    fail(failure);
    return false;
}

// Both labels of a row share one cell, so the first value is fitted to a fixed width to make the
// second label start at the same place in rows 5 and 6.
void TotLabReport::oneCellHeader(SpreadModel &grid, bool oneBlankLabels) const
{
    const QString pad = oneBlankLabels ? QStringLiteral(" ") : QStringLiteral("  ");
    // Fitted to 30 bytes without splitting a Hangul character.
    grid.setText(5, 2, QStringLiteral("  성    명 : ") + Class_W_SubFunction::HFit_T(nameText(), 30) + pad +
                           QStringLiteral("주민등록번호 : ") + residentText());
    grid.setText(6, 2, QStringLiteral("  성    별 : ") + Class_W_SubFunction::HFit_T(sexText(), 30) + pad +
                           QStringLiteral("검 사  일 자 : ") + dateText());
}

// Here the second label has a column of its own, so the values need no fitting: column 4 on the
// basic page, 6 on the detail page.
void TotLabReport::splitHeader(SpreadModel &grid, int labelCol, const QString &labelPad) const
{
    grid.setText(5, 2, QStringLiteral("  성    명 : ") + nameText());
    grid.setText(5, labelCol, labelPad + QStringLiteral("주민등록번호 : ") + residentText());
    grid.setText(6, 2, QStringLiteral("  성    별 : ") + sexText());
    grid.setText(6, labelCol, labelPad + QStringLiteral("검 사  일 자 : ") + dateText());
}

void TotLabReport::clearFrom5(SpreadModel &grid) const
{
    // These ranges take the column first and then the row, unlike setText. Pictures are cleared
    // too, because placePicture leaves the cell as it was when the file is missing, and the
    // previous page's picture would show again.
    grid.clearText(-1, 5, -1, -1);
    grid.clearPictures(-1, 5, -1, -1);
}

bool TotLabReport::placePicture(SpreadModel &grid, int row, int col, const QString &path) const
{
    const QString file = path.trimmed();
    // An empty path or a missing file counts as success and leaves the cell untouched.
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return true;
    QImageReader reader(file);
    const QImage image = reader.read();
    if (image.isNull()) {
        fail(QStringLiteral("그림을 읽을 수 없습니다: %1\n%2").arg(file, reader.errorString()));
        return false;
    }
    grid.setPicture(row, col, {image, Qt::AlignCenter, true});
    return true;
}

// ---- First page ----

void TotLabReport::fillFirstPage(SpreadModel &grid) const
{
    // A box that still holds its own label as placeholder prints as a single blank, not as if the
    // label were the person's entry.
    const auto person = [](const QString &text, const QString &placeholder) {
        return text == placeholder ? QStringLiteral(" ") : text.trimmed() + QString(6, u' ');
    };
    const QString three(3, u' '), six(6, u' ');
    grid.setText(5, 3, m_screen.Mask_W_In + three);
    grid.setText(6, 3, m_screen.Panel_W_Inf[0] + three);
    grid.setText(7, 3, m_screen.Panel_W_Inf[3] + six);
    grid.setText(8, 3, m_screen.Panel_W_Inf[2] + six);
    grid.setText(9, 3, person(m_screen.Text_W_Person[0], QStringLiteral("사업체명")));
    grid.setText(10, 3, person(m_screen.Text_W_Person[1], QStringLiteral("부 서 명")));
    grid.setText(11, 3, m_screen.Panel_W_Inf[1] + six);
    grid.setText(12, 3, m_people.addr1 + u' ' + m_people.addr2 + six);
    grid.setText(13, 3, m_people.telHome + six);
    grid.setText(14, 3, dateText() + six);
}

void TotLabReport::TotLab_PrintFirstPage()
{
    SpreadModel &grid = Sp_W_Print[kFirstPage];
    fillFirstPage(grid);
    // A logo that exists but does not load ends the method before printing; rows 5 to 14 are
    // filled by then.
    if (!placePicture(grid, 17, 2, logoPath))
        return;
    const Class_W_Setup_Public_Hos &h = m_people.clinic;
    grid.setText(17, 3, h.NameHospital_T + kCrLf + QStringLiteral("종합건강진단센터"));
    grid.setText(18, 3, h.Addr1_T + u' ' + h.Addr2_T);
    grid.setText(19, 3, QStringLiteral("TEL : ") + h.NumberTel_T + QStringLiteral(" / FAX : ") + h.NumberFax_T);
    printPage(kFirstPage, true);
}

void TotLabReport::TotLab_PrintFirstPageContent()
{
    // Same values as on the page with the form, but in a grid of its own and without logo and
    // clinic rows.
    fillFirstPage(Sp_W_Print[kFirstPageContent]);
    printPage(kFirstPageContent, true);
}

// ---- Result pages ----

void TotLabReport::TotLab_PrintResultPages()
{
    TotLab_PrintBasicPage();
    TotLab_PrintAdditionalPages();
    TotLab_PrintImagePages();
    TotLab_PrintEcgPage();
    TotLab_PrintLungPage();
    TotLab_PrintDetailPages();
    TotLab_PrintFindingsPages();
}

void TotLabReport::TotLab_PrintBasicPage()
{
    SpreadModel &g = Sp_W_Print[kBasicPage];
    splitHeader(g, 4, QStringLiteral("      "));
    g.setText(10, 2, box(0) + QStringLiteral(" Cm"));
    g.setText(10, 3, box(2) + QStringLiteral(" %"));
    g.setText(10, 5, box(1) + QStringLiteral(" Kg"));
    g.setText(10, 6, QStringLiteral("(표준체중:") + box(40) + QStringLiteral("Kg)"));
    // Copies consecutive boxes into consecutive columns: row(14, 3, 3, 4) puts boxes 3 to 6 into
    // columns 3 to 6 of row 14.
    const auto row = [&](int r, int firstCol, int firstBox, int count) {
        for (int i = 0; i < count; ++i)
            g.setText(r, firstCol + i, box(firstBox + i));
    };
    row(14, 3, 3, 4);
    row(15, 3, 7, 4);
    row(17, 2, 11, 5);
    row(21, 3, 17, 4);
    row(22, 3, 21, 4);
    row(23, 3, 25, 4);
    g.setText(26, 3, box(29));
    g.setText(26, 5, box(30));
    g.setText(27, 6, box(31));
    // The first three lines of box 32 go to rows 27 to 29. Missing lines are written as a blank
    // because this grid is not cleared between fills, so an older, longer text would otherwise
    // remain.
    const QStringList ecg = box(32).split(kCrLf);
    for (int i = 0; i < 3; ++i)
        g.setText(27 + i, 3, i < ecg.size() ? u' ' + ecg.at(i) : QStringLiteral(" "));
    row(33, 2, 34, 5);
    printPage(kBasicPage, true);
}

void TotLabReport::TotLab_PrintAdditionalPages()
{
    SpreadModel &g = Sp_W_Print[kAdditionalPage];
    const auto open = [&] {
        clearFrom5(g);
        oneCellHeader(g, true);
    };
    open();
    int onPage = 0;
    int lastRow = 0;
    const SpreadModel &add = m_screen.Sp_W_LabSetup_Add;
    for (int r = 1; r <= add.MaxRows(); ++r) {
        // Opening the next page only when a seventh row arrives avoids an empty last page when the
        // count is a multiple of six.
        if (onPage == 6) {
            if (!printPage(kAdditionalPage, false, lastRow))
                return;
            open();
            onPage = 0;
        }
        ++onPage;
        // Each test takes three rows: the first has its name in row 8 and its result in row 9, the
        // sixth in rows 23 and 24.
        g.setText(3 * onPage + 5, 2, add.text(r, 0).trimmed());
        g.setText(3 * onPage + 6, 3, add.text(r, kDeskAddResult).trimmed());
        // Printing stops at the last result written; with seven tests the second page ends at row
        // 9.
        lastRow = 3 * onPage + 6;
    }
    if (onPage > 0)
        printPage(kAdditionalPage, true, lastRow);
}

void TotLabReport::TotLab_PrintImagePages()
{
    SpreadModel &g = Sp_W_Print[kImagePage];
    const auto open = [&] {
        clearFrom5(g);
        oneCellHeader(g, false);
    };
    open();
    int onPage = 0;
    for (int k = 0; k < 9; ++k) {
        if (!m_screen.Check_W_Print[size_t(k)])
            continue;
        // Two pictures fit on a page, so the third ticked one prints the page and starts another.
        if (onPage == 2) {
            if (!printPage(kImagePage, false))
                return;
            open();
            onPage = 0;
        }
        const int titleRow = onPage == 0 ? 8 : 12;
        // Title and file path lie in pairs from box 41 on: k = 0 reads boxes 41 and 42, k = 8
        // reads 57 and 58.
        g.setText(titleRow, 2, m_screen.Text_W_Def[size_t(41 + 2 * k)]);
        if (!placePicture(g, titleRow + 2, 2, m_screen.Text_W_Def[size_t(42 + 2 * k)]))
            return;
        ++onPage;
    }
    if (onPage > 0)
        printPage(kImagePage, true);
}

// The ECG and lung pages share this grid, so it is cleared first and printed before returning. An
// unticked box skips the page altogether.
void TotLabReport::printChartPage(int tick, const QString &caption, int fileBox)
{
    if (!m_screen.Check_W_Def[size_t(tick)])
        return;
    SpreadModel &g = Sp_W_Print[kChartPage];
    clearFrom5(g);
    oneCellHeader(g, false);
    g.setText(8, 2, caption);
    if (!placePicture(g, 9, 2, m_screen.Text_W_Def[size_t(fileBox)]))
        return;
    printPage(kChartPage, true);
}

void TotLabReport::TotLab_PrintEcgPage() { printChartPage(0, QStringLiteral("심전도 검사"), 33); }
void TotLabReport::TotLab_PrintLungPage() { printChartPage(1, QStringLiteral("폐기능 검사"), 39); }

void TotLabReport::TotLab_PrintFindingsPages()
{
    SpreadModel &g = Sp_W_Print[kFindingsPage];
    // findingsPages gives at least one page, so an empty memo still prints a page with its header.
    // The one text cell is overwritten each time, which makes clearing unnecessary.
    for (const QString &page : findingsPages(m_screen.Text_W_Memo)) {
        oneCellHeader(g, false);
        g.setText(10, 3, page);
        if (!printPage(kFindingsPage, true))
            return;
    }
}

void TotLabReport::TotLab_StageFindingsForExcel()
{
    // Going back to the design's row count makes the lines start at the same row in each export
    // instead of below those of the last one.
    excel_tot.setMaxRows(kFindingsDesignRows);
    oneCellHeader(excel_tot, false);
    for (const QString &line : m_screen.Text_W_Memo.split(kCrLf)) {
        if (blank(line))
            continue;
        // One row for each line that is not blank, without page breaks: "A", an empty line and "B"
        // take two rows.
        excel_tot.setMaxRows(excel_tot.MaxRows() + 1);
        excel_tot.setText(excel_tot.MaxRows(), 3, line);
    }
}

// ---- Detailed tests ----

void TotLabReport::openDetailPage()
{
    SpreadModel &g = Sp_W_Print[kDetailPage];
    // Only texts are cleared; writeDetailRow sets the colours and fonts again for the rows it
    // uses.
    g.clearText(-1, kDetailFirstBodyRow, -1, -1);
    splitHeader(g, 6, QStringLiteral("  "));
}

void TotLabReport::writeDetailRow(int line, int row, const QStringList &diseases)
{
    SpreadModel &g = Sp_W_Print[kDetailPage];
    const SpreadModel &list = m_screen.Sp_W_LabSetup_List;
    const int r = line + kDetailFirstBodyRow - 1;
    QString name = list.text(row, kDeskListName).trimmed();
    const bool heading = name.startsWith(u'[');
    if (!heading)
        name = QStringLiteral("  ") + name;
    g.setText(r, 3, name);
    g.setText(r, 4, list.text(row, kDeskListResult).trimmed());
    const QString judge = list.text(row, kDeskListJudge).trimmed();
    g.setText(r, 5, judge);
    g.setText(r, 6, list.text(row, kDeskListReference).trimmed());
    g.setText(r, 7, list.text(row, kDeskListUnit).trimmed());
    // The parts run down column 8 from the test's own row, so the caller must keep the following
    // size less 1 lines free.
    for (int i = 0; i < diseases.size(); ++i)
        g.setText(r + i, 8, diseases.at(i));
    // Style is set for plain rows too, since the same grid row may have held a heading on the page
    // before.
    SpreadModel::Cell &nameCell = g.cellRef(r, 3);
    nameCell.fore = WinColor_To_QColor(heading ? Class_W_Const::Color_BlackBlue : Class_W_Const::Color_Black);
    nameCell.bold = heading;
    g.cellPrintRef(r, 3).points = heading ? 12 : 10;
    WinColor judgeColour = Class_W_Const::Color_Black;
    if (judge == QStringLiteral("높음"))
        judgeColour = Class_W_Const::Color_Red;
    else if (judge == QStringLiteral("낮음"))
        judgeColour = Class_W_Const::Color_Blue;
    else if (judge == QStringLiteral("비정상"))
        judgeColour = Class_W_Const::Color_RedYellow;
    g.cellRef(r, 5).fore = WinColor_To_QColor(judgeColour);
}

void TotLabReport::TotLab_PrintDetailPages()
{
    const SpreadModel &list = m_screen.Sp_W_LabSetup_List;
    openDetailPage();
    int line = 0;
    bool headingMet = false;
    bool written = false;
    for (int row = 1; row <= list.MaxRows(); ++row) {
        const QString name = list.text(row, kDeskListName).trimmed();
        const QStringList diseases = TotLab_SplitParts(list.text(row, kDeskListDisease), QStringLiteral("_"));
        // Each heading after the first leaves a line free above it, counted even if the heading
        // itself does not print. At the last line nothing is added, so this step cannot push the
        // counter past the page.
        if (name.startsWith(u'[')) {
            if (headingMet && line != kDetailLines)
                ++line;
            headingMet = true;
        }
        const bool prints = !list.text(row, kDeskListResult).trimmed().isEmpty()
                            || !list.text(row, kDeskListJudge).trimmed().isEmpty() || m_screen.listMarked(row);
        if (!prints)
            continue;
        ++line;
        if (line + diseases.size() - 1 > kDetailLines) {
            if (!printPage(kDetailPage, false))
                return;
            openDetailPage();
            line = 1;
        }
        writeDetailRow(line, row, diseases);
        written = true;
        line += int(diseases.size()) - 1;
    }
    // A list with nothing to print gives no page at all.
    if (written)
        printPage(kDetailPage, false);
}

// Unlike the print, this takes over each list row, with or without a result, at a fixed place and
// without page breaks; the grid grows when the list is longer than the design.
void TotLabReport::TotLab_StageDetailForExcel()
{
    SpreadModel &g = Sp_W_Print[kDetailPage];
    const SpreadModel &list = m_screen.Sp_W_LabSetup_List;
    g.setMaxRows(kDetailDesignRows);
    g.clearText(-1, kDetailFirstBodyRow, -1, kDetailDesignRows);
    splitHeader(g, 6, QStringLiteral("  "));
    for (int i = 1; i <= list.MaxRows(); ++i) {
        const int r = i + kDetailFirstBodyRow - 1;
        if (r > g.MaxRows())
            g.setMaxRows(r);
        // Six neighbouring list columns from kDeskListName on go to grid columns 3 to 8, so the
        // order of the list's columns decides the order in the export.
        for (int c = 0; c < 6; ++c)
            g.setText(r, 3 + c, S_Module::Spread_Cell_Text_T(list, i, kDeskListName + c));
    }
}

} // namespace orv::screening
