// The amount to collect typed into the cash desk's window during a chart
// save, on both databases: what reads as a number is collected as the
// number seen; text the rule of typed numbers refuses is told, never turned
// into a discount, and never leaves the desk with it.
#include "billing/ui/deskwindowsave.h"
#include "masterdata/ui/uitestsupport.h"
#include "support/cases.h"
#include "support/celltyping.h"
#include "support/modalbox.h"
#include "support/whenready.h"

#include "app/ui/spreadview.h"
#include "billing/ui/frm_w_price.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

using namespace orv::app;
using orv::chart::ChartScreen;
using orv::chart::ChartVariant;
using orvtest::u;

namespace {

// How the amount reaches the cell.
enum class Typing {
    Enter,        // typed into its editor, ended with Enter
    LeftInEditor, // typed into its editor, then Esc there
    IntoCell,     // put in as a click elsewhere ends the edit
};

struct CollectCase {
    const char *name;
    const char *typed;   // UTF-8, into the amount cell
    Typing typing;
    const char *visit;   // price_s_sunap_s|price_s_dc_s of the stored visit
    int refusals;        // boxes naming "수납금액"
};

const CollectCase kCollect[] = {
    {"full_width_digits_collect_12_percent", "１２", Typing::Enter, "1200|8800", 0},
    {"separators_are_an_amount", "7,000", Typing::Enter, "7000|3000", 0},
    // Esc in the editor cancels the amount typed there; the desk closes on
    // the amount the cell held.
    {"esc_drops_an_amount_still_in_its_editor", "7,000", Typing::LeftInEditor, "10000|0", 0},
    // Refused at Enter; Esc then cancels the edit, as Esc in any cell editor
    // does, and the desk closes on the amount the cell held.
    {"far_beyond_the_bill", "1e308", Typing::Enter, "10000|0", 1},
    {"beyond_double", "1e999", Typing::Enter, "10000|0", 1},
    {"nan", "nan", Typing::Enter, "10000|0", 1},
    {"hexadecimal", "0x10", Typing::Enter, "10000|0", 1},
    {"full_width_word", "１２원", Typing::Enter, "10000|0", 1},
    // The bill rule refuses it, then Esc: the desk stays open on it until
    // the clerk types 30.
    {"left_in_the_cell_keeps_the_desk_open", "nan", Typing::IntoCell, "3000|7000", 2},
};

class CashDeskNumbers : public orvtest::DeskWindowSave<DbCaseTest<CollectCase>>
{
protected:
    static void esc(frm_W_Price *desk)
    {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(desk->Sp_W_SuNap, &e);
    }
    // Closes a desk the clerk's work left open, so that a fault fails the
    // test instead of holding the chart save: a readable amount in the
    // amount cell and in its editor, should one be open, then the closing
    // Esc asks for; the dialog's own closing should the desk still refuse.
    static void closeAnyway(frm_W_Price *desk)
    {
        SpreadView *bill = desk->Sp_W_InPrice;
        if (auto *editor = qobject_cast<QLineEdit *>(bill->indexWidget(bill->currentIndex())))
            editor->setText(QStringLiteral("0"));
        bill->model()->setData(bill->model()->index(4, 1), QStringLiteral("0"), Qt::EditRole);
        desk->reject();
        if (desk->isVisible())
            desk->QDialog::done(QDialog::Rejected);
    }
    // The clerk's work at the open desk; whether the desk closed.
    bool collect(frm_W_Price *desk, const CollectCase &c)
    {
        const QString typed = QString::fromUtf8(c.typed);
        if (c.typing == Typing::LeftInEditor) {
            SpreadView *bill = desk->Sp_W_InPrice;
            bill->setFocus();
            bill->setCurrentIndex(bill->model()->index(4, 1));
            QTest::keyClick(bill, Qt::Key_F2);
            QWidget *editor = bill->indexWidget(bill->currentIndex());
            EXPECT_NE(editor, nullptr);
            if (!editor)
                return false;
            orvtest::typeText(editor, typed);
            QTest::keyClick(editor, Qt::Key_Escape);
            return !desk->isVisible();
        }
        if (c.typing == Typing::Enter) {
            orvtest::typeIntoCell(desk->Sp_W_InPrice, 5, 2, typed);
            if (c.refusals) {
                EXPECT_TRUE(orvtest::boxesShown(*msgs, 1));
                EXPECT_TRUE(desk->Sp_W_InPrice->editing()) << "the editor stays open with the text as typed";
                EXPECT_EQ(desk->Sp_W_SuNap->grid()->text(5, 2), QStringLiteral("0")) << "no discount";
            }
            esc(desk);
            return !desk->isVisible();
        }
        QAbstractItemModel *m = desk->Sp_W_InPrice->model();
        m->setData(m->index(4, 1), typed, Qt::EditRole);
        EXPECT_EQ(desk->Sp_W_SuNap->grid()->text(5, 2), QStringLiteral("0")) << "no discount";
        EXPECT_TRUE(orvtest::boxesShown(*msgs, 1));
        esc(desk);
        EXPECT_TRUE(orvtest::boxesShown(*msgs, 2));
        EXPECT_TRUE(desk->isVisible()) << "the desk does not close on text it cannot read";
        EXPECT_EQ(desk->Sp_W_InPrice->grid()->text(5, 2), typed);
        m->setData(m->index(4, 1), QStringLiteral("30"), Qt::EditRole);
        esc(desk);
        return !desk->isVisible();
    }
};

TEST_P(CashDeskNumbers, CollectsTheNumberSeenOrRefuses)
{
    const CollectCase &c = row();
    ChartScreen s(ChartVariant::Doctor);
    open(s);
    bool closed = false;
    const orvtest::WhenReady whenOpen([] { return openDesk() && openDesk()->isVisible(); }, [&] {
        if (frm_W_Price *desk = openDesk()) {
            closed = collect(desk, c);
            if (!closed)
                closeAnyway(desk);
        }
    });

    EXPECT_TRUE(orv::chart::Chart_Save(s, 0, ChartRec(), Setup_Rec()).saved);

    EXPECT_TRUE(closed);
    int refusals = 0;
    for (const QString &text : msgs->texts())
        refusals += text.startsWith(u("수납금액에는")) ? 1 : 0;
    EXPECT_EQ(refusals, c.refusals) << msgs->texts().join(u'|').toStdString();
    EXPECT_EQ(storedVisitAmounts(), QString::fromLatin1(c.visit));
}

ORV_DB_CASE_TEST_SUITE(CashDeskNumbers, kCollect);

} // namespace
