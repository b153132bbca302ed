/*
 * Exercises the editor for the memos attached to one visit's claim. The visit is handed over
 * through the shared Public_Dim record, so it has to be filled before the window is shown. The
 * entry grid holds one memo, whose kind in row 5 decides the labels and values from row 6 down,
 * and the list grid shows the visit's saved memos. Choosing a list row loads that memo, and a save
 * or delete refreshes the list and starts a new entry under the next number. The later tests cover
 * changes made by another workstation and an editor left open at destruction.
 */
#include "claims/claimstest.h"

#include "app/base/publicstate.h"
#include "app/grid/spreadmodel.h"
#include "app/ui/deskregistry.h"
#include "app/ui/spreadview.h"
#include "claims/memos/askmemo.h"
#include "claims/memos/askmemokinds.h"
#include "claims/ui/claimswindows.h"
#include "claims/ui/frm_askmemo.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace orv::app;
using namespace orv::claims;
using namespace claimstest;

namespace {

class AskMemoEditor : public ClaimsDbTest
{
protected:
    void SetUp() override
    {
        ClaimsDbTest::SetUp();
        if (IsSkipped())
            return;
        handOver(1);
    }
    void TearDown() override
    {
        f.reset();
        ClaimsDbTest::TearDown();
    }
    // Writes the visit the window reads when shown; ipwe 1 is outpatient and 2 inpatient. The
    // record is global and outlives the window, so each SetUp fills it again.
    static void handOver(short ipwe)
    {
        PublicDimRecord &p = Public_Dim();
        p.ChartNo_T = QStringLiteral("100");
        p.Nm_T = u("홍길동");
        p.Ymd_T = QStringLiteral("20260115");
        p.Kwa_I = 1;
        p.IpWe_I = ipwe;
    }
    Frm_AskMemo &open()
    {
        // The window is created once and then reused, so a second open() tests showing the same
        // window again. References returned earlier stay valid until f is reset.
        if (!f)
            f = std::make_unique<Frm_AskMemo>();
        f->show();
        QCoreApplication::processEvents();
        return *f;
    }
    // Column 9 of the entry grid holds the values and column 8 their labels. Rows 2 to 5 are
    // patient, date, memo number and kind, row 6 describes the kind, and its items start at row 7.
    QString value(int row) const { return f->Sp_AskMemo->text(row, 9); }
    QString label(int row) const { return f->Sp_AskMemo->text(row, 8); }
    // A cell changed as the user changes it: through the view's model.
    void type(int row, int col, const QString &text)
    {
        // An edit goes in with the edit role, the way a cell editor hands over its text, so the
        // window reacts as it does to typing: it swaps the labels or converts a weight. Row 7,
        // column 9 becomes index(6, 8).
        f->Sp_AskMemo->setData(f->Sp_AskMemo->index(row - 1, col - 1), text, Qt::EditRole);
    }
    void chooseKind(int position) { type(5, 9, AskMemo_KindItem_T(position)); }
    QStringList listRows() const
    {
        QStringList out;
        // Saved memos start at row 3 of the list. The blank row after the last one comes out as
        // "||", so a list with one memo has two entries.
        for (int r = 3; r <= f->Sp_AskMemoList->MaxRows(); ++r)
            out << QStringList{f->Sp_AskMemoList->text(r, 2), f->Sp_AskMemoList->text(r, 3),
                               f->Sp_AskMemoList->text(r, 4)}
                       .join(QLatin1Char('|'));
        return out;
    }
    std::unique_ptr<Frm_AskMemo> f;
};

TEST_P(AskMemoEditor, OpensOnTheHandedVisit)
{
    Frm_AskMemo &w = open();
    EXPECT_EQ(w.windowTitle(), u("청구메모 입력"));
    EXPECT_TRUE(w.isModal());
    EXPECT_EQ(w.Panel_Ipwe->text(), u("01.내과 - 외래"));
    EXPECT_EQ(w.Panel_Ipwe->palette().color(QPalette::Window), QColor(0, 0, 128));
    EXPECT_EQ(value(2), u("100 / 홍길동"));
    EXPECT_EQ(value(3), QStringLiteral("2026-01-15"));
    EXPECT_EQ(value(4), QStringLiteral("1"));
    EXPECT_EQ(listRows(), QStringList{QStringLiteral("||")}) << "the list ends with one empty row";
    EXPECT_EQ(w.Sp_AskMemo->text(3, 2), QStringLiteral("MS004"));
    EXPECT_EQ(w.Sp_AskMemo->text(4, 5), u("입원일자시간\n(YYYYMMDDHHMM)")) << "line breaks of a label stay";
    EXPECT_EQ(w.Sp_AskMemo->text(21, 2), QStringLiteral("JS010"));
    for (const char *name : {"Sp_AskMemo", "Sp_AskMemoList", "Panel_Ipwe", "Command_AskMemo_0", "Command_AskMemo_3"})
        EXPECT_NE(w.findChild<QWidget *>(QString::fromLatin1(name)), nullptr) << name;

    // Closing only hides the window, so w can be used again. The second showing has to pick up the
    // changed visit, with 입원 in the caption and the other background colour.
    w.close();
    handOver(2);
    open();
    EXPECT_EQ(w.Panel_Ipwe->text(), u("01.내과 - 입원"));
    EXPECT_EQ(w.Panel_Ipwe->palette().color(QPalette::Window), QColor(255, 128, 0));
}

TEST_P(AskMemoEditor, ChoosingAKindShowsItsItemsAndPrefillsDates)
{
    open();
    // Kind 11 asks for a start and an end date, and both are filled with the handed visit's date.
    chooseKind(11);
    EXPECT_EQ(label(7), u("시작일자(YYYYMMDD)"));
    EXPECT_EQ(label(8), u("끝일자(YYYYMMDD)"));
    EXPECT_EQ(value(6), u("집중치료실에 입원한 경우 집중치료실 입원기간 기재(신생아 집중치료실 포함)"));
    EXPECT_EQ(value(7), QStringLiteral("20260115"));
    EXPECT_EQ(value(8), QStringLiteral("20260115"));
    // Changing the kind has to clear the dates of the previous one, otherwise 20260115 would be
    // left under labels such as 성명.
    chooseKind(5);
    EXPECT_EQ((QStringList{value(7), value(8), value(9)}), (QStringList{"", "", ""}));
    EXPECT_EQ(label(9), u("성명"));
}

TEST_P(AskMemoEditor, WeightTypedInKilogramsBecomesGrams)
{
    open();
    chooseKind(0);
    // 3.2 is taken as kilograms and becomes 3.2 x 1000 = 3200, while 250 is already in grams and
    // stays.
    type(7, 9, QStringLiteral("3.2"));
    EXPECT_EQ(value(7), QStringLiteral("3200"));
    type(7, 9, QStringLiteral("250"));
    EXPECT_EQ(value(7), QStringLiteral("250"));
}

TEST_P(AskMemoEditor, SaveListLoadUpdateAndDelete)
{
    Frm_AskMemo &w = open();
    chooseKind(0);
    type(7, 9, QStringLiteral("3.2"));
    // The save writes memo 1, then empties the entry and moves its number on to 2, so the next
    // save adds a memo instead of changing this one.
    w.Command_AskMemo[1]->click();
    EXPECT_EQ(value(4), QStringLiteral("2")) << "a new entry after the save";
    EXPECT_TRUE(value(7).isEmpty());
    EXPECT_EQ(listRows(), (QStringList{u("2026-01-15|1|신생아 체중"), QStringLiteral("||")}));

    chooseKind(18);
    type(7, 9, QStringLiteral("2330"));
    type(9, 9, QStringLiteral("4"));
    w.Command_AskMemo[1]->click();
    EXPECT_EQ(listRows().size(), 3);

    // Index row 2 is grid row 3, the first memo. Making it current loads it with number, kind and
    // labels.
    w.listView()->setCurrentIndex(w.Sp_AskMemoList->index(2, 1));
    EXPECT_EQ(value(4), QStringLiteral("1"));
    EXPECT_EQ(value(7), QStringLiteral("3200"));
    EXPECT_EQ(label(7), u("체중(gram)"));
    EXPECT_EQ(AskMemo_ItemCode_T(value(5)), QStringLiteral("MS004"));
    type(7, 9, QStringLiteral("3300"));
    // The loaded entry keeps number 1, so this save changes that row and adds none: 3200 becomes
    // 3300, and memo 2 stays as it was.
    w.Command_AskMemo[1]->click();
    EXPECT_EQ(rows(Sql("SELECT row_i, memo1_t FROM ask_memo ORDER BY row_i")),
              (QStringList{"1 3300", "2 2330"}));

    w.listView()->setCurrentIndex(w.Sp_AskMemoList->index(3, 1));
    EXPECT_EQ(value(4), QStringLiteral("2"));
    // Deletes the memo just loaded; memo 1 and the blank row remain in the list.
    w.Command_AskMemo[2]->click();
    EXPECT_EQ(listRows(), (QStringList{u("2026-01-15|1|신생아 체중"), QStringLiteral("||")}));
    EXPECT_TRUE(msgs->shown().isEmpty()) << "no question before deleting";
}

TEST_P(AskMemoEditor, ANumberOutsideOneTo99IsRefusedAndTheEntryStays)
{
    Frm_AskMemo &w = open();
    chooseKind(14);
    type(7, 9, QStringLiteral("note"));
    // The number is checked before anything is written: 100 is above 99, so the table stays empty
    // and the typed note is kept for correction.
    type(4, 9, QStringLiteral("100"));
    w.Command_AskMemo[1]->click();
    EXPECT_EQ(msgs->texts(), QStringList{u("순차번호는 1부터 99까지 입력하세요.")});
    EXPECT_EQ(value(7), QStringLiteral("note"));
    EXPECT_TRUE(rows(Sql("SELECT row_i FROM ask_memo")).isEmpty());
}

TEST_P(AskMemoEditor, APreselectedKindIsKeptBetweenOpenings)
{
    DeskRegistry::remove(QStringLiteral("Frm_AskMemo"));
    registerWindows();
    QWidget *desk = DeskRegistry::instance(QStringLiteral("Frm_AskMemo"));
    ASSERT_NE(desk, nullptr);
    auto *w = qobject_cast<Frm_AskMemo *>(desk);
    ASSERT_NE(w, nullptr);
    // A caller can choose the kind in advance through this property, set before show(). The
    // opening then selects kind 11 and fills its dates as if it had been chosen by hand.
    desk->setProperty("AskMemo_Index", 11);
    desk->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(AskMemo_ItemCode_T(w->Sp_AskMemo->text(5, 9)), QStringLiteral("JT003"));
    EXPECT_EQ(w->Sp_AskMemo->text(7, 9), QStringLiteral("20260115"));
    // Closing and showing again must not fall back to another kind.
    desk->close();
    desk->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(AskMemo_ItemCode_T(w->Sp_AskMemo->text(5, 9)), QStringLiteral("JT003"));
    desk->close();
    DeskRegistry::remove(QStringLiteral("Frm_AskMemo"));
    delete desk;
}

TEST_P(AskMemoEditor, EnteringAValueCellOrTypingKoreanStartsEditing)
{
    Frm_AskMemo &w = open();
    QApplication::setActiveWindow(&w);
    chooseKind(14);
    // Index (6, 8) is the first item's value cell, row 7, column 9. Moving there is enough to open
    // an editor, without a key or double click.
    w.entryView()->setCurrentIndex(w.Sp_AskMemo->index(6, 8));
    EXPECT_TRUE(w.entryView()->editing());
    w.entryView()->setCurrentIndex(w.Sp_AskMemo->index(3, 8));
    // The editor is closed by hand so that the next step starts from a view that is not editing.
    w.entryView()->closePersistentEditor(w.Sp_AskMemo->index(6, 8));
    QCoreApplication::processEvents();
    ASSERT_FALSE(w.entryView()->editing());
    // Korean text arrives from the input method as a committed string and not as key presses, so
    // it needs its own way of starting an editor.
    QInputMethodEvent korean;
    korean.setCommitString(u("가"));
    QCoreApplication::sendEvent(w.entryView(), &korean);
    EXPECT_TRUE(w.entryView()->editing());
}

// Two workstations on one visit's memos: this one opens memo 1 from the
// list; the other deletes it and, its number free again, saves a new memo 1.
// A save of the memo opened here writes nothing over the new memo: one box,
// then a new entry and the list read again. Then this one starts a new memo
// (number 2), the other saves a memo 2 first: the new memo here is refused
// too, and the other's memo 2 stays.
TEST_P(AskMemoEditor, AMemoChangedElsewhereSinceItWasReadIsNotWrittenOver)
{
    Frm_AskMemo &w = open();
    chooseKind(0);
    type(7, 9, QStringLiteral("3.2"));
    w.Command_AskMemo[1]->click();
    ASSERT_EQ(listRows(), (QStringList{u("2026-01-15|1|신생아 체중"), QStringLiteral("||")}));
    w.listView()->setCurrentIndex(w.Sp_AskMemoList->index(2, 1));
    ASSERT_EQ(value(7), QStringLiteral("3200"));
    // The new row has the same chart, date, department, side and number as the memo loaded here.
    // The key alone cannot tell them apart, so the save has to notice that the contents differ
    // from what was read.
    orvtest::execElsewhere(db, {Sql("DELETE FROM ask_memo"),
                                Sql("INSERT INTO ask_memo (chartno_t, ymd_t, kwa_i, ipwe_i, row_i, memorow_i, memocode_t,"
                                    " memoname_t, memo1_t) VALUES ('100', '20260115', 1, 1, 1, 14, 'JX999', 'B', 'B')")});

    type(7, 9, QStringLiteral("3300"));
    w.Command_AskMemo[1]->click();

    EXPECT_EQ(msgs->texts(), QStringList{memosChangedElsewhere().text});
    EXPECT_EQ(rows(Sql("SELECT row_i, memo1_t FROM ask_memo ORDER BY row_i")), QStringList{"1 B"});
    EXPECT_EQ(listRows(), (QStringList{QStringLiteral("2026-01-15|1|B"), QStringLiteral("||")})) << "read again";
    // After the refusal the number follows the list read again: the other memo holds 1, so the new
    // entry gets 2.
    EXPECT_EQ(value(4), QStringLiteral("2")) << "a new entry";
    EXPECT_TRUE(value(7).isEmpty());

    msgs->clear();
    chooseKind(14);
    type(7, 9, QStringLiteral("mine"));
    // Takes number 2 after this window has already assigned it to its own new entry, so the
    // collision appears only at the save. The entry then moves on to 3.
    orvtest::execElsewhere(db, {Sql("INSERT INTO ask_memo (chartno_t, ymd_t, kwa_i, ipwe_i, row_i, memo1_t)"
                                    " VALUES ('100', '20260115', 1, 1, 2, 'theirs')")});
    w.Command_AskMemo[1]->click();
    EXPECT_EQ(msgs->texts(), QStringList{memosChangedElsewhere().text});
    EXPECT_EQ(rows(Sql("SELECT row_i, memo1_t FROM ask_memo ORDER BY row_i")), (QStringList{"1 B", "2 theirs"}));
    EXPECT_EQ(value(4), QStringLiteral("3"));
}

// A weight left in an open cell editor when the window is deleted is
// committed while the window is whole: the window's own handling of the
// change runs on the window, not on what is left of it while Qt deletes its
// widgets.
TEST_P(AskMemoEditor, AnEditLeftOpenIsCommittedWhileTheWindowIsWhole)
{
    Frm_AskMemo &w = open();
    QApplication::setActiveWindow(&w);
    chooseKind(0);
    w.entryView()->setCurrentIndex(w.Sp_AskMemo->index(6, 8));
    ASSERT_TRUE(w.entryView()->editing());
    // The open cell editor holds the focus. Typing into it leaves the text uncommitted, which is
    // the state the window is destroyed in.
    QWidget *editor = QApplication::focusWidget();
    ASSERT_TRUE(editor && editor != w.entryView());
    QTest::keyClicks(editor, QStringLiteral("3.2"));
    const QObject *window = &w;
    QList<bool> whole;
    // While a QObject is being destroyed, its type falls back to the base class once the derived
    // destructor has finished. The cast then yields null, so each recorded value tells whether the
    // change arrived while the object was still a Frm_AskMemo.
    QObject::connect(w.Sp_AskMemo, &QAbstractItemModel::dataChanged,
                     [window, &whole] { whole << (qobject_cast<const Frm_AskMemo *>(window) != nullptr); });
    // Destroys the window with the editor open, so w must not be used afterwards. At least one
    // change has to arrive, or the typed weight would be lost, and none may arrive too late.
    f.reset();
    EXPECT_FALSE(whole.isEmpty()) << "the typed weight is committed";
    EXPECT_FALSE(whole.contains(false));
}

ORV_DB_TEST_SUITE(AskMemoEditor);

} // namespace
