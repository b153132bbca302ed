// The examination desks opened from the doctor's chart's tool bar take the
// patient the chart hands over: the resident number, which the chart shows
// formatted, is shown (and printed on the reading report) formatted once.
#include "chartwin/ui/chartwindowfixture.h"
#include "chartwin/ui/openedpatientfixture.h"
#include "support/whenready.h"

#include "app/ui/deskregistry.h"
#include "examdesks/ui/examdeskshell.h"
#include "examdesks/ui/examdeskswindows.h"
#include "examdesks/ui/preview/frmspreadpreview.h"
#include "examdesks/ui/xraydesk.h"
#include "examdesks/ui/xraypaper.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QPrinter>
#include <QTemporaryDir>

using namespace orv::app;
using orv::chart::ChartVariant;
using orv::chartwin::ChartWindow;
using orv::examdesks::ExamDeskShell;
using orvtest::u;

namespace {

class DeskHandOver : public orvtest::OpenedPatientWindowTest
{
protected:
    void SetUp() override
    {
        OpenedPatientWindowTest::SetUp();
        if (IsSkipped())
            return;
        orv::examdesks::registerWindows();
        orv::examdesks::frmSpreadPreview::printerSetup() = [this](QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(m_dir.filePath(QStringLiteral("report.pdf")));
        };
    }
    void TearDown() override
    {
        orv::examdesks::frmSpreadPreview::printerSetup() = {};
        for (const char *name : {"frm_W_Xray", "frm_W_Lab", "frm_W_Physic"}) {
            delete DeskRegistry::openInstance(u(name));
            DeskRegistry::remove(u(name));
        }
        OpenedPatientWindowTest::TearDown();
    }

    QTemporaryDir m_dir;
};

} // namespace

// Patient 100 (resident number 8001011234567) open in the doctor's chart:
// "X선", "병리" and "물리" open their desks with "800101-1234567" in the
// header; the x-ray desk's reading report prints it the same.
TEST_P(DeskHandOver, ExamDesksShowTheChartsResidentNumberFormattedOnce)
{
    ChartWindow &w = open(ChartVariant::Doctor);
    enterChartNumber(w);
    ASSERT_EQ(w.Panel_W_Inf[1]->text(), u("800101-1234567"));
    const struct {
        const char *button;
        const char *desk;
    } desks[] = {{"X선", "frm_W_Xray"}, {"병리", "frm_W_Lab"}, {"물리", "frm_W_Physic"}};
    for (const auto &d : desks) {
        SCOPED_TRACE(d.button);
        QString shown, printed;
        const auto desk = [&] { return qobject_cast<ExamDeskShell *>(DeskRegistry::openInstance(u(d.desk))); };
        const orvtest::WhenReady whenOpen([&] { return desk() && desk()->isVisible(); }, [&] {
            QPointer<ExamDeskShell> shell = desk();
            if (!shell)
                return;
            shown = shell->Panel_W_Inf[1]->text();
            if (orv::examdesks::XrayDesk *xray = orv::examdesks::XrayDesk::of(shell)) {
                xray->Ribbon_W_Command[5]->click();
                printed = orv::examdesks::XrayPaper::of(*xray)->ReportFormSp.text(5, 7);
            }
            shell->close();
        });

        w.toolClicked(u(d.button));

        ASSERT_TRUE(whenOpen.ran());
        EXPECT_FALSE(whenOpen.timedOut());
        EXPECT_EQ(shown, u("800101-1234567"));
        if (u(d.desk) == u("frm_W_Xray")) {
            EXPECT_EQ(printed, u("800101-1234567")) << "the reading report's resident number";
        }
    }
}

ORV_DB_TEST_SUITE(DeskHandOver);
