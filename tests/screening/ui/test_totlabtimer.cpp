#include "screening/ui/screeningdesk.h"
#include "support/modalbox.h"

#include "app/ui/spreadview.h"
#include "screening/desk/payments.h"

#include <QPointer>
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
// list cannot be read: the timer's refresh stacks no second box on it, and
// the timer keeps running.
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

// The timer fires while the user types an amount into a payment line and
// the waiting list cannot be read: no box takes the focus from the editor,
// whose half-typed text is neither put into the cell nor stored; the
// amount typed to its end and Enter store it.
TEST_P(ScreeningDesk, TheTimerWaitsWhileAnAmountIsTyped)
{
    frm_W_TotLab &d = openPayments();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    exec(Sql("ALTER TABLE totlab_degi RENAME TO totlab_away"));
    const QModelIndex cash = d.screen.Sp_W_JangBu.index(4, kPayCash - 1);
    d.Sp_W_JangBu->setFocus();
    d.Sp_W_JangBu->setCurrentIndex(cash);
    d.Sp_W_JangBu->edit(cash);
    QPointer<QWidget> editor = d.Sp_W_JangBu->indexWidget(cash);
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, QStringLiteral("50"));
    msgs->clear();
    fireDeskTimer(d.Timer1);
    ASSERT_TRUE(editor);
    EXPECT_TRUE(d.Sp_W_JangBu->editing());
    EXPECT_TRUE(msgs->shown().isEmpty()) << msgs->texts().join(u'|').toStdString();
    EXPECT_EQ(screeningtest::rowsOf(Sql("SELECT CAST(price_s_bojung_s AS INTEGER) FROM list")), QStringList{QStringLiteral("0")});

    exec(Sql("ALTER TABLE totlab_away RENAME TO totlab_degi"));
    QTest::keyClicks(editor, QStringLiteral("000"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([] {
        return screeningtest::rowsOf(Sql("SELECT CAST(price_s_bojung_s AS INTEGER) FROM list")) == QStringList{QStringLiteral("50000")};
    }));
}
