/*
 * Checks how x-ray reports are saved, loaded, deleted and listed. A report is identified by chart
 * number, x-ray date and report number: saving an existing number overwrites its row, and loading
 * with number 0 picks the highest one. The list goes by the reading date instead, which can differ
 * from the x-ray date, and adds name, age and sex from the person table. The tests write through
 * the save function and look into the table directly where the stored form matters.
 */
#include "examdesks/examdesksfixture.h"
#include "support/verdict.h"

#include "app/db/directquery.h"
#include "examdesks/xray/xrayreports.h"

using namespace orv::app;
using namespace orv::examdesks;
using orvtest::u;

// The age when above 0, then the sex of the resident number's seventh digit.
TEST(XrayReportList, AgeAndSexColumn)
{
    // Digits 1 and 3 give 남, 2 and 4 give 여, and 5 and 6 give no sex. A number that is too short,
    // or has a dash in seventh place, leaves the age alone. Age 0 or blank is dropped, but the
    // slash before the sex stays.
    const std::tuple<const char *, const char *, const char *> cases[] = {
        {"45", "8001011234567", "45/남"}, {"45", "8001012234567", "45/여"}, {"7", "1901013234567", "7/남"},
        {"7", "1901014234567", "7/여"},   {"80", "4501015234567", "80"},    {"80", "4501016234567", "80"},
        {"0", "8001011234567", "/남"},    {" ", "8001012234567", "/여"},    {"12", "800101", "12"},
        {"12", "800101-", "12"},          {"", "", ""},
    };
    for (const auto &[age, jumin, shown] : cases)
        EXPECT_EQ(xrayAgeSex(u(age), u(jumin)), u(shown)) << age << " " << jumin;
}

namespace {

class XrayReports : public DbTest
{
protected:
    QList<QList<Schema::Table>> initialTables() const override
    {
        return {orvtest::tablesNamed(orv::reception::tables(), {QStringLiteral("person")}), orv::examdesks::tables()};
    }
    // The finding carries the report number, so a test can tell which report a load returned. The
    // reading date is separate from the x-ray date ymd.
    static XrayReport report(const char *chartNo, const char *ymd, short no, const char *reportYmd = "20261201")
    {
        XrayReport r;
        r.chartNo = u(chartNo);
        r.ymd = u(ymd);
        r.no = no;
        r.reportYmd = u(reportYmd);
        r.xrayDrName = u("판독의");
        r.finding = QStringLiteral("report %1").arg(no);
        return r;
    }
    // Counts the whole table, across patients and dates. It uses EXPECT because a gtest ASSERT
    // cannot be used in a function that returns a value.
    int rows()
    {
        DirectQuery q(programDb());
        EXPECT_EQ(q.Open(Sql("SELECT COUNT(*) FROM xray_report")), QueryResult::Rows);
        return q.Int(0);
    }
};

} // namespace

// The first report of an x-ray date: none found, saved as number 1 with
// every field cut to its width, read back with the count 1.
TEST_P(XrayReports, FirstReportOfADateIsSavedAsOneAndReadBack)
{
    // Number 0 asks for the highest report. Finding none is a normal result: the verdict is done
    // and found is false.
    const XrayReportRead none = xrayReportLoad(QStringLiteral("P1"), QStringLiteral("20261201"), 0);
    EXPECT_EQ(none.verdict, Verdict::done());
    EXPECT_FALSE(none.found);
    EXPECT_EQ(none.count, 0);

    XrayReport r = report(" P1 ", "20261201", 1);
    // Eleven syllables at two bytes apiece make 22 bytes; the 20-byte width keeps ten of them.
    r.xrayDrName = u("가나다라마바사아자차카");
    r.drName = u("  의뢰의  ");
    r.kwa = 1;
    r.sil = 9;
    r.disCode.at(0) = QStringLiteral("J20.9-");
    r.disName.at(0) = u("(좌측)급성 기관지염");
    r.disCode.at(5) = QStringLiteral("ABCDEFGHIJKL");
    r.finding = QStringLiteral("line 1\r\nline 2\r\n");
    EXPECT_EQ(xrayReportSave(r), Verdict::told(u("저장 완료")));

    const XrayReportRead read = xrayReportLoad(QStringLiteral("P1"), QStringLiteral("20261201"), 0);
    ASSERT_TRUE(read.found);
    EXPECT_EQ(read.count, 1);
    const XrayReport &b = read.report;
    EXPECT_EQ(b.chartNo, QStringLiteral("P1"));
    EXPECT_EQ(b.no, 1);
    EXPECT_EQ(b.reportYmd, QStringLiteral("20261201"));
    EXPECT_EQ(b.xrayDrName, u("가나다라마바사아자차")) << "20 bytes, no half character";
    EXPECT_EQ(b.drName, u("의뢰의"));
    EXPECT_EQ(b.kwa, 1);
    EXPECT_EQ(b.sil, 9);
    EXPECT_EQ(b.disCode.at(0), QStringLiteral("J20.9-"));
    EXPECT_EQ(b.disName.at(0), u("(좌측)급성 기관지염"));
    // An empty code is stored as one blank and comes back as an empty string.
    EXPECT_EQ(b.disCode.at(1), QString());
    EXPECT_EQ(b.disCode.at(5), QStringLiteral("ABCDEFGHIJ"));
    EXPECT_EQ(b.finding, QStringLiteral("line 1\r\nline 2\r\n"));

    // Reads the table directly, because the load turns the stored blank back into an empty text
    // and would hide it.
    DirectQuery q(programDb());
    ASSERT_EQ(q.Open(Sql("SELECT discode2_t, finding_t FROM xray_report")), QueryResult::Rows);
    EXPECT_EQ(q.Text(0), QStringLiteral(" ")) << "a blank text is stored as one blank";
    r.finding = QStringLiteral("   ");
    EXPECT_TRUE(xrayReportSave(r).ok);
    ASSERT_EQ(q.Open(Sql("SELECT finding_t FROM xray_report")), QueryResult::Rows);
    EXPECT_EQ(q.Text(0), QStringLiteral(" "));
}

// Three reports of a date (one read on a later day): 0 gives the highest
// with the count 3, a number gives that one, a number past the last none.
// Other patients' and dates' reports do not count. A save of a shown
// number replaces it, never adding a second row.
TEST_P(XrayReports, NumbersFoundByTheXrayDate)
{
    // Numbers 1, 2 and 3 belong to the date under test. Number 7 of another date and number 9 of
    // another patient are higher, so a load that ignored either key would return them.
    for (short no : {1, 2})
        ASSERT_TRUE(xrayReportSave(report("P1", "20261201", no)).ok);
    ASSERT_TRUE(xrayReportSave(report("P1", "20261201", 3, "20261205")).ok);
    ASSERT_TRUE(xrayReportSave(report("P1", "20261130", 7)).ok);
    ASSERT_TRUE(xrayReportSave(report("P2", "20261201", 9)).ok);

    const XrayReportRead top = xrayReportLoad(QStringLiteral("P1"), QStringLiteral("20261201"), 0);
    ASSERT_TRUE(top.found);
    EXPECT_EQ(top.report.no, 3);
    EXPECT_EQ(top.report.reportYmd, QStringLiteral("20261205"));
    EXPECT_EQ(top.count, 3);
    // Asking for a number narrows the count as well: it is 1 here, although the date has three
    // reports.
    const XrayReportRead two = xrayReportLoad(QStringLiteral("P1"), QStringLiteral("20261201"), 2);
    ASSERT_TRUE(two.found);
    EXPECT_EQ(two.report.finding, QStringLiteral("report 2"));
    EXPECT_EQ(two.count, 1);
    EXPECT_FALSE(xrayReportLoad(QStringLiteral("P1"), QStringLiteral("20261201"), 4).found);
    EXPECT_FALSE(xrayReportLoad(QStringLiteral("P1"), QStringLiteral("20261205"), 3).found)
        << "found by its x-ray date, not its reading date";

    // Five reports were saved above. Saving number 2 again has to leave five rows and change the
    // finding.
    XrayReport again = report("P1", "20261201", 2);
    again.finding = QStringLiteral("rewritten");
    ASSERT_TRUE(xrayReportSave(again).ok);
    EXPECT_EQ(rows(), 5);
    EXPECT_EQ(xrayReportLoad(QStringLiteral("P1"), QStringLiteral("20261201"), 2).report.finding,
              QStringLiteral("rewritten"));
}

// A delete says "삭제 완료" and removes that number only; a save brings it
// back. A failed save or delete leaves nothing written.
TEST_P(XrayReports, DeleteAndFailures)
{
    for (short no : {1, 2})
        ASSERT_TRUE(xrayReportSave(report("P1", "20261201", no)).ok);
    // The chart number is passed with a leading blank and still has to match the stored P1.
    EXPECT_EQ(xrayReportDelete(QStringLiteral(" P1"), QStringLiteral("20261201"), 2), Verdict::told(u("삭제 완료")));
    EXPECT_EQ(rows(), 1);
    EXPECT_FALSE(xrayReportLoad(QStringLiteral("P1"), QStringLiteral("20261201"), 2).found);
    ASSERT_TRUE(xrayReportSave(report("P1", "20261201", 2)).ok);
    EXPECT_EQ(xrayReportLoad(QStringLiteral("P1"), QStringLiteral("20261201"), 0).count, 2);

    // With the table gone, save returns the database's text, delete the plain failed verdict, and
    // load a verdict that is not ok.
    exec(Sql("DROP TABLE xray_report"));
    const Verdict save = xrayReportSave(report("P1", "20261201", 3));
    EXPECT_FALSE(save.ok);
    EXPECT_FALSE(save.text.isEmpty()) << "the database's error is shown";
    EXPECT_EQ(xrayReportDelete(QStringLiteral("P1"), QStringLiteral("20261201"), 1), Verdict::failed());
    EXPECT_FALSE(xrayReportLoad(QStringLiteral("P1"), QStringLiteral("20261201"), 0).verdict.ok);
}

// The list over reading dates, newest first, then chart and number, with
// the patient's name and age; only one patient's when a chart is given.
TEST_P(XrayReports, ListOverReadingDates)
{
    exec(Sql("INSERT INTO person (chartno_t, nm_t, age_t, jumin_t) VALUES ('P1', ?, '45', '8001011234567'), "
             "('P2', ?, '36', '9001012234567')",
             {u("홍길동"), u("김영희")}));
    // X-rayed on 30 November but read on 2 December, so it belongs to the December list below.
    XrayReport r = report("P2", "20261130", 1, "20261202");
    r.disName.at(0) = u("폐렴");
    r.drName = u("의뢰의");
    ASSERT_TRUE(xrayReportSave(r).ok);
    // Number 2 is saved before number 1, so their order in the list cannot come from the order of
    // insertion.
    ASSERT_TRUE(xrayReportSave(report("P1", "20261201", 2, "20261202")).ok);
    ASSERT_TRUE(xrayReportSave(report("P1", "20261201", 1, "20261202")).ok);
    ASSERT_TRUE(xrayReportSave(report("P1", "20261201", 3, "20261203")).ok);
    ASSERT_TRUE(xrayReportSave(report("P3", "20261120", 1, "20261120")).ok);

    const XrayReportList all = xrayReportList(QStringLiteral("20261201"), QStringLiteral("20261203"), QString());
    ASSERT_EQ(all.verdict, Verdict::done());
    QStringList keys;
    for (const XrayReportListRow &row : all.rows)
        keys << row.reportYmd + u' ' + row.chartNo + u' ' + QString::number(row.no);
    EXPECT_EQ(keys, QStringList({"20261203 P1 3", "20261202 P1 1", "20261202 P1 2", "20261202 P2 1"}));
    const XrayReportListRow &p2 = all.rows.at(3);
    EXPECT_EQ(p2.name, u("김영희"));
    EXPECT_EQ(p2.ageSex, u("36/여"));
    EXPECT_EQ(p2.ymd, QStringLiteral("20261130"));
    EXPECT_EQ(p2.xrayDrName, u("판독의"));
    EXPECT_EQ(p2.drName, u("의뢰의"));
    EXPECT_EQ(p2.disName1, u("폐렴"));
    EXPECT_EQ(p2.finding, QStringLiteral("report 1"));

    // The period covers the reports of P1 and P3 too, so the single row proves the chart filter;
    // the blanks around P2 are ignored.
    const XrayReportList one = xrayReportList(QStringLiteral("20261101"), QStringLiteral("20261231"), u(" P2 "));
    ASSERT_EQ(one.rows.size(), 1);
    EXPECT_EQ(one.rows.at(0).chartNo, QStringLiteral("P2"));
    // November holds P3's report alone. P2's x-ray date of 30 November does not bring its report
    // in, because its reading date is 2 December.
    const XrayReportList unknown = xrayReportList(QStringLiteral("20261101"), QStringLiteral("20261130"), QString());
    ASSERT_EQ(unknown.rows.size(), 1);
    EXPECT_EQ(unknown.rows.at(0).name, QString()) << "a report without its patient row is listed";
}

ORV_DB_TEST_SUITE(XrayReports);
