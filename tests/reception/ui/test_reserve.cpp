/*
 * Drives the appointment window through its widgets and checks what it shows, stores and prints.
 * The fixture seeds bookings, logs in, freezes the clock and fills the global setup record; only
 * then does a test build the window, which opens from that shared state. Tests read results from
 * the widgets, the reserve table, the recorded messages in msgs and files in a temporary
 * directory. The expected values are tied closely to the seed rows and setup values, so a change
 * to either ripples through several tests.
 */
#include "reception/frontdesk/frontdeskfixture.h"
#include "reception/registration/firstrow.h"

#include "app/base/clockservice.h"
#include "app/base/publicstate.h"
#include "app/grid/spreadmodel.h"
#include "app/session/listbar.h"
#include "app/settings/setup_rec.h"
#include "app/ui/deskregistry.h"
#include "reception/ui/appointments/frm_w_reserve_ii.h"
#include "reception/ui/appointments/gridprint.h"
#include "reception/ui/receptionwindows.h"
#include "reception/ui/slips/pageprints.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>

#include <memory>

using namespace orv::app;
using namespace orv::reception;
using orvtest::u;

namespace {

// Three bookings fall on 2005-06-10 and are inserted out of time order, so the day list has to
// sort them: 09:35, 14:00, 14:05. Chart 300 has no person row, which gives the empty name case.
// Chart 100 has a second booking in July for the per-patient list. The kind 초진예약 contains 초진,
// which separates matching by substring from matching by whole text.
const char *const kBookSeed[] = {
    "INSERT INTO person (chartno_t, nm_t) VALUES ('100', '홍길동')",
    "INSERT INTO person (chartno_t, nm_t) VALUES ('200', '김영희')",
    "INSERT INTO reserve (chartno_t, ymd_t, time_t, reservenm_t, kwa_i, sil_i, sw_i) "
    "VALUES ('100', '20050610', '14:00:00', '초진예약', 1, 2, 0)",
    "INSERT INTO reserve (chartno_t, ymd_t, time_t, reservenm_t, kwa_i, sil_i, sw_i) "
    "VALUES ('200', '20050610', '14:05:00', '초진', 2, 1, 0)",
    "INSERT INTO reserve (chartno_t, ymd_t, time_t, reservenm_t, kwa_i, sil_i, sw_i) "
    "VALUES ('300', '20050610', '09:35:00', '재진', 1, 1, 0)",
    "INSERT INTO reserve (chartno_t, ymd_t, time_t, reservenm_t, kwa_i, sil_i, sw_i) "
    "VALUES ('100', '20050701', '10:00:00', '재진', 1, 1, 0)",
};

class ReserveWindow : public DbTest
{
protected:
    QList<QList<orv::app::Schema::Table>> initialTables() const override { return {orvtest::frontDeskTables()}; }
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip raised in the base SetUp returns only from that function, so this one must stop
        // by itself before it runs SQL.
        if (IsSkipped())
            return;
        for (const char *s : kBookSeed)
            exec(Sql(s));
        orvtest::loginAtLevel(2);
        Pass().Pass_Reserve_I = 1;
        // The frozen moment is the day of the three seeded bookings, and its time is the 09:00:00
        // expected in the entry field on opening.
        Clock::setFixed(QDateTime(QDate(2005, 6, 10), QTime(9, 0, 0)));
        SetupRecord &s = Setup_Rec();
        s.User.AskKwaSu_I = 2;
        s.User.UserKwaTabIndex = 1;
        s.User.User_Kwa_Ask_I = 1;
        s.User.User_JinRouSil_I = 1;
        s.Kwa(1).Hos.Kwa_I = 1;
        // The room count sets the length of the department's room tabs: 3 rooms give four tabs
        // with the leading "all rooms" one, and 2 rooms give three. Only room 1 of department 1
        // gets a doctor's name, so the other tabs fall back to 진료실.
        s.Kwa(1).Hos.JinRouSilSu_I = 3;
        s.Kwa(1).Hang.setDrName(1, u("김의사"));
        s.Kwa(1).Hang.setReserve(1, u("초진"));
        s.Kwa(1).Hang.setReserve(2, u("재진"));
        s.Kwa(2).Hos.Kwa_I = 2;
        s.Kwa(2).Hos.JinRouSilSu_I = 2;
        Public_Dim().ChartNo_T = QStringLiteral("100");
        Public_Dim().Nm_T = u("홍길동");
    }
    void TearDown() override
    {
        // The window goes first, while the database, clock and printer factory it was opened with
        // are still in place.
        w.reset();
        // A test may have installed a factory that captures its own locals by reference; those are
        // gone by now, so the default has to be put back.
        pagePrinter() = [] { return std::make_unique<QPrinter>(); };
        Clock::reset();
        DbTest::TearDown();
    }
    // Builds a fresh window on each call, so changes to the global records must be made before
    // calling it. Pending events are processed so that checks see the window after it is shown.
    frm_W_Reserve_II &show()
    {
        w = std::make_unique<frm_W_Reserve_II>();
        w->show();
        QApplication::processEvents();
        return *w;
    }
    // Data rows count from 1 up to and including MaxRows; row 0 holds headings and is left out.
    QStringList column(const SpreadModel *m, int col)
    {
        QStringList out;
        for (int r = 1; r <= m->MaxRows(); ++r)
            out << m->text(r, col);
        return out;
    }
    QStringList tabs(const QTabBar *bar)
    {
        QStringList out;
        for (int i = 0; i < bar->count(); ++i)
            out << bar->tabText(i);
        return out;
    }
    std::unique_ptr<frm_W_Reserve_II> w;
};

TEST_P(ReserveWindow, RefusedWithoutTheAppointmentRight)
{
    registerWindows();
    EXPECT_TRUE(DeskRegistry::has(QStringLiteral("frm_W_Reserve_II")));
    Pass().Pass_Reserve_I = 0;
    frm_W_Reserve_II d;
    // The refusal must make exec return by itself; a window that opened here would wait for input
    // and hang the test.
    d.exec();
    EXPECT_EQ(msgs->texts(), QStringList{ListBar::refusalText()});
    EXPECT_FALSE(d.isVisible());
}

TEST_P(ReserveWindow, OpensOnTheHandedOverPatientWithTabsListsAndGrid)
{
    show();
    EXPECT_EQ(w->windowTitle(), u("예약관리"));
    EXPECT_EQ(w->Mask_W_In[0]->text(), QStringLiteral("100"));
    EXPECT_EQ(w->Text_W_In->text(), u("홍길동"));
    EXPECT_EQ(w->Mask_W_In[1]->text(), QStringLiteral("09:00:00"));
    EXPECT_EQ(w->Combo_W_In[1]->currentText(), u("01.내과"));
    EXPECT_EQ(w->SSIndexTab1->currentIndex(), 1);
    EXPECT_EQ(column(w->SP_W_ReserveListPer, 1), (QStringList{"2005-07-01", "2005-06-10"}));
    EXPECT_EQ(column(w->SP_W_ReserveList, 2), (QStringList{"300", "100", "200"}));
    EXPECT_EQ(column(w->SP_W_ReserveList, 3), (QStringList{QString(), u("홍길동"), u("김영희")}));
    // Rows are hours and columns are ten-minute slots, so 14:00 and 14:05 share row 14, column 1.
    // Each booking reads minute, chart, name, [department:room] and kind, with "  //  " between
    // bookings.
    EXPECT_EQ(w->Sp_W_ReserveTime->text(14, 1), u("00분>100(홍길동)[1:2]<초진예약  //  05분>200(김영희)[2:1]<초진"));
    // An hour with bookings carries their count after its label, here 2; the empty 13 o'clock row
    // below has no suffix.
    EXPECT_EQ(w->Sp_W_ReserveTime->text(14, 0), u("오후 02시-2"));
    EXPECT_EQ(w->Sp_W_ReserveTime->text(13, 0), u("오후 01시"));
    // 09:35 lands in column 35 / 10 + 1 = 4. That cell holds one booking and the 14:00 cell holds
    // two, and the two are expected in different colours.
    EXPECT_EQ(w->Sp_W_ReserveTime->cell(9, 4).back, QColor(0, 0, 128));
    EXPECT_EQ(w->Sp_W_ReserveTime->cell(14, 1).back, QColor(192, 0, 0));
    EXPECT_EQ(w->Sp_W_ReserveTime->cell(14, 1).fore, QColor(Qt::white));
    EXPECT_EQ(w->Sp_W_ReserveTime->text(0, 4), u("30분"));
    EXPECT_EQ(tabs(w->Tab_W_Rev), (QStringList{u("전    부"), u("초진"), u("재진")}));
    ASSERT_EQ(w->Tab_W_Degi->count(), 3);
    EXPECT_EQ(w->Tab_W_Degi->tabText(1), u("01내과"));
    EXPECT_EQ(w->Tab_W_Degi->tabText(2), u("02신경"));
    EXPECT_EQ(tabs(w->roomTabs[0]), (QStringList{u("모든실"), u("1김의사"), u("2진료실"), u("3진료실")}));
    EXPECT_EQ(tabs(w->roomTabs[2]), (QStringList{u("모든실"), u("1진료실"), u("2진료실")}));
    EXPECT_EQ(w->Combo_W_Printer->count(), 14);

    w->Tab_W_Rev->setCurrentIndex(1);
    EXPECT_EQ(column(w->SP_W_ReserveList, 2), (QStringList{"100", "200"})) << "a tab lists kinds containing it";
    w->Combo_W_Search[0]->setEditText(u("초진"));
    w->Com_W_Reserve[5]->click();
    EXPECT_EQ(w->Sp_W_ReserveTime->text(14, 1), u("05분>200(김영희)[2:1]<초진")) << "the grid's kind is the whole text";
    w->Tab_W_Rev->setCurrentIndex(0);
    w->Tab_W_Degi->setCurrentIndex(1);
    // Room tabs are indexed by the department tab, so roomTabs[1] belongs to department 1.
    // Department 1 with room 2 leaves only the 14:00 booking of chart 100.
    w->roomTabs[1]->setCurrentIndex(2);
    EXPECT_EQ(column(w->SP_W_ReserveList, 2), (QStringList{"100"}));
}

TEST_P(ReserveWindow, ClicksFillTheEntryAndADoubleClickHandsThePatientBack)
{
    show();
    // Row 3 is the 14:05 booking of chart 200, because the list is in time order.
    w->dayListClicked(3);
    EXPECT_EQ(w->Mask_W_In[0]->text(), QStringLiteral("200"));
    EXPECT_EQ(w->Text_W_In->text(), u("김영희"));
    EXPECT_EQ(w->Mask_W_In[1]->text(), QStringLiteral("14:05:00"));
    EXPECT_EQ(w->Combo_W_In[0]->currentText(), u("초진"));
    EXPECT_EQ(w->Combo_W_In[1]->currentText(), u("02.신경과"));
    EXPECT_EQ(w->Combo_W_In[2]->currentIndex(), 1);
    EXPECT_EQ(w->DateCombo_W_In->date(), QDate(2005, 6, 10));

    // A right click takes over the time alone: row 10, column 2 gives 10:10, and the chart from
    // the previous click stays.
    w->timeGridRightClicked(10, 2);
    EXPECT_EQ(w->Mask_W_In[1]->text(), QStringLiteral("10:10:00"));
    EXPECT_EQ(w->Mask_W_In[0]->text(), QStringLiteral("200"));
    w->timeGridClicked(14, 1);
    EXPECT_EQ(w->Mask_W_In[1]->text(), QStringLiteral("14:00:00"));
    EXPECT_EQ(w->Mask_W_In[0]->text(), QStringLiteral("100"));
    EXPECT_EQ(w->Combo_W_In[0]->currentText(), u("초진예약  //  05분>200(김영희)[2:1]<초진"));
    EXPECT_EQ(w->Combo_W_In[2]->currentIndex(), 2);
    // Loading chart 100 also refills the per-patient list, which now shows its June and July
    // bookings.
    EXPECT_EQ(w->SP_W_ReserveListPer->MaxRows(), 2);

    w->dayListDoubleClicked(3);
    // The fixture put 100 here, so 200 shows that the double click wrote the chosen patient back.
    EXPECT_EQ(Public_Dim().ChartNo_T, QStringLiteral("200"));
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_FALSE(w->isVisible());
}

TEST_P(ReserveWindow, SaveRefusesABadTimeThenSavesAndDeleteClearsTheEntry)
{
    show();
    w->Mask_W_In[0]->setText(QStringLiteral("200"));
    w->Text_W_In->setText(u("김영희"));
    // An incomplete time must be refused with a message; the other fields are valid, so the time
    // alone causes it.
    w->Mask_W_In[1]->setText(QStringLiteral("11:2"));
    w->Combo_W_In[0]->setEditText(u("재진"));
    w->Com_W_Reserve[0]->click();
    EXPECT_EQ(msgs->texts(), QStringList{u("예약시간을 정확하게 입력하세요")});
    EXPECT_EQ(msgs->titles(), QStringList{u("저장 에러")});

    w->Mask_W_In[1]->setText(QStringLiteral("11:20:00"));
    w->Com_W_Reserve[0]->click();
    // Chart 200 starts with a 14:05 booking on this day, so that row would come back if the click
    // had written nothing. Department and room were not touched, so 1 and 1 come from the window's
    // opening selections.
    EXPECT_EQ(orvtest::firstRow(Sql("SELECT time_t, reservenm_t, kwa_i, sil_i FROM reserve "
                                    "WHERE chartno_t = '200' AND ymd_t = '20050610'")),
              u("11:20:00|재진|1|1"));
    // 11:20 belongs to row 11, column 20 / 10 + 1 = 3.
    EXPECT_EQ(w->Sp_W_ReserveTime->text(11, 3), u("20분>200(김영희)[1:1]<재진"));

    w->Com_W_Reserve[1]->click();
    EXPECT_EQ(orvtest::firstRow(Sql("SELECT COUNT(*) FROM reserve WHERE chartno_t = '200'")), QStringLiteral("0"));
    EXPECT_EQ(w->Text_W_In->text(), QString());
    EXPECT_EQ(column(w->SP_W_ReserveList, 2), (QStringList{"300", "100"}));
}

TEST_P(ReserveWindow, SlipChoicesAndPrintedLists)
{
    show();
    QTemporaryDir dir;
    w->Combo_W_Printer->setCurrentIndex(11);
    w->Com_W_Reserve[2]->click();
    EXPECT_EQ(msgs->texts(), QStringList{u("선택한 프린터로는 예약증을 출력할 수 없습니다.")});
    // Clearing the refusal lets the later check prove that the accepted printer raised no message.
    msgs->clear();
    // The port name is replaced by a file path, so the slip's raw bytes can be read back.
    Setup_Rec().User.Printer_LPT3_T = dir.filePath(QStringLiteral("lpt3"));
    w->Combo_W_Printer->setCurrentIndex(3);
    w->Com_W_Reserve[2]->click();
    QFile slip(dir.filePath(QStringLiteral("lpt3")));
    ASSERT_TRUE(slip.open(QIODevice::ReadOnly));
    EXPECT_TRUE(slip.readAll().startsWith("========================================\r\n\x13"));
    EXPECT_TRUE(msgs->texts().isEmpty());

    int printed = 0;
    // Each call makes a new printer writing to the next file, list1.pdf and then list2.pdf, so no
    // real printer is needed. The captured locals live only as long as this test.
    pagePrinter() = [&dir, &printed] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(dir.filePath(QStringLiteral("list%1.pdf").arg(++printed)));
        return p;
    };
    w->Com_W_Reserve[4]->click();
    w->Com_W_Reserve[6]->click();
    EXPECT_EQ(msgs->texts(), (QStringList{u("예약자 리스트 출력 완료"), u("의사별예약현황 출력 완료")}));
    EXPECT_EQ(msgs->titles(), (QStringList{u("확인"), u("확인")}));
    for (int i = 1; i <= 2; ++i) {
        QFile pdf(dir.filePath(QStringLiteral("list%1.pdf").arg(i)));
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << i;
        EXPECT_TRUE(pdf.readAll().startsWith("%PDF")) << i;
    }
}

// The pages as the printer gets them, one image each; the first page's
// header and the footer are on it.
TEST_P(ReserveWindow, ListsPaintedOnPagesAndScreenshots)
{
    show();
    GridPrintStyle style;
    style.border = true;
    style.gridLines = true;
    style.pageNumbers = true;
    style.header = u("예약자 현황표 (2005년 06월 10일)   작성일자 : 2005년 06월 10일\n");
    // Paints a grid inside a 40 pixel margin on a white image and reports the page count through
    // the pointer.
    const auto page = [](const SpreadModel &g, const GridPrintStyle &s, int *pages) {
        QImage img(827, 1169, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        *pages = paintGrid(p, img.rect().adjusted(40, 40, -40, -40), [] {}, g, s);
        return img;
    };
    int pages = 0;
    const QImage grid = page(*w->Sp_W_ReserveTime, style, &pages);
    EXPECT_EQ(pages, 1);
    const QImage list = page(*w->SP_W_ReserveList, {}, &pages);
    EXPECT_EQ(pages, 1);
    // x = 40 is the margin's edge, where the painted area starts; a pixel that is no longer white
    // there shows that the border was drawn.
    EXPECT_NE(grid.pixelColor(40, 40 + 200), QColor(Qt::white)) << "the border's left edge";

    const QString shots = qEnvironmentVariable("ORVSQL_SHOTS_DIR");
    // Images are saved only when the variable names a directory; an ordinary run ends with the
    // checks above.
    if (!shots.isEmpty()) {
        w->resize(1280, 760);
        // Several rounds of events let the resize and the layout it triggers settle before the
        // window is grabbed.
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents();
        w->grab().save(QDir(shots).filePath(QStringLiteral("appointments.png")));
        grid.save(QDir(shots).filePath(QStringLiteral("appointments-time-grid-print.png")));
        list.save(QDir(shots).filePath(QStringLiteral("appointments-day-list-print.png")));
    }
}

ORV_DB_TEST_SUITE(ReserveWindow);

} // namespace
