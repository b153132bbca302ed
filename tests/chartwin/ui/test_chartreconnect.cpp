// The database server restarts while a patient's chart is open in the
// doctor's chart: the codes typed afterwards are looked up and the save
// writes the chart whole, also when a look-up was tried while the server
// was away.
#include "chart/support/chartdb.h"
#include "chartwin/ui/chartwindowfixture.h"
#include "chartwin/ui/openedpatientfixture.h"
#include "support/celltyping.h"

#include "app/db/dbfailures.h"
#include "app/ui/spreadview.h"

#include <QLabel>
#include <QLineEdit>

using namespace orv::app;
using orv::chart::ChartVariant;
using orv::chartwin::ChartWindow;
using orvtest::u;

namespace {

class ChartReconnect : public orvtest::OpenedPatientWindowTest
{
protected:
    // The chart of patient 100 open in the doctor's chart, the server ends
    // every connection of the program; with `typedWhileAway` a disease code
    // and an item code are typed, and the chart saved, while the server is
    // away (nothing answers where it was) before it is back. Then both codes
    // are typed and the chart saved.
    void restartWhileTheChartIsOpen(bool typedWhileAway);

    // The first row of `grid` from `from` on whose columns 1 and 2 are blank.
    static int freeRow(const SpreadModel &grid, int from)
    {
        for (int r = from; r <= grid.MaxRows(); ++r)
            if (grid.text(r, 1).trimmed().isEmpty() && grid.text(r, 2).trimmed().isEmpty())
                return r;
        return 0;
    }
    static QStringList stored(const char *sql) { return orvtest::rows(Sql(sql)); }
};

constexpr auto kDiagnoses = "SELECT code_t FROM chart_dis WHERE chartno_t = '100' AND ym_t = '200506' ORDER BY row_i";
constexpr auto kLines = "SELECT code_t FROM chart_slip WHERE chartno_t = '100' AND ymd_t = '20050610' ORDER BY row_i";

} // namespace

void ChartReconnect::restartWhileTheChartIsOpen(bool typedWhileAway)
{
    exec(Sql("INSERT INTO dis (code_t, nmk_t, mansung_i) VALUES ('K30', ?, 0)", {u("기능성 소화불량")}));
    exec(Sql("INSERT INTO medi (ymd_t, code_t, codey_t, nmk_t, bunbohum_i, bunhakjang_i, bunilban_i, priceje_s) "
             "VALUES ('20000101', 'C300', 'Y300', ?, 12, 0, 0, 300)",
             {u("소화제")}));
    Setup_Rec().User.Dis_KorName_B = true;
    Setup_Rec().User.Cho_KorMedi_B = true;
    orvtest::RecordingCashDesk *cashDesk = orvtest::RecordingCashDesk::install();
    ChartWindow &w = open(ChartVariant::Doctor);
    enterChartNumber(w);
    ASSERT_EQ(w.Panel_W_Inf[0]->text(), u("홍길동"));
    // What the chart's save writes with nothing typed and no restart.
    w.menuClicked(u("Menu_W_InsertOnly_L"));
    const QStringList savedBefore = stored(kLines);
    ASSERT_EQ(cashDesk->held.size(), 1);
    ASSERT_EQ(w.Panel_W_Inf[0]->text(), u("홍길동")) << "the chart stays open after its save";
    SpreadModel &dis = w.screen().Sp_W_Dis;
    SpreadModel &slip = w.screen().Sp_W_Slip;
    const int disRow = freeRow(dis, 1);
    const int slipRow = freeRow(slip, 2);
    ASSERT_GT(disRow, 0);
    ASSERT_GT(slipRow, 0);
    SpreadView *disView = w.grids.value(u("Sp_W_Dis"));
    SpreadView *slipView = w.grids.value(u("Sp_W_Slip"));
    msgs->clear();

    EXPECT_GE(dropProgramConnections(), 1);
    if (typedWhileAway) {
        const QString server = AdoEngine().ServerName_T();
        AdoEngine().setServerName_T(orvtest::awayServer());
        orvtest::typeIntoCell(disView, disRow, 1, QStringLiteral("K30"));
        orvtest::typeIntoCell(slipView, slipRow, 1, QStringLiteral("C300"));
        EXPECT_EQ(dis.text(disRow, 1), QStringLiteral("K30")) << "not looked up, kept as typed";
        EXPECT_EQ(dis.text(disRow, 2), QString());
        EXPECT_EQ(slip.text(slipRow, 1), QStringLiteral("C300"));
        EXPECT_EQ(slip.text(slipRow, 2), QString());
        const QList<DbFailure> failures = DbFailures::take();
        ASSERT_FALSE(failures.isEmpty()) << "reported, not taken for an unknown code";
        for (const DbFailure &f : failures)
            EXPECT_EQ(f.text, AdoConnection::unreachableText(AdoEngine().settings()));

        // A save while the server is away looks the codes up again and
        // refuses with one message that names the first row it could not
        // read; the cash desk does not open and the chart stays on the screen.
        w.menuClicked(u("Menu_W_InsertOnly_L"));
        QApplication::processEvents();
        ASSERT_EQ(msgs->texts().size(), 1) << "the refusal is told once";
        EXPECT_TRUE(msgs->texts().at(0).startsWith(AdoConnection::unreachableText(AdoEngine().settings())));
        EXPECT_TRUE(msgs->texts().at(0).contains(u("병명 %1번째 줄(코드 'K30')").arg(disRow)));
        EXPECT_EQ(cashDesk->held.size(), 1);
        DbFailures::take();
        EXPECT_EQ(w.Panel_W_Inf[0]->text(), u("홍길동"));
        EXPECT_EQ(dis.text(disRow, 1), QStringLiteral("K30"));
        EXPECT_EQ(slip.text(slipRow, 1), QStringLiteral("C300"));
        msgs->clear();
        AdoEngine().setServerName_T(server);
        EXPECT_EQ(stored(kLines), savedBefore) << "nothing of it written";
    }

    orvtest::typeIntoCell(disView, disRow, 1, QStringLiteral("K30"));
    orvtest::typeIntoCell(slipView, slipRow, 1, QStringLiteral("C300"));
    EXPECT_EQ(dis.text(disRow, 2), u("기능성 소화불량"));
    EXPECT_EQ(slip.text(slipRow, 2), u("소화제"));
    EXPECT_FALSE(DbFailures::pending()) << DbFailures::take().value(0).text.toStdString();

    QStringList onScreen;
    for (int r = 1; r <= dis.MaxRows(); ++r)
        if (!dis.text(r, 1).trimmed().isEmpty())
            onScreen << dis.text(r, 1).trimmed();
    w.menuClicked(u("Menu_W_InsertOnly_L"));

    EXPECT_EQ(cashDesk->held.size(), 2) << "the save reached the cash desk";
    EXPECT_TRUE(msgs->shown().isEmpty()) << msgs->texts().join(u'|').toStdString();
    EXPECT_EQ(stored(kDiagnoses), onScreen) << "every diagnosis on the screen";
    EXPECT_EQ(stored(kLines), savedBefore + QStringList{QStringLiteral("C300")}) << "every line, the new one last";
}

TEST_P(ChartReconnect, CodesTypedAfterARestartAreFoundAndTheSaveWritesEveryLine)
{
    if (!isPostgres())
        GTEST_SKIP() << "the embedded database has no server to restart";
    restartWhileTheChartIsOpen(false);
}

TEST_P(ChartReconnect, CodesTypedWhileTheServerWasAwayAreKeptThenFound)
{
    if (!isPostgres())
        GTEST_SKIP() << "the embedded database has no server to go away";
    restartWhileTheChartIsOpen(true);
}

ORV_DB_TEST_SUITE(ChartReconnect);
