#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"
#include "app/db/class_w_dimpublic.h"
#include "app/settings/setup_rec.h"
#include "claimfiles/drg/drglayout.h"
#include "claimfiles/drg/drgmasterfile.h"
#include "claimfiles/drg/drgworklist.h"
#include "claimfiles/edi060/edi060writer.h"
#include "claimfiles/format/fixedfield.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The DRG claim of a month, claim group and claim kind: the header file H010
// and the detail files D020.1 to D020.3 (and D020.4 in layout version 2),
// written from the completed rows of the work list.
namespace orv::claimfiles::drg {

// The record names, in the order the claim writes its files.
inline const QString kGeneralRecord = QStringLiteral("D020.1");
inline const QString kHeaderRecord = QStringLiteral("H010");
inline const QString kDiagnosisRecord = QStringLiteral("D020.2");
inline const QString kTreatmentRecord = QStringLiteral("D020.3");
inline const QString kDetailRecord = QStringLiteral("D020.4");

// The claim number of an answer to the claim-number prompt, as three
// characters ("7", "07" and "007" give "007"); nullopt for a value outside
// 1 to 999, an empty answer and Cancel (no answer).
std::optional<QString> claimNumberFromAnswer(const std::optional<QString> &answer);

// One more than the highest claim number (characters 7 to 9) of the files in
// `folder` named `ym` (YYYYMM), five characters and "H010", found without
// regard to case, of any claim group and kind; "1" when there is none or the
// folder is missing.
QString Drg_NextAskNo(const QString &ym, const QString &folder);

// The settings a claim writes, of the tab's settings slot.
struct DrgClaimSettings {
    QString providerNumber;  // NumberYouYang_T
    QString claimantName;    // DiskAskName_T
    QString makerName;       // DiskMakerName_T
    QString makerJumin;      // DiskMakerJumin_T as stored
    QString agentId;         // DeHengID_T
    QString certification = Class_W_DimPublic::Ask_SW_Approval_No;
};
DrgClaimSettings claimSettings(short slot, const orv::app::SetupRecord &rec = Setup_Rec());

// What one run writes: the claim month (YYYYMM), the three-character claim
// number, the tab's selections, the tab's first department (for the order
// lines of D020.4), the settings and the day of writing.
struct DrgClaimRequest {
    QString ym;
    QString number;
    DrgFileChoice choice;
    short department = 0;
    DrgClaimSettings settings;
    QDate today;
};

// ym + "D" + number ("200508D007").
QString claimKey(const DrgClaimRequest &r);
// ym + number + group digit + kind digit + `record` ("20050800710H010").
QString claimFileName(const DrgClaimRequest &r, const QString &record);

// The statement count and the sums of list fields 58 (total cost), 59
// (patient share) and 60 (claim amount) of the completed rows, whole won.
struct DrgClaimTotals {
    qint64 count = 0;
    qint64 totalCost = 0;
    qint64 patientShare = 0;
    qint64 claimAmount = 0;
};

// Where the files of one claim go: each file is written and completed alone
// (open, commit), under a name of its own, and publish() then gives the
// completed files their claim names together (H010 last, as it takes the
// claim number).
using DrgClaimSink = edi060::Edi060Sink;

// One order line of `chart_slip` that a D020.4 memo line is made of.
struct DrgSlipLine {
    QString ymd;
    short claimClass = 0; // bunchonggu_i
    QString code;         // codey_t
    double unitPrice = 0; // danga_s
    double dose = 0;      // dosask_s
    double days = 0;      // day_s
    double amount = 0;    // price_s
};
// The memo texts: "MRI/" + date/class/code/unit price/dose/days/amount, and
// class/code/dose/days. The code is trimmed and cut to five characters when
// it is eight long, ends in "000" and the class is 1; the dose is 100 times
// the stored dose rounded half up to a whole number; numbers are plain
// decimals of their stored single-precision values.
QString mriMemo(const DrgSlipLine &l);
QString starMemo(const DrgSlipLine &l);

// The records of each file, built from the completed rows of `rows` in
// order (n counted from 1), the totals gathered from them, and the texts
// written that hold a character code page 949 lacks (a row's under its
// chart number, patient and n; the settings' under H010).
struct DrgClaimRecords {
    QMap<QString, QList<QByteArray>> files;
    DrgClaimTotals totals;
    format::CodePageNotes codePage;
};

// The order lines of the claimed period of a completed row, for D020.4:
// MRI lines first, then the lines whose code ends in "*"; false when a read
// failed.
struct DrgRowSlips {
    QList<DrgSlipLine> mri;
    QList<DrgSlipLine> star;
};
using DrgSlipReader = std::function<bool(const DrgRow &row, DrgRowSlips &out)>;

// Builds every record of the claim in `layout`'s version; D020.4 only in
// version 2, its order lines from `slips`. False when `slips` failed.
bool buildClaimRecords(const QList<DrgRow> &rows, const DrgClaimRequest &r, const DrgLayout &layout,
                       const DrgSlipReader &slips, DrgClaimRecords &out);

// Reads a completed row's order lines from `chart_slip`: inpatient lines of
// the chart number of list field 63 and `department`, dated from list field
// 54 through list field 55 - 1 days after it, with a class, a claim code, a
// dose and days; by date and row. A failed read is left for the windows'
// reporter and returns false.
bool readRowSlips(const DrgRow &row, short department, DrgRowSlips &out,
                  orv::app::AdoConnection &db = orv::app::programDb());

// What a claim run ended with: `written` false for an answer that writes
// nothing (nothing to show) or a failure in `verdict`; `notes` the lines
// the completion message adds (texts written with '?').
struct DrgClaimOutcome {
    bool written = false;
    orv::app::Verdict verdict;
    DrgClaimTotals totals;
    QStringList notes;
};

// The claim of the completed rows of `rows` for the answer to the claim
// number prompt: an answer outside 1 to 999 ends silently without touching
// a file. Writes D020.1, H010, D020.2, D020.3 and, in version 2, D020.4, in
// that order, every file built before the first is written, and then
// publishes them with H010 last, so that a claim number is taken only with
// its whole set. A file that cannot be written or put in place ends the run
// with a refusal naming it, every file of the claim's names as it was
// before (an earlier claim of the number kept whole); a failed order-line
// read ends it before any file is touched (the failure is left for the
// windows' reporter).
DrgClaimOutcome writeDrgClaim(const QList<DrgRow> &rows, DrgClaimRequest request,
                              const std::optional<QString> &answer, const DrgLayout &layout, DrgClaimSink &sink,
                              orv::app::AdoConnection &db = orv::app::programDb());

// The writers of the two layout versions.
DrgClaimOutcome Drg_Askin(const QList<DrgRow> &rows, const DrgClaimRequest &request,
                          const std::optional<QString> &answer, DrgClaimSink &sink,
                          orv::app::AdoConnection &db = orv::app::programDb());
DrgClaimOutcome Drg_Askin060(const QList<DrgRow> &rows, const DrgClaimRequest &request,
                             const std::optional<QString> &answer, DrgClaimSink &sink,
                             orv::app::AdoConnection &db = orv::app::programDb());

} // namespace orv::claimfiles::drg
