/*
 * Works the disease registration window as a user would, through its boxes, keys, buttons and
 * list, and compares the screen and the dis table with what is expected. The fixture seeds three
 * diseases, then open() builds and shows the window, and entry() and listed() flatten the screen
 * into string lists that one comparison can check. Message boxes are recorded in msgs, so an
 * answer has to be queued before the key or click that raises the question. The picker test passes
 * data through the global Public_Dim(), where Program_I 99 makes the window a chooser that leaves
 * its result in Code_T.
 */
#include "masterdata/ui/uitestsupport.h"

#include "app/grid/spreadmodel.h"
#include "app/ui/spreadview.h"
#include "masterdata/dis/dischaptertree.h"
#include "masterdata/ui/frm_w_data_dis.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using namespace orv::app;

using uitest::press;

namespace {

// Templated on the base so that the plain tests (DbTest) and the table-driven ones (DbCaseTest
// with a case struct) share one set-up. Names from the dependent base are not found by plain
// lookup, hence the using declaration and the this-> calls.
template <typename Base>
class DisWindowFixture : public MasterdataFixture<Base>
{
protected:
    using MasterdataFixture<Base>::addDis;

    void SetUp() override
    {
        MasterdataFixture<Base>::SetUp();
        // A skip raised in the base SetUp ends that function and not this one, so without the
        // check the seeding below would still run.
        if (this->IsSkipped())
            return;
        ASSERT_TRUE(orv::masterdata::installDisDir());
        // The three closing numbers come back from entry() as the first combo's index, the cost
        // and the second combo's index: 1, 15000, 1 here reads "15000", "1", "1". The first two
        // Korean names both contain 기관지 and their codes both start with J2, which the searches
        // below rely on.
        addDis("J20.9", "AB1", "급성 기관지염", "Acute bronchitis", 1, 15000, 1);
        addDis("J21.0", "AB2", "급성 세기관지염", "Acute bronchiolitis", 11, 0, 2);
        addDis("A09", " ", "감염성 위장염", "Gastroenteritis", 0, 0, 0);
    }
    void TearDown() override
    {
        // The window goes first, while what the base fixture set up is still there for its
        // destructor.
        w.reset();
        MasterdataFixture<Base>::TearDown();
    }
    // The fixture keeps ownership through w. A second call destroys the earlier window, so a
    // reference from the first call must not be used after it.
    frm_W_Data_Dis &open()
    {
        w = std::make_unique<frm_W_Data_Dis>();
        uitest::showActive(w.get());
        return *w;
    }
    // Order of the result: the five text boxes (code, English name, Korean name, cost, the AB
    // code), then the two combo indexes as text. An untouched combo therefore reads "0" and not an
    // empty string.
    QStringList entry() const
    {
        QStringList out;
        for (QLineEdit *b : w->Text_W_In)
            out << b->text();
        out << QString::number(w->Combo_W_In[0]->currentIndex()) << QString::number(w->Combo_W_In[1]->currentIndex());
        return out;
    }
    QStringList listed() const
    {
        QStringList out;
        // Spread rows count from 1, because row 0 holds the headings; an empty list gives an empty
        // result.
        for (int r = 1; r <= w->Sp_W_DisList->MaxRows(); ++r)
            out << w->Sp_W_DisList->text(r, 1);
        return out;
    }
    std::unique_ptr<frm_W_Data_Dis> w;
};

using DisWindow = DisWindowFixture<DbTest>;

TEST_P(DisWindow, FirstShowBuildsListsTreeAndColumns)
{
    frm_W_Data_Dis &d = open();
    EXPECT_EQ(d.windowTitle(), u("병명 등록"));
    EXPECT_EQ(d.Combo_W_In[0]->count(), 37);
    EXPECT_EQ(d.Combo_W_In[1]->itemText(0), QString());
    EXPECT_EQ(d.Sp_W_DisList->MaxCols(), 7);
    EXPECT_EQ(d.Sp_W_DisList->text(0, 6), u("평균진료비"));
    EXPECT_EQ(d.Tree_W_Dis->topLevelItemCount(), 6);
    uitest::expectCodeBoxHoldsTenBytes(d.Text_W_In[0]);
    const QStringList captions{u("저  장 (Ins)"), u("삭  제 (F12)"), QStringLiteral("Clear (F10)"), u("종  료 (Esc)")};
    // The buttons are looked up by object name, so a renumbered button fails here even when the
    // captions themselves are right.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(d.findChild<QPushButton *>(QStringLiteral("Ribbon_W_Command_%1").arg(i))->text(), captions[i]);
}

TEST_P(DisWindow, ChapterTreeListsTheBlocksRange)
{
    frm_W_Data_Dis &d = open();
    // Inserted after the window is open, so the list can show A00.1 only if choosing a block reads
    // the table at that moment.
    exec(Sql("INSERT INTO dis (code_t, nmk_t, nme_t) VALUES (?, ?, ?)",
             {"A00.1", u("엘토르형 콜레라균에 의한 콜레라"), "Cholera due to Vibrio cholerae 01, biovar eltor"}));
    QTreeWidgetItem *infectious = d.Tree_W_Dis->topLevelItem(0)->child(0);
    ASSERT_EQ(infectious->data(0, Qt::UserRole).toString(), QStringLiteral("AA"));
    ASSERT_EQ(infectious->childCount(), 21);
    QTreeWidgetItem *first = infectious->child(0);
    EXPECT_EQ(first->data(0, Qt::UserRole).toString(), QStringLiteral("AA9"));
    EXPECT_TRUE(first->text(0).endsWith(QStringLiteral("<A00-A09>"))) << first->text(0).toStdString();
    // The block A00-A09 includes its upper end: both A00.1 and the seeded A09 are listed, in code
    // order.
    d.Tree_W_Dis->setCurrentItem(first);
    EXPECT_EQ(listed(), (QStringList{"A00.1", "A09"}));
    d.Tree_W_Dis->setCurrentItem(infectious);
    EXPECT_EQ(listed(), (QStringList{"A00.1", "A09"})) << "a chapter lists nothing new";
    // The checks are done; expanding and selecting again just set the scene for the screenshot.
    d.Tree_W_Dis->expandItem(infectious);
    d.Tree_W_Dis->setCurrentItem(first);
    uitest::shot(&d, "disease-window.png");
}

TEST_P(DisWindow, SearchFillsTheListAndRowClickFillsTheEntryBoxes)
{
    frm_W_Data_Dis &d = open();
    d.Text_W_Search[3]->setText(u("기관지"));
    press(d.Text_W_Search[3], Qt::Key_Return);
    EXPECT_EQ(listed(), (QStringList{"J20.9", "J21.0"}));
    // With the box ticked, the chosen kind narrows the name search: of the two 기관지 rows, J21.0 was
    // seeded with kind 2 and J20.9 with kind 1, so one row is left.
    d.Check_W_Search->setChecked(true);
    d.Combo_W_Search->setCurrentIndex(2);
    press(d.Text_W_Search[3], Qt::Key_Return);
    EXPECT_EQ(listed(), QStringList{"J21.0"});
    press(d.Combo_W_Search, Qt::Key_Return);
    EXPECT_EQ(listed(), QStringList{"J21.0"}) << "chronic kind 2 with the Korean name";

    // clickRow counts view rows from 0, while the spread's text() counts from 1, so this is the
    // row listed() returned first.
    uitest::clickRow(d.listView(), 0);
    // A row click shows the cost of 0 as "0", whereas the lookup by code in the next test leaves
    // the box empty. Both forms are pinned.
    EXPECT_EQ(entry(), (QStringList{"J21.0", "Acute bronchiolitis", u("급성 세기관지염"), "0", "AB2", "11", "2"}));
}

TEST_P(DisWindow, CodeEnterLooksUpAndArrowsMove)
{
    frm_W_Data_Dis &d = open();
    // Lower case and without its point, "j209" still finds J20.9, and the box is rewritten to the
    // stored form.
    d.Text_W_In[0]->setText(QStringLiteral("j209"));
    press(d.Text_W_In[0], Qt::Key_Return);
    EXPECT_EQ(entry(), (QStringList{"J20.9", "Acute bronchitis", u("급성 기관지염"), "15000", "AB1", "1", "1"}));

    d.Text_W_In[0]->setText(QStringLiteral("J21.0"));
    press(d.Text_W_In[0], Qt::Key_Return);
    EXPECT_EQ(d.Text_W_In[3]->text(), QString()) << "a cost of 0 shows empty";

    d.Text_W_In[0]->setText(QStringLiteral("Z99"));
    press(d.Text_W_In[0], Qt::Key_Return);
    EXPECT_EQ(entry(), (QStringList{"Z99", "", "", "", "", "0", "0"})) << "not found empties the rest";

    d.Text_W_In[1]->setFocus();
    press(d.Text_W_In[1], Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), d.Text_W_In[2]);
    press(d.Text_W_In[2], Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), d.Text_W_In[1]);
    d.Text_W_In[4]->setFocus();
    // Enter in the last text box goes straight to the second combo.
    press(d.Text_W_In[4], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), d.Combo_W_In[1]);
}

TEST_P(DisWindow, LeavingTheCodeBoxAppliesThePointRule)
{
    frm_W_Data_Dis &d = open();
    d.Text_W_In[0]->setFocus();
    // Traced through the rule: " k297 " is trimmed to "k297", raised to "K297" and given a point
    // after the third character. Moving the focus away is what sets it off, so the box must hold
    // the focus first.
    d.Text_W_In[0]->setText(QStringLiteral(" k297 "));
    d.Text_W_In[1]->setFocus();
    EXPECT_EQ(d.Text_W_In[0]->text(), QStringLiteral("K29.7"));
}

TEST_P(DisWindow, CommandKeysAnywhereInTheWindow)
{
    frm_W_Data_Dis &d = open();
    d.Text_W_In[0]->setText(QStringLiteral("J30.1"));
    d.Text_W_In[2]->setText(u("비염"));
    // Each key in this test is sent to a different widget, so a shortcut handled by just one box
    // would fail.
    press(d.Text_W_In[2], Qt::Key_F10);
    EXPECT_EQ(entry(), (QStringList{"J30.1", "", "", "", "", "0", "0"})) << "F10 clears all but the code";

    press(d.Text_W_Search[1], Qt::Key_Insert);
    ASSERT_EQ(msgs->shown().size(), 1) << "Insert saves: nothing to save";
    EXPECT_EQ(msgs->shown().at(0).text, u("자료가 부족하여 저장을 하지 못하였습니다."));
    EXPECT_EQ(msgs->shown().at(0).title, u("자료부족"));
    EXPECT_EQ(msgs->shown().at(0).style, Msg::Information);

    // Clearing the record lets the next size check count the delete question alone.
    msgs->clear();
    press(d.Combo_W_In[0], Qt::Key_F12);
    ASSERT_EQ(msgs->shown().size(), 1) << "F12 deletes: the question, answered No by default";
    EXPECT_EQ(msgs->shown().at(0).text, u("삭제합니다."));
    EXPECT_EQ(msgs->shown().at(0).title, u("병명자료 삭제"));
    EXPECT_EQ(msgs->shown().at(0).style, Msg::YesNo | Msg::Question | Msg::DefaultButton2);

    press(d.listView(), Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible()) << "Esc closes";
}

TEST_P(DisWindow, SaveWritesTheDiseaseAndKeepsOnlyTheCode)
{
    frm_W_Data_Dis &d = open();
    // Saving turns the code into its stored form, so the row is found under J30.1, but the box
    // itself is left reading "j301".
    d.Text_W_In[0]->setText(QStringLiteral("j301"));
    d.Text_W_In[1]->setText(QStringLiteral("Allergic rhinitis"));
    d.Text_W_In[3]->setText(QStringLiteral("12.5"));
    d.Combo_W_In[0]->setCurrentIndex(13);
    d.Combo_W_In[1]->setCurrentIndex(5);
    d.Ribbon_W_Command[0]->click();
    EXPECT_TRUE(msgs->texts().isEmpty()) << msgs->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(entry(), (QStringList{"j301", "", "", "", "", "0", "0"}));
    // The cost "12.5" was typed, and the stored value reads back as 12, without its fraction.
    EXPECT_EQ(column(Sql("SELECT code_t, price_l, kwa_i, mansung_i FROM dis WHERE code_t = ?", {"J30.1"}), "price_l"),
              QStringList{"12"});
    EXPECT_EQ(column(Sql("SELECT kwa_i FROM dis WHERE code_t = ?", {"J30.1"}), "kwa_i"), QStringList{"13"});
}

struct DeleteCase {
    const char *name;
    const char *code;
    // The answer queued for the delete question; 0 queues none, for the case in which no question
    // may appear.
    int answer;
    int questions;
    QStringList remaining;
};

// Case is ignored, so "j20.9" deletes J20.9. A missing point is not filled in here as it is for a
// lookup with Enter: "J209" is asked about, answered Yes, and matches no row.
const DeleteCase kDeletes[] = {
    {"yes_deletes_the_row", "j20.9", Msg::Yes, 1, {"A09", "J21.0"}},
    {"no_keeps_it", "J20.9", Msg::No, 1, {"A09", "J20.9", "J21.0"}},
    {"code_without_its_point_deletes_nothing", "J209", Msg::Yes, 1, {"A09", "J20.9", "J21.0"}},
    {"blank_code_only_empties", " ", 0, 0, {"A09", "J20.9", "J21.0"}},
};

// A separate suite, because its tests take a DeleteCase as parameter while DisWindow's take none.
class DisWindowDeletes : public DisWindowFixture<DbCaseTest<DeleteCase>>
{
};

TEST_P(DisWindowDeletes, DeleteAsksFirst)
{
    const DeleteCase &c = row();
    frm_W_Data_Dis &d = open();
    if (c.answer)
        msgs->answer(c.answer);
    d.Text_W_In[0]->setText(u(c.code));
    d.Text_W_In[2]->setText(u("이름"));
    d.Ribbon_W_Command[1]->click();
    EXPECT_EQ(msgs->shown().size(), c.questions);
    EXPECT_EQ(column(Sql("SELECT code_t FROM dis ORDER BY code_t"), "code_t"), c.remaining);
    // The name box survives a No and nothing else; the blank code, which asks no question, empties
    // it too.
    EXPECT_EQ(d.Text_W_In[2]->text(), c.answer == Msg::No ? u("이름") : QString());
}

ORV_DB_CASE_TEST_SUITE(DisWindowDeletes, kDeletes);

TEST_P(DisWindow, PickerReturnsTheChosenCode)
{
    // Set before the window opens, so that it is in picker mode from its first show.
    Public_Dim().Program_I = 99;
    frm_W_Data_Dis &d = open();
    d.Text_W_Search[0]->setText(QStringLiteral("J2"));
    press(d.Text_W_Search[0], Qt::Key_Return);
    ASSERT_EQ(listed().size(), 2);
    uitest::doubleClickRow(d.listView(), 1);
    EXPECT_EQ(Public_Dim().Code_T, QStringLiteral("J21.0"));
    // Choosing resets the mode, which is why each later part of this test that wants the picker
    // sets 99 again.
    EXPECT_EQ(Public_Dim().Program_I, 0);
    EXPECT_FALSE(d.isVisible());

    Class_W_SubFunction::Public_Dim_Clear();
    Public_Dim().Program_I = 99;
    uitest::showActive(&d);
    // Model indexes count from 0, so index(0, 0) is the first listed row, J20.9. The list was
    // filled by the earlier search and is still there, as the same window is shown again.
    d.listView()->setCurrentIndex(d.Sp_W_DisList->index(0, 0));
    press(d.listView(), Qt::Key_Return);
    EXPECT_EQ(Public_Dim().Code_T, QStringLiteral("J20.9")) << "Enter in the list";
    EXPECT_FALSE(d.isVisible());

    Public_Dim().Program_I = 99;
    // A leftover code shows that Esc really empties the result and does not just leave it alone.
    Public_Dim().Code_T = QStringLiteral("STALE");
    uitest::showActive(&d);
    press(d.Text_W_Search[2], Qt::Key_Escape);
    EXPECT_EQ(Public_Dim().Code_T, QString()) << "Esc chooses nothing";
    EXPECT_EQ(Public_Dim().Program_I, 0);

    uitest::showActive(&d);
    uitest::doubleClickRow(d.listView(), 0);
    EXPECT_TRUE(d.isVisible()) << "outside picker mode a double click does nothing";
    EXPECT_EQ(Public_Dim().Code_T, QString());
}

ORV_DB_TEST_SUITE(DisWindow);

} // namespace
