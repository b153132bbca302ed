// Several workstation programs on one embedded database file through a
// day at the front desk, while yet another process reads the file.
#include "reception/receptiontest.h"
#include "reception/registration/newpatient.h"

#include "app/db/class_adoengine.h"
#include "reception/records/chartnumbers.h"
#include "reception/registration/patientsave.h"
#include "reception/registration/waitingregistration.h"
#include "support/workstations.h"

#include <QProcess>

using namespace orv::app;
using namespace orv::reception;

namespace {

using orvtest::u;

constexpr int kWorkstations = 3;
constexpr int kPatientsEach = 40;
constexpr auto kWaitingList = "SELECT COUNT(*) FROM list WHERE ymd_t = ? AND sw_degi_i = ?";

// A new patient registered and received through `window`; what failed.
QString registerAndReceive(AdoConnection &window, const QString &ws, int n)
{
    RegistrationPanel p = orvtest::newPatient(ws, n, nextChartNumber(window, ws).chartNo);
    const PatientSave saved = writePatient(window, p, {true, ws, u("20050610")});
    if (!saved.saved)
        return p.name() + QStringLiteral(" not saved: ") + saved.dbError + QLatin1Char(' ') + saved.verdict.text;
    p.mask[0] = saved.chartNo;
    Class_W_Rec_List rec = fillReceptionRecord(p, u("간호사"), u("09:00:00"));
    const WaitingResult received = registerWaiting(window, rec, misuCaption(), {});
    if (!received.written)
        return p.name() + QStringLiteral(" not received: ") + window.Errors.join(u'|') + received.verdict.text;
    return {};
}

// One workstation's day: the program's own connection stays open and reads
// the waiting list between patients, as the main window does, and each
// patient is registered and received through a connection opened for it, as
// a window opens its own: the program's checks of the file run again each
// time while the first connection holds it.
QStringList frontDeskDay(int workstation)
{
    const QString ws = QStringLiteral("WS%1").arg(workstation);
    QStringList failures;
    for (int n = 0; n < kPatientsEach; ++n) {
        AdoRecordset waiting;
        if (waiting.Open(programDb(), Sql(kWaitingList, {u("20050610"), 1})) == QueryResult::Error)
            failures << QStringLiteral("waiting list: ") + programDb().Errors.join(u'|');
        AdoConnection window;
        if (!window.Open(AdoEngine().settings())) {
            failures << QStringLiteral("window: ") + window.Errors.join(u'|');
            continue;
        }
        if (const QString failed = registerAndReceive(window, ws, n); !failed.isEmpty())
            failures << failed;
        window.Disconnect();
    }
    AdoEngine().Db.Disconnect();
    return failures;
}

// What `sqlite3` prints for `sql` on the database file `file`.
QString readElsewhere(const QString &file, const QString &sql)
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {file, QStringLiteral(".timeout 30000"), sql});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("sqlite3 failed: ") + QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

using OneDatabaseFile = ReceptionDbTest;

} // namespace

// Three workstations register and receive 40 new patients each on one
// database file, while another process reads the file again and again (as
// sqlite3, a backup or scripts/load-master.sh reads it): every save is
// stored, none is refused, and the file stays whole.
TEST_P(OneDatabaseFile, EverySaveOfTheDayIsStoredWhileAnotherProcessReads)
{
    if (isPostgres())
        GTEST_SKIP() << "one database file is the embedded database";
    const QString file = SqlDialect::sqliteFile(db.dbName);
    int reads = 0;
    QStringList readFailures;
    orvtest::Workstations day(kWorkstations, frontDeskDay);
    while (day.running()) {
        const QString read = readElsewhere(file, QStringLiteral("SELECT COUNT(*) FROM person"));
        ++reads;
        if (read.startsWith(QLatin1String("sqlite3 failed")))
            readFailures << read;
    }

    const QStringList failures = day.finish();
    EXPECT_TRUE(failures.isEmpty()) << failures.size() << " failed, the first: "
                                    << failures.mid(0, 3).join(u'\n').toStdString();
    EXPECT_TRUE(readFailures.isEmpty()) << readFailures.size() << " reads failed, the first: "
                                        << readFailures.value(0).toStdString();
    EXPECT_GT(reads, 1) << "the reads ran while the workstations saved";
    const int all = kWorkstations * kPatientsEach;
    EXPECT_EQ(readElsewhere(file, QStringLiteral("SELECT COUNT(*) FROM person")).toStdString(), std::to_string(all));
    EXPECT_EQ(readElsewhere(file, QStringLiteral("SELECT COUNT(*) FROM list WHERE sw_degi_i = 1")).toStdString(),
              std::to_string(all));
    EXPECT_EQ(readElsewhere(file, QStringLiteral("PRAGMA integrity_check")).toStdString(), "ok");
}

ORV_DB_TEST_SUITE(OneDatabaseFile);
