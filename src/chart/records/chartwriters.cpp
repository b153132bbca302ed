/*
 * Turns the chart held in memory into database rows and writes them table by table through shared
 * row helpers. Private builders map a record to column names and values. Head, month and visit
 * writers update or add a single row, while subtotals, order lines and diagnoses are deleted by
 * key and inserted again. A failed statement ends the writer with false and nothing is undone
 * here, so a delete and its insert stand or fall together only inside the caller's transaction.
 * The replacing writers expect lockChartSave to have run first in that transaction.
 */
#include "chartwriters.h"

#include "chart/records/chartrec.h"
#include "chart/records/class_w_rec_chart_dis.h"
#include "chart/records/class_w_rec_chart_head.h"
#include "chart/records/class_w_rec_chart_slip.h"
#include "chart/records/rowwriter.h"
#include "chart/chartschema.h"
#include "reception/records/class_w_rec_list.h"
#include "reception/records/class_w_rec_person.h"
#include "reception/receptionschema.h"

#include "app/db/adoconnection.h"
#include "app/text/hangultext.h"
#include "app/text/trimspaces.h"
#include "app/rules/subfunction_codes.h"

using namespace orv::app;

namespace orv::chart {

namespace {

// Applies to both dose columns of an order line, so 0.33336 is stored as 0.3334.
constexpr int kDoseDecimals = 4;

bool blank(const QString &text) { return trimSpaces(text).isEmpty(); }

Row keyRow(const ChartKey &k)
{
    return Row().set("ChartNo_T", k.chartNo).set("Ymd_t", k.ymd).set("Kwa_I", int(k.kwa)).set("IpWe_I", int(k.ipwe));
}

// Returns every column the row has, so it yields the key only for a row to which no data columns
// have been added.
QStringList keyColumns(const Row &row) { return row.columns; }

Row slipRow(const ChartKey &key, int row, const Class_W_Rec_Chart_Slip &s)
{
    return keyRow(key)
        .set("Row_I", row)
        .set("Sw_I", int(s.Sw_I))
        .set("Code_T", s.Code_T)
        .set("Nm_T", s.Nm_T)
        .set("Dos_S", M_DefModule::Round_Half_Up(s.Dos_S, kDoseDecimals))
        .set("Day_S", s.Day_S)
        .set("YB_T", s.YB_T)
        .set("Ps_I", int(s.Ps_I))
        .set("ilBan_I", int(s.ilBan_I))
        .set("DosAsk_S", M_DefModule::Round_Half_Up(s.DosAsk_S, kDoseDecimals))
        .set("PS_TuYak_S", s.PS_TuYak_S)
        .set("PS_HeSu_S", s.PS_HeSu_S)
        .set("Hang_T", s.Hang_T)
        .set("Mok_T", s.Mok_T)
        .set("BunChongGu_I", int(s.BunChongGu_I))
        .set("I_II_I", int(s.I_II_I))
        .set("CodeY_T", s.CodeY_T)
        .set("DanGa_S", s.DanGa_S)
        .set("JumSu_S", s.JumSu_S)
        .set("Price_S", s.Price_S)
        .set("SuTakHosNo_T", s.SuTakHosNo_T)
        .set("HakInCode_T", s.HakInCode_T)
        .set("WonNeSaYou_I", int(s.WonNeSaYou_I));
}

// Sets its key columns itself instead of using keyRow, because diagnoses are kept by month: the
// date "20240315" is stored as "202403". Mansung_I has no column here since it comes from the
// disease master.
Row diagnosisRow(const ChartKey &key, int row, const Class_W_Rec_Chart_Dis &d)
{
    return Row()
        .set("ChartNo_T", key.chartNo)
        .set("YM_T", key.ymd.left(6))
        .set("Kwa_I", int(key.kwa))
        .set("IpWe_I", int(key.ipwe))
        .set("Row_I", row)
        .set("Code_T", d.Code_T)
        .set("CodeMy_T", d.CodeMy_T)
        .set("DisKwa_I", int(d.DisKwa_I))
        .set("DisYmd_T", d.DisYmd_T)
        .set("HakJung_I", int(d.HakJung_I))
        .set("In_I", int(d.In_I))
        .set("IpIn_I", int(d.IpIn_I))
        .set("KulGa_I", int(d.KulGa_I))
        .set("NmE_T", d.NmE_T)
        .set("NmK_T", d.NmK_T)
        .set("SangHe_T", d.SangHe_T)
        .set("SuSul_I", int(d.SuSul_I))
        .set("TukJung_T", d.TukJung_T)
        .set("YulYek_I", int(d.YulYek_I));
}

// Every column of the visit row from memory: the name is the patient's and
// SW_Etc4_I the claim group.
Row visitRow(const Class_W_Rec_List &v, const Class_W_Rec_Person &patient, short claimGroup)
{
    Row row;
    // All columns are filled even when only some will be written, because a missing visit row is
    // added whole from this one.
    for (const orv::reception::ListField &f : orv::reception::listFields())
        row.set(f.column, orv::reception::listValue(v, f));
    // The value is replaced in place so that names and values stay paired by position. Both names
    // must be spelled exactly as listFields gives them, since indexOf returns -1 for a name it
    // does not find.
    row.values[row.columns.indexOf(QStringLiteral("Nm_T"))] = patient.Nm_T;
    row.values[row.columns.indexOf(QStringLiteral("SW_Etc4_I"))] = int(claimGroup);
    return row;
}

// The visit-row columns that follow the chart itself: the visit's classes
// and insurer, the patient's name and age, the save time, the prescription
// count, the claim group and what the pricing computes. Every save writes
// them, so that the row always agrees with the chart stored beside it.
const QStringList &chartContentColumns()
{
    // A new column that pricing computes belongs in this list. Left out, it would reach a stored
    // row only when it differs from the workstation's last known value, and could then disagree
    // with the chart saved beside it.
    static const QStringList columns{
        "BunBoHum_I",    "BunChoJeJin_I",  "BunJinRou_I",   "BunNeWon_I",    "JohapBun_I",   "JohapNm_T",
        "JohapNo_T",     "JungNo_T",       "Nm_T",          "Age_T",         "TimeJinRou_T", "Count_PS_I",
        "SW_Etc4_I",     "Price_B_Tot_S",  "Price_B_Cho_S", "Price_B_Bu_S",  "Price_B_Jang_S", "Price_B_De_S",
        "Price_S_Bi_S",  "Price_S_Tot_S",  "Price_S_SuNap_S", "YulYek_I",    "TooYakilSu_I", "TooYakNebok_I",
        "TooYakJoosa_I", "YouYangilSu_I",
    };
    return columns;
}

} // namespace

bool lockChartSave(AdoConnection &db, const ChartKey &key)
{
    // The date "20240315" locks the row of "2024". The in/outpatient state is not part of this
    // key, so an inpatient and an outpatient save of the same patient, department and year also
    // wait for each other.
    return lockRow(db, "chart_month", monthColumns(),
                   Row().set("ChartNo_T", key.chartNo).set("Kwa_I", int(key.kwa)).set("YYYY_T", key.ymd.left(4)));
}

ChartKey keyOf(const Class_W_Rec_Chart_Head &head) { return {head.ChartNo_T, head.Ymd_t, head.Kwa_I, head.IpWe_I}; }

bool writeHead(AdoConnection &db, const Class_W_Rec_Chart_Head &h)
{
    const Row key = keyRow(keyOf(h));
    // The data columns go into a copy, so that `key` still names just the four columns by which
    // the stored row is found.
    Row row = key;
    row.set("Sil_I", int(h.Sil_I))
        .set("DrName_T", h.DrName_T).set("DrMunHer_T", h.DrMunHer_T).set("DrJunMoonYe_T", h.DrJunMoonYe_T)
        .set("XrayDrName_T", h.XrayDrName_T).set("XrayDrMunHer_T", h.XrayDrMunHer_T)
        .set("XRayDrJunMoonYe_T", h.XRayDrJunMoonYe_T).set("XRayDrJuMinNo_T", h.XRayDrJuMinNo_T)
        .set("MaChiDrName_T", h.MaChiDrName_T).set("MaChiDrMunHer_T", h.MaChiDrMunHer_T)
        .set("MaChiDrJunMoonYe_T", h.MaChiDrJunMoonYe_T).set("MaChiDrJuMinNo_T", h.MaChiDrJuMinNo_T)
        .set("Price_So_1_S", h.Price_So_1_S).set("Price_So_2_S", h.Price_So_2_S)
        .set("Price_CT_1_S", h.Price_CT_1_S).set("Price_CT_2_S", h.Price_CT_2_S)
        .set("Price_GaSanYul_S", h.Price_GaSanYul_S).set("Price_GaSanKum_S", h.Price_GaSanKum_S)
        .set("DefDay_T", h.DefDay_T).set("Ps_AddYb_T", h.Ps_AddYb_T).set("Ps_ChamJo_T", h.Ps_ChamJo_T)
        .set("JinRouKwa_I", int(h.JinRouKwa_I)).set("MyMemo_T", trimSpaces(h.MyMemo_T));
    return upsertRow(db, "chart_head", headColumns(), keyColumns(key), row);
}

bool writeSubtotals(AdoConnection &db, const Class_W_Rec_Chart_Head &h)
{
    const ChartKey key = keyOf(h);
    // Deleting first also removes rows whose amounts have since dropped to 0, which the loop below
    // no longer adds.
    if (!deleteRows(db, "chart_soge", keyRow(key)))
        return false;
    QList<Row> rows;
    for (short r = 1; r <= Class_W_Rec_Chart_Head::kSoGeRows; ++r) {
        const double su = h.SoGe_Su_S(r), je = h.SoGe_Je_S(r), he = h.SoGe_He_S(r);
        // One amount above 0 keeps the row with all three values. Row_I stays the subtotal's own
        // number: if only rows 2 and 7 have amounts, they are stored as 2 and 7.
        if (su <= 0 && je <= 0 && he <= 0)
            continue;
        rows << keyRow(key).set("Row_I", int(r)).set("Su_S", su).set("Je_S", je).set("He_S", he);
    }
    return insertRows(db, "chart_soge", subtotalColumns(), rows);
}

bool writeOrderLines(AdoConnection &db, const ChartKey &key, std::span<const Class_W_Rec_Chart_Slip> lines)
{
    if (!deleteRows(db, "chart_slip", keyRow(key)))
        return false;
    QList<Row> rows;
    for (const Class_W_Rec_Chart_Slip &s : lines) {
        // Both must be blank for a line to be dropped, so a line with only a name is kept.
        if (blank(s.Code_T) && blank(s.Nm_T))
            continue;
        rows << slipRow(key, int(rows.size()) + 1, s);
    }
    return insertRows(db, "chart_slip", slipColumns(), rows);
}

bool writeDiagnoses(AdoConnection &db, const ChartKey &key, std::span<const Class_W_Rec_Chart_Dis> diagnoses)
{
    // The delete covers the whole month, so saving the chart of "20240320" also replaces diagnoses
    // saved with the chart of "20240305". The list passed in must therefore be the month's full
    // set.
    const Row month = Row()
                          .set("chartno_t", key.chartNo)
                          .set("ym_t", key.ymd.left(6))
                          .set("kwa_i", int(key.kwa))
                          .set("ipwe_i", int(key.ipwe));
    if (!deleteRows(db, "chart_dis", month))
        return false;
    QList<Row> rows;
    for (const Class_W_Rec_Chart_Dis &d : diagnoses) {
        // Unlike order lines, one blank text of the three is enough to drop the entry, and later
        // diagnoses move up a number.
        if (blank(d.Code_T) || blank(d.NmE_T) || blank(d.NmK_T))
            continue;
        rows << diagnosisRow(key, int(rows.size()) + 1, d);
    }
    return insertRows(db, "chart_dis", diagnosisColumns(), rows);
}

bool writeMonth(AdoConnection &db, const QString &chartNo, const QString &yyyy, short kwa, short month,
                const QString &monthText)
{
    Row row = Row().set("YYYY_T", yyyy).set("ChartNo_T", chartNo).set("Kwa_I", int(kwa));
    // Taken before the month column joins the row, so that the stored row is matched by year,
    // chart number and department alone.
    const QStringList key = row.columns;
    // Month 3 gives "month3_t", without a leading zero. For a month outside 1 to 12 the name is
    // built but not used, and the row carries only its key.
    const QByteArray column = QByteArray("month") + QByteArray::number(month) + "_t";
    if (month >= 1 && month <= 12)
        row.set(column.constData(), monthText);
    return upsertRow(db, "chart_month", monthColumns(), key, row);
}

bool writeVisitRow(AdoConnection &db, Class_W_Rec_List &visit, const Class_W_Rec_List &stored, const QStringList &set,
                   const Class_W_Rec_Person &patient, short claimGroup)
{
    // These four assignments change the caller's record before the row is built from it, and they
    // remain in memory even if the write fails or is rolled back.
    visit.JohapBun_I = patient.JohapBun_I;
    visit.JohapNm_T = trimSpaces(patient.JohapNm_T);
    visit.JohapNo_T = trimSpaces(patient.JohapNo_T);
    visit.JungNo_T = trimSpaces(patient.JungNo_T);
    const Row row = visitRow(visit, patient, claimGroup);
    // Relies on listFields beginning with the four key columns of the visit row. Reordering that
    // table would make this look up the row by other columns.
    const QStringList key = row.columns.mid(0, 4);
    // The comparison runs after the insurer fields were replaced. `stored` is not brought up to
    // date here, so the same differences are found again at the next save unless the caller
    // refreshes it.
    const QStringList written = chartContentColumns() + set + orv::reception::differingColumns(visit, stored);
    return upsertColumns(db, "list", orv::reception::listColumns(), key, row, written);
}

bool writeVisitRow(AdoConnection &db, ChartRecord &rec, short claimGroup)
{
    return writeVisitRow(db, rec.List, rec.ListStored, rec.ListSet, rec.Person, claimGroup);
}

void setVisitSwitch(ChartRecord &rec, short Class_W_Rec_List::*field, short value)
{
    rec.List.*field = value;
    // ListStored is left alone, and the column is forced through ListSet instead: the comparison
    // would miss a value equal to the last known one. The check below keeps the name single when a
    // rule runs twice.
    const QString column = orv::reception::listColumnOf(field);
    if (!rec.ListSet.contains(column))
        rec.ListSet << column;
}

void visitSwitchStored(ChartRecord &rec, short Class_W_Rec_List::*field, short value)
{
    // With both copies equal, the comparison in writeVisitRow no longer reports this column. Call
    // it only after the workstation's own write has succeeded, or a later save could skip a value
    // the database never received.
    rec.List.*field = value;
    rec.ListStored.*field = value;
}

} // namespace orv::chart
