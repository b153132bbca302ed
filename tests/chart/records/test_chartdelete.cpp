/*
 * Deletes the open chart in a test database and checks the outcome when the user confirms, cancels
 * or meets a failing table. The fixture writes two charts of one patient and puts the key of the
 * second into the shared chart record, from which the deletion takes it. Answers to the questions
 * are queued in msgs before the call, and the boxes shown are read from it afterwards. The tests
 * then compare the rows left in the tables, the calendar text and the diagnoses. The failure cases
 * drop a table first and expect the data they read back to be unchanged.
 */
#include "chart/support/chartdb.h"
#include "support/cases.h"

#include "app/base/msgservice.h"
#include "chart/records/chartdelete.h"
#include "chart/records/chartrec.h"

#include <optional>

using namespace orv::app;
using orvtest::rows;
using orvtest::u;
using orvtest::kChartNo;

namespace {

// Days 5 and 10 of August.
const QString kAugust = QStringLiteral("0000100001") + QString(21, QLatin1Char('0'));

// Cancel is the default button of the chart question and OK that of the diagnoses question, so
// pressing Enter at the first keeps the chart.
constexpr int kChartStyle = Msg::OKCancel | Msg::Exclamation | Msg::DefaultButton2;
constexpr int kDiagnosesStyle = Msg::OKCancel | Msg::Exclamation | Msg::DefaultButton1;

} // namespace

// Two charts of patient 100 in August 2005, department 1, outpatient (the
// 5th and the 10th), with their tables filled; the open chart is the 10th.
template <typename Base>
class ChartDeletionDb : public orvtest::ChartDb<Base>
{
protected:
    void SetUp() override
    {
        orvtest::ChartDb<Base>::SetUp();
        // A skip in the base class only returns from its own SetUp, so it has to be checked here
        // before anything is written.
        if (::testing::Test::IsSkipped())
            return;
        for (const char *ymd : {"20050805", "20050810"}) {
            const QVariantList key = {kChartNo, QString::fromLatin1(ymd), 1, 1};
            for (const char *table : {"chart_head", "list"})
                this->exec(Sql(QStringLiteral("INSERT INTO %1 (chartno_t, ymd_t, kwa_i, ipwe_i) VALUES (?, ?, ?, ?)")
                                   .arg(QLatin1String(table)),
                               key));
            for (const char *table : {"chart_slip", "chart_soge"})
                this->exec(Sql(QStringLiteral("INSERT INTO %1 (chartno_t, ymd_t, kwa_i, ipwe_i, row_i)"
                                              " VALUES (?, ?, ?, ?, 1)")
                                   .arg(QLatin1String(table)),
                               key));
            this->exec(Sql("INSERT INTO list_append (chartno_t, ymd_t, kwa_i, ipwe_i, no_i) VALUES (?, ?, ?, ?, 1)",
                           key));
        }
        // J00 matches the open chart in month, department and in/outpatient code. Each other row
        // differs in exactly one of them, so a condition missing from the delete would take one
        // row too many.
        this->exec(Sql("INSERT INTO chart_dis (chartno_t, ym_t, kwa_i, ipwe_i, row_i, code_t) VALUES"
                       " ('100', '200508', 1, 1, 1, 'J00'), ('100', '200507', 1, 1, 1, 'J01'),"
                       " ('100', '200508', 2, 1, 1, 'J02'), ('100', '200508', 1, 2, 1, 'J03')"));
        // July gets the same text as August, so clearing the wrong month's column would show.
        this->exec(Sql("INSERT INTO chart_month (chartno_t, yyyy_t, kwa_i, month7_t, month8_t) VALUES (?, ?, ?, ?, ?)",
                       {kChartNo, QStringLiteral("2005"), 1, kAugust, kAugust}));
        AdoEngine().Close_Db();
        ChartRecord &rec = ChartRec();
        rec.Head.ChartNo_T = kChartNo;
        rec.Head.Ymd_t = QStringLiteral("20050810");
        rec.Head.Kwa_I = 1;
        rec.Head.IpWe_I = 1;
    }

    // The dates left in each chart table, and the payment rows' marks.
    static QStringList charts()
    {
        QStringList out;
        for (const char *table : {"chart_head", "chart_slip", "list", "chart_soge"})
            out << QLatin1String(table) + QLatin1Char(':') +
                       rows(Sql(QStringLiteral("SELECT ymd_t FROM %1 ORDER BY ymd_t").arg(QLatin1String(table))))
                           .join(QLatin1Char(','));
        // The delete mark is read too, because these rows are expected to outlive the deletion.
        out << QStringLiteral("list_append:") +
                   rows(Sql("SELECT ymd_t, delete_i FROM list_append ORDER BY ymd_t")).join(QLatin1Char(','));
        return out;
    }
    static QString august() { return rows(Sql("SELECT month8_t FROM chart_month")).value(0); }
    // The deletion as the chart windows run it, its outcome shown; true once
    // the chart question was confirmed.
    static bool deleteAsTheWindow()
    {
        // An empty result means there was no chart or the chart question was cancelled. A failed
        // deletion still gives a verdict, so it returns true as well.
        const std::optional<Verdict> deleted = M_DefModule::Chart_Delete_B();
        if (deleted)
            Msg::show(*deleted);
        return deleted.has_value();
    }
    static QStringList diagnoses() { return rows(Sql("SELECT code_t FROM chart_dis ORDER BY code_t")); }
};

using ChartDeletion = ChartDeletionDb<DbTest>;

TEST_P(ChartDeletion, WithoutAChartNothingIsAsked)
{
    // A chart number of blanks counts as no chart.
    ChartRec().Head.ChartNo_T = QStringLiteral("  ");

    EXPECT_FALSE(this->deleteAsTheWindow());

    EXPECT_TRUE(msgs->shown().isEmpty());
}

TEST_P(ChartDeletion, CancelOnTheChartQuestionChangesNothing)
{
    const QStringList before = charts();
    // One answer is enough, as the diagnoses question must not follow a Cancel.
    msgs->answer(Msg::Cancel);

    EXPECT_FALSE(this->deleteAsTheWindow());

    ASSERT_EQ(msgs->shown().size(), 1);
    EXPECT_EQ(msgs->shown().at(0).text, u("챠트를 삭제합니다."));
    EXPECT_EQ(msgs->shown().at(0).title, u("챠트삭제"));
    EXPECT_EQ(msgs->shown().at(0).style, kChartStyle);
    EXPECT_EQ(charts(), before);
    EXPECT_EQ(august(), kAugust);
}

TEST_P(ChartDeletion, CancelOnTheDiagnosesQuestionStillDeletesTheChart)
{
    msgs->answer(Msg::OK);
    msgs->answer(Msg::Cancel);

    EXPECT_TRUE(this->deleteAsTheWindow());

    ASSERT_EQ(msgs->shown().size(), 3);
    EXPECT_EQ(msgs->shown().at(1).text, u("병명도 삭제합니다."));
    EXPECT_EQ(msgs->shown().at(1).title, u("병명삭제"));
    EXPECT_EQ(msgs->shown().at(1).style, kDiagnosesStyle);
    EXPECT_EQ(msgs->shown().at(2).text, u("챠트삭제완료"));
    EXPECT_EQ(msgs->shown().at(2).title, u("삭제"));
    EXPECT_EQ(msgs->shown().at(2).style, int(Msg::Exclamation));
    EXPECT_EQ(charts(), QStringList({"chart_head:20050805", "chart_slip:20050805", "list:20050805",
                                     "chart_soge:20050805", "list_append:20050805|0,20050810|1"}))
        << "the payment rows stay, marked deleted";
    // The text has one character per day: position 10 turns to 0 and position 5 keeps its 1.
    EXPECT_EQ(august(), QStringLiteral("0000100000") + QString(21, QLatin1Char('0'))) << "the 10th only";
    EXPECT_EQ(rows(Sql("SELECT month7_t FROM chart_month")).value(0), kAugust);
    EXPECT_EQ(diagnoses(), QStringList({"J00", "J01", "J02", "J03"}));
    EXPECT_EQ(ChartRec().Head.ChartNo_T, kChartNo) << "the chart stays on the screen";
}

TEST_P(ChartDeletion, OkOnTheDiagnosesQuestionDeletesTheMonthsDiagnoses)
{
    msgs->answer(Msg::OK);
    msgs->answer(Msg::OK);

    EXPECT_TRUE(this->deleteAsTheWindow());

    EXPECT_EQ(diagnoses(), QStringList({"J01", "J02", "J03"}))
        << "that month, department and in/outpatient code, for every visit of the month";
    EXPECT_EQ(msgs->texts().last(), u("챠트삭제완료"));
}

TEST_P(ChartDeletion, ABlankOrShortMonthTextIsClearedAsNoVisits)
{
    // A short text is filled up with zeros to 31 days before the day is cleared: the ten
    // characters keep day 5 and lose day 10. The second round deletes a chart whose rows went in
    // the first, and this too is reported as done.
    for (const auto &[text, expected] :
         {std::pair{QStringLiteral(" "), QString(31, QLatin1Char('0'))},
          std::pair{QStringLiteral("0000100001"), QStringLiteral("0000100000") + QString(21, QLatin1Char('0'))}}) {
        exec(Sql("UPDATE chart_month SET month8_t = ?", {text}));
        AdoEngine().Close_Db();

        // Called directly instead of through the window's path, so no answers are queued.
        EXPECT_EQ(orv::chart::deleteChart(orv::chart::keyOf(ChartRec().Head), false).text, u("챠트삭제완료"));

        EXPECT_EQ(august(), expected) << "from \"" << text.toStdString() << "\"";
    }
}

namespace {

struct DeletionFailureCase {
    const char *name;
    const char *dropped;
    bool withDiagnoses;
    const char *label;
};

// The label is that of the last step named before the error. The payment rows come last and have
// no label of their own here: their failure shows chart_month, or chart_dis when diagnoses are
// deleted too. Those two cases fail after earlier steps have run, so they prove that these are
// undone.
const DeletionFailureCase kDeletionFailures[] = {
    {"subtotals", "chart_soge", true, "chart_soge"},
    {"calendar", "chart_month", false, "chart_month"},
    {"payments_after_the_calendar", "list_append", false, "chart_month"},
    {"payments_after_the_diagnoses", "list_append", true, "chart_dis"},
};

} // namespace

class ChartDeletionFailure : public ChartDeletionDb<DbCaseTest<DeletionFailureCase>>
{
};

TEST_P(ChartDeletionFailure, NamesTheFirstFailingStepAndChangesNothing)
{
    // Read before the drop, since one case drops the calendar table itself.
    const QString before = august();
    const QStringList diagnosesBefore = diagnoses();
    exec(Sql(QStringLiteral("DROP TABLE %1").arg(QLatin1String(row().dropped))));
    AdoEngine().Close_Db();
    msgs->answer(Msg::OK);
    msgs->answer(row().withDiagnoses ? Msg::OK : Msg::Cancel);

    EXPECT_TRUE(this->deleteAsTheWindow()) << "the user confirmed";

    ASSERT_EQ(msgs->shown().size(), 3);
    const Msg::Scripted::Shown &box = msgs->shown().at(2);
    // The database's text may run over several lines of its own.
    const QStringList lines = {box.text.section(QLatin1Char('\n'), 0, 0), box.text.section(QLatin1Char('\n'), 1, 1),
                               box.text.section(QLatin1Char('\n'), 2)};
    EXPECT_EQ(lines.at(0), QStringLiteral("[%1]").arg(QLatin1String(row().label)));
    EXPECT_TRUE(lines.at(1).startsWith(u("오류번호 : "))) << lines.at(1).toStdString();
    // The number comes from the database, so the test only asks that something follows the prefix.
    EXPECT_GT(lines.at(1).size(), u("오류번호 : ").size()) << "the database's number";
    EXPECT_GT(lines.at(2).size(), u("오류내용 : ").size()) << lines.at(2).toStdString();
    EXPECT_TRUE(lines.at(2).startsWith(u("오류내용 : ")));
    EXPECT_EQ(box.title, u("삭제오류"));
    EXPECT_EQ(box.style, int(Msg::Exclamation));
    // The deletion is all or nothing: both dates must still be there, even when the failure came
    // at the payment rows.
    EXPECT_EQ(rows(Sql("SELECT ymd_t FROM chart_head ORDER BY ymd_t")), QStringList({"20050805", "20050810"}));
    EXPECT_EQ(rows(Sql("SELECT ymd_t FROM list ORDER BY ymd_t")), QStringList({"20050805", "20050810"}));
    EXPECT_EQ(diagnoses(), diagnosesBefore);
    // With chart_month dropped there is no calendar text left to compare.
    if (QLatin1String(row().dropped) != QLatin1String("chart_month")) {
        EXPECT_EQ(august(), before);
    }
}

ORV_DB_CASE_TEST_SUITE(ChartDeletionFailure, kDeletionFailures);
ORV_DB_TEST_SUITE(ChartDeletion);
