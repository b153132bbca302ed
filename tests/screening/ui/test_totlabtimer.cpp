#include "screening/ui/screeningdesk.h"
#include "support/modalbox.h"

#include <QPushButton>
#include <QTimer>

#include <functional>

using namespace screeningdesk;

namespace {

// The desk's timer fires as it does in the program: only while it runs.
void fireDeskTimer(QTimer *timer)
{
    if (timer->isActive())
        QMetaObject::invokeMethod(timer, "timeout");
}

} // namespace

// A box of the desk is up while its timer fires behind it, and the waiting
// list cannot be read: the timer's refresh stacks no second box on it. The
// timer runs again once the box is closed.
TEST_P(ScreeningDesk, TheTimerStacksNoBoxOnABoxOfTheDesk)
{
    const struct {
        const char *name;
        // Shows the desk's box, the timer firing behind it.
        std::function<void(frm_W_TotLab &)> box;
        QString text; // of the one box shown
    } cases[] = {
        {"its_own_failed_refresh", [](frm_W_TotLab &d) { fireDeskTimer(d.Timer1); }, {}},
        {"the_delete_question_answered_no",
         [](frm_W_TotLab &d) { QTest::mouseClick(d.Com_W_TotLab[2], Qt::LeftButton); },
         u("검진결과를 삭제합니다.")},
    };
    frm_W_TotLab &d = open();
    exec(Sql("DROP TABLE totlab_degi"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        orvtest::ModalBox &boxes = orvtest::installModalBox();
        msgs = &boxes;
        boxes.answer(Msg::No);
        boxes.whileOpen = [&d] { fireDeskTimer(d.Timer1); };
        ASSERT_TRUE(d.Timer1->isActive());
        c.box(d);
        ASSERT_EQ(boxes.shown().size(), 1) << boxes.texts().join(u'|').toStdString();
        if (!c.text.isEmpty()) {
            EXPECT_EQ(boxes.texts().at(0), c.text);
        }
        EXPECT_TRUE(d.Timer1->isActive());
    }
}
