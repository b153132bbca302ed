// A chart window's save writes of the visit row the chart's own columns and
// what it changed: a mark another desk stored on the visit while the chart
// was open (the x-ray and laboratory desks' "완료", the front desk's payment
// confirmation, reception time and physiotherapy waiting) is still there
// after the doctor's Ins and after the administration chart's "저 장 만",
// and nobody is asked about it.
#include "chart/support/chartdb.h"
#include "chartwin/ui/openedpatientfixture.h"
#include "support/modalbox.h"

#include "payments/paymentsschema.h"
#include "payments/rows/bankstore.h"

#include <memory>

using namespace orv::app;
using orv::chart::ChartVariant;
using orv::chartwin::ChartWindow;

namespace {

// What another desk writes on the visit row of chart 100 of 2005-06-10,
// as it writes it, and the column it marks.
struct DeskWrite {
    const char *name;
    const char *set; // the desk's statement, before the visit's key
    const char *column;
    const char *marked; // the column's value after it (the chart read 0 or "09:00")
};

const DeskWrite kDeskWrites[] = {
    {"xray_desk_done", "UPDATE list SET sw_xray_i = 3, sw_degi_i = 1", "sw_xray_i", "3"},
    {"lab_desk_done", "UPDATE list SET sw_lab_i = 3, sw_degi_i = 1, sw_etc1_i = 3", "sw_lab_i", "3"},
    {"front_desk_payment_confirmed", "UPDATE list SET sw_sunap_i = 1, nm_nurse_t = 'kim'", "sw_sunap_i", "1"},
    {"front_desk_reception_time", "UPDATE list SET timejubsu_t = '10:45:00'", "timejubsu_t", "10:45:00"},
    {"front_desk_physiotherapy_waiting", "UPDATE list SET sw_physic_i = 1", "sw_physic_i", "1"},
};

constexpr auto kVisitKey = " WHERE chartno_t = '100' AND ymd_t = '20050610' AND kwa_i = 1 AND ipwe_i = 1";

class VisitRowSaves : public orvtest::OpenedPatientWindowTest
{
protected:
    void SetUp() override
    {
        OpenedPatientWindowTest::SetUp();
        if (IsSkipped())
            return;
        auto boxes = std::make_unique<orvtest::ModalBox>();
        msgs = boxes.get();
        Msg::install(std::move(boxes));
        // The payments subsystem's rows, for the payment row that Ins writes.
        orv::chart::installPaymentRows(std::make_unique<orv::payments::BankStore>());
    }
    QList<QList<Schema::Table>> initialTables() const override
    {
        return OpenedPatientWindowTest::initialTables() << orv::payments::tables();
    }

    void resetToFixture()
    {
        restoreOpeningFixture();
        exec(Sql("DELETE FROM list_append"));
    }

};

} // namespace

TEST_P(VisitRowSaves, AMarkAnotherDeskStoredMeanwhileSurvivesTheSave)
{
    for (const ChartVariant v : {ChartVariant::Doctor, ChartVariant::Administration}) {
        for (const DeskWrite &d : kDeskWrites) {
            SCOPED_TRACE(std::string(v == ChartVariant::Doctor ? "doctor_ins_" : "administration_save_only_") + d.name);
            resetToFixture();
            ChartWindow &w = open(v);
            openVisit(w);
            typeDiagnosis(w);
            orvtest::execElsewhere(db, {Sql(QLatin1String(d.set) + QLatin1String(kVisitKey))});

            saveAsTheUser(w, Qt::Key_Insert);

            EXPECT_TRUE(msgs->texts().isEmpty()) << msgs->texts().join(u'|').toStdString();
            EXPECT_EQ(orvtest::rows(Sql(QStringLiteral("SELECT %1 FROM list").arg(QLatin1String(d.column)) + kVisitKey)),
                      QStringList{QLatin1String(d.marked)});
            EXPECT_TRUE(stored(kStoredDiagnoses).join(u'|').contains(QStringLiteral("K30"))) << "the chart was saved";
            EXPECT_EQ(stored("SELECT timejinrou_t FROM list"), QStringList{QStringLiteral("09:03:05")})
                << "with the visit's save time";
        }
    }
}

ORV_DB_TEST_SUITE(VisitRowSaves);
