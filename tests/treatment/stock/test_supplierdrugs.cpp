/*
 * Tests the drugs registered to a supplier: registering, listing and removing them. A registration
 * names supplier, version date and drug code, and readSupplierDrugs shows it with the medi data of
 * that version and the stock of that code. The tests mostly compare rows as cells joined by bars,
 * so a shifted or missing column shows up. SetUp fills the drug master, and the tests add their
 * own registrations and stock.
 */
#include "stockdb.h"

#include "treatment/stock/ledgerwrite.h"
#include "treatment/stock/supplierdrugs.h"

using namespace orv::app;
using namespace orv::treatment;
using namespace stocktest;
using orvtest::u;

namespace {

class SupplierDrugs : public DbTest
{
protected:
    QList<QList<Schema::Table>> initialTables() const override { return stockTables(); }
    void SetUp() override
    {
        DbTest::SetUp();
        // The class columns hold 1 to 5 and 0, all different, so two of them swapped in the list
        // would show.
        exec(Sql("INSERT INTO medi (code_t, ymd_t, codey_t, nmk_t, bunbohum_i, bunhakjang_i, bunwonnewe_i, "
                 "bunchonggu_i, bunilban_i, bunmayak_i, nmoffice_t, JeGoJukJungSu_S) "
                 "VALUES ('A100', '20240101', 'Y100', '아스피린', 1, 2, 3, 4, 5, 0, '한국제약', 30)"));
        // An older version of the same code under another name, so the list has to pick its medi
        // row by date as well as code.
        exec(Sql("INSERT INTO medi (code_t, ymd_t, nmk_t) VALUES ('A100', '20230101', '아스피린(구)')"));
        exec(Sql("INSERT INTO medi (code_t, ymd_t, nmk_t) VALUES ('B200', '20240101', '붕대')"));
    }
    static QStringList listed(const char *office)
    {
        QStringList out;
        const std::optional<QList<QStringList>> rows = readSupplierDrugs(u(office));
        EXPECT_TRUE(rows.has_value());
        for (const QStringList &r : rows.value_or(QList<QStringList>())) {
            EXPECT_EQ(r.size(), kSupplierDrugColumns);
            out << r.join(u'|');
        }
        return out;
    }
};

TEST_P(SupplierDrugs, RegisteredDrugsWithTheirVersionAndStock)
{
    EXPECT_EQ(registerSupplierDrug(u("S1"), u("20240101"), u("A100")),
              Verdict::told(u("거래처별 약품을 등록하였습니다.")));
    EXPECT_TRUE(registerSupplierDrug(u("S1"), u("20240101"), u("B200")).ok);
    EXPECT_TRUE(registerSupplierDrug(u("S1"), u("20220101"), u("GONE")).ok);
    // levelSql takes the current stock first: 12 is current and 10 initial, and the list shows
    // them the other way round, as 10|12.
    exec(levelSql("A100", 12, 10));
    // The supplier is asked for as s1 and still found. B200 has no stock row, so its last two
    // cells are empty; GONE has no medi row either, yet stays listed with its date and code.
    EXPECT_EQ(listed("s1"), (QStringList{
                                u("20240101|A100|Y100|아스피린||1|2|3|4|5|0|한국제약|30|10|12"),
                                u("20240101|B200||붕대||0|0|0|0|0|0||0||"),
                                u("20220101|GONE|||||||||||||"),
                            }));
    EXPECT_EQ(listed("S2"), QStringList());
    EXPECT_EQ(listed(" "), QStringList());
}

TEST_P(SupplierDrugs, RegisterTwiceRewritesAndASecondVersionIsRefused)
{
    EXPECT_TRUE(registerSupplierDrug(u("S1"), u("20240101"), u("A100")).ok);
    EXPECT_TRUE(registerSupplierDrug(u("S1"), u("20240101"), u("A100")).ok);
    // A supplier holds one version of a drug: with the 2024 version registered, the 2023 one is
    // refused and the list keeps the first.
    const Verdict second = registerSupplierDrug(u("S1"), u("20230101"), u("A100"));
    EXPECT_FALSE(second.ok);
    EXPECT_FALSE(second.text.isEmpty()) << "the database's error is shown";
    EXPECT_TRUE(registerSupplierDrug(u("S2"), u("20230101"), u("A100")).ok) << "another supplier";
    EXPECT_EQ(listed("S1").size(), 1);
    EXPECT_TRUE(listed("S1").value(0).startsWith(u("20240101|A100|")));
    EXPECT_FALSE(registerSupplierDrug(u(" "), u("20240101"), u("A100")).ok);
    EXPECT_FALSE(registerSupplierDrug(u("S1"), u("2024011"), u("A100")).ok);
    EXPECT_FALSE(registerSupplierDrug(u("S1"), u("20240101"), u(" ")).ok);
}

TEST_P(SupplierDrugs, RemoveKeepsTheStockAndTheLedger)
{
    EXPECT_TRUE(registerSupplierDrug(u("S1"), u("20240101"), u("A100")).ok);
    exec(levelSql("A100", 12, 10));
    exec(entrySql({"20240105", 1, "S1", "A100", 2, 0, 0, 0}));
    // The code is given in lower case and still removes the A100 registration.
    EXPECT_EQ(removeSupplierDrug(u("S1"), u("20240101"), u("a100")),
              Verdict::told(u("거래처별 약품를 삭제하였습니다.")));
    EXPECT_EQ(listed("S1"), QStringList());
    DirectQuery q(programDb());
    ASSERT_EQ(q.Open(Sql("SELECT (SELECT COUNT(*) FROM stock_jego), (SELECT COUNT(*) FROM stock_list)")),
              QueryResult::Rows);
    EXPECT_EQ(q.Int(0), 1);
    EXPECT_EQ(q.Int(1), 1);
}

TEST_P(SupplierDrugs, TheInitialStockShowsOnBothSuppliersRows)
{
    EXPECT_TRUE(registerSupplierDrug(u("S1"), u("20240101"), u("A100")).ok);
    // The second supplier holds another version, but the stock goes by code alone, so both rows
    // show the same figures.
    EXPECT_TRUE(registerSupplierDrug(u("S2"), u("20230101"), u("A100")).ok);
    exec(levelSql("A100", 12, 10));
    EXPECT_TRUE(saveInitialStock(u("A100"), 25).ok);
    for (const char *office : {"S1", "S2"}) {
        const QStringList cells = listed(office).value(0).split(u'|');
        ASSERT_EQ(cells.size(), kSupplierDrugColumns) << office;
        // Cell 13 is the initial stock, which saveInitialStock changed from 10 to 25; cell 14 is
        // the current stock.
        EXPECT_EQ(cells.at(13), u("25")) << office;
        EXPECT_EQ(cells.at(14), u("12")) << office << ": the current stock is not recomputed";
    }
}

} // namespace

ORV_DB_TEST_SUITE(SupplierDrugs);
