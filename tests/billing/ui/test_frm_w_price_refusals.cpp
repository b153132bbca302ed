// A text the desk's fields refuse, typed at the cash desk of a doctor's
// chart save and ended as the clerk ends an edit, on both databases: the
// refusal is told once in a real box, the program goes on, the text stays
// in its editor and the cell keeps its amount, which is all the save stores.
#include "billing/support/desksave.h"
#include "support/cases.h"
#include "support/celltyping.h"
#include "support/modalbox.h"
#include "support/whenready.h"

#include "app/ui/spreadview.h"
#include "billing/ui/frm_w_price.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>

using namespace orv::app;
using orv::chart::ChartScreen;
using orv::chart::ChartVariant;
using orvtest::u;

namespace {

enum class End { Enter, Tab, PrintKey };

struct RefusedCase {
    const char *name;
    bool bill;         // the bill's amount (수납금액); else the cash collected (수납금액(현금))
    const char *typed;
    End end;
    const char *field; // the field the refusal names
};

// The amount takes a percentage down to -100, the cash no sign.
const RefusedCase kRefused[] = {
    {"nan_by_enter", true, "nan", End::Enter, "수납금액"},
    {"nan_by_tab", true, "nan", End::Tab, "수납금액"},
    {"nan_by_print_key", true, "nan", End::PrintKey, "수납금액"},
    {"beyond_double_by_enter", true, "1e999", End::Enter, "수납금액"},
    {"beyond_double_by_tab", true, "1e999", End::Tab, "수납금액"},
    {"beyond_double_by_print_key", true, "1e999", End::PrintKey, "수납금액"},
    {"word_by_enter", true, "abc", End::Enter, "수납금액"},
    {"word_by_tab", true, "abc", End::Tab, "수납금액"},
    {"word_by_print_key", true, "abc", End::PrintKey, "수납금액"},
    {"negative_cash_by_enter", false, "-5", End::Enter, "수납금액(현금)"},
    {"negative_cash_by_tab", false, "-5", End::Tab, "수납금액(현금)"},
    {"negative_cash_by_print_key", false, "-5", End::PrintKey, "수납금액(현금)"},
};

class CashDeskRefusals : public orvtest::DeskSaveDb<DbCaseTest<RefusedCase>>
{
protected:
    void SetUp() override
    {
        orvtest::DeskSaveDb<DbCaseTest<RefusedCase>>::SetUp();
        if (::testing::Test::IsSkipped())
            return;
        boxes = &orvtest::installModalBox();
        msgs = boxes;
        orv::billing::installCashDeskWindow();
    }
    static frm_W_Price *openDesk() { return qobject_cast<frm_W_Price *>(QApplication::activeModalWidget()); }

    // The clerk's work at the open desk: the text typed into the cell's
    // editor, the edit ended, then, after the refusal, the cell's amount
    // typed over it and Esc. What it saw is checked on the way.
    void refuse(frm_W_Price *desk, const RefusedCase &c)
    {
        SpreadView *view = c.bill ? desk->Sp_W_InPrice : desk->Sp_W_SuNap;
        const int col = c.bill ? 2 : 4;
        const QString before = view->grid()->text(5, col);
        desk->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(desk));
        view->setFocus();
        view->setCurrentIndex(view->grid()->index(4, col - 1));
        QTest::keyClick(view, Qt::Key_F2);
        const QPointer<QLineEdit> editor = qobject_cast<QLineEdit *>(view->indexWidget(view->currentIndex()));
        ASSERT_TRUE(editor);
        editor->selectAll();
        orvtest::typeText(editor, QString::fromLatin1(c.typed));
        const int key = c.end == End::Enter ? Qt::Key_Return : c.end == End::Tab ? Qt::Key_Tab : Qt::Key_Insert;

        QTest::keyClick(editor, Qt::Key(key));

        ASSERT_TRUE(orvtest::boxesShown(*boxes));
        ASSERT_TRUE(orvtest::focusComesTo(editor)) << "the cursor back in the editor";
        EXPECT_TRUE(desk->isVisible()) << "the desk stays open";
        EXPECT_TRUE(view->editing());
        EXPECT_EQ(editor->text(), QString::fromLatin1(c.typed)) << "the editor keeps what was typed";
        EXPECT_EQ(view->grid()->text(5, col), before) << "the cell keeps its amount";
        EXPECT_EQ(boxes->tookTheFocus, 1);
        editor->selectAll();
        orvtest::typeText(editor, before);
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_FALSE(view->editing());
        QTest::keyClick(view, Qt::Key_Escape);
    }

    orvtest::ModalBox *boxes = nullptr;
};

} // namespace

TEST_P(CashDeskRefusals, AreToldOnceAndTheDeskKeepsItsAmount)
{
    const RefusedCase &c = row();
    ChartScreen s(ChartVariant::Doctor);
    open(s);
    bool closed = false;
    const orvtest::WhenReady whenOpen([] { return openDesk() && openDesk()->isVisible(); }, [&] {
        if (frm_W_Price *desk = openDesk()) {
            refuse(desk, c);
            closed = !desk->isVisible();
            if (!closed)
                desk->QDialog::done(QDialog::Rejected);
        }
    });

    EXPECT_TRUE(orv::chart::Chart_Save(s, 0, ChartRec(), Setup_Rec()).saved);

    EXPECT_TRUE(closed) << "Esc closes the desk";
    int refusals = 0;
    for (const QString &text : msgs->texts())
        refusals += text.startsWith(u(c.field) + u("에는")) ? 1 : 0;
    EXPECT_EQ(refusals, 1) << msgs->texts().join(u'|').toStdString();
    QStringList visit;
    for (const QString &v : orvtest::rows(Sql("SELECT price_s_sunap_s, price_s_dc_s FROM list WHERE chartno_t = '100' "
                                              "AND ymd_t = '20050610' AND ipwe_i = 1"))
                                .value(0)
                                .split(u'|'))
        visit << QString::number(v.toDouble());
    EXPECT_EQ(visit.join(u'|'), QStringLiteral("10000|0")) << "the visit collects its amount, no discount";
}

ORV_DB_CASE_TEST_SUITE(CashDeskRefusals, kRefused);
