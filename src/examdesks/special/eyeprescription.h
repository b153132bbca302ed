#pragma once
#include "app/base/hookslot.h"
#include "app/base/publicstate.h"
#include "app/base/verdict.h"
#include "app/settings/setup_rec.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace orv::app {
class SpreadModel;
}

// The spectacle prescription of the eye window: the preview grid laid out
// as the printed form, the layout grid saying which eye items feed its
// columns, the fill from an examination set and its options, and the
// printing by the workstation's printer choice.
namespace orv::examdesks::special {

// Preview and layout grid: one design (14 rows, 9 columns). In the layout
// grid, cells (4, 3) to (4, 8) hold the eye-grid columns of SPH, CYL, AX,
// PRISM, ADD and P.D (4 to 9 as designed) and the option cells the
// options-grid columns (3 to 11).
void eyePrescriptionDesign(orv::app::SpreadModel &grid, bool layout);

// The preview's cell of options-grid column 3 to 11 (row, column).
struct CellAt {
    int row;
    int col;
};
CellAt optionCell(int optionsColumn);

// The texts of the form that come from the patient and the settings.
struct PrescriptionHeader {
    QString chartNo;
    QString name;
    QString age;
    QString hospital;
    QString doctor;
    QString tel;
    QString addr1;
    QString addr2;
};
PrescriptionHeader prescriptionHeader(const orv::app::PublicDimRecord &pd, const orv::app::SetupRecord &rec = Setup_Rec());

// The set to print: its R and L rows of the eye grid (0 when none) and its
// options row (0 when none).
struct PrescriptionRows {
    int right = 0;
    int left = 0;
    int options = 0;
};
// EyePrescription_Fill's choice of rows for the date `ymd` (YYYYMMDD) with
// eye row `eyeRow` and options row `optionsRow` given (0: find).
PrescriptionRows prescriptionRows(const orv::app::SpreadModel &eye, const orv::app::SpreadModel &options,
                                  const QString &ymd, int eyeRow, int optionsRow);

// EyePrescription_Fill: writes the preview (and the settings' texts into
// the layout grid too) for the date `ymd` from the set prescriptionRows
// picks.
void EyePrescription_Fill(orv::app::SpreadModel &preview, orv::app::SpreadModel &layout,
                          const orv::app::SpreadModel &eye, const orv::app::SpreadModel &options,
                          const QString &ymd, int eyeRow, int optionsRow, const PrescriptionHeader &header);

// The raw text of the dot-printer routes (CP949, lines ended by CR LF):
// the title, the chart line, both eyes' values in 6-byte fields, the
// ticked options, the institution, and `lineSkip` feed lines after ESC "P"
// NUL (ten empty lines when 0).
QByteArray prescriptionText(const orv::app::SpreadModel &preview, const PrescriptionHeader &header, int lineSkip);
// The label page in the label printer's command language.
QByteArray prescriptionLabelPage(const orv::app::SpreadModel &preview);

// The fourteen printer choices, "0.출력 않함" to "13.SRP770-라벨프린터".
QStringList eyePrinterChoices();

// Where the raw text goes on entries 10 to 12: a raw job on the printer
// `name`; false when it could not be handed over. Default: the spooler's
// "lp -d name -o raw"; tests put their own.
struct EyePrintHooks {
    std::function<bool(const QString &name, const QByteArray &bytes)> rawJob;
};
EyePrintHooks &eyePrintHooks();
orv::app::HookSlots hookSlots(const EyePrintHooks &hooks);
void resetEyePrintHooks();

// EyePrescription_Print by printer choice `choice`: 0 nothing; 1 to 8 the
// text to the port's path; 9 the preview on the default printer, fitted to
// the page; 10 to 12 the text as a raw job on the user's printer of that
// entry; 13 the label page to the label printer. A failure of a route
// comes back as "Printer Check!" (the label printer's own messages as the
// link gives them).
orv::app::Verdict EyePrescription_Print(int choice, const orv::app::SpreadModel &preview,
                                        const PrescriptionHeader &header,
                                        const orv::app::SetupRecord &rec = Setup_Rec());

} // namespace orv::examdesks::special
