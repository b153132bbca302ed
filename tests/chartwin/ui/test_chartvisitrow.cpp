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

namespace {

// A second save of the still open chart after another desk set the visit
// back to waiting since the first: the front desk's reception again, an
// exam desk's return of a visit on hold.
struct WaitingCase {
    const char *name;
    ChartVariant variant;
    Qt::Key key; // the doctor's save key (Ins, or F9 on hold)
    const char *elsewhere;
    const char *stored; // the waiting state after each save
};

const WaitingCase kWaiting[] = {
    {"doctor_done_after_reception_again", ChartVariant::Doctor, Qt::Key_Insert, "UPDATE list SET sw_degi_i = 1", "9"},
    {"doctor_held_after_exam_desk", ChartVariant::Doctor, Qt::Key_F9, "UPDATE list SET sw_degi_i = 1, sw_xray_i = 3",
     "2"},
    {"administration_done_after_reception_again", ChartVariant::Administration, Qt::Key_Insert,
     "UPDATE list SET sw_degi_i = 1", "9"},
};

} // namespace

// The waiting state the save gives the visit (9 done, 2 held) is the
// save's own: every save stores it, whatever another desk stored since.
TEST_P(VisitRowSaves, EverySaveStoresTheWaitingStateItGives)
{
    for (const WaitingCase &c : kWaiting) {
        SCOPED_TRACE(c.name);
        resetToFixture();
        ChartWindow &w = open(c.variant);
        openVisit(w);
        typeDiagnosis(w);
        saveAsTheUser(w, c.key);
        ASSERT_EQ(stored("SELECT sw_degi_i FROM list"), QStringList{QLatin1String(c.stored)});
        orvtest::execElsewhere(db, {Sql(QLatin1String(c.elsewhere) + QLatin1String(kVisitKey))});

        saveAsTheUser(w, c.key);

        EXPECT_EQ(stored("SELECT sw_degi_i FROM list"), QStringList{QLatin1String(c.stored)});
        EXPECT_TRUE(msgs->texts().isEmpty()) << msgs->texts().join(u'|').toStdString();
    }
}

// With the room change on, the chart's doctor is the chosen room's. The
// laboratory paper's "결과확인" writes the user's doctor name on the visit
// row, as the order papers do; the next save puts the room's doctor back,
// as on the chart head.
TEST_P(VisitRowSaves, TheRoomsDoctorIsBackOnTheVisitAfterAPapersWriteAndASave)
{
    resetToFixture();
    Setup_Rec().User.Etc_Sil_Change_Use_B = true;
    Setup_Rec().User.User_DrName_T = orvtest::u("최의사");
    Setup_Rec().Kwa(1).Hang.setDrName(2, orvtest::u("박의사/L-7"));
    ChartWindow &w = open(ChartVariant::Doctor);
    openVisit(w);
    typeDiagnosis(w);
    w.Combo_W_Sil->setCurrentIndex(w.Combo_W_Sil->findText(orvtest::u("02.박의사/L-7")));
    ASSERT_EQ(w.screen().Combo_W_Sil, orvtest::u("02.박의사/L-7"));
    saveAsTheUser(w, Qt::Key_Insert);
    ASSERT_EQ(stored("SELECT nm_dr_t FROM list"), QStringList{orvtest::u("박의사")});

    w.Ribbon_W_Command[23]->click();
    ASSERT_EQ(stored("SELECT nm_dr_t, sw_lab_i FROM list"), QStringList{orvtest::u("최의사|9")});
    saveAsTheUser(w, Qt::Key_Insert);

    EXPECT_EQ(stored("SELECT nm_dr_t FROM list"), QStringList{orvtest::u("박의사")});
    EXPECT_EQ(stored("SELECT drname_t FROM chart_head"), QStringList{orvtest::u("박의사")});
    EXPECT_TRUE(msgs->texts().isEmpty()) << msgs->texts().join(u'|').toStdString();
}

ORV_DB_TEST_SUITE(VisitRowSaves);
