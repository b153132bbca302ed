/*
 * Seeds a ward database with one insured stay, opens the ward window on it, runs the interim bill
 * and draws the window and its three receipt sheets as pictures. SetUp writes the rows and the
 * clinic's settings first, because the bill is worked out from them. The test then clicks the
 * stay, checks a few totals, passes the sheets through printedPage and hands the results to
 * savePicture. The assertions cover the figures; the pictures are compared with nothing and are
 * there for a person to look at.
 */
#include "ward/support/warddb.h"
#include "support/cases.h"

#include "app/base/clockservice.h"
#include "app/base/publicstate.h"
#include "app/settings/setup_rec.h"
#include "app/ui/gridprinter.h"
#include "app/ui/spreadview.h"
#include "chart/chartschema.h"
#include "ward/ui/frm_w_ip_inf.h"
#include "ward/ui/wardwindows.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QTabWidget>
#include <QTest>

using namespace orv::app;
using orvtest::u;

namespace {

// A 보험입원 stay of patient 100 (stay 1, from 2024-03-02) with two
// inpatient visits over many fee rows and a deposit with a discount: the
// bill the pictures show.
class ReceiptPictures : public orvtest::WardDb<DbTest>
{
protected:
    QList<QList<Schema::Table>> initialTables() const override
    {
        // The base hands its lists over by value, so the two chart tables the visits need are
        // added to a copy and the base's own set stays as it was.
        QList<QList<Schema::Table>> t = orvtest::WardDb<DbTest>::initialTables();
        t.first() += orvtest::tablesNamed(orv::chart::tables(), {QStringLiteral("chart_head"), QStringLiteral("chart_soge")});
        return t;
    }
    void SetUp() override
    {
        orvtest::WardDb<DbTest>::SetUp();
        // A skip raised in the base SetUp ends that function but not this one; without this check
        // the inserts below would still run.
        if (IsSkipped())
            return;
        Clock::setFixed(QDateTime(QDate(2024, 3, 10), QTime(9, 0)));
        SetupRecord &s = Setup_Rec();
        s.User.AskKwaSu_I = 1;
        s.User.UserKwaTabIndex = 1;
        // The same 13 stands in kwa_i of the stay and visit rows below, so change them together.
        s.Kwa(1).Hos.Kwa_I = 13;
        s.Kwa(1).Hos.NumberOffice_T = QStringLiteral("123-45-67890");
        s.Kwa(1).Hos.NameHospital_T = u("오름이비인후과의원");
        s.Kwa(1).Hos.Addr1_T = u("서울시 중구 가상로 12");
        s.Kwa(1).Hos.Addr2_T = u("3층");
        s.Kwa(1).Hos.NameCEO_T = u("김원장");
        orv::ward::registerWindows();
        insertEach("INSERT INTO person (chartno_t, nm_t, jumin_t, age_t) VALUES (?, ?, ?, ?)", "100/홍길동/8001011234567/44");
        exec(Sql("INSERT INTO ip_inf (chartno_t, col_i, startymd_t, ipwongb_i, kwa_i, room_t, bed_t)"
                 " VALUES ('100', 2, '20240302', 1, 13, '301', '2')"));
        // (fee row, su, je) of each visit.
        const int rows[][3] = {{2, 0, 15000},  {9, 42000, 18000}, {17, 24000, 0},  {19, 6000, 2500}, {22, 12000, 3000},
                               {28, 9000, 0},  {34, 21000, 0},    {39, 16000, 0},  {45, 30000, 0},   {53, 7000, 0},
                               {63, 11000, 0}, {68, 9000, 0},     {73, 40000, 0}};
        // Each pass stores one head, one list row and 13 fee rows, so the stay ends up with 26 fee
        // rows to sum.
        for (const char *ymd : {"20240304", "20240307"}) {
            const QVariantList visit{QStringLiteral("100"), QString::fromLatin1(ymd), 13, 2};
            exec(Sql("INSERT INTO chart_head (chartno_t, ymd_t, kwa_i, ipwe_i, price_so_1_s, price_gasankum_s)"
                     " VALUES (?, ?, ?, ?, 160000, 2500)",
                     visit));
            // The last amount carries the bill: 119450 for each of two visits gives the 238,900
            // expected in the first panel.
            exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, bunbohum_i, price_b_bu_s, price_s_sunapedii_s)"
                     " VALUES (?, ?, ?, ?, 7, 32500, 119450)",
                     visit));
            for (const auto &r : rows)
                exec(Sql("INSERT INTO chart_soge (chartno_t, ymd_t, kwa_i, ipwe_i, row_i, su_s, je_s, he_s)"
                         " VALUES (?, ?, ?, ?, ?, ?, ?, 0)",
                         visit + QVariantList{r[0], r[1], r[2]}));
        }
        // 100000 and 50000 make up the 150,000 paid; the 5000 discount is a separate column and is
        // taken off separately.
        exec(Sql("INSERT INTO ip_jangbu (chartno_t, col_i, ymd_t, price_s_sunap_s, price_s_cd_s, price_s_dc_s)"
                 " VALUES ('100', 1, '20240305', 100000, 50000, 5000)"));
        AdoEngine().Close_Db();
    }
    void TearDown() override
    {
        // The window goes while the fixed clock and the database are still there. After a skipped
        // SetUp the pointer is null and the delete does nothing.
        delete m_window;
        Clock::reset();
        orvtest::WardDb<DbTest>::TearDown();
    }
    QPointer<frm_W_Ip_Inf> m_window;
};

// Saves a picture as `file` in the folder ORVSQL_SHOTS_DIR names (nothing without it).
void savePicture(const QImage &picture, const char *file)
{
    const QString dir = qEnvironmentVariable("ORVSQL_SHOTS_DIR");
    if (!dir.isEmpty())
        picture.save(QDir(dir).filePath(QString::fromLatin1(file)));
}

// The first printed page of a receipt sheet as it prints, on a page of
// `size` pixels.
QImage printedPage(SpreadModel &sheet, QPageLayout::Orientation orientation, const QSize &size)
{
    // This is a reference to the sheet's own settings: they are reset so that nothing set earlier
    // shows in the picture, and the sheet keeps the new ones afterwards.
    GridPrintSettings &s = sheet.printSettings();
    s = GridPrintSettings{};
    s.colours = true;
    s.orientation = orientation;
    QImage page(size, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the paper must be filled before painting.
    page.fill(Qt::white);
    QPainter p(&page);
    // The margin is 30 pixels on each side, so a page of 1169 by 827 leaves 1109 by 767 for the
    // sheet.
    GridPrinter(sheet).paintPage(p, page.rect().adjusted(30, 30, -30, -30), 1);
    return page;
}

} // namespace

// The interim page after a run on the stay, and the three filled sheets as
// they print; the bill they show: the stay's visits summed, the deposit
// (cash and card) and its discount taken off.
TEST_P(ReceiptPictures, InterimPageAndFilledSheets)
{
    Public_Dim().ChartNo_T = QStringLiteral("100");
    Public_Dim().Nm_T = u("홍길동");
    m_window = new frm_W_Ip_Inf;
    frm_W_Ip_Inf &w = *m_window;
    w.show();
    QApplication::processEvents();
    w.SSTab_W_Chart->setCurrentIndex(4);
    QApplication::processEvents();
    // Stops here if the stay is not listed, since the clicks below need a row to aim at.
    ASSERT_EQ(w.screen.Sp_W_IpInfYs.MaxRows(), 1);
    // Model indexes count from 0 while text() and value() count cells from 1, so this is cell (1,
    // 1).
    const QPoint at = w.Sp_W_IpInfYs->visualRect(w.screen.Sp_W_IpInfYs.index(0, 0)).center();
    QTest::mouseClick(w.Sp_W_IpInfYs->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(w.Sp_W_IpInfYs->viewport(), Qt::LeftButton, {}, at);

    // SuNap_S 238,900; paid 150,000 with a 5,000 discount.
    EXPECT_EQ(w.Panel_W_IpCalc[0]->text(), QStringLiteral("238,900"));
    // 238,900 less 150,000 paid and 5,000 discount leaves 83,900, the amount the sheets below must
    // repeat.
    EXPECT_EQ(w.Panel_W_IpCalc[2]->text(), QStringLiteral("83,900"));
    const SpreadModel &landscape = w.Sp_W_YoungSu[0];
    EXPECT_EQ(landscape.value(15, 7), 83900) << "수납금액⑦";
    EXPECT_EQ(landscape.text(19, 6), u(" *DC된 금액 - "));
    EXPECT_EQ(landscape.value(15, 14), 83900) << "the supplier's copy";
    EXPECT_EQ(w.Sp_W_YoungSu[1].value(15, 7), 83900);
    EXPECT_EQ(w.screen.Sp_W_IpYs.value(33, 4), 150000) << "중간납부액⑤";

    w.resize(1280, 1024);
    // The resize triggers layout and repaint events, some of which post further ones, so several
    // rounds run before the window is grabbed.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    // The arguments are evaluated before savePicture looks for a folder, so the drawing code runs
    // even when nothing is saved.
    savePicture(w.grab().toImage(), "ward-interim.png");
    savePicture(printedPage(w.Sp_W_YoungSu[0], QPageLayout::Landscape, QSize(1169, 827)), "ward-receipt-landscape.png");
    savePicture(printedPage(w.Sp_W_YoungSu[1], QPageLayout::Portrait, QSize(827, 1169)), "ward-receipt-portrait.png");
    savePicture(printedPage(w.screen.Sp_W_IpYs, QPageLayout::Landscape, QSize(1169, 827)), "ward-receipt-older.png");
}

ORV_DB_TEST_SUITE(ReceiptPictures);
