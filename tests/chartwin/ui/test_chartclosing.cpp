#include "chartwin/ui/openedpatientfixture.h"

#include "app/base/msgservice.h"
#include "app/ui/spreadview.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

using namespace orv::app;
using orv::chart::ChartVariant;
using orv::chartwin::ChartWindow;

namespace {

// Registered once more with freed memory poisoned (MALLOC_PERTURB_): a
// closing window that reads what it freed then ends the program.
class ChartClosing : public orvtest::OpenedPatientWindowTest
{
protected:
    // Opens patient "100" with a note typed into the focused history box and
    // a cell editor open in the order grid, as a chart left in mid-work.
    void fillAndFocus(ChartWindow &w)
    {
        w.activateWindow();
        enterChartNumber(w);
        if (w.variant == ChartVariant::Administration) {
            w.Mask_W_In[1]->setText(QStringLiteral("20050610"));
            w.Mask_W_In_KeyDown(1, 13);
        }
        SpreadView *slip = w.grids.value(QStringLiteral("Sp_W_Slip"));
        slip->setCurrentIndex(slip->model()->index(2, 1));
        slip->edit(slip->currentIndex());
        w.Text_W_History->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        w.Text_W_History->setPlainText(QStringLiteral("closing note"));
    }
    QStringList storedHistory() { return orvtest::rows(Sql("SELECT ChartNo_T, Value_T FROM history")); }
};

enum class Close { EscKey, CloseButton, Delete };

// Waits, letting events run, until the window is gone.
bool gone(const QPointer<ChartWindow> &w)
{
    const QDeadlineTimer limit(20000);
    while (w && !limit.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    return w.isNull();
}

// Each chart window closed as a user closes it (Esc and the exit question,
// the title bar's close button) and as its owner deletes it, after a patient
// was opened and with the note box focused: the window goes without reading
// what it freed, and the note typed is saved from the chart still there.
TEST_P(ChartClosing, ChartsCloseAfterWorkEachWay)
{
    struct Case {
        const char *name;
        ChartVariant variant;
        Close how;
    };
    const Case cases[] = {
        {"doctor_esc", ChartVariant::Doctor, Close::EscKey},
        {"doctor_close_button", ChartVariant::Doctor, Close::CloseButton},
        {"doctor_deleted", ChartVariant::Doctor, Close::Delete},
        {"administration_esc", ChartVariant::Administration, Close::EscKey},
        {"administration_close_button", ChartVariant::Administration, Close::CloseButton},
        {"administration_deleted", ChartVariant::Administration, Close::Delete},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(Sql("DELETE FROM history"));
        QPointer<ChartWindow> w = &open(c.variant);
        fillAndFocus(*w);
        msgs->clear();
        switch (c.how) {
        case Close::EscKey:
            msgs->answer(Msg::OK);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            break;
        case Close::CloseButton:
            w->close();
            break;
        case Close::Delete:
            delete w.data();
            break;
        }
        ASSERT_TRUE(gone(w));
        EXPECT_EQ(storedHistory(), QStringList{QStringLiteral("100|closing note")});
        const QStringList expected = c.how == Close::EscKey ? QStringList{QStringLiteral("챠트를 종료합니다.")} : QStringList();
        EXPECT_EQ(msgs->texts(), expected);
    }
}

} // namespace

ORV_DB_TEST_SUITE(ChartClosing);
