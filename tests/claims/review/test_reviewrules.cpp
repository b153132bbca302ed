/*
 * Runs the review over one stored visit per case and compares the findings it leaves with an exact
 * list. A case starts from the default VisitRows, which pass without findings, and changes the
 * fields its rule looks at. OneVisit stores the visit with addVisit, calls Ask_Simsa and reads the
 * findings back by number. Because the lists must be equal, a case also proves that no other rule
 * fires, so several cases change further fields just to keep neighbouring rules quiet.
 */
#include "claims/claimstest.h"

#include "claims/review/class_w_askmodule.h"

#include <vector>

using namespace orv::app;
using namespace claimstest;

namespace {

// One visit changed from the clean one, reviewed alone; the findings it
// must leave, "number text", by number.
struct RuleCase {
    const char *name;
    void (*change)(VisitRows &);
    std::vector<const char *> expected;
    // Last argument of Ask_Simsa. With 2 the review wants a diagnosis of the treating department
    // and reports 1502 without one; with 0 it does not ask.
    short disKwaCalc = 0;
};

// For cases that review the unchanged visit, as it is or under another disKwaCalc.
void none(VisitRows &) {}

// A missing text is given as one space, which the rules must treat like an empty field.
const RuleCase kRules[] = {
    {"clean_visit", none, {}},
    // admission records
    {"inpatient_without_admission", [](VisitRows &v) { v.bunBoHum = 7; }, {"2001 입원정보 누락"}},
    {"inpatient_with_admission", [](VisitRows &v) { v.bunBoHum = 7; v.admission = true; }, {}},
    {"car_outpatient_gets_only_2001",
     [](VisitRows &v) {
         // Class 12 is under the admission rules but not among the fully reviewed classes. The
         // missing card, the zero total and the empty order list therefore go unreported.
         v.bunBoHum = 12;
         v.card = false;
         v.priceTotal = 0;
         v.lines.clear();
     },
     {"2001 입원정보 누락"}},
    {"class_0_gets_nothing",
     [](VisitRows &v) {
         // Class 0 is outside the set of group 00.All, which is 1 to 29 without 6, so the missing
         // card, claim amount and diagnosis leave no finding.
         v.bunBoHum = 0;
         v.card = false;
         v.priceClaim = 0;
         v.diagnosis = false;
     },
     {}},
    // card
    {"no_card_skips_card_rules",
     [](VisitRows &v) {
         // Without a card only 1001 is reported. With a card the missing person would give 1011
         // and 1012, as in patient_row_missing.
         v.card = false;
         v.person = false;
     },
     {"1001 환자신상이 없거나 조합관련 내용이 신상에서 누락"}},
    {"card_symbol_differs", [](VisitRows &v) { v.cardJohapNo = QStringLiteral("87654321"); },
     {"1002 환자신상의 조합기호와 챠트의 조합기호 착오"}},
    {"card_class_differs", [](VisitRows &v) { v.cardJohapBun = 2; },
     {"1003 환자신상의 조합분류와 챠트의 조합분류 착오", "1007 신상의 조합분류 착오(건강공단)"}},
    {"aid_symbol_on_insured_card",
     [](VisitRows &v) {
         // Card and chart take the same symbol, which keeps 1002 quiet. The insured class stays
         // and now contradicts the five-digit symbol in both places: 1006 for the card, 1201 for
         // the chart.
         v.cardJohapNo = QStringLiteral("12345");
         v.johapNo = QStringLiteral("12345");
     },
     {"1006 신상의 조합분류 착오(의료보호)", "1201 챠트의 조합분류 착오(의료보호)"}},
    {"card_without_symbol_and_number",
     [](VisitRows &v) {
         // Only the card side is blanked, so it also differs from the chart's symbol and 1002
         // joins 1008.
         v.cardJohapNo = QStringLiteral(" ");
         v.cardJungNo = QStringLiteral(" ");
     },
     {"1002 환자신상의 조합기호와 챠트의 조합기호 착오", "1008 신상의 조합관련 부분 누락"}},
    {"card_symbol_starting_with_0",
     [](VisitRows &v) {
         // Set on both sides to keep 1002 out, which leaves the leading 0 as the one thing to
         // report.
         v.cardJohapNo = QStringLiteral("02345678");
         v.johapNo = QStringLiteral("02345678");
     },
     {"1014 조합기호 착오"}},
    {"card_number_starting_with_a_letter", [](VisitRows &v) { v.cardJungNo = QStringLiteral("A1234"); },
     {"1015 보험증번호 착오"}},
    {"card_class_3", [](VisitRows &v) { v.cardJohapBun = 3; },
     {"1003 환자신상의 조합분류와 챠트의 조합분류 착오", "1007 신상의 조합분류 착오(건강공단)",
      "1009 신상의 조합분류 착오"}},
    {"insured_person_name_blank", [](VisitRows &v) { v.piName = QStringLiteral(" "); },
     {"1010 신상의 피보험자성명 누락"}},
    {"patient_name_blank", [](VisitRows &v) { v.name = QStringLiteral(" "); }, {"1011 신상의 환자성명 누락"}},
    {"patient_row_missing", [](VisitRows &v) { v.person = false; },
     {"1011 신상의 환자성명 누락", "1012 신상의 환자 주민번호 누락"}},
    {"resident_number_of_5", [](VisitRows &v) { v.jumin = QStringLiteral("12345"); },
     {"1013 신상의 주민등록번호 착오"}},
    {"resident_number_front_part", [](VisitRows &v) { v.jumin = QStringLiteral("8001011"); }, {}},
    // chart
    {"aid_visit_with_insurance_symbol",
     [](VisitRows &v) {
         // The three class fields move to 2 together, otherwise 1003, 1204 or 1205 would join in.
         // What remains is an insurance symbol under an aid class, on the card and on the chart.
         v.bunBoHum = 2;
         v.johapBun = 2;
         v.cardJohapBun = 2;
     },
     {"1007 신상의 조합분류 착오(건강공단)", "1202 챠트의 조합분류 착오(건강공단)"}},
    {"visit_without_symbol_and_number",
     [](VisitRows &v) {
         v.johapNo = QStringLiteral(" ");
         v.jungNo = QStringLiteral(" ");
     },
     {"1002 환자신상의 조합기호와 챠트의 조합기호 착오", "1203 챠트의 조합관련 부분 누락"}},
    {"insured_visit_of_aid_class", [](VisitRows &v) { v.bunBoHum = 2; },
     {"1204 챠트의 보험분류 착오(조합분류는 공단)"}},
    {"aid_visit_of_insured_class",
     [](VisitRows &v) {
         // Symbol and class agree as aid on both sides, so only bunBoHum, still insured, is out of
         // step.
         v.johapNo = v.cardJohapNo = QStringLiteral("1234567");
         v.johapBun = v.cardJohapBun = 2;
     },
     {"1205 챠트의 보험분류 착오(조합분류는 보호)"}},
    {"visit_class_0", [](VisitRows &v) { v.johapBun = 0; },
     {"1003 환자신상의 조합분류와 챠트의 조합분류 착오", "1202 챠트의 조합분류 착오(건강공단)",
      "1206 챠트의 조합분류 착오"}},
    // amounts
    {"total_zero", [](VisitRows &v) { v.priceTotal = 0; }, {"1301 총진료비가 0 입니다."}},
    {"total_negative", [](VisitRows &v) { v.priceTotal = -1500; }, {"1301 총진료비가 -1500 입니다."}},
    {"claim_zero", [](VisitRows &v) { v.priceClaim = 0; }, {"1302 청구액이 0 입니다."}},
    // visit kinds
    {"night_without_time",
     [](VisitRows &v) {
         // Kinds 2 and 5 are tested as night visits. The time is expected behind the ten
         // characters of the date: nothing follows here, while "2026-01-1510" in the next case
         // passes.
         v.kind = 2;
         v.defDay = QStringLiteral("2026-01-15");
     },
     {"1401 심야진료시간 누락"}},
    {"night_with_time",
     [](VisitRows &v) {
         v.kind = 5;
         v.defDay = QStringLiteral("2026-01-1510");
     },
     {}},
    {"night_without_chart_head",
     [](VisitRows &v) {
         // With no chart head the time rule is passed over and 1401 is not reported. The holiday
         // rule does the same for kind 13.
         v.kind = 2;
         v.head = false;
     },
     {}},
    {"holiday_without_time",
     [](VisitRows &v) {
         v.kind = 3;
         v.defDay = QStringLiteral(" ");
     },
     {"1402 공휴일표시 누락"}},
    {"holiday_without_chart_head",
     [](VisitRows &v) {
         v.kind = 13;
         v.head = false;
     },
     {}},
    {"sterilisation_from_december_2004",
     [](VisitRows &v) {
         // The rule begins on 1 December 2004 itself; 30 November, in the next case, is still free
         // of it.
         v.jinRou = 2;
         v.ymd = QStringLiteral("20041201");
     },
     {"1403 진료구분을 확인하세요.(불임수술)"}},
    {"sterilisation_before_december_2004",
     [](VisitRows &v) {
         v.jinRou = 2;
         v.ymd = QStringLiteral("20041130");
     },
     {}},
    // diagnoses
    {"no_diagnosis", [](VisitRows &v) { v.diagnosis = false; }, {"1501 병명이 없습니다."}},
    {"treating_department_diagnosis_missing", [](VisitRows &v) { v.disKwa = 2; },
     {"1502 진료과에 해당하는 병명이 없습니다."}, 2},
    {"treating_department_diagnosis_not_required", [](VisitRows &v) { v.disKwa = 2; }, {}, 0},
    {"treating_department_diagnosis_present", none, {}, 2},
    {"treating_department_diagnosis_without_chart_head", [](VisitRows &v) { v.head = false; },
     {"1502 진료과에 해당하는 병명이 없습니다."}, 2},
    // order lines
    {"no_order_lines", [](VisitRows &v) { v.lines.clear(); }, {"1601 진료내용이 없습니다."}},
    {"only_information_lines", [](VisitRows &v) { v.lines[0].hang = QStringLiteral("MO"); },
     {"1601 진료내용이 없습니다."}},
    {"dose_zero", [](VisitRows &v) { v.lines[0].dos = 0; }, {"16001 (AA100)DOS가 0 입니다."}},
    {"claimed_dose_zero", [](VisitRows &v) { v.lines[0].dosAsk = 0; }, {"16001 (AA100)DOS가 1 입니다."}},
    {"days_zero", [](VisitRows &v) { v.lines[0].day = 0; }, {"17001 (AA100)DAY가 0 입니다."}},
    {"unit_price_zero", [](VisitRows &v) { v.lines[0].danGa = 0; }, {"18001 (AA100)단가가 0 입니다."}},
    {"insurance_code_blank", [](VisitRows &v) { v.lines[0].codeY = QStringLiteral(" "); },
     {"19001 (AA100)연합코드 누락"}},
    {"fee_class_2", [](VisitRows &v) { v.lines[0].bunChongGu = 2; }, {"20001 (AA100)청구구분 착오"}},
    {"in_house_reason_missing",
     [](VisitRows &v) { v.lines[0].hang = QStringLiteral("03"); },
     {"21001 (AA100)원내사유코드 누락"}},
    {"in_house_reason_given",
     [](VisitRows &v) {
         // Item 03 needs an in-house reason. The case before has the same item without one and
         // gets 21001.
         v.lines[0].hang = QStringLiteral("03");
         v.lines[0].wonNeSaYou = 1;
     },
     {}},
    {"prescription_mark_outside_drugs", [](VisitRows &v) { v.lines[0].ps = 1; }, {"22001 (AA100)처방전구분 착오"}},
    {"line_errors_in_table_order",
     [](VisitRows &v) {
         // Findings follow the order of the rules, not of these assignments. The number is the
         // rule times 1000 plus a count that runs on from one line error to the next: 16 * 1000 +
         // 1, 17 * 1000 + 2, 20 * 1000 + 3.
         v.lines[0].day = 0;
         v.lines[0].dos = 0;
         v.lines[0].bunChongGu = 0;
     },
     {"16001 (AA100)DOS가 0 입니다.", "17002 (AA100)DAY가 0 입니다.", "20003 (AA100)청구구분 착오"}},
};

class ReviewRules : public ClaimsCaseTest<RuleCase>
{
};

TEST_P(ReviewRules, OneVisit)
{
    VisitRows v;
    row().change(v);
    addVisit(v);
    RunRecorder run;
    // The period must reach back over the visits of 2004, and the group text decides which classes
    // are looked at before a rule is applied.
    AskModule().Ask_Simsa(run, QStringLiteral("20000101"), QStringLiteral("20261231"), u("00.All"),
                          u("00.모두"), row().disKwaCalc);
    QStringList expected;
    for (const char *e : row().expected)
        expected << u(e);
    EXPECT_EQ(findings(), expected);
    // The run reports its completion once and nothing else; findings go to the table and not to
    // the user as messages.
    EXPECT_EQ(run.messages, QStringList{u("심사 완료")});
    EXPECT_TRUE(msgs->shown().isEmpty());
}

ORV_DB_CASE_TEST_SUITE(ReviewRules, kRules);

} // namespace
