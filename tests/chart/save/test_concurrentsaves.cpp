#include "chart/support/chartdb.h"
#include "support/cases.h"

#include "app/db/adoconnection.h"
#include "app/grid/spreadmodel.h"
#include "app/settings/setup_rec.h"
#include "chart/records/chartrec.h"
#include "chart/save/chartsave.h"
#include "chart/services/class_w_chartmodule.h"

#include <functional>
#include <thread>

using namespace orv::app;
using orvtest::rows;
using orvtest::u;

namespace {

constexpr int kSaves = 50;

// What one workstation's saves came to.
struct Outcome {
    int failures = 0;
    QString firstError;
};

// Runs `save` `kSaves` times on a connection of its own; a save gives its
// failure's text, or nothing when it succeeded.
void saveRepeatedly(const ConnectionSettings &settings, const std::function<QString(AdoConnection &)> &save,
                    Outcome &out)
{
    AdoConnection db;
    if (!db.Open(settings, 5)) {
        out.failures = kSaves;
        out.firstError = db.Errors.value(0);
        return;
    }
    for (int i = 0; i < kSaves; ++i)
        if (const QString error = save(db); !error.isNull()) {
            if (out.failures++ == 0)
                out.firstError = error;
        }
    db.Disconnect();
}

// Two workstations saving at once, each `kSaves` times.
std::pair<Outcome, Outcome> atOnce(const ConnectionSettings &settings,
                                   const std::function<QString(AdoConnection &)> &first,
                                   const std::function<QString(AdoConnection &)> &second)
{
    std::pair<Outcome, Outcome> out;
    std::thread a([&] { saveRepeatedly(settings, first, out.first); });
    std::thread b([&] { saveRepeatedly(settings, second, out.second); });
    a.join();
    b.join();
    return out;
}

// A workstation's chart of visit `ymd` of patient 100, department 1,
// outpatient: `lines` order lines and subtotal rows and two diagnoses, all
// coded with `tag`.
ChartRecord chartOf(const QString &ymd, const QString &tag, int lines)
{
    ChartRecord rec;
    rec.Head.ChartNo_T = orvtest::kChartNo;
    rec.Head.Ymd_t = ymd;
    rec.Head.Kwa_I = 1;
    rec.Head.IpWe_I = 1;
    rec.List.ChartNo_T = orvtest::kChartNo;
    rec.List.Ymd_t = ymd;
    rec.List.Kwa_I = 1;
    rec.List.IpWe_I = 1;
    for (int i = 1; i <= lines; ++i) {
        rec.Slip(i).Code_T = tag + QString::number(i);
        rec.Slip(i).Nm_T = u("처방");
        rec.Head.setSoGe_Su_S(short(i), 100 * i);
    }
    for (int i = 1; i <= 2; ++i) {
        rec.Dis(i).Code_T = tag + QStringLiteral("D") + QString::number(i);
        rec.Dis(i).NmE_T = QStringLiteral("disease");
        rec.Dis(i).NmK_T = u("병명");
    }
    return rec;
}

// The save chain every chart window and the resave share, on `db`.
std::function<QString(AdoConnection &)> chartSave(ChartRecord &rec, const SetupRecord &setup)
{
    return [&rec, &setup](AdoConnection &db) -> QString {
        using namespace orv::chart;
        const ChartSaveResult r = runChartWrites({headWrite(rec), subtotalsWrite(rec), diagnosesWrite(rec),
                                                  orderLinesWrite(rec), visitRowWrite(rec, setup), monthWrite(rec)},
                                                 db);
        if (r.saved)
            return QString();
        return r.messages.isEmpty() ? QStringLiteral("?") : r.messages.first().text;
    };
}

QStringList codesOf(const char *sql, const QString &key)
{
    return rows(Sql(sql, {orvtest::kChartNo, key}));
}
QStringList lines(const QString &ymd)
{
    return codesOf("SELECT code_t FROM chart_slip WHERE chartno_t = ? AND ymd_t = ? ORDER BY row_i", ymd);
}
QStringList subtotals(const QString &ymd)
{
    return codesOf("SELECT CAST(row_i AS varchar(5)) FROM chart_soge WHERE chartno_t = ? AND ymd_t = ? ORDER BY row_i",
                   ymd);
}
QStringList diagnoses(const QString &ym)
{
    return codesOf("SELECT code_t FROM chart_dis WHERE chartno_t = ? AND ym_t = ? ORDER BY row_i", ym);
}
QStringList numbered(const QString &tag, int n)
{
    QStringList out;
    for (int i = 1; i <= n; ++i)
        out << tag + QString::number(i);
    return out;
}

struct SaveCase {
    const char *name;
    const char *secondYmd; // the second workstation's visit; the first saves 2005-06-10
};

// The same visit from two workstations, and two visits of one patient's
// month, whose diagnoses are one set.
const SaveCase kChartSaves[] = {
    {"same_visit", "20050610"},
    {"two_visits_of_one_month", "20050611"},
};

class ConcurrentChartSaves : public orvtest::ChartDb<DbCaseTest<SaveCase>>
{
};

using ConcurrentDeskOrders = orvtest::ChartDb<DbTest>;

} // namespace

// Each save waits for the other and then replaces its rows whole: none
// fails, and every set of rows is exactly one save's.
TEST_P(ConcurrentChartSaves, NoneFailsAndEachSetIsOneSaves)
{
    const QString firstYmd = QStringLiteral("20050610");
    const QString secondYmd = QString::fromLatin1(row().secondYmd);
    ChartRecord a = chartOf(firstYmd, QStringLiteral("A"), 3);
    ChartRecord b = chartOf(secondYmd, QStringLiteral("B"), 5);
    SetupRecord setupA, setupB;

    const auto [first, second] = atOnce(db, chartSave(a, setupA), chartSave(b, setupB));

    EXPECT_EQ(first.failures, 0) << first.firstError.toStdString();
    EXPECT_EQ(second.failures, 0) << second.firstError.toStdString();
    const QStringList dis = diagnoses(QStringLiteral("200506"));
    EXPECT_TRUE(dis == (QStringList{u("AD1"), u("AD2")}) || dis == (QStringList{u("BD1"), u("BD2")}))
        << dis.join(QLatin1Char(',')).toStdString();
    if (firstYmd == secondYmd) {
        const QStringList stored = lines(firstYmd);
        const bool firstStands = stored == numbered(QStringLiteral("A"), 3);
        EXPECT_TRUE(firstStands || stored == numbered(QStringLiteral("B"), 5)) << stored.join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(subtotals(firstYmd), firstStands ? numbered({}, 3) : numbered({}, 5));
    } else {
        EXPECT_EQ(lines(firstYmd), numbered(QStringLiteral("A"), 3));
        EXPECT_EQ(lines(secondYmd), numbered(QStringLiteral("B"), 5));
    }
}

ORV_DB_CASE_TEST_SUITE(ConcurrentChartSaves, kChartSaves);

// Two workstations sending the order paper of one patient's day: each
// paper replaces the other whole.
TEST_P(ConcurrentDeskOrders, PapersOfOneDayReplaceEachOtherWhole)
{
    auto fill = [](SpreadModel &p, const QString &tag, int n) {
        p.setMaxCols(7);
        p.setMaxRows(n);
        for (int r = 1; r <= n; ++r) {
            p.setText(r, 0, u("김의사"));
            p.setText(r, 3, tag + QString::number(r));
        }
    };
    SpreadModel a, b;
    fill(a, QStringLiteral("A"), 3);
    fill(b, QStringLiteral("B"), 5);
    auto send = [](SpreadModel &paper) {
        return [&paper](AdoConnection &db) -> QString {
            const Verdict v = ChartModule().Lab_Order_Insert(paper, orvtest::kChartNo, QStringLiteral("20050610"),
                                                             u("홍길동"), Class_W_ChartModule::Desk_Lab_I, 1, 1, db);
            return v.ok ? QString() : v.text;
        };
    };

    const auto [first, second] = atOnce(db, send(a), send(b));

    EXPECT_EQ(first.failures, 0) << first.firstError.toStdString();
    EXPECT_EQ(second.failures, 0) << second.firstError.toStdString();
    const QStringList stored = rows(Sql("SELECT code_t FROM lab_list WHERE chartno_t = ? ORDER BY listrow_i",
                                        {orvtest::kChartNo}));
    EXPECT_TRUE(stored == numbered(QStringLiteral("A"), 3) || stored == numbered(QStringLiteral("B"), 5))
        << stored.join(QLatin1Char(',')).toStdString();
}

ORV_DB_TEST_SUITE(ConcurrentDeskOrders);
