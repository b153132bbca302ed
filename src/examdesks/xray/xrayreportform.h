#pragma once
#include <QString>

#include <array>

namespace orv::app {
class SpreadModel;
}

// The printed reading report: one page laid out by the clinic in a grid of
// 8 columns and 51 rows, kept as a layout file under the data folder, with
// the logo in its fixed cell and the report written into fixed cells.
namespace orv::examdesks {

inline constexpr int kReportFormCols = 8;
inline constexpr int kReportFormRows = 51;
// The title cell (column 4, row 2), kept equal to the title box.
inline constexpr int kReportTitleCol = 4, kReportTitleRow = 2;
// The logo cell (column 2, row 48).
inline constexpr int kReportLogoCol = 2, kReportLogoRow = 48;
// Finding lines 1..30 go to column 3, rows 17..46.
inline constexpr int kReportFindingCol = 3, kReportFindingRow = 17, kReportFindingLines = 30;

// The layout used without a file: its size, widths, heights and texts.
void xrayReportDesign(orv::app::SpreadModel &grid);

// The layout: the design, replaced by the layout file when it reads; the
// logo file, when it reads as a picture, in its cell. A missing or damaged
// file leaves the design or no picture.
void xrayReportLayoutLoad(orv::app::SpreadModel &grid, const QString &layoutFile, const QString &logoFile);

// What one print writes into the layout.
struct XrayReportFill {
    QString title;
    QString department, room, doctor;   // requesting
    QString chartNo, name, jumin;       // as the header shows them
    QString xrayYmd, readYmd;           // YYYYMMDD
    QString age, sex;
    std::array<std::pair<QString, QString>, 6> diagnoses; // code, name
    QString finding;                    // lines ended by CR LF
    QString hospital, addr1, addr2, tel; // the user's slot
    QString radiologist;
};

// Writes the report into the layout: the finding rows emptied first, its
// first 30 lines (split at CR LF) into rows 17..46, the cells of the
// request, patient and date lines, diagnoses 1..6 into rows 9..14 and the
// footer of rows 48..51.
void xrayReportFill(const XrayReportFill &report, orv::app::SpreadModel &grid);

// The print settings of the report: no border, headers, grid lines or
// shadows, all pages.
void xrayReportPrintSettings(orv::app::SpreadModel &grid);

} // namespace orv::examdesks
