/*
 * Tests the two lists of the patient search: patients found by what is typed into one of several
 * boxes, and the screenings of a chosen patient. Patients are inserted into person and screenings
 * into totlab_head, then the search fills a prepared SpreadModel whose rows are compared in order.
 * The patient search returns a count and reports errors through a separate Verdict, while the
 * screening list returns its Verdict directly.
 */
#include "screening/screeningtest.h"
#include "support/verdict.h"

#include "reception/receptionschema.h"
#include "screening/desk/screeneesearch.h"

using namespace orv::app;
using namespace orv::screening;
using orvtest::u;

namespace {

class ScreeneeSearch : public screeningtest::ScreeningDbTest
{
protected:
    QList<QList<Schema::Table>> initialTables() const override
    {
        return {orv::reception::tables(), orv::screening::tables()};
    }
    // The resident number and telephone are the same for each patient, so a search on box 2 hits
    // them all.
    void person(const QString &chartNo, const QString &name, const QString &guardian, const QString &address)
    {
        exec(Sql::insert(QStringLiteral("person"), {"chartno_t", "nm_t", "jumin_t", "telhome_t", "piname_t", "addr2_t"},
                         {chartNo, name, "8001011234567", "02-123-4567", guardian, address}));
    }
    static QStringList charts(const SpreadModel &g)
    {
        QStringList out;
        for (int r = 1; r <= g.MaxRows(); ++r)
            out << g.text(r, 1);
        return out;
    }
};

// Boxes 0, 1 and 4 match the start of the chart number, name and guardian, which is why 김 does not
// find 박김. Box 5 finds its text anywhere in the address. The wildcards % and _ are taken
// literally: as a pattern, "2_" would also find 200. Name hits are sorted by name and address hits
// by address, so 대구 precedes 부산 and 서울.
TEST_P(ScreeneeSearch, EachBoxFindsItsPatients)
{
    person(QStringLiteral("100"), u("김철수"), u("가보호"), u("서울 중구 1"));
    person(QStringLiteral("101"), u("김%희"), u("나보호"), u("부산 북구"));
    person(QStringLiteral("200"), u("이영희"), u("다보호"), u("대구 남구"));
    person(QStringLiteral("2_1"), u("박김"), u("가나"), u("광주"));
    const struct {
        int box;
        const char *typed;
        QStringList expected;
    } cases[] = {
        {0, "10", {QStringLiteral("100"), QStringLiteral("101")}},
        {0, "2_", {QStringLiteral("2_1")}},
        {1, "김", {QStringLiteral("101"), QStringLiteral("100")}},
        {1, "김%", {QStringLiteral("101")}},
        {4, "가", {QStringLiteral("100"), QStringLiteral("2_1")}},
        {5, "구", {QStringLiteral("200"), QStringLiteral("101"), QStringLiteral("100")}},
        {2, "8001", {QStringLiteral("100"), QStringLiteral("101"), QStringLiteral("200"), QStringLiteral("2_1")}},
        {1, "최", {}},
    };
    for (const auto &c : cases) {
        SpreadModel g;
        Verdict failure;
        setupScreeneeList(g);
        const int found = searchScreenees(g, c.box, u(c.typed), failure);
        EXPECT_EQ(failure, Verdict::done());
        EXPECT_EQ(found, c.expected.size());
        QStringList got = charts(g);
        // These patients share one resident number, so no order among them is expected; sorting
        // makes the comparison stable.
        if (c.box == 2)
            got.sort();
        EXPECT_EQ(got, c.expected) << "box " << c.box << " typed " << c.typed;
    }
    SpreadModel g;
    Verdict failure;
    setupScreeneeList(g);
    // Blank typing returns -1, unlike the 0 of a search that finds nobody, as with 최 above.
    EXPECT_EQ(searchScreenees(g, 1, QStringLiteral("  "), failure), -1);
    searchScreenees(g, 0, QStringLiteral("100"), failure);
    EXPECT_EQ(g.text(1, 2), u("김철수"));
    EXPECT_EQ(g.text(1, 5), u("가보호"));
    EXPECT_EQ(g.text(1, 6), u("서울 중구 1"));
}

TEST_P(ScreeneeSearch, AtMostAHundredPatients)
{
    // Zero padding gives chart numbers 5000 to 5104, whose text order equals their numeric order.
    // With 105 matches and a limit of 100, the last one listed is 5099.
    for (int i = 0; i < 105; ++i)
        person(QStringLiteral("5%1").arg(i, 3, 10, QLatin1Char('0')), u("김") + QString::number(i), u("보호"), u("주소"));
    SpreadModel g;
    Verdict failure;
    setupScreeneeList(g);
    EXPECT_EQ(searchScreenees(g, 0, QStringLiteral("5"), failure), kScreeneeLimit);
    EXPECT_EQ(g.text(1, 1), QStringLiteral("5000"));
    EXPECT_EQ(g.text(100, 1), QStringLiteral("5099"));
}

TEST_P(ScreeneeSearch, ScreeningsNewestFirstUnderTheNewLine)
{
    exec(Sql::insert(QStringLiteral("totlab_head"), {"chartno_t", "ymd_t", "nextymd_t"}, {"100", "20040301", "20050301"}));
    exec(Sql::insert(QStringLiteral("totlab_head"), {"chartno_t", "ymd_t", "nextymd_t"}, {"100", "20050301", ""}));
    exec(Sql::insert(QStringLiteral("totlab_head"), {"chartno_t", "ymd_t", "nextymd_t"}, {"101", "20050302", ""}));
    SpreadModel g;
    setupScreeningList(g, QDate(2006, 1, 10));
    // The date in column 1 is formatted by the display role, whereas column 2 already holds the
    // next date with dashes as its text. Capturing the grid by reference lets the lambda be reused
    // after each load.
    auto lines = [&g] {
        QStringList out;
        for (int r = 1; r <= g.MaxRows(); ++r)
            out << g.data(g.index(r - 1, 0), Qt::DisplayRole).toString() + u'|' + g.text(r, 2);
        return out;
    };
    const QString fresh = QStringLiteral("2006-01-10|") + u("새로운검진등록");
    EXPECT_EQ(SearchLab_LoadScreenings(g, QStringLiteral("100")), Verdict::done());
    EXPECT_EQ(lines(), QStringList({fresh, QStringLiteral("2005-03-01|"), QStringLiteral("2004-03-01|2005-03-01")}));
    // Without a chart number the earlier lines go away and only the line for a new screening is
    // left.
    EXPECT_EQ(SearchLab_LoadScreenings(g, QString()), Verdict::done());
    EXPECT_EQ(lines(), QStringList{fresh});
    exec(Sql("DROP TABLE totlab_head"));
    // A failed read reports the error but keeps the new line, so a screening can still be started
    // from the list.
    EXPECT_FALSE(SearchLab_LoadScreenings(g, QStringLiteral("100")).ok);
    EXPECT_EQ(lines(), QStringList{fresh});
}

} // namespace

ORV_DB_TEST_SUITE(ScreeneeSearch);
