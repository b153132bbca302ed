/*
 * Tests what a prescription sheet shows on its two layouts, the blank paper and the form. PsVisit
 * builds a visit in memory, and its fill() lays out a fresh sheet and fills it, so most tests set
 * a few fields and then read single cells by row and column. The sheet has fixed areas that the
 * cases probe at their edges: header, disease codes in rows 8 and 9, drugs from row 13, and
 * injections and notes from row 28. The last tests look up drug names and disease codes in a real
 * database, and count the round trips needed to do so.
 */
#include "support/cases.h"
#include "support/wireproxy.h"
#include "billing/support/deskdb.h"

#include "app/grid/spreadmodel.h"
#include "app/settings/setup_rec.h"
#include "billing/prescriptions/orderlines.h"
#include "billing/prescriptions/prescriptionsheets.h"
#include "chart/records/chartrec.h"
#include "masterdata/usage/class_w_yb.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace orv::app;
using namespace orv::billing;
using orvtest::u;

namespace {

// A visit with its patient, doctor and clinic, and order lines added by the
// cases. Names come from the chart (Cho_KorMedi_B) unless a case looks
// them up.
struct PsVisit {
    std::unique_ptr<ChartRecord> chart = std::make_unique<ChartRecord>();
    Class_W_Setup_Public_Hos hos;
    Class_W_Setup_User user;
    // Number of order lines in use. inputs() passes on just that many, so lowering it hides the
    // later lines without clearing them.
    int lines = 0;
    QString additions, note;
    bool diseases = true;

    PsVisit()
    {
        ChartRecord &c = *chart;
        c.List.Ymd_t = QStringLiteral("20050610");
        c.List.Nm_T = u("홍길동");
        c.List.BunBoHum_I = 1;
        // The blanks around the number are deliberate test data: the header is expected to show it
        // trimmed, as "조합:1234".
        c.List.JohapNo_T = QStringLiteral(" 1234 ");
        c.List.JungNo_T = QStringLiteral("J9");
        // Thirteen digits, which the sheet splits after the sixth into 650312 and 1234567.
        c.Head.JuMin_T = QStringLiteral("6503121234567");
        c.Head.PiName_T = u("홍아버지");
        c.Head.DrName_T = u("김의사");
        c.Head.DrMunHer_T = QStringLiteral("777");
        hos.NumberYouYang_T = QStringLiteral("11112222");
        hos.NameHospital_T = u("온누리의원");
        hos.NumberTel_T = QStringLiteral("02-111");
        hos.NumberFax_T = QStringLiteral("02-222");
        user.User_Email_T = QStringLiteral("a@b");
        // Drug names then come from the order lines themselves, so the tests without a database
        // can fill a sheet.
        user.Cho_KorMedi_B = true;
    }
    // Appends an order line: code, class, price, outside prescription.
    Class_W_Rec_Chart_Slip &line(const char *code, short cls, double price, bool outside)
    {
        // Slips are counted from 1, hence the increment before the access. The reference returned
        // lets a case change further fields before the sheet is filled.
        Class_W_Rec_Chart_Slip &l = chart->Slip(++lines);
        l.Code_T = QString::fromUtf8(code);
        // The sheet prints this code and not Code_T. The added Y makes the two distinguishable in
        // the expected texts, such as " YA1       name A1".
        l.CodeY_T = QStringLiteral("Y") + l.Code_T;
        l.Nm_T = QStringLiteral("name ") + l.Code_T;
        l.BunBoHum_I = cls;
        l.PriceJe_S = price;
        l.Ps_I = outside ? 1 : 0;
        l.Sw_I = 3;
        // Amount 1.5, 3 times and 5 days end up in columns 10, 11 and 12 of the drug's row, where
        // whole numbers appear without decimals.
        l.PS_TuYak_S = 1.5;
        l.PS_HeSu_S = 3;
        l.Day_S = 5;
        return l;
    }
    // The number 37 and the day count 3 are the same for each visit. They come out as 00037 and as
    // "(3)일간" in the header cells.
    PrescriptionInputs inputs() const
    {
        return {*chart, chart->Slips().first(std::size_t(lines)), hos, user, QStringLiteral("37"), QStringLiteral("3"),
                additions, note, diseases};
    }
    // Uses a new sheet each time, so nothing of an earlier fill can show. Tests about leftovers
    // call the two steps themselves on one sheet.
    std::unique_ptr<SpreadModel> fill(PsLayout layout) const
    {
        auto s = std::make_unique<SpreadModel>();
        layOutPrescription(*s, layout);
        fillPrescription(*s, layout, inputs());
        return s;
    }
};

// One insurer kind with its two outputs: the blank paper spells it out, while the form gets a VV
// pushed to the right place by markIndent blanks.
struct KindCase {
    const char *name;
    short kind;
    const char *blankText;
    int markIndent;
};

// Kinds come in pairs that must read alike, for example 3 and 24, both "(2)의료보호" on blank paper
// and twelve blanks before the VV on the form. Kinds 0 and 16 fall to "(5)기타". The trailing blanks
// of the texts are part of the expected value.
const KindCase kKinds[] = {
    {"insured_1", 1, "(1)의료보험   ", 0},       {"inpatient_prescription_21", 21, "(1)의료보험   ", 0},
    {"aid_3", 3, "(2)의료보호   ", 12},          {"aid_prescription_24", 24, "(2)의료보호   ", 12},
    {"car_12", 12, "(4)자동차보험 ", 35},        {"car_prescription_26", 26, "(4)자동차보험 ", 35},
    {"industrial_14", 14, "(3)산재보험   ", 24}, {"industrial_prescription_27", 27, "(3)산재보험   ", 24},
    {"general_0", 0, "(5)기타       ", 49},     {"public_duty_16", 16, "(5)기타       ", 49},
};

class PsInsurerKind : public ::testing::TestWithParam<KindCase> {};

} // namespace

TEST_P(PsInsurerKind, TextOnBlankPaperMarkOnTheForm)
{
    PsVisit v;
    v.chart->List.BunBoHum_I = GetParam().kind;
    EXPECT_EQ(v.fill(PsLayout::Blank)->text(3, 2), u(GetParam().blankText));
    EXPECT_EQ(v.fill(PsLayout::Form)->text(3, 2), QString(GetParam().markIndent, QLatin1Char(' ')) + QStringLiteral("VV"));
}

INSTANTIATE_TEST_SUITE_P(Prescriptions, PsInsurerKind, ::testing::ValuesIn(kKinds), orvtest::caseName);

TEST(PsHeader, CellsOfBothLayouts)
{
    PsVisit v;
    v.user.Print_PS_JoHap_B = true;
    const auto blank = v.fill(PsLayout::Blank);
    const auto form = v.fill(PsLayout::Form);
    struct Cell {
        int row, col;
        const char *blank, *form;
    };
    // The same cell can hold different things on the two layouts. The patient's name is in row 5
    // on blank paper but in row 6 on the form, whose row 5 takes the number. Where the blank paper
    // writes a label with the value, as in " 제 777 호", the form gets blanks and the bare value.
    const Cell cells[] = {
        {1, 2, " 조합:1234 피보:홍아버지 증번:J9", " 조합:1234 피보:홍아버지 증번:J9"},
        {3, 14, "요양기관번호: 11112222", "            11112222"},
        {4, 6, " 2005/06/10-00037", " 2005/06/10"},
        {4, 13, " 온누리의원", " 온누리의원"},
        {5, 7, " 홍길동", " 00037 호"},
        {6, 7, " 650312 -", " 홍길동"},
        {7, 7, " 1234567", " 650312 -1234567"},
        {5, 13, " 02-111", " 02-111"},
        {6, 13, " 02-222", " 02-222"},
        {7, 13, " a@b", " a@b"},
        {8, 9, "     김의사", ""},
        {8, 10, "", " 김의사"},
        {9, 10, "(서명 또는 날인)", ""},
        {8, 14, " 의사", ""},
        {9, 14, " 제 777 호", "        777"},
        {33, 3, " 교부일부터 (3)일간", ""},
        {33, 8, "", "3"},
        {2, 8, "     처     방     전", ""},
    };
    for (const Cell &c : cells) {
        EXPECT_EQ(blank->text(c.row, c.col), u(c.blank)) << c.row << "," << c.col;
        EXPECT_EQ(form->text(c.row, c.col), u(c.form)) << c.row << "," << c.col;
    }
}

TEST(PsHeader, DepartmentAfterTheClinicWithTheOption)
{
    PsVisit v;
    v.user.Print_BoKwan_Kwa_B = true;
    v.user.User_Kwa_I = 1;
    v.user.User_JinRouSil_I = 2;
    // Clinic, hyphen, department name and room number share one cell. Department 1 reads as 내과,
    // and the 2 is the room set above.
    EXPECT_EQ(v.fill(PsLayout::Blank)->text(4, 13), u(" 온누리의원-내과 2"));
}

struct DiseaseCase {
    const char *name;
    const char *code;
    const char *c3, *c4, *c5, *c6;
};

// A code is spread over at most four cells. The point is skipped, so J00.1 gives J, 0, 0, 1. One
// closing mark is dropped: K21* loses its star, but A1+- loses just the minus and keeps the plus
// as its third character. M5456 is cut after M545.
const DiseaseCase kDiseases[] = {
    {"with_point", "J00.1", "J", "0", "0", "1"},
    {"without_point", "M5456", "M", "5", "4", "5"},
    {"with_mark", "K21*", "K", "2", "1", ""},
    {"plus_mark_only_one", "A1+-", "A", "1", "+", ""},
};

class PsDiseaseCells : public ::testing::TestWithParam<DiseaseCase> {};

TEST_P(PsDiseaseCells, OneCharacterACell)
{
    PsVisit v;
    v.chart->Dis(1).Code_T = QString::fromLatin1(GetParam().code);
    v.chart->Dis(2).Code_T = QStringLiteral("J00");
    const auto s = v.fill(PsLayout::Blank);
    EXPECT_EQ(s->text(8, 3), QString::fromLatin1(GetParam().c3));
    EXPECT_EQ(s->text(8, 4), QString::fromLatin1(GetParam().c4));
    EXPECT_EQ(s->text(8, 5), QString::fromLatin1(GetParam().c5));
    EXPECT_EQ(s->text(8, 6), QString::fromLatin1(GetParam().c6));
    // Column 7 stays empty even for M5456, whose fifth character has no cell.
    EXPECT_EQ(s->text(8, 7), QString());
    // The second disease goes to row 9, and column 5 holds its third character.
    EXPECT_EQ(s->text(9, 5), QStringLiteral("0"));
}

INSTANTIATE_TEST_SUITE_P(Prescriptions, PsDiseaseCells, ::testing::ValuesIn(kDiseases), orvtest::caseName);

TEST(PsDiseaseCodes, LeftEmptyWithoutTheOption)
{
    PsVisit v;
    v.diseases = false;
    v.chart->Dis(1).Code_T = QStringLiteral("J00");
    SpreadModel s;
    layOutPrescription(s, PsLayout::Form);
    // A leftover from before the fill. It shows that the fill empties the code cells when the
    // option is off, and does not merely skip them.
    s.setText(8, 3, QStringLiteral("X"));
    fillPrescription(s, PsLayout::Form, v.inputs());
    EXPECT_EQ(s.text(8, 3), QString());
}

// Drug rows start at 13. The form takes 15 of them, down to row 27, while the blank paper stops at
// row 26 because row 27 carries a label. The fifteenth drug is therefore dropped on blank paper.
TEST(PsDrugRows, BlankPaperHoldsOneFewerThanTheForm)
{
    PsVisit v;
    for (int i = 1; i <= 15; ++i)
        v.line(QStringLiteral("D%1").arg(i, 2, 10, QLatin1Char('0')).toLatin1().constData(), 12, 100, true);
    const auto blank = v.fill(PsLayout::Blank);
    const auto form = v.fill(PsLayout::Form);
    EXPECT_EQ(blank->text(26, 2), QStringLiteral(" YD14      name D14"));
    EXPECT_EQ(blank->text(27, 14), u("조제시 참고사항")) << "the label row stays";
    EXPECT_EQ(form->text(27, 2), QStringLiteral(" YD15      name D15"));
    EXPECT_EQ(form->text(13, 10), QStringLiteral(" 1.5"));
    EXPECT_EQ(form->text(13, 11), QStringLiteral(" 3"));
    EXPECT_EQ(form->text(13, 12), QStringLiteral(" 5"));
}

// cls, ilban and wonbon go into BunBoHum_I, BunILBan_I and WonBon_BunBoHum_I of the line. Together
// with price and code they decide whether it is printed and with which marks.
struct DrugCase {
    const char *name;
    const char *code;
    short cls, ilban, wonbon;
    double price;
    bool outside;
    const char *row13; // column 2 of row 13, empty when the line is left out
};

// A line without a price is left out unless its code ends in # or, for a line of class 0, in a
// minus with a drug's original class: 13 is kept, 30 is not. The printed code fills ten places, so
// YA1 is followed by seven blanks, while YABCDEFGHIJKL is cut to YABCDEFGHI and the name follows
// at once.
const DrugCase kDrugs[] = {
    {"priced_oral", "A1", 12, 0, 0, 100, true, " YA1       name A1"},
    {"in_house_left_out", "A1", 12, 0, 0, 100, false, ""},
    {"zero_price_left_out", "A1", 12, 0, 0, 0, true, ""},
    {"zero_price_hash_kept", "A1#", 12, 0, 0, 0, true, " YA1#      name A1#"},
    {"zero_price_minus_of_a_drug", "A1-", 0, 0, 13, 0, true, " 비급여YA1-      name A1-"},
    {"zero_price_minus_of_a_fee", "A1-", 0, 0, 30, 0, true, ""},
    {"general_category_4", "A1", 1, 4, 0, 100, true, " 비급여YA1       name A1"},
    {"general_star_has_both_marks", "A1*", 0, 3, 0, 100, true, " 부담100%비급여YA1*      name A1*"},
    {"long_code_cut_to_ten", "ABCDEFGHIJKL", 12, 0, 0, 100, true, " YABCDEFGHIname ABCDEFGHIJKL"},
};

class PsDrugLines : public ::testing::TestWithParam<DrugCase> {};

TEST_P(PsDrugLines, WhichLinesAndHowTheyRead)
{
    const DrugCase &c = GetParam();
    PsVisit v;
    Class_W_Rec_Chart_Slip &l = v.line(c.code, c.cls, c.price, c.outside);
    l.BunILBan_I = c.ilban;
    l.WonBon_BunBoHum_I = c.wonbon;
    // Row 13 is the first drug row, so a line that is left out leaves it empty.
    EXPECT_EQ(v.fill(PsLayout::Blank)->text(13, 2), u(c.row13));
}

INSTANTIATE_TEST_SUITE_P(Prescriptions, PsDrugLines, ::testing::ValuesIn(kDrugs), orvtest::caseName);

TEST(PsInjections, InHouseOnesOnlyWithTheOption)
{
    for (const bool option : {false, true}) {
        PsVisit v;
        v.user.Print_PS_WonNeJuSa_B = option;
        v.line("J1", 16, 100, false);
        // Class 0 with general category 5 also counts as an injection, and is printed with the 비급여
        // mark.
        v.line("J2", 0, 100, true).BunILBan_I = 5;
        const auto blank = v.fill(PsLayout::Blank);
        EXPECT_EQ(blank->text(27, 6), u("주사제 처방내역  (원내조제□,원외조제□)"));
        EXPECT_EQ(v.fill(PsLayout::Form)->text(27, 6), QString());
        // With the option the in-house injection takes row 28 and pushes the outside one to row
        // 29. Without it the outside one moves up to row 28.
        if (option) {
            EXPECT_EQ(blank->text(28, 13), u(" 원내"));
            EXPECT_EQ(blank->text(29, 13), u(" 원외"));
            EXPECT_EQ(blank->text(29, 2), u(" 비급여YJ2       name J2"));
        } else {
            EXPECT_EQ(blank->text(28, 13), u(" 원외"));
            EXPECT_EQ(blank->text(29, 2), QString());
        }
    }
}

TEST(PsInjections, NoneWithoutAPricedInjection)
{
    PsVisit v;
    v.user.Print_PS_WonNeJuSa_B = true;
    // An unpriced code ending in a minus is kept among the drugs, but as an injection it brings
    // neither a row nor the heading.
    v.line("J1-", 0, 0, true).WonBon_BunBoHum_I = 17;
    const auto blank = v.fill(PsLayout::Blank);
    EXPECT_EQ(blank->text(27, 6), QString());
    EXPECT_EQ(blank->text(28, 2), QString());
}

TEST(PsUsage, UsageAfterArrowAndAdditionsUpToRow27)
{
    // The usage text has to be in place before the sheet is filled, since the fill reads it for
    // the drug lines.
    Yb().setPs_Yb_T(1, 2, u("식후"));
    PsVisit v;
    // Thirteen drugs take rows 13 to 25, so the additions begin at row 26. Their first two parts
    // fill rows 26 and 27, and the third finds no room.
    for (int i = 0; i < 13; ++i)
        v.line("A1", 12, 100, true).YB_T = QStringLiteral("31");
    v.additions = u("식후 30분\r\n물과 함께\r\n세번째");
    const auto blank = v.fill(PsLayout::Blank);
    EXPECT_TRUE(blank->text(25, 14).startsWith(u(" ->  식후"))) << qPrintable(blank->text(25, 14));
    EXPECT_EQ(blank->text(26, 14), u("식후 30분"));
    EXPECT_EQ(blank->text(27, 14), u("물과 함께"));
    EXPECT_EQ(blank->text(28, 14), QString()) << "parts past row 27 are left out";
}

TEST(PsUsage, AdditionsFromRow13WithoutDrugs)
{
    PsVisit v;
    // Class 30 is not printed as a drug, so no drug row is taken and the additions start at row
    // 13, trimmed.
    v.line("L1", 30, 100, true);
    v.additions = u("  식후  ");
    EXPECT_EQ(v.fill(PsLayout::Form)->text(13, 14), u("식후"));
}

TEST(PsNotes, TwoLineNoteAndTheSpecialCode)
{
    PsVisit v;
    v.line("J1", 16, 100, true);
    v.chart->Dis(1).TukJung_T = QStringLiteral("V193");
    // The line break splits the note over rows 28 and 29. Row 28 is also the injection's row, so
    // both want column 14 there, and the note wins.
    v.note = u("가루로 조제\r\n냉장 보관");
    const auto blank = v.fill(PsLayout::Blank);
    EXPECT_EQ(blank->text(28, 14), u("가루로 조제")) << "the note replaces the injection's usage";
    EXPECT_EQ(blank->text(29, 14), u("냉장 보관"));
    EXPECT_EQ(blank->text(30, 14), QStringLiteral("V193"));
    EXPECT_EQ(v.fill(PsLayout::Form)->text(30, 14), QString()) << "no special code on the form";
}

TEST(PsNotes, TheHeadingTextPrintsOnlyOnTheForm)
{
    PsVisit v;
    // This is the text the blank paper already carries as the label in row 27. There it counts as
    // no note at all, while the form prints it like one.
    v.note = u("조제시 참고사항");
    EXPECT_EQ(v.fill(PsLayout::Blank)->text(28, 14), QString());
    EXPECT_EQ(v.fill(PsLayout::Form)->text(28, 14), u("조제시 참고사항"));
}

TEST(PsRefill, AShorterRefillOfTheFormLeavesNoLineBehind)
{
    PsVisit v;
    for (int i = 0; i < 15; ++i)
        v.line("A1", 12, 100, true);
    SpreadModel form;
    layOutPrescription(form, PsLayout::Form);
    fillPrescription(form, PsLayout::Form, v.inputs());
    // Makes sure the first fill really reached row 27, as otherwise the emptiness checked below
    // would prove nothing.
    ASSERT_FALSE(form.text(27, 2).isEmpty());
    v.lines = 1;
    fillPrescription(form, PsLayout::Form, v.inputs());
    EXPECT_EQ(form.text(27, 2), QString());
    EXPECT_EQ(form.text(14, 2), QString());
}

TEST(PsOverrides, CopyLabelsNumbersAndContinuousPaper)
{
    SpreadModel s;
    layOutPrescription(s, PsLayout::Form);
    // Three copies have a label, and the fourth is expected to have an empty one.
    const char *const labels[] = {"약국보관용", "환자보관용", "병원보관용", ""};
    for (int copy = 1; copy <= 4; ++copy) {
        prescriptionCopyLabel(s, copy, false);
        EXPECT_EQ(s.text(2, 14), u(labels[copy - 1])) << copy;
    }
    // Copy 1 has a label on single sheets, but on continuous paper the cell must stay empty.
    prescriptionCopyLabel(s, 1, true);
    EXPECT_EQ(s.text(2, 14), QString());
    formPaperNumber(s, QStringLiteral("12"));
    EXPECT_EQ(s.text(5, 7), u(" 00012 호"));
    blankPaperNumber(s, QStringLiteral("20050610"), QStringLiteral("12"));
    EXPECT_EQ(s.text(4, 6), QStringLiteral(" 2005/06/10-00012"));
    // Runs last on purpose of the check: it has to undo both numbers written above, emptying cell
    // (4, 6) and replacing the number in (5, 7) with the patient's name. Date and number move
    // together to (4, 3).
    continuousPaper(s, QStringLiteral("20050610"), QStringLiteral("12"), u("홍길동"));
    EXPECT_EQ(s.text(4, 6), QString());
    EXPECT_EQ(s.text(4, 3), QStringLiteral(" 2005   06   10           00012"));
    EXPECT_EQ(s.text(5, 7), u(" 홍길동"));
    EXPECT_EQ(s.text(6, 7), QStringLiteral(" "));
}

// The master look-ups on a real database.
using PsLookups = orvtest::DeskDb<DbTest>;

TEST_P(PsLookups, NewestKoreanNameAndOwnDiseaseCode)
{
    exec(Sql("INSERT INTO medi (ymd_t, code_t, codey_t, nmk_t) VALUES ('20000101', 'D1', 'Y1', ?)", {u("옛이름")}));
    // The newest row wins even though its date lies after the visit's, 20050610, and its name is
    // printed trimmed.
    exec(Sql("INSERT INTO medi (ymd_t, code_t, codey_t, nmk_t) VALUES ('20060101', 'D1', 'Y1', ?)", {u(" 새이름 ")}));
    exec(Sql("INSERT INTO dis (code_t, codemy_t, nmk_t) VALUES ('Z99', 'MY1', ?)", {u("감기")}));
    PsVisit v;
    v.user.Cho_KorMedi_B = false;
    v.user.Dis_KwaRule_I = 3;
    v.line("D1", 12, 100, true);
    v.line("D1#", 12, 100, true);
    v.line("D9", 12, 100, true);
    // The clinic's own code MY1 is looked up without its star and printed as Z99. NOPE matches no
    // row and is printed as it stands.
    v.chart->Dis(1).Code_T = QStringLiteral("MY1*");
    v.chart->Dis(2).Code_T = QStringLiteral("NOPE");
    const auto s = v.fill(PsLayout::Blank);
    EXPECT_EQ(s->text(13, 2), u(" YD1       새이름"));
    EXPECT_EQ(s->text(14, 2), u(" YD1#      name D1#")) << "a code ending in an operator keeps its own name";
    EXPECT_EQ(s->text(15, 2), u(" YD9       name D9"));
    EXPECT_EQ(s->text(8, 3) + s->text(8, 4) + s->text(8, 5), QStringLiteral("Z99"));
    EXPECT_EQ(s->text(9, 3) + s->text(9, 4) + s->text(9, 5) + s->text(9, 6), QStringLiteral("NOPE"));
    EXPECT_TRUE(msgs->shown().isEmpty());
}

// The names of a desk's lines are read at once, each as it reads alone: on
// the shared server one round trip for all of them.
TEST_P(PsLookups, TheNamesOfManyLinesInOneRoundTrip)
{
    exec(Sql("INSERT INTO medi (ymd_t, code_t, codey_t, nmk_t) VALUES ('20000101', 'D1', 'Y1', ?)", {u("옛이름")}));
    exec(Sql("INSERT INTO medi (ymd_t, code_t, codey_t, nmk_t) VALUES ('20060101', 'D1', 'Y1', ?)", {u(" 새이름 ")}));
    // A name of one blank: the row is found, so the result is an empty name and not the line's
    // own.
    exec(Sql("INSERT INTO medi (ymd_t, code_t, codey_t, nmk_t) VALUES ('20000101', 'D2', 'Y2', ' ')"));
    // The codes cover the edges of the look-up. "d1" finds D1, so case does not matter, but "D2 "
    // with its trailing blank finds nothing. Repeated codes each get their name, and an empty or
    // unknown code keeps the line's own.
    const char *const codes[] = {"D1", "d1", "D1#", "D9", "D2", "D1", "", "D2 ", "D9", "D1"};
    const char *const names[] = {"새이름", "새이름", "name D1#", "name D9", "", "새이름", "name ", "name D2 ", "name D9", "새이름"};
    std::vector<Class_W_Rec_Chart_Slip> lines(std::size(codes));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        lines[i].Code_T = QString::fromLatin1(codes[i]);
        lines[i].Nm_T = QStringLiteral("name ") + lines[i].Code_T;
    }
    // Declared before the connection, so it is destroyed after it and the link stays up until the
    // connection has closed.
    std::unique_ptr<orvtest::WireProxy> proxy;
    AdoConnection c;
    // Round trips are counted through the proxy on PostgreSQL. Elsewhere the test checks the names
    // alone.
    if (isPostgres()) {
        proxy = std::make_unique<orvtest::WireProxy>(db.server);
        ConnectionSettings viaProxy = db;
        viaProxy.server = proxy->server();
        ASSERT_TRUE(c.Open(viaProxy, 5));
    } else {
        ASSERT_TRUE(c.Open(db, 5));
    }
    // Its statement prepared on the link first, as the day's first desk did.
    OrderLines::Names(lines, false, &c);
    const long before = proxy ? proxy->roundTrips() : 0;
    const OrderLines::Names read(lines, false, &c);
    if (proxy) {
        EXPECT_EQ(proxy->roundTrips() - before, 1);
    }
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(read.of(lines[i]), u(names[i])) << codes[i];
    EXPECT_EQ(OrderLines::Names(lines, true, &c).of(lines[0]), QStringLiteral("name D1")) << "the lines' own names";
    EXPECT_TRUE(msgs->shown().isEmpty());
}

ORV_DB_TEST_SUITE(PsLookups);
