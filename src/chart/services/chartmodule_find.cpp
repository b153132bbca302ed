/*
 * Loads one visit into a ChartRecord: patient, month, chart head, visit row, diagnoses and order
 * lines, keyed by chart number, date, department and in/outpatient kind. The patient comes first,
 * since without one nothing else is read, and patient data then fills or overrides parts of the
 * head and visit. Order lines are read as stored and afterwards overlaid with the medicine master
 * valid for the visit date. That overlay needs the highest slot read, so it has to follow the
 * order query.
 */
#include "chart/services/class_w_chartmodule.h"

#include "app/db/class_adoengine.h"
#include "app/rules/class_w_const.h"
#include "app/rules/subfunction_codes.h"
#include "app/rules/subfunction_dates.h"
#include "app/text/trimspaces.h"
#include "chart/records/chartrec.h"
#include "masterdata/medi/class_w_rec_medi.h"

using namespace orv::app;

namespace {

// Diagnoses are kept per month, not per day. dis_code shows whether the joined dis row exists,
// which a plain mansung_i of 0 could not tell.
constexpr auto kFindMonthDiagnoses =
    "SELECT c.code_t, c.codemy_t, c.diskwa_i, c.disymd_t, c.hakjung_i, c.in_i, c.ipin_i, c.kulga_i, c.nme_t, "
    "c.nmk_t, c.sanghe_t, c.susul_i, c.tukjung_t, c.row_i, c.yulyek_i, d.mansung_i, d.code_t AS dis_code "
    "FROM chart_dis c LEFT JOIN dis d ON CI_EQ(d.code_t, c.code_t) "
    "WHERE c.chartno_t = ? AND c.ym_t = ? AND c.kwa_i = ? AND c.ipwe_i = ? ORDER BY c.row_i ASC";
constexpr auto kFindDayOrders =
    "SELECT * FROM chart_slip WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ? AND ipwe_i = ? ORDER BY row_i ASC";
// A recalculation reads only lines of kinds 2 and 3; slots of other kinds are not filled.
constexpr auto kFindDayOrdersRecalc = "SELECT * FROM chart_slip WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ? "
                                      "AND ipwe_i = ? AND (sw_i = 2 OR sw_i = 3) ORDER BY row_i ASC";

short shortOf(const AdoRecordset &rs, const char *field) { return short(rs.Int(QString::fromLatin1(field))); }
QString trimmedOf(const AdoRecordset &rs, const char *field)
{
    return trimSpaces(rs.Text(QString::fromLatin1(field)));
}

void loadDiagnosis(const AdoRecordset &rs, Class_W_Rec_Chart_Dis &d)
{
    d.Code_T = trimmedOf(rs, "code_t");
    d.CodeMy_T = trimmedOf(rs, "codemy_t");
    d.DisKwa_I = shortOf(rs, "diskwa_i");
    d.DisYmd_T = trimmedOf(rs, "disymd_t");
    d.HakJung_I = shortOf(rs, "hakjung_i");
    d.In_I = shortOf(rs, "in_i");
    d.IpIn_I = shortOf(rs, "ipin_i");
    d.KulGa_I = shortOf(rs, "kulga_i");
    d.NmE_T = trimmedOf(rs, "nme_t");
    d.NmK_T = trimmedOf(rs, "nmk_t");
    d.SangHe_T = trimmedOf(rs, "sanghe_t");
    d.SuSul_I = shortOf(rs, "susul_i");
    d.TukJung_T = trimmedOf(rs, "tukjung_t");
    d.YulYek_I = shortOf(rs, "yulyek_i");
    // Without a matching dis row the field keeps the value it had, instead of being set from a
    // null.
    if (!rs.Fields(QStringLiteral("dis_code")).isNull())
        d.Mansung_I = shortOf(rs, "mansung_i");
}

// Takes the line as it was saved. applyMaster may later replace CodeY_T, BunChongGu_I and the
// outsourced-laboratory fields, while name, doses and the stored prices stay.
void loadOrderLine(const AdoRecordset &rs, Class_W_Rec_Chart_Slip &s)
{
    s.Sw_I = shortOf(rs, "sw_i");
    s.Code_T = trimmedOf(rs, "code_t");
    s.Nm_T = trimmedOf(rs, "nm_t");
    s.Dos_S = rs.Num(QStringLiteral("dos_s"));
    s.Day_S = rs.Num(QStringLiteral("day_s"));
    s.YB_T = trimmedOf(rs, "yb_t");
    s.Ps_I = shortOf(rs, "ps_i");
    s.ilBan_I = shortOf(rs, "ilban_i");
    s.DosAsk_S = rs.Num(QStringLiteral("dosask_s"));
    s.PS_TuYak_S = rs.Num(QStringLiteral("ps_tuyak_s"));
    s.PS_HeSu_S = rs.Num(QStringLiteral("ps_hesu_s"));
    s.Hang_T = trimmedOf(rs, "hang_t");
    s.Mok_T = trimmedOf(rs, "mok_t");
    s.BunChongGu_I = shortOf(rs, "bunchonggu_i");
    s.I_II_I = shortOf(rs, "i_ii_i");
    s.CodeY_T = trimmedOf(rs, "codey_t");
    s.DanGa_S = rs.Num(QStringLiteral("danga_s"));
    s.JumSu_S = rs.Num(QStringLiteral("jumsu_s"));
    s.Price_S = rs.Num(QStringLiteral("price_s"));
    s.SuTakHosNo_T = trimmedOf(rs, "sutakhosno_t");
    s.HakInCode_T = trimmedOf(rs, "hakincode_t");
    s.WonNeSaYou_I = shortOf(rs, "wonnesayou_i");
}

// The outsourced-laboratory fields of a function or other test (classes 30
// and 31) from the master version and the claim-department slot.
void applyOutsourcedLab(Class_W_Rec_Chart_Slip &s, const Class_W_Rec_Medi &m, short kwa,
                        const Class_W_Setup_Public_Ask &ask)
{
    const bool consigned = m.BunHakJang_I >= 2 && m.BunHakJang_I <= 7;
    s.BunHakJang_I = m.BunHakJang_I;
    // A test that the master no longer classes as 2 to 7 loses the laboratory data saved with the
    // line.
    if (!consigned) {
        s.HakInCode_T.clear();
        s.SuTakHosNo_T.clear();
        return;
    }
    // With this option the laboratory depends on the department: its slot in the master must hold
    // a number. If it does, the class becomes 4 whatever the master says; if not, the class is 0
    // and both laboratory fields are blank.
    if (ask.SutakKwaAsk_B) {
        const QString number = m.SuTakHosNo_T(Class_W_Const::Kwa_Position_I(kwa));
        if (!number.isEmpty()) {
            s.BunHakJang_I = 4;
            s.HakInCode_T = QStringLiteral("/L");
            s.SuTakHosNo_T = number;
        } else {
            s.BunHakJang_I = 0;
            s.HakInCode_T.clear();
            s.SuTakHosNo_T.clear();
        }
        return;
    }
    // Otherwise the master's own class stays, and the laboratory number is the master's office
    // text or, when that is blank, the hospital number from the settings.
    s.HakInCode_T = QStringLiteral("/L");
    const QString office = trimSpaces(m.NmOffice_T);
    s.SuTakHosNo_T = office.isEmpty() ? trimSpaces(ask.SutakHospitalNumber_T) : office;
}

// Overlays a stored line with its master version. Only insurance classes 30 and 31 go through the
// laboratory rules; other lines take the master's BunHakJang_I and keep their saved laboratory
// fields.
void applyMaster(Class_W_Rec_Chart_Slip &s, const Class_W_Rec_Medi &m, short kwa, const Class_W_Setup_Public_Ask &ask)
{
    s.CodeY_T = m.CodeY_T;
    s.BunBoHum_I = m.BunBoHum_I;
    if (m.BunBoHum_I == 30 || m.BunBoHum_I == 31)
        applyOutsourcedLab(s, m, kwa, ask);
    else
        s.BunHakJang_I = m.BunHakJang_I;
    s.BunWonNeWe_I = m.BunWonNeWe_I;
    s.BunILBan_I = m.BunILBan_I;
    s.BunChongGu_I = m.BunChongGu_I;
    s.PriceJe_S = m.PriceJe_S;
    s.PriceHeng_S = m.PriceHeng_S;
    s.PriceIL_S = m.PriceIL_S;
    s.PriceSan_S = m.PriceSan_S;
    s.PriceJa_S = m.PriceJa_S;
    s.PriceGan_S = m.PriceGan_S;
    s.JoGunJoJe_T = m.JoGunJoJe_T;
    s.JoGunChongGu_T = m.JoGunChongGu_T;
    s.AskGiGan_S = m.AskGiGan_S;
    s.AskWeek_S = m.AskWeek_S;
    s.AskMonth_S = m.AskMonth_S;
    s.WonBon_BunBoHum_I = m.BunBoHum_I;
    s.DurSw_T = m.DurSw_T;
    s.DurAge_I = m.DurAge_I;
    s.DurAgeSw_I = m.DurAgeSw_I;
    s.BunSungBun_T = m.BunSungBun_T;
}

// Runs on every load, so the head shows the patient's present address, family and memo data even
// when a stored head was found.
void copyPatientToHead(const Class_W_Rec_Person &p, Class_W_Rec_Chart_Head &h)
{
    h.Addr1_T = p.Addr1_T;
    h.Addr2_T = p.Addr2_T;
    h.Family_I = p.Family_I;
    h.JuMin_T = p.JuMin_T;
    h.PiJuMin_T = p.PiJuMin_T;
    h.PiName_T = p.PiName_T;
    h.TelHome_T = p.TelHome_T;
    h.Memo_T = p.Memo_T;
    h.MemoSend_T = p.MemoSend_T;
}

// Used only when no visit row exists; a stored visit keeps its own values, apart from JohapBun_I,
// which Find_B sets either way.
void visitDefaultsFromPatient(const Class_W_Rec_Person &p, Class_W_Rec_List &l, const QString &drName)
{
    l.BunBoHum_I = p.BunBoHum_I;
    l.BunJinRou_I = p.BunJinRou_I;
    l.BunNeWon_I = p.BunNeWon_I;
    l.JohapBun_I = p.JohapBun_I;
    l.JohapNm_T = p.JohapNm_T;
    l.JohapNo_T = p.JohapNo_T;
    l.JungNo_T = p.JungNo_T;
    l.Nm_T = p.Nm_T;
    l.Nm_Dr_T = drName;
}

// The diagnoses of the visit's month into their slots.
void loadMonthDiagnoses(ChartRecord &rec, const QString &ChtNo, const QString &Ymd, short Kwa, short IpWe,
                        AdoConnection &db)
{
    AdoRecordset rs;
    // The first six digits select the month: "20240315" reads the diagnoses of "202403".
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(kFindMonthDiagnoses, {ChtNo, Ymd.left(6), int(Kwa), int(IpWe)})) == QueryResult::Rows)
        for (; !rs.Eof(); rs.MoveNext()) {
            const int row = rs.Int(QStringLiteral("row_i"));
            // Rows arrive in row_i order, so the first one past the last slot ends the loop.
            // Numbers below 1 have no slot and are skipped.
            if (row > ChartRecord::kDiagnoses)
                break;
            if (row >= 1)
                loadDiagnosis(rs, rec.Dis(row));
        }
}

// The day's order lines into their slots; the highest slot read (0 for none).
int loadDayOrders(ChartRecord &rec, const QString &ChtNo, const QString &Ymd, short Kwa, short IpWe, bool recalc,
                  AdoConnection &db)
{
    AdoRecordset rs;
    int last = 0;
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(recalc ? kFindDayOrdersRecalc : kFindDayOrders, {ChtNo, Ymd, int(Kwa), int(IpWe)})) == QueryResult::Rows)
        for (; !rs.Eof(); rs.MoveNext()) {
            const int row = rs.Int(QStringLiteral("row_i"));
            if (row > ChartRecord::kOrderLines)
                break;
            if (row < 1)
                continue;
            loadOrderLine(rs, rec.Slip(row));
            last = std::max(last, row);
        }
    return last;
}

void refreshOrdersFromMaster(ChartRecord &rec, int last, const QString &Ymd, short Kwa,
                             const Class_W_Setup_Public_Ask &ask)
{
    // lines and codes grow in step, and Find_Each's results are read by the same index, so result
    // i belongs to slot lines[i]. Adding to one list without the other would put master data on
    // the wrong line.
    QList<int> lines;
    QStringList codes;
    for (int n = 1; n <= last; ++n) {
        const Class_W_Rec_Chart_Slip &s = rec.Slip(n);
        if (s.Sw_I != Class_W_Const::Slip_Medi_I && s.Sw_I != Class_W_Const::Slip_BuLimETC_I)
            continue;
        lines << n;
        codes << orv::chart::masterLookupCode(s.Code_T, s.SuTakHosNo_T);
    }
    // The lines' look-ups go to the server together.
    const std::vector<Class_W_Rec_Medi> found = Class_W_Rec_Medi::Find_Each(Ymd, codes, true);
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (found[std::size_t(i)].Finded_B)
            applyMaster(rec.Slip(lines.at(i)), found[std::size_t(i)], Kwa, ask);
}

} // namespace

namespace orv::chart {

// The code under which a line is found in the master. When Split_MediCode gives "-P" as the left
// part, the line's SuTakHosNo_T is the key; otherwise it is the split code. For a "-P" line with "
// 123 " the look-up uses "123".
QString masterLookupCode(const QString &code, const QString &suTakHosNo)
{
    const Class_W_SubFunction::MediCodeParts parts = Class_W_SubFunction::Split_MediCode(trimSpaces(code));
    if (parts.left == QLatin1String("-P"))
        return trimSpaces(suTakHosNo);
    return parts.code;
}

} // namespace orv::chart

// Returns whether the chart head exists, and leaves the same value in Finded_B. False can
// therefore mean an unknown patient, with nothing further loaded, or a new chart whose record is
// filled and ready with defaults.
bool Class_W_ChartModule::Find_B(const QString &ChtNo, const QString &Ymd, short Kwa, short IpWe, bool NotDis,
                                 bool CalcAgainFind, ChartRecord &rec, const SetupRecord &setup, AdoConnection &db)
{
    // The found flags are reset before the patient look-up, so an early return can't leave those
    // of the previous chart standing.
    Finded_B = false;
    Clear(rec);
    rec.Head.Finded_B = false;
    rec.Month.Finded_B = false;
    if (!rec.Person.Find_B(ChtNo, Ymd))
        return false;
    const Class_W_Setup_User &user = setup.User;
    rec.Month.Find_B(ChtNo, Kwa, Ymd.left(4), db);
    Finded_B = rec.Head.Find_B(ChtNo, Ymd, Kwa, IpWe, db);
    const bool visitFound = rec.List.Find_B(ChtNo, Ymd, Kwa, IpWe);
    // Copies the visit row as the look-up left it. This must come before the changes below, or the
    // copy would no longer differ from the edited visit.
    rec.ListStored = rec.List;

    Class_W_Rec_List &l = rec.List;
    l.ChartNo_T = ChtNo;
    l.Ymd_t = Ymd;
    // The user's room is only a default for a new visit. The head makes the same test on its own
    // result, so a stored visit without a head keeps its room while the head gets the user's.
    if (user.Cho_KwaSilYouJi_I != 0 && !visitFound)
        l.Sil_I = user.User_JinRouSil_I;
    l.Kwa_I = Kwa;
    l.IpWe_I = IpWe;
    QString sex;
    l.Age_T = Class_W_SubFunction::Nai_Calc_T(Ymd, rec.Person.JuMin_T, sex);

    Class_W_Rec_Chart_Head &h = rec.Head;
    copyPatientToHead(rec.Person, h);
    h.ChartNo_T = ChtNo;
    h.Ymd_t = Ymd;
    if (user.Cho_KwaSilYouJi_I != 0 && !Finded_B)
        h.Sil_I = user.User_JinRouSil_I;
    h.Kwa_I = Kwa;
    h.IpWe_I = IpWe;

    if (!visitFound)
        visitDefaultsFromPatient(rec.Person, l, user.User_DrName_T);
    // Taken from the patient for stored visits too, unlike the other defaults above.
    l.JohapBun_I = rec.Person.JohapBun_I;

    // NotDis leaves the diagnosis slots as Clear left them.
    if (!NotDis)
        loadMonthDiagnoses(rec, ChtNo, Ymd, Kwa, IpWe, db);
    const int last = loadDayOrders(rec, ChtNo, Ymd, Kwa, IpWe, CalcAgainFind, db);
    // The Ask settings come from the user's department tab, whereas Kwa, the visit's department,
    // picks the laboratory slot in the master.
    refreshOrdersFromMaster(rec, last, Ymd, Kwa, setup.Kwa(user.UserKwaTabIndex).Ask);
    return Finded_B;
}

// Loads into the record that ChartRec() gives, with the settings from Setup_Rec().
bool Class_W_ChartModule::Find_B(const QString &ChtNo, const QString &Ymd, short Kwa, short IpWe, bool NotDis,
                                 bool CalcAgainFind)
{
    return Find_B(ChtNo, Ymd, Kwa, IpWe, NotDis, CalcAgainFind, ChartRec(), Setup_Rec());
}
