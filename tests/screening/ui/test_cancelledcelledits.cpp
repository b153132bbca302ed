// A cancelled cell edit of the screening desk stores nothing: Esc in an
// amount of the payment grid, and Enter on an amount left as it was, run no
// payment save; Esc in a detailed test's result leaves its judgement.
#include "screening/ui/screeningdesk.h"
#include "support/modalbox.h"

#include "app/ui/spreadview.h"
#include "screening/desk/payments.h"

#include <QAction>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace orv::app;
using namespace orv::screening;
using orvtest::u;
using screeningdesk::ScreeningDesk;

namespace {

// An amount cell of a payment line, its editor opened by a double click,
// `typed` typed into it, then `key`.
struct PaymentEdit {
    const char *name;
    int row; // 5: the stored line of 5 January; 6: the spare line dated today
    int col;
    const char *typed;
    Qt::Key key;
};

const PaymentEdit kEdits[] = {
    {"esc_in_the_cash_of_the_stored_line", 5, kPayCash, "50000", Qt::Key_Escape},
    {"esc_in_the_discount_of_the_stored_line", 5, kPayDiscount, "1000", Qt::Key_Escape},
    {"esc_in_the_cash_of_the_spare_line", 6, kPayCash, "30000", Qt::Key_Escape},
    {"esc_in_the_card_of_the_spare_line", 6, kPayCard, "30000", Qt::Key_Escape},
    {"enter_on_the_stored_cash_left_as_it_was", 5, kPayCash, "", Qt::Key_Return},
};

// The desk on patient 100's screening of 5 January (a visit row of 150,000
// won), every box a real modal box.
class CancelledEdits : public ScreeningDesk
{
protected:
    void SetUp() override
    {
        ScreeningDesk::SetUp();
        if (IsSkipped())
            return;
        auto boxes = std::make_unique<orvtest::ModalBox>();
        msgs = boxes.get();
        Msg::install(std::move(boxes));
    }
    frm_W_TotLab &openScreening(int tab)
    {
        frm_W_TotLab &d = open();
        d.DateCombo_W_YMD->setDate(QDate(2006, 1, 5));
        d.Mask_W_In->setText(QStringLiteral("100"));
        QTest::keyClick(d.Mask_W_In, Qt::Key_Return);
        settle();
        clickTab(d.SSActiveTabs1, tab);
        return d;
    }
    // The cell's editor opened as a user does: a click on the cell, then a
    // double click.
    static QLineEdit *openEditor(SpreadView *view, int row, int col)
    {
        const QModelIndex at = view->model()->index(row - 1, col - 1);
        const QPoint centre = view->visualRect(at).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, centre);
        settle();
        return qobject_cast<QLineEdit *>(view->indexWidget(at));
    }
};

TEST_P(CancelledEdits, PaymentCellsStoreOnlyWhatIsCommitted)
{
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, bunjubsu_i, price_s_tot_s, price_s_sunap_s, "
             "timejinrou_t, nm_nurse_t) VALUES ('100', '20060105', 0, 25, 25, 150000, 150000, '10:00:00', 'kim')"));
    const Sql visits("SELECT chartno_t, ymd_t, price_s_bojung_s, price_s_sunapii_s, price_s_dc_s, price_s_sunap_s, "
                     "price_s_sunapedii_s, timejinrou_t, nm_nurse_t FROM list ORDER BY ymd_t");
    const QStringList before = screeningtest::rowsOf(visits);
    frm_W_TotLab &d = openScreening(6);
    ASSERT_EQ(d.screen.Sp_W_JangBu.text(5, kPayDate), QStringLiteral("2006-01-05"));
    ASSERT_EQ(d.screen.Sp_W_JangBu.text(6, kPayDate), QStringLiteral("2006-01-10")) << "the spare line, dated today";
    for (const PaymentEdit &c : kEdits) {
        SCOPED_TRACE(c.name);
        msgs->clear();
        const QString was = d.screen.Sp_W_JangBu.text(c.row, c.col);
        QLineEdit *editor = openEditor(d.Sp_W_JangBu, c.row, c.col);
        ASSERT_NE(editor, nullptr) << "the double click opened the cell's editor";
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromLatin1(c.typed));
        QTest::keyClick(editor, c.key);
        settle();

        EXPECT_FALSE(d.Sp_W_JangBu->editing());
        EXPECT_EQ(screeningtest::rowsOf(visits), before);
        EXPECT_TRUE(msgs->shown().isEmpty()) << msgs->texts().join(u'|').toStdString();
        EXPECT_EQ(d.screen.Sp_W_JangBu.text(c.row, c.col), was);
    }
}

// Esc in a result typed into the detailed-test grid leaves the judgement
// the row had, here a word chosen from the result menu.
TEST_P(CancelledEdits, EscInAResultKeepsItsJudgement)
{
    insertSetup(kKindDetailed, "A", "000", " ", "[ 간 기 능 ]", 1);
    exec(Sql("INSERT INTO totlab_setup (sw_i, g_t, n_t, code_t, nm_t, min1_t, max1_t, min2_t, max2_t, unit_t, "
             "disname_t, row_i) VALUES (2, 'A', '001', 'C1', 'GOT', '0', '40', '0', '35', 'IU/L', ?, 2)",
             {u("간염")}));
    frm_W_TotLab &d = openScreening(3);
    ASSERT_EQ(d.screen.Sp_W_LabSetup_List.text(2, kDeskListName).trimmed(), QStringLiteral("GOT"));
    d.screen.Sp_W_LabSetup_List.setText(2, kDeskListJudge, u("재검요망"));
    QLineEdit *editor = openEditor(d.Sp_W_LabSetup_List, 2, kDeskListResult);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("50"));
    QTest::keyClick(editor, Qt::Key_Escape);
    settle();

    EXPECT_FALSE(d.Sp_W_LabSetup_List->editing());
    EXPECT_EQ(d.screen.Sp_W_LabSetup_List.text(2, kDeskListResult), QString());
    EXPECT_EQ(d.screen.Sp_W_LabSetup_List.text(2, kDeskListJudge), u("재검요망"));
    EXPECT_TRUE(msgs->shown().isEmpty()) << msgs->texts().join(u'|').toStdString();
}

// "검진 종료" chosen while "5" is typed into the cash of the stored line, no
// Enter: by its button clicked with the mouse or by its menu item. The
// closing question comes first, nothing is stored and "장부를 저장하였습니다."
// is never told. 아니오 leaves the desk as it was, the editor open with the
// amount; Yes closes it.
TEST_P(CancelledEdits, TheExitAsksAndStoresNoTypedAmount)
{
    const struct {
        const char *name;
        bool menu;
        int answer;
    } cases[] = {
        {"button_answered_no", false, Msg::No},
        {"menu_item_answered_no", true, Msg::No},
        {"button_answered_yes", false, Msg::Yes},
    };
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, bunjubsu_i, price_s_tot_s, price_s_sunap_s, "
             "timejinrou_t, nm_nurse_t) VALUES ('100', '20060105', 0, 25, 25, 150000, 150000, '10:00:00', 'kim')"));
    const Sql visits("SELECT chartno_t, ymd_t, price_s_bojung_s, price_s_sunapii_s, price_s_sunapedii_s, "
                     "timejinrou_t, nm_nurse_t FROM list ORDER BY ymd_t");
    const QStringList before = screeningtest::rowsOf(visits);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        frm_W_TotLab &d = openScreening(6);
        const QPointer<frm_W_TotLab> desk(&d);
        const QPointer<QLineEdit> editor = openEditor(d.Sp_W_JangBu, 5, kPayCash);
        ASSERT_TRUE(editor) << "the double click opened the cell's editor";
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("5"));
        msgs->clear();
        msgs->answer(c.answer);

        if (c.menu)
            d.Menu_Command[6]->trigger();
        else
            QTest::mouseClick(d.Com_W_TotLab[6], Qt::LeftButton);
        settle();

        EXPECT_EQ(msgs->texts(), QStringList{u("작업종료.")});
        EXPECT_EQ(screeningtest::rowsOf(visits), before);
        if (c.answer == Msg::Yes) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !desk || !desk->isVisible(); })) << "the desk closed";
            continue;
        }
        ASSERT_TRUE(editor) << "the editor still open";
        ASSERT_TRUE(orvtest::focusComesTo(editor)) << "the cursor back in the editor";
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(editor->text(), QStringLiteral("5"));
        EXPECT_EQ(d.screen.Sp_W_JangBu.text(5, kPayCash), QStringLiteral("0"));
        QTest::keyClick(editor, Qt::Key_Escape);
        settle();
    }
}

ORV_DB_TEST_SUITE(CancelledEdits);

} // namespace
