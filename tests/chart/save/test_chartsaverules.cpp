#include "support/cases.h"

#include "app/rules/class_w_const.h"
#include "chart/records/chartrec.h"
#include "chart/save/chartsave.h"
#include "chart/screen/chartscreen.h"
#include "masterdata/dur/durdim.h"

#include <gtest/gtest.h>

using orvtest::u;

namespace {

struct SortKeyCase {
    const char *name;
    short option;
    int row;
    const char *code;
    const char *lineName;
    const char *insurance;
    const char *general;
    const char *key;
};

const SortKeyCase kSortKeys[] = {
    {"blank_row_last", 2, 7, "", " ", "", "", "30000000"},
    {"symptom_first_option_1", 1, 3, "", "기침", "", "", "10000003"},
    {"symptom_first_option_2", 2, 3, "", "기침", "", "", "10000003"},
    {"symptom_last_option_3", 3, 3, "", "기침", "", "", "20000003"},
    {"symptom_last_option_4", 4, 3, "", "기침", "", "", "20000003"},
    {"drug_entry_order_option_1", 1, 12, "A100", "약", "12", "3", "20000012"},
    {"drug_by_category_option_2", 2, 12, "A100", "약", "12", "3", "21203012"},
    {"drug_by_category_option_3", 3, 1012, "A100", "약", "16", "5", "11605012"},
    {"drug_by_category_option_4", 4, 5, "A100", "약", "", " 7", "10007005"},
};

class SortKeys : public ::testing::TestWithParam<SortKeyCase>
{
};

struct AgeCase {
    const char *name;
    short limit;
    short unit;
    const char *ymd; // the patient was born on 2005-06-01
    const char *sentence;
};

const AgeCase kAges[] = {
    {"six_days_under_one_week", 1, 1, "20050607", "약의 나이 금기가 1주미만입니다."},
    {"seven_days_not_under", 1, 1, "20050608", ""},
    {"months_unit_thirty_days", 2, 2, "20050730", "약의 나이 금기가 2개월미만입니다."},
    {"years_for_other_units", 1, 9, "20060531", "약의 나이 금기가 1년미만입니다."},
    {"no_unit_no_check", 1, 0, "20050602", ""},
};

class AgeLimits : public ::testing::TestWithParam<AgeCase>
{
};

} // namespace

TEST_P(SortKeys, Key)
{
    const SortKeyCase &c = GetParam();
    EXPECT_EQ(orv::chart::slipSortKey(c.option, c.row, u(c.code), u(c.lineName), u(c.insurance), u(c.general)),
              u(c.key));
}

INSTANTIATE_TEST_SUITE_P(Options, SortKeys, ::testing::ValuesIn(kSortKeys), orvtest::caseName);

TEST(SortOrderLines, SymptomsFirstThenEntryOrderBlankLast)
{
    orv::chart::ChartScreen s(orv::chart::ChartVariant::Doctor);
    s.Sp_W_Slip.setMaxRows(5);
    s.Sp_W_Slip.setText(2, 2, u("증상"));
    s.Sp_W_Slip.setText(3, 1, QStringLiteral("A1"));
    s.Sp_W_Slip.setText(5, 1, QStringLiteral("A2"));
    s.Sp_W_Slip.setText(5, 30, QStringLiteral("7"));
    orv::chart::sortOrderLines(s.Sp_W_Slip, 1);
    EXPECT_EQ(s.Sp_W_Slip.text(2, 2), u("증상"));
    EXPECT_EQ(s.Sp_W_Slip.text(3, 1), QStringLiteral("A1"));
    EXPECT_EQ(s.Sp_W_Slip.text(4, 1), QStringLiteral("A2"));
    EXPECT_EQ(s.Sp_W_Slip.text(4, 30), QStringLiteral("7"));
    EXPECT_EQ(s.Sp_W_Slip.text(5, 0), QStringLiteral("30000000"));

    s.Sp_W_Slip.setText(2, 0, QString());
    orv::chart::sortOrderLines(s.Sp_W_Slip, 0);
    EXPECT_EQ(s.Sp_W_Slip.text(2, 0), QString());
}

TEST_P(AgeLimits, Sentence)
{
    const AgeCase &c = GetParam();
    ChartRecord rec;
    rec.Head.Ymd_t = QString::fromLatin1(c.ymd);
    rec.Head.JuMin_T = QStringLiteral("0506013123456");
    Class_W_Rec_Chart_Slip &l = rec.Slip(1);
    l.Sw_I = Class_W_Const::Slip_Medi_I;
    l.Nm_T = u("약");
    l.DurAge_I = c.limit;
    l.DurAgeSw_I = c.unit;
    EXPECT_EQ(orv::chart::contraindicationText(rec), u(c.sentence));
}

INSTANTIATE_TEST_SUITE_P(Units, AgeLimits, ::testing::ValuesIn(kAges), orvtest::caseName);

TEST(Contraindications, PairsInEitherOrderOnlyBetweenMarkedDrugs)
{
    Dur_Dim().at(1) = orv::masterdata::Dur_Key_T(QStringLiteral("AAAA"), QStringLiteral("BBBB"));
    ChartRecord rec;
    const char *lines[][4] = {{"갑", "BBBB10", "Y", "3"}, {"을", "AAAA20", "Y", "5"}, {"병", "AAAA30", "N", "3"},
                              {"정", "AAAA40", "Y", "2"}};
    for (int i = 0; i < 4; ++i) {
        Class_W_Rec_Chart_Slip &l = rec.Slip(i + 1);
        l.Nm_T = u(lines[i][0]);
        l.BunSungBun_T = QString::fromLatin1(lines[i][1]);
        l.DurSw_T = QString::fromLatin1(lines[i][2]);
        l.Sw_I = short(QString::fromLatin1(lines[i][3]).toInt());
    }
    EXPECT_EQ(orv::chart::contraindicationText(rec), u("갑의 성분(BBBB10)은을의 성분(AAAA20)과 병용금기의약품 입니다."));
    Dur_Dim().at(1).clear();
}

TEST(VisitDay, MarkedInTheMonthText)
{
    ChartRecord rec;
    rec.List.Ymd_t = QStringLiteral("20050601");
    rec.Month.setMonth_T(6, QStringLiteral(" "));
    EXPECT_EQ(orv::chart::markVisitDay(rec), 6);
    EXPECT_EQ(rec.Month.Month_T(6), QStringLiteral("1") + QString(30, QLatin1Char('0')));

    rec.List.Ymd_t = QStringLiteral("20050615");
    orv::chart::markVisitDay(rec);
    EXPECT_EQ(rec.Month.Month_T(6), QStringLiteral("1") + QString(13, QLatin1Char('0')) + QStringLiteral("1") +
                                        QString(16, QLatin1Char('0')));
}

TEST(InsuranceClasses, InpatientClasses)
{
    QList<short> inpatient;
    for (short c = 0; c <= 30; ++c)
        if (orv::chart::isInpatientClass(c))
            inpatient << c;
    EXPECT_EQ(inpatient, (QList<short>{6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29}));
}
