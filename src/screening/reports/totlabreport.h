#pragma once
#include "app/grid/spreadmodel.h"
#include "app/settings/setup_rec.h"
#include "screening/catalogue/totlabscreen.h"
#include "screening/reports/reportdesign.h"

#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <utility>

#include <array>
#include <functional>
#include <memory>

class QPagedPaintDevice;

// The screening report on paper: the first page and the result pages, each
// a designed grid filled from what the desk shows (`TotLabScreen`) and sent
// to a `ReportPrinter`, one print job a page.
namespace orv::screening {

// Where a filled page goes.
class ReportPrinter
{
public:
    virtual ~ReportPrinter() = default;
    // Prints rows 1 to `lastRow` (0: all) of `grid` as one job; an empty
    // text when it went through, else the failure's description.
    virtual QString print(const orv::app::SpreadModel &grid, int lastRow) = 0;
};

// Prints each job on a new device from `make` (the program's default
// printer, a PDF writer in tests) through the grid model's page renderer:
// portrait, the grid's margins, widths in character units of 1/12 inch.
class DeviceReportPrinter : public ReportPrinter
{
public:
    explicit DeviceReportPrinter(std::function<std::unique_ptr<QPagedPaintDevice>()> make);
    QString print(const orv::app::SpreadModel &grid, int lastRow) override;

private:
    std::function<std::unique_ptr<QPagedPaintDevice>()> m_make;
};

// The screenee's address and home telephone (the patient record loaded for
// the screenee) and the clinic's block (the first claim-department slot).
struct ReportPeople {
    QString addr1, addr2, telHome;
    Class_W_Setup_Public_Hos clinic;
};
// The people of the process-wide records.
ReportPeople currentReportPeople();

// `TotLab_SplitParts`: the trimmed text cut at `separator` into its first
// three parts (a text without it is one part; later parts are dropped).
QStringList TotLab_SplitParts(const QString &text, const QString &separator);

// The findings text cut into pages of 40 lines (a line ends at CR LF);
// blank lines at a page top are dropped but count; at most ten pages, the
// first trimmed, later blank pages left out.
QStringList findingsPages(const QString &memo);

class TotLabReport
{
public:
    TotLabReport(const TotLabScreen &screen, ReportPrinter &printer, ReportPeople people = currentReportPeople());

    std::array<orv::app::SpreadModel, kReportPages> Sp_W_Print;
    orv::app::SpreadModel excel_tot;
    // True while the export fills the grids: the fills named in their
    // comments then print nothing.
    bool Excel_Sw_B = false;
    // The logo of the first page with its form.
    QString logoPath;

    // The first page: with its form (not printed while Excel_Sw_B) or its
    // contents only.
    void TotLab_PrintFirstPage();
    void TotLab_PrintFirstPageContent();
    // The result pages in their order, each a printer of its own: a failed
    // one keeps its failure and the next one runs.
    void TotLab_PrintResultPages();
    // Not printed while Excel_Sw_B.
    void TotLab_PrintBasicPage();
    void TotLab_PrintAdditionalPages();
    void TotLab_PrintImagePages();
    void TotLab_PrintEcgPage();
    void TotLab_PrintLungPage();
    // Printed whatever Excel_Sw_B.
    void TotLab_PrintDetailPages();
    // Not printed while Excel_Sw_B.
    void TotLab_PrintFindingsPages();
    void TotLab_StageFindingsForExcel();
    void TotLab_StageDetailForExcel();

    // The header values as the pages print them.
    QString nameText() const;
    QString residentText() const;
    QString sexText() const;
    QString dateText() const;
    QString box(int n) const;

    // The failures of the prints since the last call (a printer that failed,
    // a picture that does not load), in their order, for the window to show.
    QStringList takeFailures() { return std::exchange(m_failures, {}); }

private:
    // Prints a page unless `obeySwitch` and Excel_Sw_B; false (the failure
    // kept) when the printer failed.
    bool printPage(int page, bool obeySwitch, int lastRow = 0);
    void fail(const QString &description) const;
    void oneCellHeader(orv::app::SpreadModel &grid, bool oneBlankLabels) const;
    void splitHeader(orv::app::SpreadModel &grid, int labelCol, const QString &labelPad) const;
    void clearFrom5(orv::app::SpreadModel &grid) const;
    // The picture of an existing file into a cell; false (the failure kept)
    // when it exists but does not load. A missing file is no error.
    bool placePicture(orv::app::SpreadModel &grid, int row, int col, const QString &path) const;
    void fillFirstPage(orv::app::SpreadModel &grid) const;
    void printChartPage(int tick, const QString &caption, int fileBox);
    void openDetailPage();
    void writeDetailRow(int line, int row, const QStringList &diseases);

    const TotLabScreen &m_screen;
    ReportPrinter &m_printer;
    ReportPeople m_people;
    mutable QStringList m_failures;

public:
    // Read at each fill; the window renews it before a print.
    ReportPeople &people() { return m_people; }
};

} // namespace orv::screening
