#include "reception/receptiontest.h"
#include "reception/registration/firstrow.h"
#include "reception/registration/newpatient.h"

#include "reception/records/chartnumbers.h"
#include "reception/registration/patientsave.h"

#include <QSet>

#include <thread>

using namespace orv::app;
using namespace orv::reception;

namespace {

using orvtest::u;

// How a workstation gets a new patient's chart number before the save.
struct NumberingCase {
    const char *name;
    bool reserve; // the chart-number button (a placeholder row); else the box under automatic numbering
};

const NumberingCase kNumberings[] = {
    {"number_proposed_when_the_box_is_entered", false},
    {"number_reserved_by_the_chart_number_button", true},
};

constexpr int kPatientsPerWorkstation = 30;

struct Registered {
    QStringList patients; // "chart number|name"
    QStringList failures;
};

// One workstation on a connection of its own registering its patients one
// after the other, as the front desk does: a number into the box, then the save.
void registerPatients(const ConnectionSettings &settings, const QString &ws, bool reserve, Registered *out)
{
    AdoConnection db;
    if (!db.Open(settings, 15)) {
        out->failures << db.Errors.value(0);
        return;
    }
    for (int n = 0; n < kPatientsPerWorkstation; ++n) {
        QString chartNo;
        if (reserve) {
            const Reservation r = reserveChartNumber(db, ws);
            if (!r.reserved()) {
                out->failures << r.verdict.text;
                continue;
            }
            chartNo = r.chartNo;
        } else {
            chartNo = nextChartNumber(db, ws).chartNo;
        }
        RegistrationPanel p = orvtest::newPatient(ws, n, chartNo);
        const PatientSave s = writePatient(db, p, {!reserve, ws, u("20050615")});
        if (s.saved)
            out->patients << s.chartNo + QLatin1Char('|') + p.name();
        else
            out->failures << p.name() + QStringLiteral(": ") + s.dbError + QLatin1Char(' ') + s.verdict.text;
    }
    db.Disconnect();
}

class RegistrationAtOnce : public DbCaseTest<NumberingCase>
{
protected:
    QList<QList<Schema::Table>> initialTables() const override { return {orv::reception::tables()}; }
    QStringList stored(const char *sql)
    {
        AdoConnection &conn = AdoEngine().Db;
        conn.Errors.clear();
        QSqlQuery *q = conn.run(Sql(sql));
        EXPECT_NE(q, nullptr) << conn.Errors.join(QLatin1Char('|')).toStdString();
        QStringList out;
        while (q && q->next())
            out << q->value(0).toString().trimmed() + QLatin1Char('|') + q->value(1).toString().trimmed();
        conn.release(q);
        return out;
    }
};

// Two workstations register 30 new patients each at the same moment. Every
// save succeeds (a writer that meets the other waits; a number the other
// took meanwhile is replaced), no number reaches two patients, and each
// patient's row and card are the ones its own save wrote.
TEST_P(RegistrationAtOnce, EverySaveSucceedsAndNoChartNumberReachesTwoPatients)
{
    const bool reserve = row().reserve;
    Registered first, second;
    std::thread a(registerPatients, db, u("WS1"), reserve, &first);
    std::thread b(registerPatients, db, u("WS2"), reserve, &second);
    a.join();
    b.join();

    EXPECT_TRUE(first.failures.isEmpty()) << first.failures.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(second.failures.isEmpty()) << second.failures.join(QLatin1Char('\n')).toStdString();
    QStringList saved = first.patients + second.patients;
    ASSERT_EQ(saved.size(), 2 * kPatientsPerWorkstation);
    QSet<QString> numbers;
    for (const QString &s : saved)
        numbers.insert(s.section(QLatin1Char('|'), 0, 0));
    EXPECT_EQ(numbers.size(), 2 * kPatientsPerWorkstation) << "a chart number handed to two patients";

    saved.sort();
    QStringList persons = stored("SELECT chartno_t, nm_t FROM person");
    persons.sort();
    EXPECT_EQ(persons.join(QLatin1Char(' ')), saved.join(QLatin1Char(' ')))
        << "every patient under the number its save reported, no placeholder left";
    QStringList cards = stored("SELECT chartno_t, johapno_t FROM personjohap");
    cards.sort();
    EXPECT_EQ(cards.join(QLatin1Char(' ')), saved.join(QLatin1Char(' '))) << "each patient holds its own card only";
}

ORV_DB_CASE_TEST_SUITE(RegistrationAtOnce, kNumberings);

} // namespace
