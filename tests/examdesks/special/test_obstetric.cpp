/*
 * Checks the delivery grid, the obstetric card and the graph settings, the first two against the
 * test database and the last against an INI file in a temporary folder. The grid test stores
 * deliveries, types into the loaded model and reads the table back after each group of edits,
 * which tells a value merely shown from a stored one. The card test takes one chart number through
 * save, second save, load and delete. Steps within a test build on the records and cells left by
 * the earlier ones, so their order matters.
 */
#include "examdesks/examdesksfixture.h"
#include "support/cases.h"
#include "support/verdict.h"

#include "app/db/class_adoengine.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/subfunction_dates.h"
#include "examdesks/special/obstetric.h"

#include <QTemporaryDir>

using namespace orv::app;
using namespace orv::examdesks::special;
using orvtest::u;

namespace {

const QString kMother = QStringLiteral("M7");

// Gives each record as its fields, trimmed and joined with "|", so a column stored as blanks reads
// as empty. A query that fails gives an empty list just as one without records does, and the
// record set is closed in both cases.
QStringList obRows(const Sql &q)
{
    Class_AdoEngine &e = AdoEngine();
    QStringList out;
    if (e.Open_Rs_I(q) == QueryResult::Rows)
        for (; !e.Rs.Eof(); e.Rs.MoveNext()) {
            QStringList cols;
            for (int i = 0; i < e.Rs.FieldCount(); ++i)
                cols << e.Rs.Fields(i).toString().trimmed();
            out << cols.join(QLatin1Char('|'));
        }
    e.Close_Rs();
    return out;
}

QStringList deliveries()
{
    return obRows(Sql("SELECT ymd_t, row_i, value_t FROM ob_bunman WHERE chartno_t = ? ORDER BY ymd_t, row_i", {kMother}));
}

class Obstetric : public DbTest
{
protected:
    QList<QList<Schema::Table>> initialTables() const override { return {orv::examdesks::tables()}; }

    void delivery(const char *ymd, int row, const char *value)
    {
        exec(Sql("INSERT INTO ob_bunman (chartno_t, ymd_t, row_i, value_t) VALUES (?, ?, ?, ?)",
                 {kMother, QString::fromLatin1(ymd), row, u(value)}));
    }
    // The text has to be in the cell before the save, which is handed only a position.
    // saveDeliveryCell takes the column before the row, the reverse of this helper.
    Verdict type(SpreadModel &g, int row, int col, const QString &text)
    {
        g.setText(row, col, text);
        return saveDeliveryCell(g, kMother, col, row);
    }
};

} // namespace

// Deliveries on two dates: two filled columns and ten spare; a value typed
// under a column's date; an emptied date deleting the delivery under its
// stored date; a 120-byte item cut to 100.
TEST_P(Obstetric, DeliveryGrid)
{
    delivery("20240310", 2, "39w");
    delivery("20240310", 5, "3.2kg");
    delivery("20220105", 6, "F");
    SpreadModel g;
    DeliveryGrid_Load(g, kMother);
    ASSERT_EQ(g.MaxCols(), 2 + kDeliverySpareColumns);
    EXPECT_EQ(g.MaxRows(), kDeliveryHeldRow);
    // Columns go by date, not by order of insertion, so 2022 comes first. Row 1 shows the date
    // with dashes while kDeliveryHeldRow keeps it as stored, which still names the delivery once
    // the shown date has been emptied.
    EXPECT_EQ(g.text(1, 1) + u'/' + g.text(6, 1) + u'/' + g.text(kDeliveryHeldRow, 1), QStringLiteral("2022-01-05/F/20220105"));
    EXPECT_EQ(g.text(1, 2) + u'/' + g.text(2, 2) + u'/' + g.text(5, 2), QStringLiteral("2024-03-10/39w/3.2kg"));
    EXPECT_EQ(g.text(21, 0), QStringLiteral("Doctor' sign"));
    EXPECT_TRUE(g.text(1, 3).isEmpty());

    EXPECT_EQ(type(g, 4, 3, QStringLiteral("10:30")), Verdict::done()) << "no date: nothing stored";
    // A date alone adds no record: the list read below has nothing for row 1 of 20261201. The time
    // is typed again because the column now has a date to go under.
    EXPECT_EQ(type(g, 1, 3, QStringLiteral("2026-12-01")), Verdict::done());
    EXPECT_EQ(type(g, 4, 3, QStringLiteral("10:30")), Verdict::done());
    // The limit counts two bytes for a Hangul syllable: 60 of them are 120 bytes, and 100 bytes
    // keep 50. Counted as UTF-8, at three bytes each, the cut would fall elsewhere.
    const QString longText = QString(60, u'가');
    EXPECT_EQ(type(g, 20, 3, longText), Verdict::done());
    // Emptying one item deletes that record alone: 3.2kg goes, while 39w of the same date stays.
    EXPECT_EQ(type(g, 5, 2, QString()), Verdict::done());
    EXPECT_EQ(deliveries(), QStringList({"20220105|6|F", "20240310|2|39w", "20261201|4|10:30",
                                         QStringLiteral("20261201|20|") + QString(50, u'가')}));

    EXPECT_EQ(type(g, 1, 2, QString()), Verdict::done());
    EXPECT_TRUE(g.text(2, 2).isEmpty() && g.text(kDeliveryHeldRow, 2).isEmpty()) << "the column is emptied";
    // The record stays under 20220105 although the column now shows another day, and the reload
    // below brings the stored date back.
    EXPECT_EQ(type(g, 1, 1, QStringLiteral("2022-01-06")), Verdict::done()) << "a changed date stores nothing";
    EXPECT_EQ(deliveries(), QStringList({"20220105|6|F", "20261201|4|10:30", QStringLiteral("20261201|20|") + QString(50, u'가')}));

    SpreadModel again;
    DeliveryGrid_Load(again, kMother);
    EXPECT_EQ(again.text(1, 1) + u'/' + again.text(1, 2), QStringLiteral("2022-01-05/2026-12-01"))
        << "the new delivery shows after a reload, the deleted one does not";
    EXPECT_EQ(type(again, 6, 1, QString()), Verdict::done());
    EXPECT_EQ(saveDeliveryCell(again, QString(), 4, 2), Verdict::done()) << "no chart number";
}

TEST_P(Obstetric, CardSaveLoadAndDelete)
{
    // The card holds its fields by position. The query further down ties the slots to columns:
    // texts[4] comes back as pap_t, texts[5] as para1_t, lists[0] as interval_t and lists[19] as
    // nae16_t.
    ObCard card;
    card.dates = {QStringLiteral("20051008"), QStringLiteral("20050101"), QString(), QStringLiteral("20041201")};
    card.texts[4] = QString(60, u'p');            // PAP
    card.texts[5] = QStringLiteral(" 1 ");        // para1
    card.texts[17] = QStringLiteral("5");         // duration
    card.lists[0] = QStringLiteral("regular");    // interval
    card.lists[19] = QStringLiteral("profuse");   // nae16
    EXPECT_EQ(ObSan_Save(kMother, card), Verdict::done());
    card.texts[0] = u("13세");
    EXPECT_EQ(ObSan_Save(kMother, card), Verdict::done()) << "a second save updates the row";
    EXPECT_EQ(obRows(Sql("SELECT COUNT(*) FROM ob_san")), QStringList({"1"}));
    // PAP is cut from 60 to 50 characters. obRows trims what it reads, so the 1 of para1_t does
    // not show whether the save removed the blanks around it.
    EXPECT_EQ(obRows(Sql("SELECT pap_t, para1_t, ymd_pmp_t, interval_t, nae16_t FROM ob_san")),
              QStringList({QString(50, u'p') + QStringLiteral("|1||regular|profuse")}));

    const ObCard loaded = ObSan_Load(kMother);
    EXPECT_EQ(loaded.dates[0], QStringLiteral("20051008"));
    EXPECT_EQ(loaded.texts[0], u("13세"));
    EXPECT_EQ(loaded.texts[17], QStringLiteral("5"));
    EXPECT_EQ(loaded.lists[19], QStringLiteral("profuse"));
    EXPECT_TRUE(ObSan_Load(QStringLiteral("NOBODY")).texts[0].isEmpty());

    EXPECT_EQ(ObSan_Save(QString(), card), Verdict::done());
    EXPECT_EQ(obRows(Sql("SELECT COUNT(*) FROM ob_san")), QStringList({"1"})) << "nothing without a chart number";
    EXPECT_EQ(ObSan_Delete(kMother), Verdict::done());
    EXPECT_EQ(obRows(Sql("SELECT COUNT(*) FROM ob_san")), QStringList({"0"}));
}

ORV_DB_TEST_SUITE(Obstetric);

TEST(ObstetricRules, DueDateGraphSettingsAndLists)
{
    // 1 January 2005 is day 1 of the year and 8 October day 281, so the due date lies 280 days
    // later. Nine months and seven days lead to the same date here, so this example does not tell
    // the two rules apart.
    EXPECT_EQ(Class_W_SubFunction::LMP_To_EDC(QStringLiteral("20050101")), QStringLiteral("20051008"));
    EXPECT_EQ(obCardColumns().size(), 42);
    EXPECT_EQ(obListEntries(4), QStringList({"AV", "1`RVF", "2`RVF", "3`RVF"}));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("def_graph.ini"));
    SpreadModel settings(1, 22);
    settings.setText(1, 1, QStringLiteral("Graph Checking"));
    settings.setText(1, 3, QStringLiteral("1"));
    settings.setText(1, 7, QStringLiteral("2"));
    settings.setText(1, 22, QStringLiteral("0"));
    ASSERT_TRUE(saveGraphSettings(path, settings));
    SpreadModel loaded(1, 22);
    loaded.setText(1, 1, QStringLiteral("Graph Checking"));
    // Column 4 was empty when saved, so the load has to clear this 9 for the comparison below to
    // hold; filling in only the marked columns would not be enough.
    loaded.setText(1, 4, QStringLiteral("9"));
    ASSERT_TRUE(loadGraphSettings(path, loaded));
    for (int c = 1; c <= 22; ++c)
        EXPECT_EQ(loaded.text(1, c), settings.text(1, c)) << c;
    // An item's number is its column less two: the marks in columns 3 and 7 give items 1 and 5. A
    // 2 counts as a mark just as a 1 does, and the 0 in column 22 does not.
    EXPECT_EQ(markedGraphItems(loaded), QList<int>({1, 5}));
    EXPECT_FALSE(loadGraphSettings(dir.filePath(QStringLiteral("none.ini")), loaded));
}
