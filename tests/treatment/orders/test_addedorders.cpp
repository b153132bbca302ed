/*
 * Checks the added orders of a visit and the named bundles of such orders. Lines typed into a grid
 * are collected, tidied and saved as a full replacement of what the visit had; past orders are
 * read back by date and can be copied into free rows of the grid. Bundles are saved in the same
 * replacing way, but under a key of group, number and code. The tests read the stored rows back
 * through the program's own read functions, so saving and reading are checked together.
 */
#include "support/dbtest.h"

#include "app/appschema.h"
#include "app/rules/class_w_const.h"
#include "app/text/cp949.h"
#include "treatment/orders/addedorders.h"
#include "treatment/orders/orderbundles.h"
#include "treatment/treatmentschema.h"

using namespace orv::app;
using namespace orv::treatment;
using orvtest::u;

namespace {

class AddedOrders : public DbTest
{
protected:
    QList<QList<Schema::Table>> initialTables() const override { return {orv::app::tables(), orv::treatment::tables()}; }
    const VisitKey visit{u("100"), u("20050610"), 1};
    // The visit's stored lines as "row:code:name:count:description:doctor:nurse".
    static QStringList stored(const QString &ymd = u("20050610"), short kwa = 1)
    {
        // The history is read with the same date as start and end, so just one day's lines come
        // back, with their stored row numbers.
        QStringList out;
        const QList<AddedOrderRow> rows = readAddedOrderHistory(u("100"), ymd, ymd, kwa).value();
        for (const AddedOrderRow &r : rows)
            out << QStringList{QString::number(r.row), r.line.code, r.line.nm, QString::number(r.line.dos),
                               r.line.ybName, r.line.drName, r.line.nurseName}
                       .join(QLatin1Char(':'));
        return out;
    }
};

TEST_P(AddedOrders, SavedLinesNumberedOverGapsEmptyOnesDroppedTextsCut)
{
    SpreadModel grid(0, 6);
    fillOrderGrid(grid, {});
    EXPECT_EQ(grid.MaxRows(), kSpareOrderRows);
    const QString longName = QString(35, QChar(0xAC00)); // 70 bytes
    putLine(grid, 2, {u("A1"), u("inj"), 2, u("desc"), u("김의사"), u("박간호")});
    putLine(grid, 5, {u(" b2 "), longName, 0, QString(), QString(), QString()});
    putLine(grid, 6, {QString(), QString(), 3, QString(), u("dr"), u("nurse")});
    // Rows 1, 3 and 4 are blank too, yet the answer is 6: the free row is the one after the last
    // row with an order, not the first gap.
    EXPECT_EQ(firstFreeRow(grid), 6) << "a row with only a count, a doctor and a nurse is free";
    ASSERT_EQ(saveAddedOrders(visit, gridLines(grid)), Verdict::done());
    // Grid rows 2 and 5 are stored as 1 and 2, and row 6 is dropped because it has neither code
    // nor name. The code " b2 " loses its blanks but keeps its case. The name is cut from 35
    // Korean characters to 30, which is 60 bytes at two bytes each.
    EXPECT_EQ(stored(), (QStringList{u("1:A1:inj:2:desc:김의사:박간호"), u("2:b2:") + QString(30, QChar(0xAC00)) + u(":0:::")}));

    const QList<OrderLine> reloaded = readAddedOrders(visit).value();
    fillOrderGrid(grid, reloaded);
    EXPECT_EQ(grid.MaxRows(), 2 + kSpareOrderRows);
    EXPECT_EQ(grid.text(1, 1), u("A1"));
    EXPECT_EQ(grid.text(2, 3), QString()) << "a count of 0 shows blank";

    // Saving replaces the visit's lines as a whole, so an empty list removes them.
    ASSERT_EQ(saveAddedOrders(visit, {}), Verdict::done());
    EXPECT_TRUE(stored().isEmpty()) << "an empty grid saved deletes the visit's lines";
}

TEST_P(AddedOrders, AFailedSaveKeepsTheStoredLinesAndADeleteRemovesThem)
{
    ASSERT_TRUE(saveAddedOrders(visit, {{u("A1"), u("one"), 1, {}, {}, {}}}).ok);
    ASSERT_TRUE(saveAddedOrders({u("100"), u("20050610"), 2}, {{u("K2"), u("other dept"), 1, {}, {}, {}}}).ok);
    // The trigger refuses row 2 only, so a save of two lines fails after its first line went in.
    // The two databases need different trigger syntax, and PostgreSQL needs a function as well.
    if (isPostgres()) {
        exec(Sql("CREATE FUNCTION refuse_second_line() RETURNS trigger AS $$ BEGIN "
                 "IF NEW.row_i = 2 THEN RAISE EXCEPTION 'second line refused'; END IF; RETURN NEW; END $$ "
                 "LANGUAGE plpgsql"));
        exec(Sql("CREATE TRIGGER refuse_second BEFORE INSERT ON AddOrder_Slip FOR EACH ROW "
                 "EXECUTE FUNCTION refuse_second_line()"));
    } else {
        exec(Sql("CREATE TRIGGER refuse_second BEFORE INSERT ON AddOrder_Slip WHEN NEW.row_i = 2 "
                 "BEGIN SELECT RAISE(ABORT, 'second line refused'); END"));
    }
    const Verdict v = saveAddedOrders(visit, {{u("N1"), u("new"), 1, {}, {}, {}}, {u("N2"), u("new"), 1, {}, {}, {}}});
    // The trigger goes before the function because it depends on it, and both go before the
    // checks.
    exec(Sql("DROP TRIGGER refuse_second" + QString(isPostgres() ? u(" ON AddOrder_Slip") : QString())));
    if (isPostgres())
        exec(Sql("DROP FUNCTION refuse_second_line()"));
    EXPECT_FALSE(v.ok);
    EXPECT_TRUE(v.text.startsWith(u("저장하지 못하였습니다.\n"))) << v.text.toStdString();
    EXPECT_TRUE(v.text.contains(u("second line refused"))) << v.text.toStdString();
    // Neither the removal of the old lines nor the new line N1 may survive the failure: the
    // replacement is kept whole or not at all.
    EXPECT_EQ(stored(), QStringList{u("1:A1:one:1:::")}) << "the stored lines kept";

    EXPECT_EQ(deleteAddedOrders(visit), Verdict::done());
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_EQ(stored(u("20050610"), 2).size(), 1) << "another department's lines stay";
}

TEST_P(AddedOrders, PastOrdersByDateWithADateRowPerDateAndTheirCopies)
{
    ASSERT_TRUE(saveAddedOrders({u("100"), u("20050109"), 1}, {{u("J9"), u("ninth"), 1, {}, {}, {}}}).ok);
    ASSERT_TRUE(saveAddedOrders({u("100"), u("20050110"), 1},
                                {{u("A1"), u("a"), 1, u("d1"), u("dr"), {}}, {u("A2"), u("b"), 0, {}, {}, {}}})
                    .ok);
    ASSERT_TRUE(saveAddedOrders({u("100"), u("20050110"), 13}, {{u("E1"), u("ent"), 2, {}, {}, {}}}).ok);
    ASSERT_TRUE(saveAddedOrders({u("100"), u("20050301"), 1}, {{u("C1"), u("c"), 1, {}, {}, {}}}).ok);
    ASSERT_TRUE(saveAddedOrders({u("200"), u("20050301"), 1}, {{u("X1"), u("other"), 1, {}, {}, {}}}).ok);

    SpreadModel past(0, 6);
    // Department 0 asks for every department. The ninth of January is one day before the start and
    // patient 200 is someone else, so J9 and X1 stay out.
    fillHistoryGrid(past, readAddedOrderHistory(u("100"), u("20050110"), u("20050610"), 0).value());
    ASSERT_EQ(past.MaxRows(), 6) << "from the tenth of January: two date rows, four lines";
    EXPECT_EQ(past.text(1, 0), u("2005-01-10"));
    EXPECT_EQ(past.text(1, 2), u("2005-01-10"));
    EXPECT_EQ(past.text(1, 4), Class_W_Const::Item_Kwa_T(1)) << "the first department of the date";
    EXPECT_EQ(past.cell(1, 6).back, WinColor_To_QColor(Class_W_Const::Color_Blue));
    // Within a date the lines go by row number first: A1 and E1 are both number 1, then comes A2
    // with number 2. Sorting by department first would put A2 here.
    EXPECT_EQ(past.text(3, 1), u("E1")) << "both departments under one date row, by number";
    EXPECT_EQ(past.text(4, 1), u("A2"));
    EXPECT_EQ(past.text(5, 2), u("2005-03-01"));
    EXPECT_EQ(past.text(6, 1), u("C1"));

    SpreadModel one(0, 6);
    fillHistoryGrid(one, readAddedOrderHistory(u("100"), u("20050101"), u("20050610"), 13).value());
    EXPECT_EQ(one.MaxRows(), 2) << "department 13 only";

    SpreadModel grid(0, 6);
    fillOrderGrid(grid, {{u("K1"), u("kept"), 1, {}, u("dr"), u("nu")}});
    // A doctor alone does not occupy a row, so row 2 is still the first free one and receives the
    // first copied line.
    grid.setText(2, 5, u("staff stays"));
    // Row 1 of the history is a date row and stands for the lines below it up to the next date
    // row; a row with an order, as row 6 below, stands for itself.
    copyIntoFreeRows(grid, historyLinesAt(past, 1));
    EXPECT_EQ(grid.text(2, 1), u("A1"));
    EXPECT_EQ(grid.text(2, 4), u("d1"));
    EXPECT_EQ(grid.text(2, 5), u("staff stays")) << "doctor and nurse are not copied";
    EXPECT_EQ(grid.text(3, 1), u("E1"));
    EXPECT_EQ(grid.text(4, 1), u("A2"));
    EXPECT_EQ(grid.text(4, 3), QString()) << "a count of 0 copied blank";
    EXPECT_EQ(grid.text(5, 1), QString()) << "the date's block ends at the next date";
    copyIntoFreeRows(grid, historyLinesAt(past, 6));
    EXPECT_EQ(grid.text(5, 1), u("C1")) << "one line into the first free row";
    EXPECT_TRUE(historyLinesAt(past, 0).isEmpty());
}

ORV_DB_TEST_SUITE(AddedOrders);

// Takes over the tables of the added orders and reads bundles back as short strings. The key's
// three parts come first in a head, so two bundles of the same code remain distinguishable.
class OrderBundles : public AddedOrders
{
protected:
    static QStringList heads()
    {
        QStringList out;
        const QList<BundleHead> all = readBundleHeads().value();
        for (const BundleHead &h : all)
            out << QStringList{h.key.group, h.key.seq, h.key.code, h.name}.join(QLatin1Char('|'));
        return out;
    }
    static QStringList lines(const BundleKey &k)
    {
        QStringList out;
        const QList<OrderLine> all = readBundleLines(k).value();
        for (const OrderLine &l : all)
            out << l.code + QLatin1Char(':') + l.nm;
        return out;
    }
};

TEST_P(OrderBundles, SavedReplacedUnderTheSameKeyAnotherUnderAnotherGroup)
{
    const BundleKey k = bundleKey(u("G1"), u("01"), u("B1"));
    // Seven editor rows with entries at positions 0, 1 and 6; the blank ones between them must not
    // be stored.
    QList<OrderLine> editor(7);
    editor[0] = {u("A1"), u("a"), 1, {}, {}, {}};
    editor[1] = {u("A2"), u("b"), 0, u("d"), {}, {}};
    editor[6] = {u("A7"), u("g"), 2, {}, {}, {}};
    ASSERT_EQ(saveOrderBundle(k, u("first"), editor), Verdict::done());
    EXPECT_EQ(heads(), QStringList{u("G1|01|B1|first")});
    EXPECT_EQ(lines(k), (QStringList{u("A1:a"), u("A2:b"), u("A7:g")})) << "renumbered 1, 2, 3";

    ASSERT_EQ(saveOrderBundle(k, u("renamed"), {{u("Z1"), u("z"), 1, {}, {}, {}}}), Verdict::done());
    EXPECT_EQ(heads(), QStringList{u("G1|01|B1|renamed")});
    EXPECT_EQ(lines(k), QStringList{u("Z1:z")}) << "the lines replaced";

    const BundleKey other = bundleKey(u("G2"), u("01"), u("B1"));
    // Only the group differs from the first key, so this adds a second bundle and leaves the first
    // untouched.
    ASSERT_EQ(saveOrderBundle(other, u("copy"), {}), Verdict::done());
    EXPECT_EQ(heads(), (QStringList{u("G1|01|B1|renamed"), u("G2|01|B1|copy")}));
    EXPECT_TRUE(lines(other).isEmpty()) << "a bundle without lines";

    // A blank code still reports done, so the number of heads is what shows that nothing was
    // stored.
    EXPECT_EQ(saveOrderBundle(bundleKey(u("G3"), u("1"), u(" ")), u("no code"), {}), Verdict::done());
    EXPECT_EQ(heads().size(), 2) << "no code: nothing saved";

    EXPECT_EQ(deleteOrderBundle(k), Verdict::done());
    EXPECT_EQ(heads(), QStringList{u("G2|01|B1|copy")});
    EXPECT_TRUE(lines(k).isEmpty());
}

TEST_P(OrderBundles, LongKeysAreCutBeforeTheSearchSoASecondSaveFindsTheBundle)
{
    // The key is cut to 5, 5 and 10 bytes when it is made. Searching with the uncut "GROUP1" would
    // miss the stored "GROUP", and the second save could not replace the first.
    const BundleKey k = bundleKey(u("GROUP1"), u("SEQ123"), u("BUNDLE12345"));
    EXPECT_EQ(k.group, u("GROUP"));
    EXPECT_EQ(k.seq, u("SEQ12"));
    EXPECT_EQ(k.code, u("BUNDLE1234"));
    // Three Korean characters take 6 bytes. A limit of 5 would split the third, so only two, 4
    // bytes, are kept.
    EXPECT_EQ(bundleKey(u("가나다"), u("1"), u("1")).group, u("가나")) << "never half a Korean character";
    ASSERT_EQ(saveOrderBundle(k, u("one"), {{u("A1"), u("a"), 1, {}, {}, {}}}), Verdict::done());
    ASSERT_EQ(saveOrderBundle(bundleKey(u("GROUP1"), u("SEQ123"), u("BUNDLE12345")), u("two"),
                              {{u("B1"), u("b"), 1, {}, {}, {}}}),
              Verdict::done());
    EXPECT_EQ(heads(), QStringList{u("GROUP|SEQ12|BUNDLE1234|two")});
    EXPECT_EQ(lines(k), QStringList{u("B1:b")});
    const BundleKey blankGroup = bundleKey(QString(), QString(), u("B9"));
    ASSERT_EQ(saveOrderBundle(blankGroup, u("blank"), {{u("C1"), u("c"), 1, {}, {}, {}}}), Verdict::done());
    EXPECT_EQ(lines(blankGroup), QStringList{u("C1:c")}) << "a blank group finds what was stored";
    EXPECT_EQ(deleteOrderBundle(blankGroup), Verdict::done());
    EXPECT_EQ(heads().size(), 1);
}

ORV_DB_TEST_SUITE(OrderBundles);

} // namespace
