/*
 * Turns the projections ticked in the x-ray catalogue into rows of the order paper, and those into
 * order-grid lines and stored orders. runXrayCommand checks a ribbon command and then calls the
 * steps of the window's variant. Data goes from the ticks through xrayPaperBuild to the paper,
 * through xrayEntries to merged orders, and through enterEntries to the grid. The steps share
 * XraySetupMaxRow_I, which loadXrayCatalogue must set before history is read or ticks are used,
 * because rows past it are earlier orders. Failed writes come back as verdicts and are shown
 * through the host.
 */
#include "chart/laborders/xraypaper.h"

#include "app/base/msgservice.h"
#include "app/base/publicstate.h"
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"
#include "app/db/directquery.h"
#include "app/db/storedstamp.h"
#include "app/grid/spreadmodel.h"
#include "app/text/trimspaces.h"
#include "chart/laborders/labpapers.h"
#include "chart/laborders/paperlines.h"
#include "chart/laborders/xrayprojection.h"
#include "chart/grids/xraypaperline.h"
#include "chart/orders/xrayswitch.h"
#include "chart/records/rowwriter.h"
#include "chart/screen/chartheader.h"
#include "chart/screen/chartscreen.h"
#include "chart/services/class_w_chartmodule.h"
#include "masterdata/usage/class_w_yb.h"

#include <QScopedValueRollback>

#include <algorithm>

using namespace orv::app;

namespace orv::chart {

namespace {

// A stored line by its own number (paperlines.h).
constexpr auto kDeleteXrayLine = "DELETE FROM xray_list WHERE chartno_t = ? AND ymd_t = ? AND linekey_l = ?";
// Stored names compare without their trailing blanks, as they are stored.
constexpr auto kDeleteDoctorXray = "DELETE FROM xray_list WHERE chartno_t = ? AND ymd_t = ? AND RTRIM(drname_t) = ?";

// The highest paper column in use. xrayPaperBuild widens a narrower paper to it and leaves a wider
// one as it is.
constexpr int kXrayPaperWidth = 20;

struct XrayButton {
    const char *caption;
    const char *tip;
};
// Indexed by the numeric value of XrayCommand, so the entries here and in kAdminButtons must stay
// in the order of the enum: entry 0 is LineDelete, entry 7 is TransferOnly.
const XrayButton kDoctorButtons[] = {
    {"라인 삭제", ""},
    {"전부 삭제", "DataBase도 같이 지웁니다."},
    {"촬영 확인", "방사선실에서 촬영된 결과를 확인합니다."},
    {"오더 저장", "오더 페이지만 저장합니다."},
    {"지시+슬립", "촬영지시(저장)와 동시에 슬립에 넘깁니다."},
    {"촬영지시만", "슬립에 넘기지 않고 촬영지시만 합니다."},
    {"지시 삭제", "아래의 지시내용을 화면상으로만 클리어 합니다."},
    {"슬립전환만", "오더페이지에 넘기고 슬립에 넘깁니다. 주의 오더페이지는 DataBase에 저장하지 않습니다."},
};
const XrayButton kAdminButtons[] = {
    {"라인 삭제", "화면에서만 클리어 됩니다."},
    {"전부 삭제", "DataBase도 같이 지웁니다."},
    {"촬영 확인", "방사선실에서 촬영된 결과를 확인합니다."},
    {"오더 저장", "오더 페이지만 저장합니다."},
    {"지시 + 슬립", "촬영지시(저장)와 동시에 슬립에 넘깁니다."},
    {"촬영 지시만", "오더페이지에 넘기지 않고 촬영지시만 합니다."},
    {"지시 삭제", "아래의 지시내용을 화면상으로만 클리어 합니다."},
    {"슬립 전환만", "오더페이지에 넘기고 슬립에 넘깁니다. 주의 오더페이지는 DataBase에 저장하지 않습니다."},
};
const XrayButton kPrintButton = {"오더출력",
                                 "촬영지시(저장)와 동시에 슬립에 넘기고 방사선 프린터에 출력까지 한다."};

// The print button exists only in the doctor's chart; in the administration chart `printButton` is
// ignored and the command's own entry is returned.
const XrayButton &buttonOf(ChartVariant v, XrayCommand command, bool printButton)
{
    if (printButton && v == ChartVariant::Doctor)
        return kPrintButton;
    return (v == ChartVariant::Doctor ? kDoctorButtons : kAdminButtons)[int(command)];
}

// A "New" order: its usage code starts with 50 or more.
bool newProjection(const QString &usageCode) { return leadingNumber(usageCode.left(2)) >= 50; }

// The item code is trimmed and put in capitals because xrayEntries merges rows by comparing it.
// Film and additional codes are only trimmed, so two that differ in case count as different in
// mergeDoctor.
XrayEntry entryOfRow(const SpreadModel &paper, int r)
{
    XrayEntry e;
    e.code = trimSpaces(paper.text(r, 4)).toUpper();
    e.name = paper.text(r, 5);
    e.shots = xrayPaperNumber(paper, r, 6);
    e.usageName = paper.text(r, 7);
    e.usageCode = paper.text(r, 13);
    e.filmCode = trimSpaces(paper.text(r, 14));
    e.filmName = paper.text(r, 9);
    e.films = xrayPaperNumber(paper, r, 10);
    e.addCode = trimSpaces(paper.text(r, 15));
    e.addName = paper.text(r, 11);
    e.adds = xrayPaperNumber(paper, r, 12);
    return e;
}

// The doctor's chart's merge of a row into the entry of its code: the film
// and additional item of another code go into one new entry.
void mergeDoctor(QList<XrayEntry> &entries, int into, const XrayEntry &row)
{
    // This reference points into the list, so the new entry may be appended only after the last
    // use of `t`: appending can move the list's storage.
    XrayEntry &t = entries[into];
    t.shots += row.shots;
    t.usageName += QLatin1Char(',') + row.usageName;
    // Collects what does not fit the entry. If the entry has film F1 and the row has 2 of film F2
    // with the same additional item, `apart` becomes an entry with only F2 and 2, while the
    // additional quantity is summed into `t`. Its item code stays empty, so enterEntries writes no
    // item line for it.
    XrayEntry apart;
    bool split = false;
    if (row.filmCode == t.filmCode) {
        t.films += row.films;
    } else {
        apart.filmCode = row.filmCode, apart.filmName = row.filmName, apart.films = row.films;
        split = true;
    }
    if (row.addCode == t.addCode) {
        t.adds += row.adds;
    } else {
        apart.addCode = row.addCode, apart.addName = row.addName, apart.adds = row.adds;
        split = true;
    }
    if (split)
        entries << apart;
}

bool ownRows(const SpreadModel &paper, const QString &doctor)
{
    for (int r = 1; r <= paper.MaxRows(); ++r)
        if (paper.text(r, 0) == doctor)
            return true;
    return false;
}

// Enters the entries' lines after order row `noted`.
void enterEntries(SpreadModel &slip, const QList<XrayEntry> &entries, int noted, ChartVariant v, const QString &doctor,
                  const SlipCodeEnter &enter)
{
    const QString usage = QStringLiteral("X") + doctor;
    const bool admin = v == ChartVariant::Administration;
    // Starts at the last row in use before the old lines were cleared, so item lines go below that
    // area even if the clearing emptied its end. With `noted` 12 and row 9 now the last in use,
    // the first item line looks for a row from 13 on.
    int counter = noted;
    auto line = [&](int from, const QString &code, double dose, const QString &name) {
        const int row = slipRowFrom(slip, from);
        // Row 0 means the grid offers no row: this line is skipped and `counter` keeps its value,
        // so the following lines are still tried.
        if (row == 0)
            return;
        counter = row;
        slip.setText(row, 1, code);
        enter(row, code, dose, 1, usage, 0, name, 0);
    };
    for (const XrayEntry &e : entries) {
        // The administration chart's lines follow one another; the
        // doctor's chart's film and additional lines follow the last row
        // in use.
        if (!e.code.isEmpty())
            line(std::max(counter, SlipSpread_LastRow_I(slip)) + 1, e.code, e.shots,
                 e.name + QLatin1Char('>') + e.usageName);
        // Evaluated anew for each line, because the line entered just before may have moved both
        // the counter and the last row in use.
        const auto after = [&] { return (admin ? std::max(counter, SlipSpread_LastRow_I(slip)) : SlipSpread_LastRow_I(slip)) + 1; };
        if (!e.filmCode.isEmpty())
            line(after(), e.filmCode, e.films, QString());
        if (!e.addCode.isEmpty())
            line(after(), e.addCode, e.adds, QString());
    }
}

void dropOwnRows(SpreadModel &paper, const QString &doctor)
{
    int removed = 0;
    // Runs from the bottom up because a deletion moves the rows below it; the numbers of the rows
    // still to be checked stay valid. The row count is cut once, after the loop.
    for (int r = paper.MaxRows(); r >= 1; --r)
        if (paper.text(r, 0) == doctor) {
            paper.deleteRowAt(r);
            ++removed;
        }
    paper.setMaxRows(paper.MaxRows() - removed);
}

// The rows below a box row that its box governs: an item's usage rows;
// in the doctor's chart a group heading's rows.
QList<int> boxRows(const SpreadModel &catalogue, int row, ChartVariant v)
{
    // Collects the unbroken run below the box and stops at the first row that differs. With rows 3
    // (A,*), 4 (A,1), 5 (A,1), 6 (A,2) and 7 (B,*), the box of row 4 governs row 5, and the
    // heading in row 3 governs rows 4 to 6 in the doctor's chart and none in the administration
    // chart.
    QList<int> rows;
    const QString g = catalogue.text(row, 2), n = catalogue.text(row, 3);
    const bool heading = trimSpaces(n) == QLatin1String("*");
    if (heading && v != ChartVariant::Doctor)
        return rows;
    for (int r = row + 1; r <= catalogue.MaxRows(); ++r) {
        if (catalogue.text(r, 2) != g || (!heading && catalogue.text(r, 3) != n))
            break;
        rows << r;
    }
    return rows;
}

// A failed write's verdict goes to the window.
void showXrayFailure(const XrayHost &host, const Verdict &v)
{
    if (!v.ok && host.show)
        host.show(v);
}

// What became of the stored line of a paper line the doctor deletes.
struct StoredLineRemoval {
    Verdict verdict = Verdict::done();
    bool changed = false; // removed elsewhere: nothing written
};

// Removes the stored line paper row `row` keeps (paperlines.h), while it is
// still stored. A row that keeps none was never stored from this paper:
// nothing to remove.
StoredLineRemoval removeStoredXrayLine(const ChartScreen &s, const SpreadModel &paper, int row, AdoConnection &db)
{
    const std::optional<KeptLine> kept = keptLine(paper, row);
    if (!kept)
        return {};
    const QString chartNo = trimSpaces(s.Mask_W_In.at(0)), ymd = s.chartYmd();
    StoredLineRemoval out;
    // A negative count from Exec makes the transaction fail. A count of 0 is no failure: the
    // verdict stays good and `changed` tells the caller that the kept line was no longer there.
    out.verdict = inOneTransactionVerdict(db, [&](AdoConnection &c) {
        const int removed = DirectQuery(c).Exec(Sql(kDeleteXrayLine, {chartNo, ymd, kept->key}));
        out.changed = removed == 0;
        return removed >= 0;
    });
    return out;
}

// The catalogue's list of earlier orders and the paper read again; the
// ticks stay.
void reloadXrayPaper(ChartScreen &s, const XrayHost &host)
{
    // Cuts off the earlier orders listed below the catalogue before they are read in again. The
    // catalogue's own rows are not reloaded, which is why their ticks survive.
    s.Sp_W_Xray.setMaxRows(s.XraySetupMaxRow_I);
    loadXrayHistory(s);
    if (host.reloaded)
        host.reloaded();
}

// Whether the command puts the ticked projections on the paper (and, but
// for transfer only, sends them) with a patient `open` or not.
bool buildsPaper(XrayCommand c, bool open)
{
    // Transfer only works without a patient because it stores nothing. The other two do nothing
    // without one, so they must not show a refusal then either.
    return c == XrayCommand::TransferOnly || (open && (c == XrayCommand::OrderTransfer || c == XrayCommand::OrderOnly));
}

// Why a command that builds the paper must not start: no doctor's name, or
// a count the rule of typed numbers refuses among the rows the command reads.
// Transfer only reads the doctor's rows; the commands that save read every
// row naming a doctor, as the save refuses them all, so a refusal comes
// before the paper, the order grid or the visit's switch changes.
Verdict xrayCommandRefusal(SpreadModel &paper, XrayCommand c, const QString &doctor)
{
    // The name comes first because everything hangs on it: it marks the paper rows as the
    // doctor's, and "X" plus the name marks the order lines that clearXrayLines later finds again.
    if (trimSpaces(doctor).isEmpty())
        return xrayDoctorNameMissing();
    return xrayPaperCheck(paper, c == XrayCommand::TransferOnly ? doctor : QString());
}

} // namespace

std::optional<XrayCommand> xrayElement(ChartVariant v, int element)
{
    // The enum's values follow the element numbers from 8 on: element 12 gives 12 - 8 = 4, which
    // is OrderTransfer. A new command put in the middle of the enum would shift the buttons after
    // it.
    if (element >= 8 && element <= 15)
        return XrayCommand(element - 8);
    if (element == 35 && v == ChartVariant::Doctor)
        return XrayCommand::OrderTransfer;
    return std::nullopt;
}

QString xrayCaption(ChartVariant v, XrayCommand command, bool printButton)
{
    return QString::fromUtf8(buttonOf(v, command, printButton).caption);
}

QString xrayToolTip(ChartVariant v, XrayCommand command, bool printButton)
{
    return QString::fromUtf8(buttonOf(v, command, printButton).tip);
}

// Rows are appended below what the paper already holds and the ticks are left set, so a second run
// with the same ticks adds the same projections once more.
int xrayPaperBuild(ChartScreen &s, const QString &doctor, const QString &ageT)
{
    const SpreadModel &cat = s.Sp_W_Xray;
    SpreadModel &paper = s.Sp_W_XrayOrderPaper;
    if (paper.MaxCols() < kXrayPaperWidth)
        paper.setMaxCols(kXrayPaperWidth);
    const bool child = xrayChild(ageT);
    Class_W_Yb &yb = Yb();
    int added = 0;
    // Rows past the kept count list the patient's earlier orders, so their columns must not be
    // read as ticks.
    const int rows = std::min<int>(s.XraySetupMaxRow_I, cat.MaxRows());
    for (int r = 1; r <= rows; ++r) {
        const QString g = trimSpaces(cat.text(r, 2)), n = trimSpaces(cat.text(r, 3)), code = trimSpaces(cat.text(r, 4));
        // "New" belongs to the whole catalogue row and so applies to each projection ticked in it.
        const bool isNew = cat.value(r, kXrayNewCol) != 0;
        const QString set = trimSpaces(cat.text(r, 13));
        for (int c = kXrayFirstTick; c <= kXrayLastTick; ++c) {
            if (cat.value(r, c) == 0)
                continue;
            const QString usage = xrayProjectionCode(c, child, isNew) + set;
            const int p = paper.MaxRows() + 1;
            paper.setMaxRows(p);
            paper.setText(p, 0, doctor);
            paper.setText(p, 2, g);
            paper.setText(p, 3, n);
            paper.setText(p, 4, code);
            paper.setText(p, 5, cat.text(r, 25));
            // The lookup leaves its result in the shared Yb() object, so the values are copied to
            // the paper before the next lookup. The slot number is checked against 0 to kXraySlots
            // - 1 because it indexes the shot, film and additional tables below.
            if (yb.Xray_Yb_To_DimIn(g, n, usage) && yb.Xray_BuYee_I >= 0 && yb.Xray_BuYee_I < Class_W_Yb::kXraySlots) {
                const int site = yb.Xray_BuYee_I;
                paper.setValue(p, 6, yb.Xray_Dos_S(site));
                paper.setText(p, 7, yb.Xray_YbName_T);
                paper.setText(p, 8, xraySiteWord(usage));
                paper.setText(p, 9, yb.Xray_FilmName_T(site));
                paper.setValue(p, 10, yb.Xray_FilmDos_S(site));
                paper.setText(p, 11, yb.Xray_AddName_T(site));
                paper.setValue(p, 12, yb.Xray_AddDos_S(site));
                paper.setText(p, 13, usage);
                paper.setText(p, 14, yb.Xray_FilmCode_T(site));
                paper.setText(p, 15, yb.Xray_AddCode_T(site));
            }
            // The column comes first here: column 5 of row p, unlike setText and setValue, which
            // take the row first.
            paper.setActiveCell(5, p);
            ++added;
        }
    }
    return added;
}

QList<XrayEntry> xrayEntries(const SpreadModel &paper, const QString &doctor, ChartVariant v)
{
    QList<XrayEntry> entries;
    for (int r = 1; r <= paper.MaxRows(); ++r) {
        if (paper.text(r, 0) != doctor)
            continue;
        XrayEntry row = entryOfRow(paper, r);
        int into = -1;
        // The loop does not start for a "New" row, and a "New" entry is passed over as a target,
        // so such orders always stand alone. Of two rows of one code with usage codes starting 12
        // and 31 the second is merged into the first; one starting 52 becomes its own entry.
        for (int i = 0; i < entries.size() && into < 0 && !newProjection(row.usageCode); ++i)
            if (entries.at(i).code == row.code && !newProjection(entries.at(i).usageCode))
                into = i;
        if (into < 0) {
            // Done after the search, so a row without shots can still be merged by its code. With
            // the code emptied, enterEntries leaves out the item line but still enters the film
            // and the additional item.
            if (v == ChartVariant::Doctor && row.shots == 0)
                row.code.clear();
            entries << row;
        } else if (v == ChartVariant::Doctor) {
            mergeDoctor(entries, into, row);
        } else {
            XrayEntry &t = entries[into];
            t.shots += row.shots;
            t.films += row.films;
            t.adds += row.adds;
        }
    }
    return entries;
}

int clearXrayLines(SpreadModel &slip, const QString &doctor)
{
    const QString own = (QStringLiteral("X") + doctor).toUpper();
    // Read before the clearing, since emptying the lowest lines can lower it. xrayTransfer passes
    // it on to enterEntries as the starting point for the new lines.
    const int last = SlipSpread_LastRow_I(slip);
    for (int r = 2; r <= last; ++r) {
        const QString yb = trimSpaces(slip.text(r, 5)).toUpper();
        if (yb == own || yb == QLatin1String("XRYOR"))
            SlipSpread_Row_Clear(slip, r);
    }
    return last;
}

bool xrayTransfer(ChartScreen &s, bool slipOnly, bool keepPaper, const XrayHost &host, ChartRecord &rec,
                  SetupRecord &setup)
{
    const QString doctor = setup.User.User_DrName_T;
    const bool doctorsChart = s.variant == ChartVariant::Doctor;
    if (!keepPaper)
        xrayPaperBuild(s, doctor, rec.List.Age_T);
    // The doctor's old lines go before the entries are counted, so a transfer that finds no rows
    // on the paper still takes the earlier x-ray lines off the order grid and then returns false.
    const int noted = clearXrayLines(s.Sp_W_Slip, doctor);
    const QList<XrayEntry> entries = xrayEntries(s.Sp_W_XrayOrderPaper, doctor, s.variant);
    if (entries.isEmpty())
        return false;
    // The duplicate-question setting is changed for this block only: the rollback object restores
    // it on leaving, also through an exception. In the administration chart it is set to the value
    // it already has.
    if (host.enter) {
        // The doctor's chart enters its lines without the duplicate-order question.
        const QScopedValueRollback<bool> noDuplicateQuestion(setup.User.Cho_RtSameMediNot_B,
                                                             doctorsChart || setup.User.Cho_RtSameMediNot_B);
        enterEntries(s.Sp_W_Slip, entries, noted, s.variant, doctor, host.enter);
    }
    if (slipOnly)
        return true;
    if (doctorsChart)
        PublicState::Order_Sent_B = true;
    // The two writes do not depend on each other: after a failed switch write the paper is still
    // saved, and each failure is shown by itself. The true returned below therefore says that
    // there were orders to transfer, not that they were stored.
    showXrayFailure(host, xraySwitchWrite(s, 1, rec));
    showXrayFailure(host, xrayPaperSave(s));
    return true;
}

bool XrayPaper_LineDelete(ChartScreen &s, const QString &doctor, const XrayHost &host, AdoConnection &db)
{
    SpreadModel &paper = s.Sp_W_XrayOrderPaper;
    bool changed = false;
    // The callback decides whether the row may go: false keeps it on the paper. Without an open
    // patient there is no stored line to delete, so it agrees at once.
    const bool removed = XrayOrderPaper_LineDel(paper, doctor, [&](int row) {
        if (!s.patientOpen())
            return true;
        const StoredLineRemoval r = removeStoredXrayLine(s, paper, row, db);
        changed = r.changed;
        showXrayFailure(host, r.verdict);
        // Both conditions are needed, because a line that was changed elsewhere comes back with a
        // good verdict.
        return r.verdict.ok && !r.changed;
    });
    // The reload waits until XrayOrderPaper_LineDel has returned, as it replaces the paper's rows,
    // among them the one that procedure was working on.
    if (changed) {
        showXrayFailure(host, linesChangedElsewhere(QStringLiteral("방사선 오더가")));
        reloadXrayPaper(s, host);
    }
    return removed;
}

bool xrayPaperClear(ChartScreen &s, const QString &chartNo, const QString &ymd, const QString &doctor,
                    const XrayHost &host)
{
    SpreadModel &paper = s.Sp_W_XrayOrderPaper;
    // With no row of the doctor on the paper there is neither a question nor a delete in the
    // database.
    if (!ownRows(paper, doctor))
        return false;
    if (MsgBox(QStringLiteral("방사선 오더를 삭제합니다."), Msg::YesNo | Msg::Question | Msg::DefaultButton2,
               QStringLiteral("방사선 오더 삭제")) != Msg::Yes)
        return false;
    const QString no = trimSpaces(chartNo);
    // Without a chart number only the screen is cleared. With one, the stored rows go first, so
    // that a failed delete leaves the paper, order lines and ticks as they were.
    if (!no.isEmpty()) {
        const Verdict v = writeVerdict(programDb(), Sql(kDeleteDoctorXray, {no, ymd, trimSpaces(doctor)}));
        showXrayFailure(host, v);
        if (!v.ok)
            return false;
    }
    dropOwnRows(paper, doctor);
    if (s.variant == ChartVariant::Doctor) {
        clearXrayLines(s.Sp_W_Slip, doctor);
        XrayTicks_Clear(s);
    }
    return true;
}

void XrayTicks_Clear(ChartScreen &s)
{
    SpreadModel &cat = s.Sp_W_Xray;
    const int rows = std::min<int>(s.XraySetupMaxRow_I, cat.MaxRows());
    // With no catalogue rows the range would run from row 1 to row 0, so nothing is called. The
    // arguments are first column, first row, last column, last row; "New" is emptied together with
    // the projections.
    if (rows >= 1)
        cat.clearText(kXrayFirstTick, 1, kXrayNewCol, rows);
}

void XrayTicks_SetAll(ChartScreen &s)
{
    SpreadModel &cat = s.Sp_W_Xray;
    // Only box rows are set. As xrayHiddenRows hides the rows below each ticked box, this folds
    // the whole catalogue.
    for (int r = 1; r <= cat.MaxRows(); ++r)
        if (xrayBoxRow(cat, r))
            cat.setChecked(r, 1, true);
}

Verdict xraySwitchWrite(const ChartScreen &s, short value, ChartRecord &rec)
{
    // The administration chart changes the visit record only for a visit
    // found at loading (as the write itself does).
    const QString chartNo = trimSpaces(s.Mask_W_In.at(0));
    if (s.variant == ChartVariant::Doctor) {
        rec.List.SW_Xray_I = value;
        return List_XraySw_Update(chartNo, s.chartYmd(), s.kwaCode(), IpWePanel_To_IpWe_I(s), value, rec);
    }
    // List_SwXray_Update only passes its arguments on to List_XraySw_Update, so both charts use
    // the same write. The difference is that the record is not set beforehand here.
    return List_SwXray_Update(chartNo, s.chartYmd(), s.kwaCode(), IpWePanel_To_IpWe_I(s), value, rec);
}

Verdict xrayDoctorNameMissing()
{
    return Verdict::refused(QString::fromUtf8("의사성명이 설정되어 있지 않아 방사선 오더를 낼 수 없습니다. 방사선실에는 "
                                              "아무것도 전달되지 않았습니다.\r\n\r\n설정의 의사성명을 입력한 후 "
                                              "다시 하십시오."),
                            QString::fromUtf8("방사선 오더"), Msg::Information);
}

Verdict xrayPaperSave(ChartScreen &s)
{
    // The whole paper is handed over, not just the logged-in doctor's rows.
    return ChartModule().Lab_Order_Insert(s.Sp_W_XrayOrderPaper, trimSpaces(s.Mask_W_In.at(0)), s.chartYmd(),
                                          s.Panel_W_Inf.at(0), Class_W_ChartModule::Desk_Xray_I, s.kwaCode());
}

int XrayPaper_Build(ChartScreen &s, const ChartRecord &rec, const SetupRecord &setup)
{
    return xrayPaperBuild(s, setup.User.User_DrName_T, rec.List.Age_T);
}

bool XrayPaper_Transfer(ChartScreen &s, short SlipOnly_B, short KeepPaper_B, const XrayHost &host, ChartRecord &rec,
                        SetupRecord &setup)
{
    // The two numbers are read differently: any non-zero SlipOnly_B counts as set, but only -1
    // keeps the paper, so a KeepPaper_B of 1 would still build it.
    return xrayTransfer(s, SlipOnly_B != 0, KeepPaper_B == -1, host, rec, setup);
}

bool XrayPaper_Clear(ChartScreen &s, const QString &ChartNo_T, const QString &Ymd_T, const SetupRecord &setup,
                     const XrayHost &host)
{
    return xrayPaperClear(s, ChartNo_T, Ymd_T, setup.User.User_DrName_T, host);
}

int XraySetup_To_OrderPaper(ChartScreen &s, const ChartRecord &rec, const SetupRecord &setup)
{
    return xrayPaperBuild(s, setup.User.User_DrName_T, rec.List.Age_T);
}

bool XrayOrder_To_Slip(ChartScreen &s, bool NoSave, const XrayHost &host, ChartRecord &rec, SetupRecord &setup)
{
    return xrayTransfer(s, NoSave, false, host, rec, setup);
}

Verdict List_SwXray_Update(const QString &ChartNo_T, const QString &Ymd_T, short Kwa_I, short IpWe_I, short SW_Xray_I,
                           ChartRecord &rec)
{
    return List_XraySw_Update(ChartNo_T, Ymd_T, Kwa_I, IpWe_I, SW_Xray_I, rec);
}

bool XrayOrder_Delete_Mine(ChartScreen &s, const QString &ChartNo_T, const QString &Ymd_T, const SetupRecord &setup,
                           const XrayHost &host)
{
    return xrayPaperClear(s, ChartNo_T, Ymd_T, setup.User.User_DrName_T, host);
}

void runXrayCommand(ChartScreen &s, XrayCommand command, const XrayHost &host, ChartRecord &rec, SetupRecord &setup)
{
    const bool admin = s.variant == ChartVariant::Administration;
    const bool open = s.patientOpen();
    // Stands before the switch so that a refused command has changed nothing: no paper row, no
    // order line, no visit switch.
    if (buildsPaper(command, open))
        if (const Verdict refused = xrayCommandRefusal(s.Sp_W_XrayOrderPaper, command, setup.User.User_DrName_T);
            !refused.ok) {
            showXrayFailure(host, refused);
            return;
        }
    switch (command) {
    case XrayCommand::LineDelete:
        // In the administration chart the line goes from the screen only; the doctor's chart also
        // deletes the stored line while a patient is open.
        if (admin)
            XrayOrderPaper_LineDel(s.Sp_W_XrayOrderPaper, setup.User.User_DrName_T);
        else
            XrayPaper_LineDelete(s, setup.User.User_DrName_T, host);
        break;
    case XrayCommand::ClearAll:
        // Without an open patient the chart number is passed empty, which makes xrayPaperClear
        // leave the database alone.
        if (admin)
            XrayOrder_Delete_Mine(s, open ? s.Mask_W_In.at(0) : QString(), s.chartYmd(), setup, host);
        else if (!open)
            XrayPaper_Clear(s, QString(), s.chartYmd(), setup, host);
        else if (XrayPaper_Clear(s, s.Mask_W_In.at(0), s.chartYmd(), setup, host)) {
            // Only orders actually taken back reset the switch: after a No
            // or a failed delete they are still at the x-ray desk.
            rec.List.SW_Xray_I = 0;
            PublicState::Order_Sent_B = false;
            // Rows still on the paper belong to other doctors, since this doctor's have just been
            // dropped. While there are any, the visit row is not rewritten.
            if (s.Sp_W_XrayOrderPaper.MaxRows() == 0)
                showXrayFailure(host, writeXrayVisitRow(s, rec, setup));
        }
        break;
    case XrayCommand::TakenConfirmed:
        // Writes 9 to the same visit switch that an order sets to 1 and the doctor's clear-all
        // sets back to 0.
        if (open)
            showXrayFailure(host, xraySwitchWrite(s, 9, rec));
        break;
    case XrayCommand::SavePaper:
        if (open)
            showXrayFailure(host, xrayPaperSave(s));
        break;
    case XrayCommand::OrderTransfer:
        if (!open)
            break;
        if (admin) {
            XrayOrder_To_Slip(s, false, host, rec, setup);
            break;
        }
        // Elements 12 and 35 both arrive here, so both print when the host can. The print comes
        // after the transfer because that is what puts the ticked projections on the paper.
        XrayPaper_Transfer(s, 0, 0, host, rec, setup);
        if (host.print)
            host.print(s);
        break;
    case XrayCommand::OrderOnly:
        if (!open)
            break;
        // Both branches build the paper in the same way, but only the doctor's chart marks the
        // orders as sent. The order grid is not touched.
        if (admin) {
            XraySetup_To_OrderPaper(s, rec, setup);
        } else {
            XrayPaper_Build(s, rec, setup);
            PublicState::Order_Sent_B = true;
        }
        showXrayFailure(host, xraySwitchWrite(s, 1, rec));
        showXrayFailure(host, xrayPaperSave(s));
        break;
    case XrayCommand::ClearTicks: XrayTicks_Clear(s); break;
    // The only building command that runs without an open patient. Both calls ask for the order
    // lines alone, so neither the switch nor the paper is stored.
    case XrayCommand::TransferOnly:
        if (admin)
            XrayOrder_To_Slip(s, true, host, rec, setup);
        else
            XrayPaper_Transfer(s, -1, 0, host, rec, setup);
        break;
    }
}

void loadXrayCatalogue(ChartScreen &s)
{
    ChartModule().Xray_Setup_Read(s.Sp_W_Xray);
    // Must be taken right after the read, before loadXrayHistory lists earlier orders below: from
    // then on MaxRows no longer gives the end of the catalogue.
    s.XraySetupMaxRow_I = short(s.Sp_W_Xray.MaxRows());
    xrayCatalogueCells(s.Sp_W_Xray);
}

void loadXrayHistory(ChartScreen &s)
{
    s.XrayList_Loaded_B = ChartModule().Lab_List_Search_B(s.Sp_W_Xray, s.Sp_W_XrayOrderPaper, s.Mask_W_In.at(0),
                                                          s.Panel_W_Inf.at(0), s.chartYmd(), s.XraySetupMaxRow_I,
                                                          Class_W_ChartModule::Desk_Xray_I);
}

void clearXrayCatalogue(ChartScreen &s, const SetupRecord &setup)
{
    ChartModule().Lab_Setup_Spread_Clear(s.Sp_W_Xray, s.XraySetupMaxRow_I, Class_W_ChartModule::Desk_Xray_I);
    // Clearing unticks the "+-" boxes too, which would unfold the items, so a doctor who keeps the
    // list folded gets them ticked again.
    if (s.variant == ChartVariant::Doctor && setup.User.Cho_XrayListHidden_B)
        XrayTicks_SetAll(s);
}

bool xrayBoxRow(const SpreadModel &catalogue, int row)
{
    // The range check comes first so that callers may pass any row, such as 0 for the header,
    // without reaching a cell that does not exist.
    return row >= 1 && row <= catalogue.MaxRows() && catalogue.cell(row, 1).type == SpreadModel::CellType::Check;
}

void xrayCatalogueCells(SpreadModel &catalogue)
{
    for (int c = kXrayFirstTick; c <= kXrayNewCol; ++c)
        catalogue.setCellType(c, SpreadModel::CellType::Check);
    // An item's head row is known by a column 5 text starting with "[". The cell type set here is
    // what xrayBoxRow tests, so until this has run on a freshly read catalogue its boxes are not
    // recognised.
    for (int r = 1; r <= catalogue.MaxRows(); ++r)
        if (trimSpaces(catalogue.text(r, 5)).startsWith(QLatin1Char('[')))
            catalogue.cellRef(r, 1).type = SpreadModel::CellType::Check;
}

void xrayBoxPressed(SpreadModel &catalogue, int row)
{
    if (!xrayBoxRow(catalogue, row) || trimSpaces(catalogue.text(row, 3)) == QLatin1String("*"))
        return;
    const bool on = catalogue.value(row, 1) != 0;
    // Group headings have already returned above, so the variant passed makes no difference to the
    // rows found here.
    for (const int r : boxRows(catalogue, row, ChartVariant::Administration))
        if (xrayBoxRow(catalogue, r))
            catalogue.setChecked(r, 1, on);
}

QList<bool> xrayHiddenRows(const SpreadModel &catalogue, ChartVariant v)
{
    // One element more than there are rows, so that row numbers starting at 1 can be used as
    // indexes directly. A row under both a ticked heading and a ticked item is simply marked
    // twice.
    QList<bool> hidden(catalogue.MaxRows() + 1, false);
    for (int r = 1; r <= catalogue.MaxRows(); ++r)
        if (xrayBoxRow(catalogue, r) && catalogue.value(r, 1) != 0)
            for (const int below : boxRows(catalogue, r, v))
                hidden[below] = true;
    return hidden;
}

bool xrayNameClick(SpreadModel &catalogue, int row)
{
    if (!xrayBoxRow(catalogue, row))
        return false;
    // Turns over this one box only; handing the value on to the item's usage rows is the work of
    // xrayBoxPressed.
    catalogue.setChecked(row, 1, catalogue.value(row, 1) == 0);
    return true;
}

void xrayHighlight(SpreadModel &catalogue, int row, int &lastRow)
{
    if (row <= 0 || row == lastRow)
        return;
    // The remembered row may lie past the end by now, as the catalogue shrinks when the earlier
    // orders below it are cut off.
    if (lastRow > 0 && lastRow <= catalogue.MaxRows()) {
        catalogue.setBold(lastRow, 5, false);
        catalogue.setItalic(lastRow, 5, false);
    }
    catalogue.setBold(row, 5, true);
    catalogue.setItalic(row, 5, true);
    lastRow = row;
}

int xrayTabRow(const SpreadModel &catalogue, int rows, const QString &caption, bool byRowHeader)
{
    // Callers can keep earlier orders out of the search through `rows`. Only the cell is trimmed,
    // so the caption has to come without outer blanks to match.
    for (int r = 1; r <= std::min(rows, catalogue.MaxRows()); ++r)
        if (trimSpaces(catalogue.text(r, byRowHeader ? 0 : 5)) == caption)
            return r;
    return 0;
}

} // namespace orv::chart
