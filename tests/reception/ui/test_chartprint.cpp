/*
 * Exercises the cover-sheet settings window with its printer factory redirected to a PDF in a
 * temporary folder. The fixture supplies the cover values, a scripted message box and a settings
 * file that starts out absent; the test edits cells, saves, opens a second window and prints from
 * it. A print is recognised by the PDF's existence, so the file has to be deleted between two
 * prints.
 */
#include "support/answers.h"

#include "app/base/msgservice.h"
#include "app/grid/spreadmodel.h"
#include "reception/frontdesk/coversheet.h"
#include "reception/registration/frontdeskservices.h"
#include "reception/ui/slips/frm_w_chart_print.h"
#include "reception/ui/slips/pageprints.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orv::app;
using namespace orv::reception;

namespace {

class ChartPrint : public ::testing::Test
{
protected:
    void SetUp() override
    {
        msgs = &orvtest::installAnswers();
        // A file left from an earlier run would replace the defaults the test expects, such as 12
        // in column 5.
        QFile::remove(coverSettingsFile());
        frontDeskLists().coverSheetValues = [] {
            QStringList v(kCoverRows);
            // Index 1 is the second value and appears on grid row 2, since grid rows count from 1.
            v[1] = QStringLiteral("홍길동");
            return v;
        };
        const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
        pagePrinter() = [pdf] {
            auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(pdf);
            return p;
        };
    }
    void TearDown() override
    {
        QFile::remove(coverSettingsFile());
        resetFrontDeskServices();
        // The factory is shared by the whole program; left alone it would keep writing to this
        // test's folder.
        pagePrinter() = [] { return std::make_unique<QPrinter>(); };
    }
    bool printed() const { return QFile::exists(dir.filePath(QStringLiteral("page.pdf"))); }
    Msg::Scripted *msgs = nullptr;
    QTemporaryDir dir;
};

TEST_F(ChartPrint, LoadsSavesAndPrints)
{
    {
        // This window is gone before the next opens, so the 3 and the 1 read there come from the
        // saved file.
        frm_W_Chart_Print w;
        EXPECT_EQ(w.windowTitle(), QStringLiteral("진료기록부 출력 설정"));
        ASSERT_EQ(w.Sp_W_Paper->MaxRows(), kCoverRows);
        EXPECT_EQ(w.Sp_W_Paper->text(2, 4), QStringLiteral("홍길동"));
        EXPECT_EQ(w.Sp_W_Paper->text(2, 5), QStringLiteral("12"));
        EXPECT_EQ(w.Sp_W_Paper->text(2, 2), QString());
        w.Sp_W_Paper->setText(2, 2, QStringLiteral("3"));
        w.Sp_W_Paper->setText(2, 3, QStringLiteral("10"));
        w.Sp_W_Paper->setText(2, 6, QStringLiteral("1"));
        w.saveSettings();
        EXPECT_EQ(msgs->texts(), QStringList{QStringLiteral("저장완료")});
    }
    frm_W_Chart_Print w;
    EXPECT_EQ(w.Sp_W_Paper->text(2, 2), QStringLiteral("3"));
    EXPECT_EQ(w.Sp_W_Paper->text(2, 6), QStringLiteral("1"));
    msgs->clear();
    w.printRuler();
    EXPECT_EQ(msgs->texts(), QStringList{QStringLiteral("출력완료")});
    EXPECT_TRUE(printed());
    // Without this the ruler's page would satisfy the next printed().
    QFile::remove(dir.filePath(QStringLiteral("page.pdf")));
    msgs->clear();
    w.printAndClose();
    EXPECT_TRUE(printed());
    EXPECT_TRUE(msgs->texts().isEmpty()) << "no message after the cover sheet";
}

} // namespace
