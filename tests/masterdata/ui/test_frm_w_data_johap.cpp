/*
 * Checks the insurer registration window over the johap table: searching by class or name, looking
 * up by code, moving between the boxes, saving and deleting. The fixture seeds three insurers, and
 * entry() and listed() reduce the three boxes and the result list to string lists. Most steps send
 * a key to the box a clerk would be in and then compare the boxes, the focus, the recorded
 * messages or the table. The delete cases run on the same fixture with a case struct as parameter.
 */
#include "masterdata/ui/uitestsupport.h"

#include "app/grid/spreadmodel.h"
#include "app/ui/spreadview.h"
#include "masterdata/ui/frm_w_data_johap.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

using namespace orv::app;

using uitest::press;

namespace {

// The base is a parameter so that single tests and the delete cases can use the same seeded table.
template <typename Base>
class JoHapWindowFixture : public WindowFixture<Base, frm_W_Data_JoHap>
{
protected:
    using MasterdataFixture<Base>::u;
    using WindowFixture<Base, frm_W_Data_JoHap>::w;

    void SetUp() override
    {
        MasterdataFixture<Base>::SetUp();
        if (this->IsSkipped())
            return;
        // Two rows share class 1 and two share 서울 in the name, but not the same two. A search by
        // class and a search by name therefore give different lists, and mixing them up would
        // show.
        addJoHap("11100", "서울 강남", 1);
        addJoHap("21100", "부산 해운대", 1);
        addJoHap("91000", "의료급여 서울", 2);
    }
    void addJoHap(const char *code, const char *name, int bun)
    {
        // Goes through u() because the names are UTF-8 literals; bun is the class number the
        // legend in the window explains.
        this->exec(Sql::insert(QStringLiteral("johap"), {"code_t", "nm_t", "bun_i"}, {u(code), u(name), bun}));
    }
    // In box order: code, class, name. The class comes before the name here, the other way round
    // from addJoHap's arguments.
    QStringList entry() const
    {
        return {w->Text_W_In[0]->text(), w->Text_W_In[1]->text(), w->Text_W_In[2]->text()};
    }
    QStringList listed() const
    {
        QStringList out;
        for (int r = 1; r <= w->Sp_W_JoHapList->MaxRows(); ++r)
            out << w->Sp_W_JoHapList->text(r, 1);
        return out;
    }
};

using JoHapWindow = JoHapWindowFixture<DbTest>;

TEST_P(JoHapWindow, SearchesFillTheListAndARowFillsTheBoxes)
{
    frm_W_Data_JoHap &d = open();
    EXPECT_EQ(d.windowTitle(), u(" 조합자료 등록"));
    EXPECT_EQ(d.Label_W_Legend->text(), u(" 0:미분류 1:국민건겅보험공단 2:의료보호"));
    EXPECT_EQ(d.Sp_W_JoHapList->text(0, 1), u("조합기호"));
    d.Text_W_Search[1]->setFocus();
    // Class 1 matches 11100 and 21100, and leaves out 91000, which has class 2.
    d.Text_W_Search[1]->setText(QStringLiteral("1"));
    press(d.Text_W_Search[1], Qt::Key_Return);
    EXPECT_EQ(listed(), (QStringList{"11100", "21100"}));
    EXPECT_EQ(QApplication::focusWidget(), d.Text_W_Search[1]) << "the focus stays in the search box";
    d.Text_W_Search[1]->setText(QStringLiteral("x"));
    press(d.Text_W_Search[1], Qt::Key_Return);
    EXPECT_TRUE(listed().isEmpty()) << "a class that is no number lists nothing";
    EXPECT_TRUE(msgs->texts().isEmpty()) << "and the database is not asked";
    d.Text_W_Search[2]->setText(u("서울"));
    press(d.Text_W_Search[2], Qt::Key_Return);
    EXPECT_EQ(listed(), (QStringList{"11100", "91000"}));

    // Row 1 counted from 0, so the second hit, 91000.
    uitest::clickRow(d.listView(), 1);
    EXPECT_EQ(entry(), (QStringList{"91000", "2", u("의료급여 서울")}));
    EXPECT_EQ(QApplication::focusWidget(), d.Text_W_In[1]);
    uitest::shot(&d, "insurer-window.png");
}

TEST_P(JoHapWindow, CodeEnterAndArrows)
{
    frm_W_Data_JoHap &d = open();
    d.Text_W_In[0]->setText(QStringLiteral("21100"));
    press(d.Text_W_In[0], Qt::Key_Return);
    EXPECT_EQ(entry(), (QStringList{"21100", "1", u("부산 해운대")}));
    EXPECT_EQ(QApplication::focusWidget(), d.Text_W_In[1]);
    // An unknown code stays in its box while class and name are emptied, ready for a new entry
    // under that code.
    d.Text_W_In[0]->setText(QStringLiteral("99999"));
    press(d.Text_W_In[0], Qt::Key_Return);
    EXPECT_EQ(entry(), (QStringList{"99999", "", ""}));

    press(d.Text_W_In[1], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), d.Text_W_In[2]);
    press(d.Text_W_In[2], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), d.Text_W_In[2]) << "Enter in the name box does nothing";
    press(d.Text_W_In[2], Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), d.Text_W_In[2]);
    // Up goes from the name to the class to the code; the third press finds no box above, and the
    // focus stays where it is.
    press(d.Text_W_In[2], Qt::Key_Up);
    press(d.Text_W_In[1], Qt::Key_Up);
    press(d.Text_W_In[0], Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), d.Text_W_In[0]);
}

TEST_P(JoHapWindow, SaveChangesTheClassAndKeepsTheCode)
{
    frm_W_Data_JoHap &d = open();
    d.Text_W_In[0]->setText(QStringLiteral("11100"));
    d.Text_W_In[1]->setText(QStringLiteral("2"));
    // The code exists already, so the save changes that row: its class goes from 1 to 2.
    d.Text_W_In[2]->setText(u(" 서울 강남구 "));
    press(d.Text_W_In[2], Qt::Key_Insert);
    EXPECT_TRUE(msgs->texts().isEmpty()) << msgs->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(entry(), (QStringList{"11100", "", ""}));
    EXPECT_EQ(QApplication::focusWidget(), d.Text_W_In[0]);
    EXPECT_EQ(column(Sql("SELECT nm_t, bun_i FROM johap WHERE code_t = ?", {"11100"}), "bun_i"), QStringList{"2"});

    // The save before has emptied the name, so a code and a class alone are too little, and the
    // refusal is told.
    d.Text_W_In[1]->setText(QStringLiteral("1"));
    d.Ribbon_W_Command[0]->click();
    ASSERT_EQ(msgs->shown().size(), 1);
    EXPECT_EQ(msgs->shown().at(0).text, u("자료가 부족하여 저장을 하지 못하였습니다."));
    EXPECT_EQ(msgs->shown().at(0).title, u("자료부족"));
}

struct JohapDelete {
    const char *name;
    const char *code;
    int answer; // 0: no question
    // Whether the name box ends up empty.
    bool emptied;
    // Rows left in johap, out of the 3 seeded.
    int rows;
};

// An unknown code is asked about like a known one, and after Yes the boxes are emptied though no
// row matched. A blank code skips the question and just empties them.
const JohapDelete kJohapDeletes[] = {
    {"yes_deletes", "91000", Msg::Yes, true, 2},
    {"no_keeps", "91000", Msg::No, false, 3},
    {"unknown_code_succeeds", "12345", Msg::Yes, true, 3},
    {"blank_code_only_empties", " ", 0, true, 3},
};

class JoHapWindowDeletes : public JoHapWindowFixture<DbCaseTest<JohapDelete>>
{
};

// The key is pressed in the class box, so the delete must take its code from the code box and not
// from where the focus is.
TEST_P(JoHapWindowDeletes, DeleteAsksFirst)
{
    const JohapDelete &c = row();
    frm_W_Data_JoHap &d = open();
    // Queued before F12, because the question is answered while the key press is still being
    // handled.
    if (c.answer)
        msgs->answer(c.answer);
    d.Text_W_In[0]->setText(u(c.code));
    d.Text_W_In[1]->setText(QStringLiteral("2"));
    d.Text_W_In[2]->setText(u("이름"));
    press(d.Text_W_In[1], Qt::Key_F12);
    ASSERT_EQ(msgs->shown().size(), c.answer ? 1 : 0);
    if (c.answer) {
        EXPECT_EQ(msgs->shown().at(0).text, u("삭제합니다."));
        EXPECT_EQ(msgs->shown().at(0).style, Msg::YesNo | Msg::Question | Msg::DefaultButton2);
    }
    EXPECT_EQ(d.Text_W_In[2]->text(), c.emptied ? QString() : u("이름"));
    EXPECT_EQ(column(Sql("SELECT code_t FROM johap"), "code_t").size(), c.rows);
}

ORV_DB_CASE_TEST_SUITE(JoHapWindowDeletes, kJohapDeletes);

ORV_DB_TEST_SUITE(JoHapWindow);

} // namespace
