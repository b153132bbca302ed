/*
 * Runs the supplier card functions against a database holding the stock tables: saving, reading
 * back, deleting, and the account figures taken from ledger entries. The Suppliers tests write
 * through saveSupplier and deleteSupplier, then check the result through readSupplier or the
 * joined list of codes and names. The SupplierAccounts tests insert the ledger entries of one
 * kAccounts row with plain SQL and compare what readSupplierAccount returns for "S1". In both,
 * "S1" and "s1" count as the same supplier, and a blank code stands for no supplier.
 */
#include "stockdb.h"

#include "treatment/stock/suppliers.h"

using namespace orv::app;
using namespace orv::treatment;
using namespace stocktest;
using orvtest::u;

namespace {

class Suppliers : public DbTest
{
protected:
    QList<QList<Schema::Table>> initialTables() const override { return stockTables(); }

    // Leaves fax unset, so the overwrite test can show that a field filled in later is stored too.
    static Supplier card(const char *code, const char *name)
    {
        Supplier s;
        s.code = u(code);
        s.name = u(name);
        s.tel = u("02-123-4567");
        s.post = u("123456");
        s.addr1 = u("서울시 중구");
        return s;
    }
    // Keeps the order readSuppliers returns, so a comparison checks the sorting as well as the
    // contents. A failed read is reported as a test failure and gives an empty list.
    static QStringList codesAndNames()
    {
        QStringList out;
        const std::optional<QList<Supplier>> all = readSuppliers();
        EXPECT_TRUE(all.has_value());
        for (const Supplier &s : all.value_or(QList<Supplier>()))
            out << s.code + u'|' + s.name;
        return out;
    }
};

TEST_P(Suppliers, SaveAddsThenOverwritesWithoutAQuestion)
{
    // The spaces around the code are dropped: " S2 " is listed below as "S2". It is saved before
    // S1 but listed after it, so the list goes by code and not by time of saving.
    EXPECT_EQ(saveSupplier(card(" S2 ", "둘째약품")), Verdict::told(u("거래처를 등록하였습니다.")));
    EXPECT_EQ(saveSupplier(card("S1", "첫째약품")).text, u("거래처를 등록하였습니다."));
    Supplier changed = card("s1", "첫째약품(주)");
    changed.fax = u("02-999-0000");
    // "s1" finds the stored "S1" and replaces the whole card, the spelling of the code included,
    // so one row remains and it reads "s1".
    EXPECT_TRUE(saveSupplier(changed).ok);
    EXPECT_EQ(codesAndNames(), (QStringList{u("s1|첫째약품(주)"), u("S2|둘째약품")}));
    // The outer optional says whether the read worked, the inner one whether there is such a
    // supplier, so both must be checked before the card is used.
    const std::optional<std::optional<Supplier>> read = readSupplier(u("S1"));
    ASSERT_TRUE(read.has_value() && read->has_value());
    EXPECT_EQ(read->value(), changed);
}

TEST_P(Suppliers, TextsAreCutToTheirWidthsAndAnEmptyCodeSavesNothing)
{
    // The name has 14 + 14 + 7 = 35 syllables and comes back with the first 30. The width counts
    // characters, not bytes: 30 Hangul syllables take 90 bytes in UTF-8.
    Supplier s = card("S1", "가나다라마바사아자차카타파하가나다라마바사아자차카타파하가나다라마바사");
    EXPECT_TRUE(saveSupplier(s).ok);
    const std::optional<std::optional<Supplier>> read = readSupplier(u("S1"));
    ASSERT_TRUE(read.has_value() && read->has_value());
    EXPECT_EQ(read->value().name, u("가나다라마바사아자차카타파하가나다라마바사아자차카타파하가나"));
    EXPECT_FALSE(saveSupplier(card("  ", "빈 번호")).ok);
    EXPECT_EQ(codesAndNames(), QStringList{u("S1|") + read->value().name});
}

TEST_P(Suppliers, AnUnknownCodeReadsNoSupplier)
{
    EXPECT_TRUE(saveSupplier(card("S1", "첫째약품")).ok);
    // An unknown code is a successful read without a supplier, which callers can tell apart from a
    // failed one.
    const std::optional<std::optional<Supplier>> read = readSupplier(u("S9"));
    ASSERT_TRUE(read.has_value());
    EXPECT_FALSE(read->has_value());
}

TEST_P(Suppliers, DeleteRemovesTheSupplierOnlyKeepingItsDrugsAndFigures)
{
    EXPECT_TRUE(saveSupplier(card("S1", "첫째약품")).ok);
    EXPECT_TRUE(saveSupplier(card("S2", "둘째약품")).ok);
    exec(Sql("INSERT INTO stock_medi (Office_Code_T, Medi_Code_T, Medi_Ymd_T) VALUES ('S1', 'A100', '20240101')"));
    // An entry gives its date, number, supplier, drug, received quantity, received amount, issued
    // quantity and payment, in that order.
    exec(entrySql({"20240105", 1, "S1", "A100", 10, 5000, 0, 0}));
    EXPECT_EQ(deleteSupplier(u("s1")), Verdict::told(u("거래처를 삭제하였습니다.")));
    EXPECT_EQ(codesAndNames(), QStringList{u("S2|둘째약품")});
    DirectQuery q(programDb());
    // The drug registration outlives its supplier, and so does the ledger: the account still
    // totals 5000 for a code that no longer has a card.
    ASSERT_EQ(q.Open(Sql("SELECT COUNT(*) FROM stock_medi WHERE Office_Code_T = 'S1'")), QueryResult::Rows);
    EXPECT_EQ(q.Int(0), 1);
    q.Close();
    const std::optional<SupplierAccount> a = readSupplierAccount(u("S1"));
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(a->total, 5000);
    EXPECT_FALSE(deleteSupplier(u(" ")).ok);
}

// The card's figures of supplier "S1" over a ledger.
struct AccountCase {
    const char *name;
    QList<Entry> entries;
    const char *paidYmd; // nullptr: not shown
    double paid;
    const char *boughtYmd;
    double bought;
    // False expects an empty balance, which is not the same as a balance of 0; the total is
    // compared in both cases.
    bool hasSums;
    double balance;
    double total;
};

// With payments, S1 owes 3000 - 1000 - 500 = 1500, and the entry of S2 changes nothing. The latest
// payment goes by date, so 500 of 1 March is shown and not 1000 of January. An amount of 700
// without a quantity raises the total to 3700 but is not taken as the latest receipt.
const AccountCase kAccounts[] = {
    {"no_entries_shows_nothing", {}, nullptr, 0, nullptr, 0, false, 0, 0},
    {"receipts_only_owe_their_total",
     {{"20240101", 1, "S1", "A100", 10, 3000, 0, 0}, {"20240203", 1, "S1", "B200", 5, 2000, 0, 0}},
     nullptr, 0, "20240203", 2000, true, 5000, 5000},
    {"payments_lower_the_balance",
     {{"20240101", 1, "S1", "A100", 10, 3000, 0, 0}, {"20240110", 1, "S1", "A100", 0, 0, 0, 1000},
      {"20240301", 1, "S1", "A100", 0, 0, 0, 500}, {"20240201", 1, "S2", "A100", 4, 800, 0, 900}},
     "20240301", 500, "20240101", 3000, true, 1500, 3000},
    {"a_receipt_is_found_by_its_quantity",
     {{"20240101", 1, "S1", "A100", 10, 3000, 0, 0}, {"20240102", 1, "S1", "A100", 0, 700, 0, 0}},
     nullptr, 0, "20240101", 3000, true, 3700, 3700},
    {"automatic_entries_never_count",
     {{"20240101", 1, "S1", "A100", 10, 3000, 0, 0}, {"20240105", 1, " ", "A100", 0, 0, 6, 0}},
     nullptr, 0, "20240101", 3000, true, 3000, 3000},
    {"the_code_in_another_case", {{"20240101", 1, "s1", "A100", 10, 3000, 0, 200}},
     "20240101", 200, "20240101", 3000, true, 2800, 3000},
};

class SupplierAccounts : public DbCaseTest<AccountCase>
{
protected:
    QList<QList<Schema::Table>> initialTables() const override { return stockTables(); }
};

TEST_P(SupplierAccounts, LatestPaymentLatestReceiptBalanceAndTotal)
{
    const AccountCase &c = row();
    for (const Entry &e : c.entries)
        exec(entrySql(e));
    const std::optional<SupplierAccount> a = readSupplierAccount(u("S1"));
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(a->lastPaymentYmd, c.paidYmd ? std::optional<QString>(u(c.paidYmd)) : std::nullopt);
    // The amount is compared only where a date is expected; without a payment it has no meaning to
    // the test.
    if (c.paidYmd) {
        EXPECT_EQ(a->lastPayment, c.paid);
    }
    EXPECT_EQ(a->lastReceiptYmd, c.boughtYmd ? std::optional<QString>(u(c.boughtYmd)) : std::nullopt);
    if (c.boughtYmd) {
        EXPECT_EQ(a->lastReceipt, c.bought);
    }
    EXPECT_EQ(a->balance, c.hasSums ? std::optional<double>(c.balance) : std::nullopt);
    EXPECT_EQ(a->total, c.total);
    // A blank code must not pick up entries stored with a blank supplier, such as the automatic
    // one in kAccounts. The read works but gives no balance.
    const std::optional<SupplierAccount> none = readSupplierAccount(u(" "));
    ASSERT_TRUE(none.has_value());
    EXPECT_FALSE(none->balance.has_value()) << "entries without a supplier never count";
}

ORV_DB_CASE_TEST_SUITE(SupplierAccounts, kAccounts);

TEST(SupplierFigures, DatesShownWithDashes) { EXPECT_EQ(dashedYmd(u("20240301")), u("2024-03-01")); }

} // namespace

ORV_DB_TEST_SUITE(Suppliers);
