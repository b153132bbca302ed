#include "ward/support/warddb.h"
#include "support/cases.h"
#include "support/celltyping.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/base/publicstate.h"
#include "app/settings/setup_rec.h"
#include "app/ui/deskregistry.h"
#include "app/ui/spreadview.h"
#include "chart/services/wardhooks.h"
#include "chartwin/shell/charthooks.h"
#include "payments/approval/approvalrecord.h"
#include "payments/approval/approvalservices.h"
#include "support/modalbox.h"
#include "ward/receipts/deposits.h"
#include "ward/ui/adminboardpage.h"
#include "ward/ui/frm_w_ip_inf.h"
#include "ward/ui/frm_w_room_setup.h"
#include "ward/ui/wardwindows.h"
#include "chart/services/ipcalcrecord.h"
#include "ward/window/wardstate.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QPainter>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace orv::app;
using orvtest::u;

namespace {

// A stand-in desk that records what it saw when shown and closes at once.
class SeeingDesk : public QDialog
{
public:
    int opened = 0;
    bool loadedWhileOpen = true;

protected:
    void showEvent(QShowEvent *e) override
    {
        QDialog::showEvent(e);
        ++opened;
        loadedWhileOpen = orv::chart::Ward_Hooks().IpInf_Loaded_B();
        QTimer::singleShot(0, this, &QDialog::accept);
    }
};

class WardWindow : public orvtest::WardDb<DbTest>
{
protected:
    void SetUp() override
    {
        orvtest::WardDb<DbTest>::SetUp();
        if (IsSkipped())
            return;
        Clock::setFixed(QDateTime(QDate(2024, 3, 10), QTime(9, 0)));
        Setup_Rec().User.AskKwaSu_I = 2;
        Setup_Rec().Kwa(1).Hos.Kwa_I = 1;
        Setup_Rec().Kwa(2).Hos.Kwa_I = 13;
        orv::ward::registerWindows();
        insertEach("INSERT INTO person (chartno_t, nm_t, jumin_t, age_t) VALUES (?, ?, ?, ?)",
                   "100/홍길동/8001011234567/44;200/성춘향/8502022345678/39");
        insertEach(orvtest::kInsertRoomClass, "1인실/#1;다인실/#2");
        insertEach(orvtest::kInsertBedRow, "101/1/1인실/#1;102/1/다인실/#2;102/2/다인실/#3");
        insertEach("INSERT INTO ip_inf (chartno_t, col_i, room_t, bed_t, tewon_yn_i, kwa_i, dis_t, startymd_t)"
                   " VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                   "100/#2/102/1/#0/#13/폐렴/20240301;200/#2/301/1/#1/#1/골절/20240201");
        AdoEngine().Close_Db();
    }
    void TearDown() override
    {
        if (m_window)
            delete m_window;
        DeskRegistry::remove(QStringLiteral("frm_W_Chart_List"));
        DeskRegistry::remove(QStringLiteral("frm_W_Ip_Inf"));
        DeskRegistry::remove(QStringLiteral("frm_W_Room_Setup"));
        Clock::reset();
        orvtest::WardDb<DbTest>::TearDown();
    }
    frm_W_Ip_Inf &open()
    {
        m_window = new frm_W_Ip_Inf;
        m_window->show();
        QApplication::processEvents();
        return *m_window;
    }
    // Patient 100's stay 7 (admission column 8) with a deposit of 20,000 and
    // 500 off; the window opened on him.
    frm_W_Ip_Inf &openWithStay7()
    {
        exec(Sql("INSERT INTO ip_inf (chartno_t, col_i, startymd_t, ipwongb_i, kwa_i) VALUES ('100', 8, '20240302', 1, 13)"));
        exec(Sql("INSERT INTO ip_jangbu (chartno_t, col_i, ymd_t, price_s_sunap_s, price_s_cd_s, price_s_dc_s)"
                 " VALUES ('100', 7, '20240306', 20000, 0, 500)"));
        AdoEngine().Close_Db();
        Public_Dim().ChartNo_T = QStringLiteral("100");
        Public_Dim().Nm_T = u("홍길동");
        return open();
    }
    // The interim page's stay 7 chosen and calculated from 2024-03-01.
    static void calculateStay7(frm_W_Ip_Inf &w)
    {
        w.SSTab_W_Chart->setCurrentIndex(4);
        ASSERT_EQ(w.screen.Sp_W_IpInfYs.MaxRows(), 2);
        w.Sp_W_IpInfYs->setCurrentIndex(w.screen.Sp_W_IpInfYs.index(1, 0));
        w.Date_W_IpCalc[0]->setDate(QDate(2024, 3, 1));
        w.Ribbon_W_Command[9]->click();
    }
    static int boardRowOf(const frm_W_Ip_Inf &w, const QString &chartNo)
    {
        for (int r = 1; r <= w.Room.MaxRows(); ++r)
            if (w.Room.text(r, 11) == chartNo)
                return r;
        return 0;
    }
    QPointer<frm_W_Ip_Inf> m_window;
};

} // namespace

// Opened from the list bar with nothing handed over: the board, no patient,
// the fixed caption, the printer of the user's settings and the department
// filter.
TEST_P(WardWindow, OpensWithoutAPatient)
{
    Setup_Rec().User.Printer_YoungSu_I = 9;
    frm_W_Ip_Inf &w = open();
    EXPECT_TRUE(orv::ward::WardState::IpInf_Loaded_B);
    EXPECT_EQ(w.windowTitle(), u("입원관리 [ 챠트번호:  환자성명:  ]"));
    EXPECT_EQ(w.Panel_W_Inf[0]->text(), QString());
    EXPECT_EQ(w.Tab_W_Room->count(), 4);
    EXPECT_EQ(w.Tab_W_Room->tabText(0), u("총: 3"));
    EXPECT_EQ(w.Tab_W_Room->tabText(1), u("빈: 2"));
    EXPECT_EQ(w.Tab_W_Room->tabText(3), u("다인실: 1"));
    for (int i = 0; i < w.Tab_W_Room->count(); ++i)
        EXPECT_TRUE(w.Tab_W_Room->rect().contains(w.Tab_W_Room->tabRect(i))) << "tab " << i << " shown";
    EXPECT_EQ(w.Combo_W_Printer->currentText(), u("9.일반프린터"));
    EXPECT_EQ(w.Cbo_Kwa->count(), 3);
    EXPECT_EQ(w.Cbo_Kwa->itemText(0), u("00.모든과"));
    EXPECT_EQ(w.Panel_W_Chart_21->text(), u(" 입원횟차 : 1"));
    EXPECT_EQ(w.screen.Sp_W_IpInf.text(2, 2), QString());
}

// Handed a patient who lies in a bed: the bed's row is opened and rewrites
// the hand-over record (today, department, main diagnosis); handed one who
// does not, the opener's department and diagnosis stay.
TEST_P(WardWindow, FirstShowingOpensTheHandedPatient)
{
    Public_Dim().ChartNo_T = QStringLiteral("100");
    Public_Dim().Nm_T = u("홍길동");
    Public_Dim().Kwa_I = 1;
    Public_Dim().Tel_T = QStringLiteral("old");
    frm_W_Ip_Inf &w = open();
    EXPECT_EQ(Public_Dim().Ymd_T, QStringLiteral("20240310"));
    EXPECT_EQ(Public_Dim().Kwa_I, 13);
    EXPECT_EQ(Public_Dim().Tel_T, u("폐렴"));
    EXPECT_EQ(Public_Dim().JuMin_T, QStringLiteral("8001011234567"));
    EXPECT_EQ(w.Panel_W_Inf[2]->text(), u("남"));
    EXPECT_EQ(w.Panel_W_Inf[4]->text(), QStringLiteral("100"));
    EXPECT_EQ(w.screen.Sp_W_IpInf.text(11, 2), QStringLiteral("102"));
    EXPECT_EQ(w.Room.activeRow(), boardRowOf(w, QStringLiteral("100")));
    delete m_window;
    EXPECT_FALSE(orv::ward::WardState::IpInf_Loaded_B) << "closing clears the flag";

    Public_Dim().ChartNo_T = QStringLiteral("200");
    Public_Dim().Nm_T = u("성춘향");
    Public_Dim().Kwa_I = 1;
    Public_Dim().Tel_T = QStringLiteral("old");
    Public_Dim().Ymd_T = QStringLiteral("20240309");
    frm_W_Ip_Inf &again = open();
    EXPECT_EQ(Public_Dim().Kwa_I, 1);
    EXPECT_EQ(Public_Dim().Tel_T, QStringLiteral("old"));
    EXPECT_EQ(Public_Dim().Ymd_T, QStringLiteral("20240309"));
    EXPECT_EQ(again.Panel_W_Inf[0]->text(), u("성춘향"));
    EXPECT_EQ(again.screen.Sp_W_IpInf.text(11, 2), QStringLiteral("301")) << "the stays loaded anew";
}

// A double click on a bed hands over department and diagnosis; a right
// click does not and turns to the order sheet, also on a free bed.
TEST_P(WardWindow, DoubleAndRightClickOpenTheBedsPatient)
{
    frm_W_Ip_Inf &w = open();
    const int row = boardRowOf(w, QStringLiteral("100"));
    ASSERT_GT(row, 0);
    const QRect cell = w.Sp_W_Room->visualRect(w.Room.index(row - 1, 4));
    QTest::mouseClick(w.Sp_W_Room->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(w.Sp_W_Room->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(Public_Dim().ChartNo_T, QStringLiteral("100"));
    EXPECT_EQ(Public_Dim().Kwa_I, 13);
    EXPECT_EQ(Public_Dim().Tel_T, u("폐렴"));
    EXPECT_EQ(w.windowTitle(), u("입원관리 [ 챠트번호: 100 환자성명: 홍길동 ]"));
    EXPECT_EQ(w.SSTab_W_Chart->currentIndex(), 0) << "the page stays";

    Public_Dim().Kwa_I = 5;
    Public_Dim().Tel_T = QStringLiteral("kept");
    w.rightClicked(row);
    EXPECT_EQ(Public_Dim().Kwa_I, 5);
    EXPECT_EQ(Public_Dim().Tel_T, QStringLiteral("kept"));
    EXPECT_EQ(w.SSTab_W_Chart->currentIndex(), 2);

    w.SSTab_W_Chart->setCurrentIndex(0);
    const int free = row == 1 ? 2 : 1;
    w.rightClicked(free);
    EXPECT_EQ(Public_Dim().ChartNo_T, QStringLiteral("100")) << "a free bed opens nobody";
    EXPECT_EQ(w.SSTab_W_Chart->currentIndex(), 2);
}

// Class tabs filter (with and without "빈병실만"); a header click sorts
// only on tab 0; the tip shows column 18.
TEST_P(WardWindow, TabsFilterAndHeadersSort)
{
    frm_W_Ip_Inf &w = open();
    auto shown = [&w] {
        QStringList rooms;
        for (int r = 1; r <= w.Room.MaxRows(); ++r)
            if (!w.Sp_W_Room->isRowHidden(r - 1))
                rooms << w.Room.text(r, 3) + QLatin1Char('/') + w.Room.text(r, 4);
        return rooms.join(QLatin1Char(' '));
    };
    emit w.Tab_W_Room->tabBarClicked(3);
    w.Tab_W_Room->setCurrentIndex(3);
    EXPECT_EQ(shown(), QStringLiteral("102/1 102/2"));
    w.Check_W_RoomOption->setChecked(true);
    emit w.Tab_W_Room->tabBarClicked(3);
    EXPECT_EQ(shown(), QStringLiteral("102/2"));
    w.headerClicked(3);
    EXPECT_EQ(w.Room.text(1, 3), QStringLiteral("101")) << "no sort on a class tab";
    emit w.Tab_W_Room->tabBarClicked(1);
    EXPECT_EQ(shown(), QStringLiteral("101/1 102/2"));
    emit w.Tab_W_Room->tabBarClicked(0);
    w.Tab_W_Room->setCurrentIndex(0);
    EXPECT_EQ(shown(), QStringLiteral("101/1 102/1 102/2"));
    QTest::mouseClick(w.Sp_W_Room->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(w.Sp_W_Room->horizontalHeader()->sectionViewportPosition(2) + 3, 5));
    QTest::mouseClick(w.Sp_W_Room->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(w.Sp_W_Room->horizontalHeader()->sectionViewportPosition(2) + 3, 5));
    EXPECT_EQ(w.Room.text(1, 3) + QLatin1Char('/') + w.Room.text(1, 4), QStringLiteral("102/1")) << "second click descends";
    EXPECT_EQ(w.Room.text(1, 0), QStringLiteral("13")) << "the department moves with its row";
}

// The list view: both options, the department filter and the count.
TEST_P(WardWindow, AdmissionAndDischargeList)
{
    exec(Sql("UPDATE ip_inf SET endymd_t = '20240305' WHERE chartno_t = '200'"));
    AdoEngine().Close_Db();
    frm_W_Ip_Inf &w = open();
    w.Date_W_IpTe[0]->setDate(QDate(2024, 2, 1));
    w.Date_W_IpTe[1]->setDate(QDate(2024, 3, 31));
    w.Tab_IpTe->setCurrentIndex(1);
    EXPECT_EQ(w.Panel_IpTe->text(), u("총 2 명"));
    w.Cbo_Kwa->setCurrentIndex(2);
    w.Ribbon_W_Command[11]->click();
    EXPECT_EQ(w.Panel_IpTe->text(), u("총 1 명"));
    EXPECT_EQ(w.Room.text(1, 11), QStringLiteral("100"));
    w.Cbo_Kwa->setCurrentIndex(0);
    w.Option_IpTe[1]->setChecked(true);
    w.Ribbon_W_Command[11]->click();
    EXPECT_EQ(w.Panel_IpTe->text(), u("총 1 명"));
    EXPECT_EQ(w.Room.text(1, 11), QStringLiteral("200"));
    EXPECT_TRUE(msgs->shown().isEmpty());

    exec(Sql("DROP TABLE person"));
    AdoEngine().Close_Db();
    w.Ribbon_W_Command[11]->click();
    EXPECT_EQ(msgs->shown().size(), 1) << "the database's error";
    EXPECT_EQ(w.Room.MaxRows(), 0);
}

// Menus select pages; "&Chart" shows the previous charts with the flag
// cleared and sets it again; "Pickup" keeps it; Esc closes.
TEST_P(WardWindow, MenusChartViewerAndEsc)
{
    auto *viewer = new SeeingDesk;
    DeskRegistry::add(QStringLiteral("frm_W_Chart_List"), [viewer] { return viewer; });
    frm_W_Ip_Inf &w = open();
    for (int i = 0; i < 5; ++i) {
        w.findChild<QAction *>(QStringLiteral("Menu_W_MenuSel_%1").arg(i))->trigger();
        EXPECT_EQ(w.SSTab_W_Chart->currentIndex(), i);
    }
    w.findChild<QAction *>(QStringLiteral("Menu_W_Chart"))->trigger();
    EXPECT_EQ(viewer->opened, 1);
    EXPECT_FALSE(viewer->loadedWhileOpen);
    EXPECT_TRUE(orv::ward::WardState::IpInf_Loaded_B);
    w.Ribbon_W_Command[5]->click();
    EXPECT_EQ(viewer->opened, 2);
    EXPECT_TRUE(viewer->loadedWhileOpen);
    EXPECT_EQ(orv::chart::Ward_Hooks().wardOrderSheet(), &w.screen.Sp_W_OrderSheet);

    QTest::keyClick(&w, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(orv::ward::WardState::IpInf_Loaded_B);
    EXPECT_EQ(orv::chart::Ward_Hooks().wardOrderSheet(), nullptr);
    delete viewer;
}

// The interim page's stay list is rebuilt from the admission grid.
TEST_P(WardWindow, InterimPageListsTheStays)
{
    Public_Dim().ChartNo_T = QStringLiteral("100");
    Public_Dim().Nm_T = u("홍길동");
    frm_W_Ip_Inf &w = open();
    w.SSTab_W_Chart->setCurrentIndex(4);
    ASSERT_EQ(w.screen.Sp_W_IpInfYs.MaxRows(), 1);
    EXPECT_EQ(w.screen.Sp_W_IpInfYs.text(1, 1), QStringLiteral("1"));
    EXPECT_EQ(w.screen.Sp_W_IpInfYs.text(1, 3), QStringLiteral("2024-03-01"));
    EXPECT_EQ(w.screen.Sp_W_IpInfYs.text(1, 5), QStringLiteral("102"));
}

// The admission page's commands: save, copy, paste and delete with its
// question; the stay caption follows the column entered.
TEST_P(WardWindow, AdmissionCommands)
{
    Public_Dim().ChartNo_T = QStringLiteral("100");
    Public_Dim().Nm_T = u("홍길동");
    frm_W_Ip_Inf &w = open();
    w.SSTab_W_Chart->setCurrentIndex(3);
    SpreadModel &g = w.screen.Sp_W_IpInf;
    w.Sp_W_IpInf->setCurrentIndex(g.index(24, 1));
    w.Ribbon_W_Command[2]->click();
    w.Sp_W_IpInf->setCurrentIndex(g.index(24, 3));
    EXPECT_EQ(w.Panel_W_Chart_21->text(), u(" 입원횟차 : 3"));
    w.Ribbon_W_Command[3]->click();
    EXPECT_EQ(g.text(11, 4), QStringLiteral("102"));
    w.Ribbon_W_Command[1]->click();
    EXPECT_EQ(msgs->texts(), QStringList{u("저장 완료")});
    EXPECT_EQ(rowsOf(Sql("SELECT col_i, room_t FROM ip_inf WHERE chartno_t = '100' ORDER BY col_i")),
              (QStringList{QStringLiteral("2|102"), QStringLiteral("4|102")}));
    msgs->clear();
    msgs->answer(Msg::No);
    w.Ribbon_W_Command[4]->click();
    EXPECT_EQ(msgs->texts(), QStringList{u("입원정보를 삭제합니다.")});
    EXPECT_EQ(msgs->titles(), QStringList{u("입원정보 삭제")});
    EXPECT_EQ(msgs->shown().at(0).style, Msg::YesNo | Msg::Question);
    EXPECT_EQ(rowsOf(Sql("SELECT col_i FROM ip_inf WHERE chartno_t = '100'")).size(), 2) << "No deletes nothing";
    msgs->answer(Msg::Yes);
    w.Ribbon_W_Command[4]->click();
    EXPECT_EQ(rowsOf(Sql("SELECT col_i FROM ip_inf WHERE chartno_t = '100'")), QStringList{QStringLiteral("2")});
    w.Sp_W_IpInf->setCurrentIndex(g.index(0, 4));
    w.Sp_W_IpInf->edit(g.index(0, 4));
    auto *kinds = qobject_cast<QComboBox *>(w.Sp_W_IpInf->indexWidget(g.index(0, 4)));
    ASSERT_NE(kinds, nullptr);
    kinds->setCurrentIndex(1);
    QTest::keyClick(kinds, Qt::Key_Return);
    EXPECT_EQ(g.text(1, 5), u("1.보험입원"));
    EXPECT_EQ(g.text(22, 5), Public_Dim().Tel_T) << "the bed's main diagnosis";
    EXPECT_EQ(g.text(22, 5), u("폐렴"));
}

namespace {

// A list cell of the admission grid: its row, its column of `ip_inf`, the
// item a person picks and what that item shows.
struct ListCell {
    const char *name;
    int row;
    const char *column;
    int pick;
    const char *shown;
};

const ListCell kListCells[] = {
    {"general_stay_kind", 1, "ipwongb_i", 0, " "},
    {"car_insurance_result", 4, "kulga_i", 9, "9.퇴원"},
    {"accident_treatment", 5, "chirougb_i", 1, "1.치유"},
    {"insurer_class", 16, "johapbun_i", 0, "0.미분류"},
    {"arrival", 21, "ipwonkungrou_i", 3, "Cart"},
    {"orientation", 47, "jinamruk_i", 2, "2.중"},
    {"skin_blank_item", 55, "skin_i", 0, " "},
    {"nutrition", 60, "yongyang_i", 4, "불량"},
};

// Opens the drop-down of the cell (`row`, `col`) with F2, moves `downs`
// items down its list and presses Enter, as a person does.
void pickInList(QAbstractItemView *view, int row, int col, int downs)
{
    view->setFocus();
    view->setCurrentIndex(view->model()->index(row - 1, col - 1));
    QTest::keyClick(view, Qt::Key_F2);
    auto *list = qobject_cast<QComboBox *>(view->indexWidget(view->currentIndex()));
    ASSERT_NE(list, nullptr) << "row " << row << ", column " << col;
    for (int i = 0; i < downs; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    QApplication::processEvents();
}

} // namespace

// Every list cell of a stay stores the position of the item picked, counted
// from the list's first (blank) item, and -1 when the list was opened and
// left without a pick; the load shows the same again.
TEST_P(WardWindow, ListCellsStoreThePickedPositionOrMinusOne)
{
    Public_Dim().ChartNo_T = QStringLiteral("100");
    Public_Dim().Nm_T = u("홍길동");
    frm_W_Ip_Inf &w = open();
    w.SSTab_W_Chart->setCurrentIndex(3);
    QStringList columns, untouched, picked;
    for (const ListCell &c : kListCells) {
        pickInList(w.Sp_W_IpInf, c.row, 3, 0);
        pickInList(w.Sp_W_IpInf, c.row, 4, c.pick + 1);
        columns << QString::fromLatin1(c.column);
        untouched << QStringLiteral("-1");
        picked << QString::number(c.pick);
    }
    for (int col : {3, 4}) {
        w.Sp_W_IpInf->setCurrentIndex(w.screen.Sp_W_IpInf.index(1, col - 1));
        w.Ribbon_W_Command[1]->click();
    }
    EXPECT_EQ(msgs->texts(), QStringList(2, u("저장 완료")));
    EXPECT_EQ(rowsOf(Sql("SELECT " + columns.join(QLatin1Char(',')) +
                         " FROM ip_inf WHERE chartno_t = '100' AND col_i > 2 ORDER BY col_i")),
              (QStringList{untouched.join(QLatin1Char('|')), picked.join(QLatin1Char('|'))}));

    delete m_window;
    const SpreadModel &loaded = open().screen.Sp_W_IpInf;
    for (const ListCell &c : kListCells) {
        EXPECT_EQ(loaded.text(c.row, 3), QString()) << c.name;
        EXPECT_EQ(loaded.text(c.row, 4), u(c.shown)) << c.name;
    }
}

// The board prints landscape without the stay-number column; the list
// prints its header with the period and the count.
TEST_P(WardWindow, BoardAndListPrintToPdf)
{
    QTemporaryDir dir;
    frm_W_Ip_Inf &w = open();
    QList<QPageLayout::Orientation> orientations;
    QStringList files;
    w.pagePrinter = [&] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        files << dir.filePath(QStringLiteral("p%1.pdf").arg(files.size()));
        p->setOutputFileName(files.last());
        return p;
    };
    w.Com_W_IpPrint->click();
    ASSERT_EQ(files.size(), 1);
    QFile board(files.at(0));
    ASSERT_TRUE(board.open(QIODevice::ReadOnly));
    const QByteArray pdf = board.readAll();
    const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    const QRegularExpressionMatch m = box.match(QString::fromLatin1(pdf));
    ASSERT_TRUE(m.hasMatch());
    EXPECT_GT(m.captured(1).toDouble(), m.captured(2).toDouble()) << "landscape";
    EXPECT_FALSE(w.Room.columnHidden(17)) << "shown again after the print";

    w.Tab_IpTe->setCurrentIndex(1);
    w.Ribbon_W_Command[12]->click();
    ASSERT_EQ(files.size(), 2);
    EXPECT_GT(QFile(files.at(1)).size(), 0);
}

// The room setup window: a bed saved through its fields and button, the
// classes saved from the grid, a bed picked by a double click.
TEST_P(WardWindow, RoomSetupWindow)
{
    auto *s = new frm_W_Room_Setup;
    s->show();
    EXPECT_EQ(s->RoomList.MaxRows(), 3);
    EXPECT_EQ(s->Combo_W_GB->count(), 2);
    EXPECT_EQ(s->GBList.MaxRows(), 12);
    QTest::keyClicks(s->Text_W_Room, QStringLiteral("103"));
    QTest::keyClicks(s->Text_W_Bed, QStringLiteral("1"));
    s->Combo_W_GB->setCurrentIndex(0);
    s->Ribbon_W_Command[0]->click();
    EXPECT_EQ(msgs->texts(), QStringList{u("저장완료")});
    EXPECT_EQ(s->RoomList.MaxRows(), 4);
    EXPECT_EQ(s->RoomList.text(4, 1), QStringLiteral("103"));

    s->GBList.setText(4, 1, u("특실"));
    s->Combo_W_GB->setEditText(u("typed"));
    s->Ribbon_W_Command[4]->click();
    EXPECT_EQ(s->Combo_W_GB->count(), 3);
    EXPECT_EQ(s->Combo_W_GB->currentText(), u("typed"));
    EXPECT_EQ(rowsOf(Sql("SELECT gb_t, row_i FROM room_gbsetup ORDER BY row_i")).join(u(" ")),
              u("1인실|1 다인실|2 특실|3"));

    const QRect cell = s->Sp_W_RoomList->visualRect(s->RoomList.index(1, 0));
    QTest::mouseClick(s->Sp_W_RoomList->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(s->Sp_W_RoomList->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(s->Text_W_Room->text() + QLatin1Char('/') + s->Text_W_Bed->text(), QStringLiteral("102/1"));
    s->Ribbon_W_Command[1]->click();
    EXPECT_EQ(s->RoomList.MaxRows(), 3);
    s->Ribbon_W_Command[3]->click();
    QApplication::processEvents();
}

// "병실 설정" on the board: a bed saved in the set-up window is on the board
// as soon as that window is closed.
TEST_P(WardWindow, BoardIsReadAgainWhenTheRoomSetupCloses)
{
    frm_W_Ip_Inf &w = open();
    ASSERT_EQ(w.Room.MaxRows(), 3);
    bool typed = false;
    QTimer::singleShot(0, [&typed] {
        auto *s = qobject_cast<frm_W_Room_Setup *>(DeskRegistry::openInstance(QStringLiteral("frm_W_Room_Setup")));
        if (s) {
            QTest::keyClicks(s->Text_W_Room, QStringLiteral("103"));
            QTest::keyClicks(s->Text_W_Bed, QStringLiteral("1"));
            s->Combo_W_GB->setCurrentIndex(0);
            s->Ribbon_W_Command[0]->click();
            typed = true;
            s->Ribbon_W_Command[3]->click();
        }
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    w.Ribbon_W_Command[0]->click();
    ASSERT_TRUE(typed) << "the set-up window was shown";
    EXPECT_EQ(msgs->texts(), QStringList{u("저장완료")});
    EXPECT_EQ(w.Room.MaxRows(), 4);
    EXPECT_EQ(w.Tab_W_Room->tabText(0), u("총: 4"));
    EXPECT_EQ(w.Tab_W_Room->tabText(1), u("빈: 3"));
    EXPECT_EQ(w.Tab_W_Room->tabText(2), u("1인실: 2"));
    QStringList beds;
    for (int r = 1; r <= w.Room.MaxRows(); ++r)
        beds << w.Room.text(r, 3) + QLatin1Char('/') + w.Room.text(r, 4);
    EXPECT_EQ(beds.join(QLatin1Char(' ')), QStringLiteral("101/1 102/1 102/2 103/1"));
}

// The administration chart's board page, which its hook gives: the board for
// reading, rebuilt when shown, without department or resident column, its
// class tabs filtering; the chart's command 0 opens the room setup by name.
TEST_P(WardWindow, AdministrationChartBoardPage)
{
    EXPECT_TRUE(bool(orv::chartwin::chartHooks().adminWardBoardPage));
    QWidget host;
    auto *page = new orv::ward::AdminBoardPage(&host);
    EXPECT_EQ(page->Room.MaxRows(), 0) << "loaded when shown";
    host.show();
    QApplication::processEvents();
    EXPECT_EQ(page->Room.MaxRows(), 3);
    EXPECT_EQ(page->Tab_W_Room->tabText(1), u("빈: 2"));
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(page->Room.text(r, 0), QString());
        EXPECT_EQ(page->Room.text(r, 18), QString());
    }
    EXPECT_EQ(page->Sp_W_Room->editTriggers(), QAbstractItemView::NoEditTriggers);
    emit page->Tab_W_Room->tabBarClicked(2);
    EXPECT_TRUE(page->Sp_W_Room->isRowHidden(1));
    EXPECT_FALSE(page->Sp_W_Room->isRowHidden(0));
    EXPECT_TRUE(DeskRegistry::has(QStringLiteral("frm_W_Room_Setup")));
}

// "영수증출력" before any interim calculation: no payment row is found, so
// the approval takes the sheet's amount received and the cash deposits.
TEST_P(WardWindow, ReceiptCommandAsksTheApprovalWithTheSheetsAmounts)
{
    frm_W_Ip_Inf &w = open();
    int asked = 0;
    orv::payments::approvalServices().showApprovalSave = [&asked] {
        ++asked;
        return short(-1);
    };
    w.Sp_W_YoungSu[0].setMaxRows(40);
    w.Sp_W_YoungSu[0].setMaxCols(14);
    w.Sp_W_YoungSu[0].setText(8, 7, QStringLiteral("20240310-00003"));
    w.Sp_W_YoungSu[0].setValue(15, 7, 70000);
    w.screen.Sp_W_IpJangbu.setMaxRows(2);
    w.screen.Sp_W_IpJangbu.setMaxCols(4);
    w.screen.Sp_W_IpJangbu.setValue(1, 2, 50000);
    w.Ribbon_W_Command[8]->click();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(w.approved);
    EXPECT_EQ(Approval_Dim().YsNo_T, QStringLiteral("20240310-00003"));
    EXPECT_EQ(Approval_Dim().OutSuNap_S, 70000.0f);
    EXPECT_EQ(Approval_Dim().MidHyunKum_S, 50000.0f);
    EXPECT_EQ(Public_Dim().IpWe_I, 2);
    EXPECT_EQ(Public_Dim().Ymd_T, QStringLiteral("20240310"));
}

namespace {

// Saves a picture as `file` in the folder ORVSQL_SHOTS_DIR names (nothing without it).
void saveShot(const QImage &picture, const char *file)
{
    const QString dir = qEnvironmentVariable("ORVSQL_SHOTS_DIR");
    if (!dir.isEmpty())
        picture.save(QDir(dir).filePath(QString::fromLatin1(file)));
}

} // namespace

// The window opens at its design size (15405 x 11550 twips); the pictures
// of the board, the admission page, the room setup and the board's print.
TEST_P(WardWindow, OpeningSizeAndPictures)
{
    Public_Dim().ChartNo_T = QStringLiteral("100");
    Public_Dim().Nm_T = u("홍길동");
    frm_W_Ip_Inf &w = open();
    EXPECT_EQ(w.size(), QSize(1027, 770));
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    saveShot(w.grab().toImage(), "ward-board.png");
    w.SSTab_W_Chart->setCurrentIndex(3);
    QApplication::processEvents();
    saveShot(w.grab().toImage(), "ward-admission.png");

    QImage page(1169, 827, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter p(&page);
        w.Room.setColumnHidden(17, true);
        GridPrinter(w.Room, w.boardPrintOptions()).paintPage(p, page.rect().adjusted(40, 40, -40, -40), 1);
        w.Room.setColumnHidden(17, false);
    }
    EXPECT_EQ(w.boardPrintOptions().orientation, QPageLayout::Landscape);
    EXPECT_EQ(w.boardPrintOptions().header, u("/c입원실 현황판(출력일자:2024년 3월 10일)/n/n"));
    saveShot(page, "ward-board-print.png");

    auto *s = new frm_W_Room_Setup;
    s->show();
    QApplication::processEvents();
    saveShot(s->grab().toImage(), "room-setup.png");
    s->close();
}

// A deposit typed into the interim page's grid is stored for the stay of
// the last calculation and the panels show the totals.
TEST_P(WardWindow, DepositTypedIsStoredAndTotalled)
{
    IpCalc_Record().ChartNo_T = QStringLiteral("100");
    IpCalc_Record().Col_I = 2;
    IpCalc_Record().SuNap_S = 80000;
    frm_W_Ip_Inf &w = open();
    w.SSTab_W_Chart->setCurrentIndex(4);
    SpreadModel &g = w.screen.Sp_W_IpJangbu;
    g.setMaxRows(1);
    g.setText(1, 1, QStringLiteral("2024-03-10"));
    // The offscreen platform's own notice about size hints is not the grid's.
    const QStringList warnings = orvtest::typeIntoCell(w.Sp_W_IpJangbu, 1, 2, QStringLiteral("30000"))
                                     .filter(QRegularExpression(QStringLiteral("^(?!.*propagateSizeHints)")));
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(rowsOf(Sql("SELECT chartno_t, col_i, ymd_t FROM ip_jangbu")), QStringList{QStringLiteral("100|2|20240310")});
    EXPECT_EQ(g.MaxRows(), 2);
    EXPECT_EQ(w.Panel_W_IpCalc[0]->text(), QStringLiteral("80,000"));
    EXPECT_EQ(w.Panel_W_IpCalc[1]->text(), QStringLiteral("30,000"));
    EXPECT_EQ(w.Panel_W_IpCalc[2]->text(), QStringLiteral("50,000"));

    // Another workstation changes the stored deposit; Esc in its cash cell
    // and Enter on it left as it was write nothing over that change.
    orvtest::execElsewhere(db, {Sql("UPDATE ip_jangbu SET price_s_sunap_s = 45000")});
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        SCOPED_TRACE(key == Qt::Key_Escape ? "esc" : "enter");
        const QModelIndex cash = g.index(0, 1);
        w.Sp_W_IpJangbu->setFocus();
        w.Sp_W_IpJangbu->setCurrentIndex(cash);
        QTest::keyClick(w.Sp_W_IpJangbu, Qt::Key_F2);
        QWidget *editor = w.Sp_W_IpJangbu->indexWidget(cash);
        ASSERT_NE(editor, nullptr);
        if (key == Qt::Key_Escape)
            QTest::keyClicks(editor, QStringLiteral("1"));
        QTest::keyClick(editor, key);
        EXPECT_FALSE(w.Sp_W_IpJangbu->editing());
        EXPECT_EQ(rowsOf(Sql("SELECT CAST(price_s_sunap_s AS INTEGER) FROM ip_jangbu")), QStringList{QStringLiteral("45000")});
    }
}

// "다시 계산" on the stay chosen in the stay list: the stay in admission
// column 8 is stay 7, whose deposit the run loads; without a stay chosen
// the totals read 0.
TEST_P(WardWindow, RecalculationTakesTheChosenStay)
{
    frm_W_Ip_Inf &w = openWithStay7();
    w.Ribbon_W_Command[9]->click();
    EXPECT_EQ(w.Panel_W_IpCalc[3]->text(), QStringLiteral("0")) << "no stay chosen";
    ASSERT_NO_FATAL_FAILURE(calculateStay7(w));
    EXPECT_EQ(w.Panel_W_IpCalc[3]->text(), QStringLiteral("7"));
    EXPECT_EQ(IpCalc_Record().Col_I, 7);
    EXPECT_EQ(w.screen.Sp_W_IpJangbu.text(1, 2), QStringLiteral("20000"));
    EXPECT_EQ(w.Panel_W_IpCalc[1]->text(), QStringLiteral("20,500"));
}

// A deposit another workstation deleted after "다시 계산" listed it: an
// amount typed into its row stores nothing (the payment is not made again);
// one box, then the deposits are read again with their panels.
TEST_P(WardWindow, AnAmountTypedForAPaymentDeletedElsewhereIsRefusedAndTheDepositsReadAgain)
{
    frm_W_Ip_Inf &w = openWithStay7();
    ASSERT_NO_FATAL_FAILURE(calculateStay7(w));
    SpreadModel &g = w.screen.Sp_W_IpJangbu;
    ASSERT_EQ(g.text(1, 2), QStringLiteral("20000"));
    ASSERT_EQ(w.Panel_W_IpCalc[1]->text(), QStringLiteral("20,500"));
    msgs->clear(); // this fixture has no receipt ledger to number
    orvtest::execElsewhere(db, {Sql("DELETE FROM ip_jangbu")});

    orvtest::typeIntoCell(w.Sp_W_IpJangbu, 1, 2, QStringLiteral("25000"));

    ASSERT_TRUE(orvtest::boxesShown(*msgs));
    EXPECT_EQ(msgs->texts(), QStringList{orv::ward::depositsChangedElsewhere().text})
        << msgs->texts().join(u'|').toStdString();
    EXPECT_EQ(rowsOf(Sql("SELECT count(*) FROM ip_jangbu")), QStringList{QStringLiteral("0")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return g.MaxRows() == 1; })) << "read again: only the row for a new payment";
    EXPECT_EQ(w.Panel_W_IpCalc[1]->text(), QStringLiteral("0"));
    EXPECT_EQ(msgs->shown().size(), 1);

    // The cursor stays on the cell the amount was typed in: the amount typed
    // there now is the new payment of the row read again.
    EXPECT_EQ(w.Sp_W_IpJangbu->currentIndex(), g.index(0, 1));
    orvtest::typeAtFocus(QStringLiteral("7000"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return rowsOf(Sql("SELECT ymd_t, CAST(price_s_sunap_s AS INTEGER) FROM ip_jangbu")) ==
               QStringList{QStringLiteral("20240310|7000")};
    })) << rowsOf(Sql("SELECT ymd_t, price_s_sunap_s FROM ip_jangbu")).join(u' ').toStdString();
    EXPECT_EQ(msgs->shown().size(), 1);
}

// The desk types a payment along its row as staff do: cash, Tab, card, Tab,
// discount, Tab. Each amount is stored the moment Tab leaves its cell (the
// row stored again each time, a new row added each time), and the cursor
// goes on along the row: no amount is dropped and none lands elsewhere.
TEST_P(WardWindow, AnAmountTypedAfterTabLandsInTheNextCellOfTheRow)
{
    frm_W_Ip_Inf &w = openWithStay7();
    ASSERT_NO_FATAL_FAILURE(calculateStay7(w));
    SpreadModel &g = w.screen.Sp_W_IpJangbu;
    ASSERT_EQ(g.MaxRows(), 2);
    ASSERT_EQ(g.text(2, 1), QStringLiteral("2024-03-10"));
    msgs->clear(); // this fixture has no receipt ledger to number
    SpreadView *view = w.Sp_W_IpJangbu;
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    view->setFocus();
    view->setCurrentIndex(g.index(1, 1));
    const auto stored = [this] {
        return rowsOf(Sql("SELECT ymd_t, CAST(price_s_sunap_s AS INTEGER), CAST(price_s_cd_s AS INTEGER),"
                          " CAST(price_s_dc_s AS INTEGER) FROM ip_jangbu ORDER BY ymd_t"));
    };
    const QString kept = QStringLiteral("20240306|20000|0|500");
    struct Step {
        const char *typed;
        int nextCol;
        const char *stored;
    };
    const Step steps[] = {{"100000", 3, "20240310|100000|0|0"},
                          {"50000", 4, "20240310|100000|50000|0"},
                          {"3000", 5, "20240310|100000|50000|3000"}};
    for (const Step &s : steps) {
        SCOPED_TRACE(s.typed);
        orvtest::typeAtFocus(QString::fromLatin1(s.typed));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QStringList expected{kept, QString::fromLatin1(s.stored)};
        EXPECT_TRUE(QTest::qWaitFor([&] { return stored() == expected; })) << stored().join(u' ').toStdString();
        EXPECT_EQ(view->currentIndex(), g.index(1, s.nextCol - 1));
        EXPECT_EQ(g.activeRow(), 2);
        EXPECT_EQ(g.activeCol(), s.nextCol);
    }
    EXPECT_EQ(g.text(2, 2), QStringLiteral("100000"));
    EXPECT_EQ(g.text(2, 3), QStringLiteral("50000"));
    EXPECT_EQ(g.text(2, 4), QStringLiteral("3000"));
    EXPECT_EQ(g.text(1, 1), QStringLiteral("2024-03-06")) << "the first row's date is left alone";
    EXPECT_EQ(w.Panel_W_IpCalc[1]->text(), QStringLiteral("173,500"));
    EXPECT_TRUE(msgs->shown().isEmpty()) << msgs->texts().join(u'|').toStdString();

    // The rows the stores added carry no date: an amount typed there would be
    // stored under none, so it is refused with one box and stays in its
    // editor; nothing is stored.
    const int added = g.MaxRows();
    ASSERT_TRUE(g.text(added, 1).isEmpty());
    QPointer<QLineEdit> editor = orvtest::typeIntoOpenCell(view, g.index(added - 1, 1), QStringLiteral("7000"));
    ASSERT_TRUE(editor);
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(orvtest::boxesShown(*msgs));
    EXPECT_EQ(msgs->texts(), QStringList{u("수 납 일 자를 먼저 입력하세요. 날짜가 없는 줄의 금액은 저장되지 않습니다.")});
    EXPECT_EQ(view->indexWidget(g.index(added - 1, 1)), editor.data()) << "kept in its editor";
    EXPECT_EQ(stored(), QStringList({kept, QStringLiteral("20240310|100000|50000|3000")}));
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_TRUE(g.text(added, 2).isEmpty());
}

// A double click on a stay puts its dates into the pickers (the end today
// while the stay runs), bills it and fills the receipt sheets; "영수증 출력"
// prints the page shown.
TEST_P(WardWindow, DoubleClickedStayFillsTheSheetsAndPrints)
{
    exec(Sql("INSERT INTO ip_inf (chartno_t, col_i, startymd_t, ipwongb_i, kwa_i) VALUES ('100', 8, '20240302', 1, 13)"));
    AdoEngine().Close_Db();
    Public_Dim().ChartNo_T = QStringLiteral("100");
    Public_Dim().Nm_T = u("홍길동");
    frm_W_Ip_Inf &w = open();
    w.SSTab_W_Chart->setCurrentIndex(4);
    ASSERT_EQ(w.screen.Sp_W_IpInfYs.MaxRows(), 2);
    const QModelIndex stay = w.screen.Sp_W_IpInfYs.index(1, 0);
    QWidget *viewport = w.Sp_W_IpInfYs->viewport();
    const QPoint at = w.Sp_W_IpInfYs->visualRect(stay).center();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
    EXPECT_EQ(w.Date_W_IpCalc[0]->date(), QDate(2024, 3, 2));
    EXPECT_EQ(w.Date_W_IpCalc[1]->date(), Clock::today());
    EXPECT_EQ(w.Panel_W_IpCalc[3]->text(), QStringLiteral("7"));
    EXPECT_EQ(w.Sp_W_YoungSu[0].text(6, 4), u("홍길동"));
    EXPECT_EQ(w.Sp_W_YoungSu[0].text(6, 11), u("홍길동"));
    EXPECT_EQ(w.Sp_W_YoungSu[1].text(8, 6), u("보험입원"));
    EXPECT_EQ(w.screen.Sp_W_IpYs.text(8, 3), QStringLiteral("100"));
    EXPECT_EQ(w.screen.Sp_W_IpYs.text(35, 11), QStringLiteral("7"));

    QTemporaryDir dir;
    QStringList files;
    w.pagePrinter = [&] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        files << dir.filePath(QStringLiteral("r%1.pdf").arg(files.size()));
        p->setOutputFileName(files.last());
        return p;
    };
    w.screen.Sp_W_IpYs.setText(20, 4, u("고친 이름"));
    w.Tab_W_YS->setCurrentIndex(2);
    w.findChild<QAction *>(QStringLiteral("Menu_W_Ip_Ys_Prt"))->trigger();
    ASSERT_EQ(files.size(), 1);
    EXPECT_GT(QFile(files.at(0)).size(), 0);
    EXPECT_EQ(w.screen.Sp_W_IpYs.text(20, 10), u("고친 이름"));
}

ORV_DB_TEST_SUITE(WardWindow);
