#include "billing/support/deskdb.h"
#include "masterdata/ui/uitestsupport.h"
#include "support/cases.h"

#include "app/base/publicstate.h"
#include "app/grid/formpage.h"
#include "app/ui/spreadview.h"
#include "billing/desk/deskpapers.h"
#include "billing/ui/frm_w_price.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include <memory>

using namespace orv::app;
using namespace orv::billing;
using orvtest::u;

namespace {

// A picture of a filled form page for the documentation, rendered by the
// page renderer, when ORVSQL_SHOTS_DIR names a folder.
void pagePicture(const SpreadModel &sheet, QPageLayout::Orientation o, const char *file)
{
    const QString dir = qEnvironmentVariable("ORVSQL_SHOTS_DIR");
    if (dir.isEmpty())
        return;
    const QSize a4 = o == QPageLayout::Portrait ? QSize(794, 1123) : QSize(1123, 794);
    QImage page(a4, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter p(&page);
    FormPageRenderer(sheet, {FormPrintOptions::Smart, o, false}).paintPage(p, QRect(QPoint(30, 30), a4 - QSize(60, 60)), 1);
    p.end();
    page.save(QDir(dir).filePath(QString::fromLatin1(file)));
}

class CashDeskPaper : public orvtest::DeskDb<DbTest>
{
protected:
    void TearDown() override
    {
        w.reset();
        orvtest::DeskDb<DbTest>::TearDown();
    }
    frm_W_Price &open()
    {
        orvtest::pricedDeskVisit(13600);
        ChartRecord &r = ChartRec();
        r.List.Nm_T = u("홍길동");
        r.List.BunBoHum_I = 1;
        r.List.Price_B_Tot_S = 5090;
        r.List.Price_B_Bu_S = 1500;
        r.List.Price_B_Cho_S = 3590;
        r.Head.setSoGe_Je_S(2, 3000);
        r.Head.setSoGe_Su_S(22, 2090);
        r.Head.setSoGe_Su_S(55, 12100);
        r.Head.JuMin_T = QStringLiteral("6503121234567");
        r.Head.DrName_T = u("김의사");
        r.Slip(1).Ps_I = 1;
        r.Slip(1).Sw_I = 3;
        r.Slip(1).PriceJe_S = 100;
        r.Slip(1).CodeY_T = QStringLiteral("645100010");
        r.Slip(1).PS_TuYak_S = 1;
        r.Slip(1).PS_HeSu_S = 3;
        r.Slip(1).Day_S = 3;
        r.Dis(1).Code_T = QStringLiteral("J00");
        Setup_Rec().User.Cho_KorMedi_B = true;
        Setup_Rec().User.Print_PS_DisName_B = true;
        Setup_Rec().Kwa(1).Hos.NameHospital_T = u("온누리의원");
        PublicState::YbAdd_Text_T = u("식후 30분");
        w = std::make_unique<frm_W_Price>(orv::chart::Cash_Desk());
        uitest::showActive(w.get());
        QApplication::processEvents();
        return *w;
    }
    std::unique_ptr<frm_W_Price> w;
};

} // namespace

TEST_P(CashDeskPaper, TabsShowTheFilledSheetsAndEditsRetotal)
{
    frm_W_Price &d = open();
    EXPECT_EQ(d.Sp_W_Slip->grid()->text(1, 2), u("645100010 drug"));
    EXPECT_EQ(d.Text_W_YbAdd->toPlainText(), u("식후 30분"));
    EXPECT_EQ(d.Sp_Ps[1]->grid()->text(13, 2), u(" 645100010 drug"));
    d.SSActiveTabs1->setCurrentIndex(2);
    SpreadModel &sheet = *d.Sp_W_YoungSu[4]->grid();
    EXPECT_EQ(sheet.text(10, 4), QStringLiteral("3,000"));
    EXPECT_EQ(sheet.text(33, 11), QStringLiteral("5,090"));
    d.Sp_W_YoungSu[4]->model()->setData(d.Sp_W_YoungSu[4]->model()->index(12, 3), QStringLiteral("1000"),
                                         Qt::EditRole);
    EXPECT_EQ(sheet.text(13, 11), QStringLiteral("1000")) << "the second copy follows";
    EXPECT_EQ(sheet.text(33, 4), QStringLiteral("6,090"));
    EXPECT_EQ(sheet.text(33, 11), QStringLiteral("6,090"));
    uitest::shot(&d, "cash-desk-receipt.png");
    pagePicture(sheet, QPageLayout::Landscape, "receipt-formal-two-copies.png");
    d.SSActiveTabs1->setCurrentIndex(5);
    EXPECT_EQ(d.Sp_W_YoungSu[5]->grid()->text(33, 4), QStringLiteral("5,090"));
    pagePicture(*d.Sp_W_YoungSu[5]->grid(), QPageLayout::Portrait, "receipt-formal-one-copy.png");
    d.SSActiveTabs1->setCurrentIndex(1);
    EXPECT_EQ(d.Sp_W_YoungSu[0]->grid()->text(11, 5), u("13,600 원"));
    pagePicture(*d.Sp_W_YoungSu[0]->grid(), QPageLayout::Landscape, "receipt-simple.png");
    pagePicture(*d.Sp_Ps[0]->grid(), QPageLayout::Portrait, "prescription-form.png");
    pagePicture(*d.Sp_Ps[1]->grid(), QPageLayout::Portrait, "prescription-blank.png");
}

TEST_P(CashDeskPaper, SaveButtonsKeepTheBoxesAsStandardTexts)
{
    frm_W_Price &d = open();
    d.Text_W_YbAdd->setPlainText(u("식후\n물과 함께"));
    d.Com_W_YBAddInsert->click();
    EXPECT_EQ(PublicState::YbAdd_Text_T, u("식후\r\n물과 함께"));
    EXPECT_EQ(msgs->texts(), QStringList{u("저장완료")});
    d.Text_W_ChamJo->setPlainText(u("가루로"));
    d.Com_W_ChamGoInsert->click();
    EXPECT_EQ(PublicState::ChamJo_Text_T, u("가루로"));
    EXPECT_TRUE(QFile::exists(dispensingNotesFile()));
}

TEST_P(CashDeskPaper, ADamagedLayoutFileLeavesTheDesignLayout)
{
    const QString path = frm_W_Price::psLayoutPath(1);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\"format\": \"orvsql-grid\", \"rows\": ");
    f.close();
    frm_W_Price &d = open();
    EXPECT_EQ(d.Sp_Ps[1]->grid()->text(2, 8), u("     처     방     전"));
    EXPECT_EQ(d.Sp_Ps[1]->grid()->text(5, 7), u(" 홍길동"));
}

ORV_DB_TEST_SUITE(CashDeskPaper);
