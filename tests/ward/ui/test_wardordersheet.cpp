#include "chartwin/ui/chartwindowfixture.h"
#include "support/celltyping.h"
#include "ward/support/warddb.h"

#include "app/base/msgservice.h"
#include "app/ui/spreadview.h"
#include "chart/grids/slipgrid.h"
#include "chart/records/chartrec.h"
#include "chart/services/wardhooks.h"
#include "masterdata/masterdataschema.h"
#include "masterdata/usage/class_w_yb.h"
#include "ward/ordersheet/ordersheet.h"
#include "ward/ui/frm_w_ip_inf.h"
#include "ward/ui/wardwindows.h"
#include "ward/wardschema.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QDialog>
#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace orv::app;
using orvtest::u;

namespace {

constexpr auto kInsertLine =
    "INSERT INTO order_sheet (chartno_t, ymd_t, row_i, code_t, nm_t, dos_s, hec_s, drname_t) VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
constexpr auto kInsertMedi = "INSERT INTO medi (code_t, ymd_t, nmk_t) VALUES (?, ?, ?)";

QStringList storedLines(const char *chartNo, const char *ymd)
{
    QStringList out;
    AdoRecordset rs;
    if (rs.Open(programDb(), Sql("SELECT row_i, code_t, nm_t, dos_s FROM order_sheet WHERE chartno_t = ? AND ymd_t = ?"
                                 " ORDER BY row_i",
                                 {QLatin1String(chartNo), QLatin1String(ymd)}))
        == QueryResult::Rows)
        for (; !rs.Eof(); rs.MoveNext())
            out << QStringLiteral("%1|%2|%3|%4")
                       .arg(rs.Int(QStringLiteral("row_i")))
                       .arg(rs.Text(QStringLiteral("code_t")).trimmed(), rs.Text(QStringLiteral("nm_t")).trimmed())
                       .arg(rs.Fields(QStringLiteral("dos_s")).toDouble());
    return out;
}

// A mouse click on the tab of `page` in its tab strip, as a person turns to it.
void clickTab(QTabWidget *tabs, QWidget *page)
{
    QTabBar *bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tabs->indexOf(page)).center());
    QApplication::processEvents();
}

void clickButton(QPushButton *b)
{
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
}

SpreadView *viewNamed(QWidget *w, const char *name)
{
    return w->findChild<SpreadView *>(QLatin1String(name));
}

// Double-clicks the cell (row, col from 1) and types `text` into its
// editor, without Enter; the editor stays open.
void typeWithoutEnter(SpreadView *view, int row, int col, const QString &text)
{
    const QModelIndex at = view->model()->index(row - 1, col - 1);
    view->scrollTo(at);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(at).center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(at).center());
    ASSERT_TRUE(view->editing());
    QTest::keyClicks(QApplication::focusWidget(), text);
}

// The ward window over patient 100, who has two lines on the sheet of
// 2024-03-10 and one on 2024-03-05, and a drug and fee master with A1.
class WardOrderSheet : public orvtest::WardDb<DbTest>
{
protected:
    QList<QList<Schema::Table>> initialTables() const override
    {
        QList<QList<Schema::Table>> sets = orvtest::WardDb<DbTest>::initialTables();
        sets.first() += orvtest::tablesNamed(orv::masterdata::tables(), {QStringLiteral("medi")});
        return sets;
    }
    void SetUp() override
    {
        orvtest::WardDb<DbTest>::SetUp();
        if (IsSkipped())
            return;
        Clock::setFixed(QDateTime(QDate(2024, 3, 10), QTime(9, 0)));
        orv::ward::registerWindows();
        insertEach(kInsertLine, "100/20240310/#1/B2/둘째 날 약/#2/#3/김의사;100/20240310/#2/ /드레싱/#0/#0/김의사;"
                                "100/20240305/#1/C3/지난주/#1/#1/김의사");
        insertEach(kInsertMedi, "A1/20240101/아스피린;A1/20240320/새 이름");
        AdoEngine().Close_Db();
    }
    void TearDown() override
    {
        delete m_window;
        DeskRegistry::remove(QStringLiteral("frm_W_Chart_List"));
        DeskRegistry::remove(QStringLiteral("frm_W_Ip_Inf"));
        DeskRegistry::remove(QStringLiteral("frm_W_Room_Setup"));
        Clock::reset();
        orvtest::WardDb<DbTest>::TearDown();
    }
    frm_W_Ip_Inf &open(const QString &chartNo, const QString &name)
    {
        Public_Dim().ChartNo_T = chartNo;
        Public_Dim().Nm_T = name;
        Public_Dim().Ymd_T = QStringLiteral("2024-03-10");
        m_window = new frm_W_Ip_Inf;
        m_window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window));
        return *m_window;
    }
    QWidget *sheetPage(frm_W_Ip_Inf &w) { return w.SSTab_W_Chart->widget(2); }
    QPointer<frm_W_Ip_Inf> m_window;
};

} // namespace

// Turning to the page loads the sheet of the picked date (today) and the
// history; a code typed into a cell takes its name at the hand-over date,
// a dose typed as 1/2 is refused where it was typed and 0.5 is stored,
// "저장 완료" follows the save. "Open"
// loads another picked date; the delete asks, No keeps the sheet and Yes
// leaves 50 blank rows and the history as it was.
TEST_P(WardOrderSheet, PageLoadsTypesSavesOpensAndDeletes)
{
    frm_W_Ip_Inf &w = open(QStringLiteral("100"), u("홍길동"));
    orv::chart::ChartScreen &s = w.screen;
    QWidget *page = sheetPage(w);
    EXPECT_EQ(w.SSTab_W_Chart->tabText(2), QStringLiteral("Order Sheet"));
    auto *date = page->findChild<QDateEdit *>(QStringLiteral("DateCombo_W_Slip"));
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->date(), QDate(2024, 3, 10));
    EXPECT_EQ(s.Sp_W_OrderSheet.MaxRows(), 0) << "nothing before the page is shown";

    clickTab(w.SSTab_W_Chart, page);
    ASSERT_EQ(s.Sp_W_OrderSheet.MaxRows(), 2 + orv::ward::kOrderSheetBlankRows);
    EXPECT_EQ(s.Sp_W_OrderSheet.text(0, 2), QStringLiteral("Doctor's Order"));
    EXPECT_EQ(s.Sp_W_OrderSheet.text(1, 2), u("둘째 날 약"));
    EXPECT_EQ(s.Sp_W_OrderSheetOld.MaxRows(), 5);
    EXPECT_EQ(s.Sp_W_OrderSheetOld.text(4, 2), QStringLiteral("2024-03-05"));
    for (int c : {1, 10})
        EXPECT_FALSE(s.Sp_W_OrderSheetOld.flags(s.Sp_W_OrderSheetOld.index(1, c - 1))
                     & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable))
            << "the history is view only, column " << c;

    SpreadView *sheet = viewNamed(page, "Sp_W_OrderSheet");
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(orvtest::typeIntoCell(sheet, 4, 1, QStringLiteral("A1")).isEmpty());
    EXPECT_EQ(s.Sp_W_OrderSheet.text(4, 2), u("아스피린")) << "the version valid at the hand-over date";
    msgs->clear();
    orvtest::typeIntoCell(sheet, 4, 3, QStringLiteral("1/2"));
    ASSERT_EQ(msgs->texts().size(), 1);
    EXPECT_TRUE(msgs->texts().at(0).startsWith(u("Dos에는"))) << msgs->texts().at(0).toStdString();
    auto *doseEditor = qobject_cast<QLineEdit *>(sheet->indexWidget(sheet->currentIndex()));
    ASSERT_NE(doseEditor, nullptr) << "the editor stays open with the dose as typed";
    doseEditor->selectAll();
    QTest::keyClicks(doseEditor, QStringLiteral("0.5"));
    QTest::keyClick(doseEditor, Qt::Key_Return);
    EXPECT_EQ(s.Sp_W_OrderSheet.text(4, 3), QStringLiteral("0.5"));
    EXPECT_EQ(s.Sp_W_OrderSheet.text(4, 2), u("아스피린")) << "a dose looks nothing up";
    {
        QImage shot = w.grab().toImage();
        if (const QString dir = qEnvironmentVariable("ORVSQL_SHOTS_DIR"); !dir.isEmpty())
            shot.save(QDir(dir).filePath(QStringLiteral("ward-order-sheet.png")));
    }

    msgs->clear();
    clickButton(w.Ribbon_W_Command[6]);
    EXPECT_EQ(msgs->texts(), QStringList{u("저장 완료")});
    EXPECT_EQ(storedLines("100", "20240310"),
              QStringList({u("1|B2|둘째 날 약|2"), u("2||드레싱|0"), u("3|A1|아스피린|0.5")}))
        << "row 3 was blank: renumbered";

    date->setDate(QDate(2024, 3, 5));
    clickTab(w.SSTab_W_Chart, w.SSTab_W_Chart->widget(0));
    clickTab(w.SSTab_W_Chart, page);
    EXPECT_EQ(s.Sp_W_OrderSheet.text(1, 2), u("둘째 날 약")) << "a new date loads nothing by itself";
    clickButton(w.Ribbon_W_Command[10]);
    EXPECT_EQ(s.Sp_W_OrderSheet.MaxRows(), 1 + orv::ward::kOrderSheetBlankRows);
    EXPECT_EQ(s.Sp_W_OrderSheet.text(1, 2), u("지난주"));

    msgs->clear();
    msgs->answer(Msg::No);
    clickButton(w.Ribbon_W_Command[7]);
    ASSERT_EQ(msgs->shown().size(), 1);
    EXPECT_EQ(msgs->shown().at(0).text, u("Order_Sheet(WorkSheet)을 삭제합니다."));
    EXPECT_EQ(msgs->shown().at(0).title, QStringLiteral("Order Sheet Delete"));
    EXPECT_EQ(msgs->shown().at(0).style, Msg::YesNo | Msg::Question);
    EXPECT_EQ(storedLines("100", "20240305").size(), 1);
    EXPECT_EQ(s.Sp_W_OrderSheet.text(1, 2), u("지난주"));

    msgs->answer(Msg::Yes);
    clickButton(w.Ribbon_W_Command[7]);
    EXPECT_TRUE(storedLines("100", "20240305").isEmpty());
    EXPECT_EQ(storedLines("100", "20240310").size(), 3) << "only the picked date";
    EXPECT_EQ(s.Sp_W_OrderSheet.MaxRows(), orv::ward::kOrderSheetBlankRows);
    EXPECT_EQ(s.Sp_W_OrderSheet.text(1, 2), QString());
    EXPECT_EQ(s.Sp_W_OrderSheetOld.text(6, 2), u("지난주")) << "the history is not refreshed";
}

// Without a patient the page loads nothing, and save and delete do nothing
// and ask nothing; "Open" still gives the blank sheet of the date.
TEST_P(WardOrderSheet, NothingWithoutAPatient)
{
    frm_W_Ip_Inf &w = open(QString(), QString());
    orv::chart::ChartScreen &s = w.screen;
    clickTab(w.SSTab_W_Chart, sheetPage(w));
    EXPECT_EQ(s.Sp_W_OrderSheet.MaxRows(), 0);
    s.Sp_W_OrderSheet.setMaxRows(3);
    s.Sp_W_OrderSheet.setText(1, 2, QStringLiteral("text"));
    msgs->clear();
    clickButton(w.Ribbon_W_Command[6]);
    clickButton(w.Ribbon_W_Command[7]);
    EXPECT_TRUE(msgs->shown().isEmpty());
    EXPECT_EQ(s.Sp_W_OrderSheet.text(1, 2), QStringLiteral("text"));
    EXPECT_EQ(rowsOf(Sql("SELECT count(*) FROM order_sheet")), QStringList{QStringLiteral("3")});
    clickButton(w.Ribbon_W_Command[10]);
    EXPECT_EQ(s.Sp_W_OrderSheet.MaxRows(), orv::ward::kOrderSheetBlankRows);
    EXPECT_EQ(s.Sp_W_OrderSheetOld.MaxRows(), 0);
}

// "Pickup" shows the previous-chart viewer by name while the ward is
// loaded; what the viewer appends goes after the sheet's last line, and
// the viewer sees the ward's flag set.
TEST_P(WardOrderSheet, PickupOpensTheViewerThatAppendsToTheSheet)
{
    bool flagSeen = false;
    class Viewer : public QDialog
    {
    public:
        std::function<void()> onShow;

    protected:
        void showEvent(QShowEvent *e) override
        {
            QDialog::showEvent(e);
            onShow();
            QTimer::singleShot(0, this, &QDialog::accept);
        }
    };
    auto *viewer = new Viewer;
    viewer->onShow = [&flagSeen] {
        flagSeen = orv::chart::Ward_Hooks().IpInf_Loaded_B();
        SpreadModel *sheet = orv::chart::Ward_Hooks().wardOrderSheet();
        ASSERT_NE(sheet, nullptr);
        const orv::chart::UsageLookup usage{[](const QString &, short, short) { return QString(); },
                                            [](const QString &) { return 0.0; }};
        orv::chart::OrderSheetAppender(*sheet, {u("박의사"), u("원장"), u("김간호")}, usage)
            .append({QStringLiteral("P1"), u("골라온 약"), QStringLiteral("2"), 2, QString(), 0, 0});
    };
    DeskRegistry::add(QStringLiteral("frm_W_Chart_List"), [viewer] { return viewer; });
    frm_W_Ip_Inf &w = open(QStringLiteral("100"), u("홍길동"));
    clickTab(w.SSTab_W_Chart, sheetPage(w));
    clickButton(w.Ribbon_W_Command[5]);
    EXPECT_TRUE(flagSeen);
    const SpreadModel &sheet = w.screen.Sp_W_OrderSheet;
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("P1"));
    EXPECT_EQ(sheet.text(3, 2), u("골라온 약"));
    EXPECT_EQ(sheet.text(3, 8), u("박의사"));
    EXPECT_EQ(sheet.text(3, 9), u("김간호"));
    EXPECT_EQ(sheet.MaxRows(), 2 + orv::ward::kOrderSheetBlankRows) << "written into the first blank row";
    EXPECT_TRUE(storedLines("100", "20240310").size() == 2) << "nothing stored before the save";
    delete viewer;
}

ORV_DB_TEST_SUITE(WardOrderSheet);

namespace {

// The administration chart on patient 100 at 2005-06-10, who has a line on
// that date's sheet and one on 2005-06-01.
class AdminOrderSheet : public orvtest::ChartWindowTest
{
protected:
    void SetUp() override
    {
        orvtest::ChartWindowTest::SetUp();
        if (IsSkipped())
            return;
        orv::ward::registerWindows();
        for (const char *row : {"100|20050610|1|B2|그날 약|2|1|김의사", "100|20050601|1|C3|지난 약|1|1|김의사"}) {
            QVariantList args;
            for (const QString &f : QString::fromUtf8(row).split(u'|'))
                args << f;
            exec(Sql(kInsertLine, args));
        }
        exec(Sql(kInsertMedi, {QStringLiteral("A1"), QStringLiteral("20050101"), u("아스피린")}));
        exec(Sql(kInsertMedi, {QStringLiteral("A1"), QStringLiteral("20050611"), u("다음날 이름")}));
        AdoEngine().Close_Db();
    }
    QList<QList<Schema::Table>> initialTables() const override
    {
        return ChartWindowTest::initialTables() << orv::ward::tables();
    }
};

} // namespace

// The chart's order-sheet page loads for the chart number and date of its
// boxes once a patient is shown; a typed code takes its name at the chart
// date; "Pickup" appends the chart's orders (a drug's dose per time and
// times from its usage, the head of the clinic for a chart without doctor,
// the user's doctor name); 6 saves under the chart date, 7 asks and
// deletes; the chart's screen clear and its order-part reset empty the
// page so that it loads again.
TEST_P(AdminOrderSheet, LoadTypePickupSaveDeleteAndClear)
{
    orv::chartwin::ChartWindow &w = open(orv::chart::ChartVariant::Administration);
    orv::chart::ChartScreen &s = w.screen();
    auto *page = w.Tab_W_Ip->findChild<QWidget *>(QStringLiteral("Page_OrderSheet"));
    ASSERT_NE(page, nullptr);
    clickTab(w.Tab_W_Ip, page);
    EXPECT_EQ(s.Sp_W_OrderSheet.MaxRows(), 0) << "no patient shown";

    orvtest::showChartPatient(w);
    clickTab(w.Tab_W_Ip, w.Tab_W_Ip->widget(0));
    clickTab(w.Tab_W_Ip, page);
    ASSERT_EQ(s.Sp_W_OrderSheet.MaxRows(), 1 + orv::ward::kOrderSheetBlankRows);
    EXPECT_EQ(s.Sp_W_OrderSheet.text(1, 2), u("그날 약"));
    EXPECT_EQ(s.Sp_W_OrderSheetOld.MaxRows(), 4);

    SpreadView *sheet = w.grids.value(QStringLiteral("Sp_W_OrderSheet"));
    ASSERT_NE(sheet, nullptr);
    orvtest::typeIntoCell(sheet, 2, 1, QStringLiteral("A1"));
    EXPECT_EQ(s.Sp_W_OrderSheet.text(2, 2), u("아스피린")) << "the version valid at the chart date";

    // The chart's order grid: a drug taken three times a day (usage 31,
    // daily dose 1) and a fee item.
    Yb().setPs_Yb_T(3, 1, QStringLiteral("3"));
    Yb().setPs_Yb_T(1, 2, u("식후"));
    ChartRec().Head.DrName_T.clear();
    Setup_Rec().Kwa(1).Hos.NameCEO_T = u("원장");
    Setup_Rec().User.User_DrName_T = u("김의사");
    SpreadModel &slip = s.Sp_W_Slip;
    const struct {
        int row;
        const char *code, *name;
        double dose;
        const char *yb;
        int category;
    } orders[] = {{2, "D1", "먹는 약", 1, "31", 12}, {3, "F1", "처치", 2, "", 2}};
    for (const auto &o : orders) {
        slip.setText(o.row, 1, QLatin1String(o.code));
        slip.setText(o.row, 2, u(o.name));
        slip.setValue(o.row, 3, o.dose);
        slip.setText(o.row, 5, QLatin1String(o.yb));
        slip.setValue(o.row, 20, o.category);
    }
    clickButton(w.Ribbon_W_Command[5]);
    const SpreadModel &os = s.Sp_W_OrderSheet;
    EXPECT_EQ(os.text(3, 1), QStringLiteral("D1"));
    EXPECT_EQ(os.text(3, 3), QStringLiteral("0.33")) << "the dose per time";
    EXPECT_EQ(os.text(3, 4), QStringLiteral("3"));
    EXPECT_TRUE(os.text(3, 6).contains(u("식후"))) << os.text(3, 6).toStdString();
    EXPECT_EQ(os.text(3, 8), u("원장"));
    EXPECT_EQ(os.text(3, 9), u("김의사"));
    EXPECT_EQ(os.text(4, 1), QStringLiteral("F1"));
    EXPECT_EQ(os.text(4, 3), QStringLiteral("2")) << "not a drug: the daily dose";
    EXPECT_EQ(os.text(4, 4), QString());

    msgs->clear();
    clickButton(w.Ribbon_W_Command[6]);
    EXPECT_EQ(msgs->texts(), QStringList{u("저장 완료")});
    EXPECT_EQ(storedLines("100", "20050610"),
              QStringList({u("1|B2|그날 약|2"), u("2|A1|아스피린|0"), u("3|D1|먹는 약|0.33"), u("4|F1|처치|2")}));

    msgs->answer(Msg::Yes);
    clickButton(w.Ribbon_W_Command[7]);
    EXPECT_EQ(msgs->titles().last(), QStringLiteral("Order Sheet Delete"));
    EXPECT_TRUE(storedLines("100", "20050610").isEmpty());
    EXPECT_EQ(storedLines("100", "20050601").size(), 1);
    EXPECT_EQ(os.MaxRows(), orv::ward::kOrderSheetBlankRows);

    w.Slip_Screen_Clear();
    EXPECT_EQ(os.MaxRows(), 0);
    EXPECT_FALSE(s.OrderSheet_Loaded_B) << "the order part reset lets the page load again";
    // The page turns with the focus still in the sheet: the focus passed on
    // by the hidden page must not clear the chart.
    w.Tab_W_Ip->setCurrentIndex(1);
    w.Tab_W_Ip->setCurrentWidget(page);
    EXPECT_EQ(s.Sp_W_OrderSheetOld.MaxRows(), 2);

    w.Chart_Screen_Clear();
    EXPECT_EQ(os.MaxRows(), 0);
    EXPECT_EQ(s.Sp_W_OrderSheetOld.MaxRows(), 0);
    EXPECT_FALSE(s.OrderSheet_Loaded_B);
}

// The administration chart's "저  장" (element 6) with a code still in a
// sheet cell's editor stores the line with the code's name.
TEST_P(AdminOrderSheet, TheSaveStoresACodeStillInItsEditor)
{
    orv::chartwin::ChartWindow &w = open(orv::chart::ChartVariant::Administration);
    auto *page = w.Tab_W_Ip->findChild<QWidget *>(QStringLiteral("Page_OrderSheet"));
    orvtest::showChartPatient(w);
    clickTab(w.Tab_W_Ip, page);
    typeWithoutEnter(w.grids.value(QStringLiteral("Sp_W_OrderSheet")), 2, 1, QStringLiteral("A1"));
    msgs->clear();

    w.Ribbon_W_Command[6]->click();

    EXPECT_EQ(msgs->texts(), QStringList{u("저장 완료")});
    EXPECT_EQ(storedLines("100", "20050610"), QStringList({u("1|B2|그날 약|2"), u("2|A1|아스피린|0")}));
}

ORV_DB_TEST_SUITE(AdminOrderSheet);
