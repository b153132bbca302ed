#include "chart/support/anotherchart.h"
#include "examdesks/deskwrites.h"
#include "examdesks/examdesksfixture.h"
#include "support/verdict.h"

#include "app/db/directquery.h"
#include "app/db/storedstamp.h"
#include "app/grid/spreadmodel.h"
#include "chart/services/class_w_chartmodule.h"
#include "examdesks/lab/labresults.h"
#include "examdesks/worklist/physicdesk.h"
#include "examdesks/xray/xrayfilms.h"

using namespace orv::app;
using namespace orv::examdesks;
using orvtest::u;

// A desk types a result on a line it read; meanwhile the chart sent the
// date's paper again from another workstation, which numbered the lines
// anew. The result reaches the line it was typed on, or is refused with the
// one box and written nowhere; it never lands on another line.
namespace {

enum class DeskKind { Lab, Xray, Physic };

struct MovedLineCase {
    const char *name;
    DeskKind desk;
    // The items of the paper sent first (one letter an item), and the
    // lines of that paper as the other workstation's chart, having read
    // it, sends it again (orvtest::layOutPaper).
    const char *sent;
    QList<const char *> again;
    // The line, as the desk read it, whose row the result is typed on; the
    // line that holds it afterwards (0: refused, stored nowhere).
    int typedOn, landsOn;
    // A line (numbered as stored now) whose result another desk changed
    // after the paper was sent again (0: none).
    int changedElsewhere = 0;
};

// Every desk: the line found again after the chart renumbered the date,
// also the one of two twins that is still ordered.
#define FOUND_AGAIN(prefix, kind)                                                \
    {prefix "_c2_after_c1_deleted", kind, "123", {"2", "3"}, 2, 1},              \
    {prefix "_c3_after_c1_deleted", kind, "123", {"2", "3"}, 3, 2},              \
    {prefix "_reordered", kind, "123", {"3", "1", "2"}, 1, 2},                   \
    {prefix "_twin_after_the_first_deleted", kind, "113", {"2", "3"}, 2, 1}
// Every desk: a line that went is refused.
#define REFUSED(prefix, kind)                                                     \
    {prefix "_the_deleted_line_itself", kind, "123", {"2", "3"}, 1, 0},           \
    {prefix "_changed_in_place", kind, "123", {"1", "2=9", "3"}, 2, 0},           \
    {prefix "_paper_cleared", kind, "12", {}, 1, 0},                              \
    {prefix "_twin_of_the_deleted_one", kind, "113", {"2", "3"}, 1, 0},           \
    {prefix "_result_changed_elsewhere_after_renumbering", kind, "123", {"2", "3"}, 2, 0, 1}

const MovedLineCase kMovedLines[] = {
    FOUND_AGAIN("lab", DeskKind::Lab),   FOUND_AGAIN("xray", DeskKind::Xray), FOUND_AGAIN("physic", DeskKind::Physic),
    REFUSED("lab", DeskKind::Lab),       REFUSED("xray", DeskKind::Xray),     REFUSED("physic", DeskKind::Physic),
};
#undef FOUND_AGAIN
#undef REFUSED

const QString kChartNo = QStringLiteral("P1");
const QString kYmd = QStringLiteral("20261201");

class MovedLines : public DbCaseTest<MovedLineCase>
{
protected:
    QList<QList<Schema::Table>> initialTables() const override { return orvtest::examDeskTables(); }

    const char *table() const
    {
        switch (row().desk) {
        case DeskKind::Lab: return "lab_list";
        case DeskKind::Xray: return "xray_list";
        case DeskKind::Physic: return "physic_list";
        }
        return nullptr;
    }
    short chartKind() const
    {
        switch (row().desk) {
        case DeskKind::Lab: return Class_W_ChartModule::Desk_Lab_I;
        case DeskKind::Xray: return Class_W_ChartModule::Desk_Xray_I;
        case DeskKind::Physic: return Class_W_ChartModule::Desk_Physic_I;
        }
        return 0;
    }
    // The chart's paper of `items`, as its order grid holds it, sent from
    // `conn`.
    void send(const char *items, AdoConnection &conn)
    {
        const bool xray = row().desk == DeskKind::Xray;
        SpreadModel p(int(qstrlen(items)), 20);
        for (int r = 1; r <= p.MaxRows(); ++r) {
            const QString item(QLatin1Char(items[r - 1]));
            p.setText(r, 0, QStringLiteral("Dr"));
            p.setText(r, xray ? 2 : 1, QStringLiteral("G"));
            p.setText(r, xray ? 3 : 2, item);
            p.setText(r, xray ? 4 : 3, u'C' + item);
            if (xray)
                p.setText(r, 13, QStringLiteral("00"));
            else if (row().desk == DeskKind::Physic)
                p.setText(r, 4, u'T' + item);
        }
        ASSERT_EQ(ChartModule().Lab_Order_Insert(p, kChartNo, kYmd, u("홍길동"), chartKind(), 1, 1, conn), Verdict::done());
    }
    // The date's lines as "number|item|result".
    QStringList stored()
    {
        QStringList out;
        DirectQuery q(programDb());
        const QueryResult r = q.Open(
            Sql(QStringLiteral("SELECT listrow_i, n_t, value_t FROM %1 WHERE chartno_t = ? AND ymd_t = ? ORDER BY listrow_i")
                    .arg(QLatin1String(table())),
                {kChartNo, kYmd}));
        for (; r == QueryResult::Rows && !q.Eof(); q.MoveNext())
            out << QStringLiteral("%1|%2|%3").arg(q.Int(0)).arg(q.Text(1).trimmed(), q.Text(2).trimmed());
        return out;
    }
    // The date's lines as the desk reads them.
    QList<DeskLine> deskRead() { return orvtest::deskRead(chartKind(), kChartNo, kYmd); }
    // The desk's write of `result` on the row of line `listRow`.
    DeskLineWrite type(const QList<DeskLine> &read, int listRow, const QString &result)
    {
        return orvtest::deskWrite(chartKind(), kChartNo, kYmd, read, listRow, result);
    }
    QString listWord() const
    {
        switch (row().desk) {
        case DeskKind::Lab: return u("검사 목록이");
        case DeskKind::Xray: return u("촬영 목록이");
        case DeskKind::Physic: return u("물리치료 목록이");
        }
        return {};
    }
};

} // namespace

TEST_P(MovedLines, TheResultReachesItsLineOrIsRefused)
{
    send(row().sent, programDb());
    // Results the desk stored on every line earlier: R1, R2, ...
    for (int n = 1; n <= int(qstrlen(row().sent)); ++n)
        exec(Sql(QStringLiteral("UPDATE %1 SET value_t = ? WHERE listrow_i = ?").arg(QLatin1String(table())),
                 {QStringLiteral("R%1").arg(n), n}));
    const QList<DeskLine> read = deskRead();
    ASSERT_EQ(read.size(), qsizetype(qstrlen(row().sent)));

    orvtest::sendFromAnotherChart(db, chartKind(), kChartNo, kYmd,
                                  [&](SpreadModel &paper) { orvtest::layOutPaper(paper, chartKind(), row().again); });
    if (row().changedElsewhere > 0)
        orvtest::execElsewhere(db, {Sql(QStringLiteral("UPDATE %1 SET value_t = 'OTHER' WHERE listrow_i = ?")
                                            .arg(QLatin1String(table())),
                                        {row().changedElsewhere})});
    const QStringList before = stored();

    const DeskLineWrite w = type(read, row().typedOn, QStringLiteral("TYPED"));

    QStringList expected = before;
    if (row().landsOn > 0) {
        EXPECT_EQ(w.verdict, Verdict::done());
        EXPECT_FALSE(w.moved);
        ASSERT_TRUE(w.written.has_value());
        EXPECT_EQ(w.written->listRow, row().typedOn) << "the desk keeps the line by the number it read";
        EXPECT_EQ(w.written->desk.value(1), QStringLiteral("TYPED"));
        QString &line = expected[row().landsOn - 1];
        line = line.section(u'|', 0, 1) + QStringLiteral("|TYPED");
    } else {
        EXPECT_EQ(w.verdict, linesChangedElsewhere(listWord()));
        EXPECT_TRUE(w.moved);
        EXPECT_FALSE(w.written.has_value());
    }
    EXPECT_EQ(stored(), expected);
    EXPECT_TRUE(msgs->shown().isEmpty()) << "the rules show nothing";
}

ORV_DB_CASE_TEST_SUITE(MovedLines, kMovedLines);
