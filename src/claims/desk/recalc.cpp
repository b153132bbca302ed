/*
 * Runs the claims desk's recalculation over the visits of a list. Ask_ReCalc loads each visit into
 * the one shared ChartRec(), and the helpers then change that record step by step: keys, fees,
 * stay, code suffixes, prices, month mark. The saver writes the result, and Ask_DurCheck reads the
 * same record to add findings to the error grid. Ask_SaveErr later turns those grid rows into
 * database rows. The order of the steps matters, since each one works on what the earlier ones
 * left in the record.
 */
#include "claims/desk/recalc.h"

#include "app/base/clockservice.h"
#include "app/base/programsettings.h"
#include "app/db/dbfailures.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/subfunction_codes.h"
#include "app/rules/subfunction_dates.h"
#include "app/rules/zxdim.h"
#include "app/session/passwordhash.h"
#include "chart/records/chartrec.h"
#include "chart/services/class_w_chartmodule.h"
#include "chart/services/feeengine.h"
#include "chart/services/ipcalcrecord.h"
#include "claims/desk/recalcchartsaver.h"
#include "claims/desk/worklists.h"
#include "claims/master/masterbuild.h"
#include "claims/review/class_w_ask_err.h"
#include "claims/review/class_w_askmodule.h"
#include "claims/rules/claimitemrules.h"
#include "claims/rules/runfailures.h"
#include "masterdata/dur/durdim.h"

#include <QStringList>

#include <cmath>

using namespace orv::app;

namespace orv::claims::desk {

namespace {

const QString kDeskCaption = QStringLiteral("OrvSql 청구관리");
// Only the first pairs of the list take part in the recalculation's check.
constexpr int kRecalcDurPairs = 200;
constexpr short kSlipDrug = 3;
constexpr short kSlipBuLimEtc = 5;
constexpr short kInpatient = 2;

// Appends one row at the end of the grid and widens the grid first if it has too few columns. The
// visit's keys are copied from the chart head, so Ask_SaveErr can work from the grid alone.
void addFinding(SpreadModel &errGrid, const ChartRecord &rec, const QString &text)
{
    if (errGrid.MaxCols() < ErrCol::Count)
        errGrid.setMaxCols(ErrCol::Count);
    const int row = errGrid.MaxRows() + 1;
    errGrid.setMaxRows(row);
    errGrid.setText(row, ErrCol::ChartNo, rec.Head.ChartNo_T);
    errGrid.setText(row, ErrCol::Ymd, rec.Head.Ymd_t);
    errGrid.setText(row, ErrCol::IpWe, QString::number(rec.Head.IpWe_I));
    errGrid.setText(row, ErrCol::Kwa, QString::number(rec.Head.Kwa_I));
    // The number follows the grid row: the first finding gets 25001, the third 25003.
    errGrid.setText(row, ErrCol::Number, QString::number(25000 + row));
    errGrid.setText(row, ErrCol::Text, text);
    errGrid.setText(row, ErrCol::CheckYmd, Clock::todayYmd());
    errGrid.setText(row, ErrCol::BoHum, QString::number(rec.List.BunBoHum_I));
}

bool checksAtRecalc(short when) { return when == 2 || when == 3; }

bool isDrugLine(const Class_W_Rec_Chart_Slip &s) { return s.Sw_I == kSlipDrug || s.Sw_I == kSlipBuLimEtc; }

// Entry 0 is passed over, and the search ends at entry 200 or at the end of a shorter list. The
// match depends on the order of the two codes in the key, so the caller has to try both.
bool inPairList(const QString &key)
{
    const auto &dur = Dur_Dim();
    for (int k = 1; k <= kRecalcDurPairs && k < int(dur.size()); ++k)
        if (!dur[std::size_t(k)].isEmpty() && dur[std::size_t(k)] == key)
            return true;
    return false;
}

// Appends the claim-frequency suffix to each order line over its limits.
void markFrequencyLimits(ChartRecord &rec, short operatorRule)
{
    const Class_W_Rec_Chart_Head &h = rec.Head;
    for (int i = 1; i <= ChartRecord::kOrderLines; ++i) {
        Class_W_Rec_Chart_Slip &s = rec.Slip(i);
        if (s.Code_T.trimmed().isEmpty() && s.Nm_T.trimmed().isEmpty())
            continue;
        if (Class_W_SubFunction::RightCode_Bi_B(s.Code_T))
            continue;
        // Rounding only decides whether a limit exists: 0.4 in all three fields rounds to 0 and
        // the line is skipped. If one field holds 0.6 the line goes on, and the call below gets
        // the unrounded values.
        const double gigan = M_DefModule::Round_Half_Up(s.AskGiGan_S, 0);
        const double week = M_DefModule::Round_Half_Up(s.AskWeek_S, 0);
        const double month = M_DefModule::Round_Half_Up(s.AskMonth_S, 0);
        if (gigan == 0 && week == 0 && month == 0)
            continue;
        // The suffix becomes part of the code itself, so the steps that follow, the save included,
        // work with the longer code.
        s.Code_T += M_DefModule::AskLimit_Suffix_T(h.ChartNo_T, h.Ymd_t, h.Kwa_I, h.IpWe_I, s.Code_T,
                                                   float(s.AskGiGan_S), float(s.AskWeek_S), float(s.AskMonth_S),
                                                   operatorRule);
    }
}

// The visit's keys on the chart record, with the x-ray doctor of the user's
// settings slot.
void setVisitKeys(ChartRecord &rec, const QString &chartNo, const QString &ymd, short kwa, short ipwe,
                  const Class_W_Setup_Public_Hos &hos)
{
    // The list row and the chart head each carry the visit's keys. Both are set here, so the later
    // steps may read either one and get the same visit.
    for (auto *key : {&rec.List.ChartNo_T, &rec.Head.ChartNo_T})
        *key = chartNo;
    rec.List.Ymd_t = rec.Head.Ymd_t = ymd;
    rec.List.Kwa_I = rec.Head.Kwa_I = kwa;
    rec.List.IpWe_I = rec.Head.IpWe_I = ipwe;
    rec.Head.XrayDrName_T = hos.XrayDrName_T;
    rec.Head.XrayDrMunHer_T = hos.XrayDrMunHer_T;
    rec.Head.XRayDrJunMoonYe_T = hos.XrayDrNumber_T;
    rec.Head.XRayDrJuMinNo_T = hos.XrayDrJumin_T;
}

// The readers given, the chart load and Zx_Read where none is.
RecalcReaders withDefaults(const RecalcReaders &given)
{
    RecalcReaders r = given;
    // Each reader is replaced on its own, so a caller may supply one and still get the default for
    // the other.
    if (!r.findChart)
        r.findChart = [](const QString &c, const QString &y, short k, short ip) {
            return ChartModule().Find_B(c, y, k, ip, true, true);
        };
    if (!r.readFees)
        r.readFees = [](const QString &ymd, short kwa) { Class_W_SubFunction::Zx_Read(ymd, kwa); };
    return r;
}

// The admission of an inpatient visit in IpCalc_Record(); cleared dates
// for an outpatient one.
void findStay(ChartRecord &rec)
{
    // The stay record is shared by the whole program. Its dates are cleared before the inpatient
    // test, or an outpatient visit would be worked on with the dates of the inpatient before it.
    IpCalcRecord &stay = IpCalc_Record();
    stay.StartYmd_T.clear();
    stay.EndYmd_T.clear();
    if (rec.Head.IpWe_I != kInpatient)
        return;
    ChartModule().IpCalc_Record_Clear(stay);
    ChartModule().IpWon_St_EdYmd_Find(rec.Head.ChartNo_T, rec.Head.Ymd_t, rec.Head.Kwa_I, stay, rec.Head);
}

// A visit without x-ray fees (sum columns 39 to 41) names no x-ray doctor.
void clearUnusedXrayDoctor(ChartRecord &rec)
{
    if (rec.Head.SoGe_Su_S(39) + rec.Head.SoGe_Su_S(40) + rec.Head.SoGe_Su_S(41) != 0)
        return;
    // A single blank is stored here, not an empty text.
    rec.Head.XrayDrName_T = rec.Head.XrayDrMunHer_T = QStringLiteral(" ");
    rec.Head.XRayDrJunMoonYe_T = rec.Head.XRayDrJuMinNo_T = QStringLiteral(" ");
}

// Marks the visit day in the month record; the visit's month (1-12, else
// nothing is marked).
short markVisitDay(ChartRecord &rec)
{
    // From "20240315" the month is 3 and the day 15. A text that isn't a number gives month 0,
    // which marks nothing but is still returned and passed on to the saver.
    const QString day8 = rec.List.Ymd_t;
    const short month = short(day8.mid(4, 2).toInt());
    const int day = day8.right(2).toInt();
    if (month >= 1 && month <= 12)
        rec.Month.setMonth_T(month, Class_W_Rec_Chart_Month::withDay(rec.Month.Month_T(month), day));
    return month;
}

// The end of a recalculation: the caption back, the stop flag set, and the
// failures the engines recorded during the run told once.
void endRecalc(master::MasterRunContext &run, DbFailureBatch &held)
{
    // Shared by the normal end, the stop and the failed save, so each of them gives the caption
    // back and reports what the batch collected. A new way out of the loop has to go through here
    // as well.
    RunFailures failures;
    failures.take(held);
    if (!failures.isEmpty())
        run.failure(failures.verdict());
    run.setCaption(kDeskCaption);
    run.AskStop_B = true;
}

} // namespace

void Ask_ReCalc(SpreadModel &list1, SpreadModel &errGrid, master::MasterRunContext &run, bool reDerive,
                RecalcChartSaver &saver, const SetupRecord &setup, const RecalcReaders &readers)
{
    // Emptied before the row count is tested, so findings of an earlier run disappear even when
    // the list has no rows.
    errGrid.setMaxRows(0);
    run.AskStop_B = false;
    // Created before the first reader or engine runs and handed to endRecalc, so that database
    // failures of the whole run are told together at the end.
    DbFailureBatch held;
    const int rows = list1.MaxRows();
    if (rows < 1) {
        run.AskStop_B = true;
        return;
    }
    const RecalcReaders read = withDefaults(readers);

    const short slot = setup.User.UserKwaTabIndex;
    const auto &hos = setup.Kwa(slot).Hos;
    const short sugaYouhouSigi = setup.Kwa(slot).Ask.SugaYouhouSigi_I;

    run.setPercent(0);
    const int start = Class_W_SubFunction::TimeToSecond(Clock::nowHms());
    run.yield();
    // A start value meaning that no department has been seen yet, which makes the first chart
    // found load the fees.
    int previousJinRouKwa = -9;
    double perVisit = 0;
    QString remaining;
    ChartRecord &rec = ChartRec();

    for (int i = 1; i <= rows; ++i) {
        // The flag is looked at only here. If it is set while run.yield() runs further down, the
        // visit in hand is still priced, saved and checked before the run ends, so no chart is
        // left half done.
        if (run.AskStop_B)
            return endRecalc(run, held);
        // One record serves all rows, so what the previous visit left in it has to go before the
        // next one is loaded.
        ChartModule().Clear(rec);
        // The row's name cell becomes the active cell: the list follows the work.
        list1.setActiveCell(VisitCol::Name, i);
        const QString chartNo = list1.text(i, VisitCol::KeyChartNo).trimmed();
        const QString ymd = list1.text(i, VisitCol::KeyYmd).trimmed();
        const short kwa = short(list1.value(i, VisitCol::Kwa));
        const short ipwe = short(list1.value(i, VisitCol::IpWe));
        const QString name = list1.text(i, VisitCol::Name).trimmed();

        // The estimate is renewed at every tenth row only. If 20 seconds have passed at row 10 of
        // 100, a visit counts as 2 seconds and 90 × 2 = 180 seconds remain. Up to row 9 the
        // caption gets an empty remaining time and 0 per visit.
        if (i % 10 == 0) {
            perVisit = double(Class_W_SubFunction::TimeToSecond(Clock::nowHms()) - start) / i;
            remaining = Class_W_AskModule::RemainingTime_T((rows - i) * perVisit);
        }
        run.setCaption(Class_W_AskModule::ProgressCaption_T(rows, i, remaining, perVisit)
                       + QStringLiteral("   챠트번호 : ") + chartNo + QStringLiteral(" 환자성명 : ") + name
                       + QStringLiteral(" 진료일자 : ") + ymd);
        run.setPercent(int(double(i) / double(rows) * 100));
        run.yield();

        // A visit that isn't found is passed over without a message; progress has already counted
        // it.
        if (!read.findChart(chartNo, ymd, kwa, ipwe))
            continue;

        setVisitKeys(rec, chartNo, ymd, kwa, ipwe, hos);

        if (rec.Head.JinRouKwa_I != previousJinRouKwa) {
            previousJinRouKwa = rec.Head.JinRouKwa_I;
            read.readFees(ymd, kwa);
        }

        findStay(rec);

        // Has to come before the pricing and the save, as it changes the order codes that both
        // work on.
        if (sugaYouhouSigi == 2)
            markFrequencyLimits(rec, setup.Kwa(slot).Ask.SugaYouhou_I);

        // Read before the pricing, which may replace it. With 5000 stored and 5200 newly worked
        // out, the chart keeps 5000 unless reDerive is set, in which case 5200 stands.
        const double keptSuNap = rec.List.Price_S_SuNap_S;
        rec.Head.Clear_Calc();
        orv::chart::Fee_Engine().SumPrice();
        if (!reDerive)
            rec.List.Price_S_SuNap_S = keptSuNap;
        rec.List.SW_Etc5_I = orv::chart::Fee_Engine().ManSung_Use_I();

        // Placed after SumPrice because it judges by the chart head's sum columns, which
        // Clear_Calc and the pricing have just renewed.
        clearUnusedXrayDoctor(rec);

        const short month = markVisitDay(rec);
        const RecalcChartSaver::Step failed = saver.Save(rec, rec.List.Ymd_t.left(4), month);
        // A failed save ends the run at this chart. Charts of earlier rows went through their own
        // Save calls and stay saved; this one isn't checked for contraindications and later rows
        // aren't touched.
        if (failed != RecalcChartSaver::Step::None) {
            run.notice(RecalcChartSaver::message(failed), QStringLiteral("챠트저장 에러"));
            return endRecalc(run, held);
        }
        Ask_DurCheck(rec, errGrid, setup);
    }
    endRecalc(run, held);
}

void Ask_DurCheck(const ChartRecord &rec, SpreadModel &errGrid, const SetupRecord &setup)
{
    const bool pairs = checksAtRecalc(setup.User.Etc_Dur_HakIn_I);
    const bool ages = checksAtRecalc(setup.User.Etc_Dur_HakInAge_I);
    if (!pairs && !ages)
        return;
    // Worked out once per chart, for the visit's date and not for today, so a later recalculation
    // judges the patient by the same age.
    const int ageDays = Class_W_SubFunction::Nai_Calc_ilSu_L(rec.Head.Ymd_t, rec.Head.JuMin_T);
    for (int i = 1; i <= ChartRecord::kOrderLines; ++i) {
        const Class_W_Rec_Chart_Slip &s = rec.Slip(i);
        if (!isDrugLine(s))
            continue;
        if (ages) {
            // An empty text means there is no age finding for this line.
            if (const QString limit = orv::masterdata::Dur_AgeText_T(s.Nm_T, s.DurAge_I, s.DurAgeSw_I, ageDays);
                !limit.isEmpty())
                addFinding(errGrid, rec, limit);
        }
        // Stands after the age check on purpose: a drug line without the "Y" mark can still get an
        // age finding, but takes no part in the pairs.
        if (!pairs || s.DurSw_T != QLatin1String("Y"))
            continue;
        const QString a = s.BunSungBun_T.left(4).trimmed();
        // Starting below line i brings each pair of lines up once, so a forbidden pair gives one
        // finding and not two.
        for (int j = i + 1; j <= ChartRecord::kOrderLines; ++j) {
            const Class_W_Rec_Chart_Slip &o = rec.Slip(j);
            if (!isDrugLine(o) || o.DurSw_T != QLatin1String("Y"))
                continue;
            const QString b = o.BunSungBun_T.left(4).trimmed();
            if (b.size() != 4)
                continue;
            // With codes 1234 and 5678 both 12345678 and 56781234 are looked up, since the order
            // of the order lines says nothing about the order in the list.
            if (inPairList(a + b) || inPairList(b + a))
                addFinding(errGrid, rec,
                           s.Nm_T + QStringLiteral("의 성분(") + s.BunSungBun_T + QStringLiteral(")은") + o.Nm_T
                               + QStringLiteral("의 성분(") + o.BunSungBun_T
                               + QStringLiteral(")과 병용금기의약품 입니다."));
        }
    }
}

Verdict Ask_SaveErr(const SpreadModel &errGrid, AdoConnection &db)
{
    RunFailures failures;
    for (int r = 1; r <= errGrid.MaxRows(); ++r) {
        // The same error record is used for each row and cleared first, so no field of the
        // previous row can slip into the next insert.
        Class_W_Ask_Err &err = Ask_Err();
        err.Clear();
        err.ChartNo_T = errGrid.text(r, ErrCol::ChartNo).trimmed();
        err.Ymd_t = errGrid.text(r, ErrCol::Ymd);
        err.IpWe_I = short(errGrid.value(r, ErrCol::IpWe));
        err.Kwa_I = short(errGrid.value(r, ErrCol::Kwa));
        err.Err_I = int(std::trunc(errGrid.value(r, ErrCol::Number)));
        err.Err_T = errGrid.text(r, ErrCol::Text);
        err.SimSaYmd_T = errGrid.text(r, ErrCol::CheckYmd);
        err.BunBoHum_I = short(errGrid.value(r, ErrCol::BoHum));
        // Rows without a chart number are left out silently and don't count as failures.
        if (err.ChartNo_T.isEmpty())
            continue;
        // A failed insert is only noted and the loop goes on, so the rows before and after it are
        // still written.
        if (const Verdict v = err.Insert_B(db); !v.ok)
            failures.add(v.text);
    }
    return failures.verdict();
}

bool recalcCodeMatches(const QString &typed)
{
    const QString stored = ProgramSettings::value(QStringLiteral("claims/recalc_code")).toString();
    // A stored value that isn't a hash is refused whatever was typed, so writing the code into the
    // setting as plain text doesn't work.
    return PasswordHash::isHash(stored) && PasswordHash::verifyExact(stored, typed);
}

QString recalcCodePrompt()
{
    const QStringList lines = {
        QStringLiteral("주의! 주의! 주의!"),         QStringLiteral("다시계산을 하면"),
        QStringLiteral("수납액이 다시 산정 되어"),   QStringLiteral("수납결산이 맞지 않을 수 도 있습니다."),
        QStringLiteral("이 이후에 발생되는 민.형사상의"), QStringLiteral("모든 책임은 본사와 무관함을"),
        QStringLiteral("알려드립니다."),             QStringLiteral("위 내용에 동의 하시면 패스워드를 입력하세요."),
    };
    // The double line break leaves an empty line between the sentences of the prompt.
    return lines.join(QStringLiteral("\r\n\r\n"));
}

} // namespace orv::claims::desk
