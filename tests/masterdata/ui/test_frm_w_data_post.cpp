/*
 * Drives the postal code window through key presses and clicks, then checks its boxes, its list,
 * the post table and the messages shown. Each test starts from three seeded rows and opens the
 * window itself, because picker mode is chosen by the values in Public_Dim() at that moment. Those
 * shared values work both ways: Code_T carries the search fragment in and the picked code out. The
 * PostWindow tests cover ordinary editing and repeated picking, while PostPicker runs one body
 * over a table of ways to leave the picker.
 */
#include "masterdata/ui/uitestsupport.h"

#include "app/grid/spreadmodel.h"
#include "app/ui/spreadview.h"
#include "masterdata/ui/frm_w_data_post.h"

#include <QLineEdit>
#include <QPushButton>

#include <memory>

using namespace orv::app;

using uitest::press;

namespace {

// Base decides whether a test is plain or table-driven. It also makes the parent classes
// dependent, so inherited names need a using declaration or this-> to be found.
template <typename Base>
class PostWindowFixture : public WindowFixture<Base, frm_W_Data_Post>
{
protected:
    using MasterdataFixture<Base>::u;
    using WindowFixture<Base, frm_W_Data_Post>::w;

    void SetUp() override
    {
        MasterdataFixture<Base>::SetUp();
        // A skip raised in the base SetUp() returns only from that function, so without this check
        // the inserts would still run.
        if (this->IsSkipped())
            return;
        // Two rows share the fragment 역삼 and one has no match for it; 135081 also has an empty
        // second address and own code.
        addPost("135080", "서울 강남구 역삼동", "1번지", "YS");
        addPost("135081", "서울 강남구 역삼2동", "", "");
        addPost("612020", "부산 해운대구 우동", "마린시티", "WD");
    }
    void addPost(const char *code, const char *addr, const char *uaddr, const char *ucode)
    {
        this->exec(Sql::insert(QStringLiteral("post"), {"code_t", "addr_t", "uaddr_t", "ucode_t"},
                               {u(code), u(addr), u(uaddr), u(ucode)}));
    }
    // Postal code box, address 1, address 2, own code.
    QStringList entry() const
    {
        return {w->postalCode(), w->Text_W_In[0]->text(), w->Text_W_In[1]->text(), w->Text_W_In[2]->text()};
    }
    QStringList listed() const
    {
        QStringList out;
        // Model rows count from 1, whereas the click helpers take view rows from 0, so
        // clickRow(..., 0) hits the row read here as 1.
        for (int r = 1; r <= w->fpSp_W_PostList->MaxRows(); ++r)
            out << w->fpSp_W_PostList->text(r, 1);
        return out;
    }
    QStringList rows() { return this->column(Sql("SELECT code_t FROM post ORDER BY code_t"), "code_t"); }
};

using PostWindow = PostWindowFixture<DbTest>;

TEST_P(PostWindow, SearchesAndARowClick)
{
    frm_W_Data_Post &d = open();
    EXPECT_EQ(d.windowTitle(), u("우편번호 등록"));
    EXPECT_EQ(d.fpSp_W_PostList->MaxCols(), 4);
    d.Text_W_Search[2]->setText(u("역삼"));
    press(d.Text_W_Search[2], Qt::Key_Return);
    // 역삼2동 sorts before 역삼동 because the digit precedes Hangul, so 135081 comes first although its
    // code is higher.
    EXPECT_EQ(listed(), (QStringList{"135081", "135080"})) << "in the order of address 1";
    // The address box still holds 역삼, yet 612020 is found, so Enter searches by its own box alone.
    // Lower-case w also matches the stored WD.
    d.Text_W_Search[1]->setText(QStringLiteral("w"));
    press(d.Text_W_Search[1], Qt::Key_Return);
    EXPECT_EQ(listed(), QStringList{"612020"});
    uitest::clickRow(d.listView(), 0);
    // The box displays a hyphen, but postalCode() gives the bare digits 612020, as entry() shows.
    EXPECT_EQ(d.Mask_W_In->text(), QStringLiteral("612-020"));
    EXPECT_EQ(entry(), (QStringList{"612020", u("부산 해운대구 우동"), u("마린시티"), "WD"}));
    EXPECT_FALSE(d.isHidden()) << "a double click outside picker mode does nothing";
    uitest::doubleClickRow(d.listView(), 0);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(Public_Dim().Code_T, QString());
    uitest::shot(&d, "postal-code-window.png");
}

TEST_P(PostWindow, CodeEnterFillsTheAddressAndArrowsMove)
{
    frm_W_Data_Post &d = open();
    d.Mask_W_In->setFocus();
    d.Mask_W_In->setText(QStringLiteral("135080"));
    press(d.Mask_W_In, Qt::Key_Return);
    EXPECT_EQ(entry(), (QStringList{"135080", u("서울 강남구 역삼동"), u("1번지"), "YS"}));
    EXPECT_EQ(QApplication::focusWidget(), d.Text_W_In[0]);
    // The boxes are still filled from 135080 here, so the check proves that a failed lookup clears
    // old values and keeps the typed code.
    d.Mask_W_In->setText(QStringLiteral("999999"));
    press(d.Mask_W_In, Qt::Key_Return);
    EXPECT_EQ(entry(), (QStringList{"999999", "", "", ""})) << "not found empties the three boxes";

    press(d.Text_W_In[0], Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), d.Text_W_In[1]);
    press(d.Text_W_In[1], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), d.Text_W_In[2]);
    press(d.Text_W_In[2], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), d.Text_W_In[2]) << "the own-code box goes nowhere";
    press(d.Text_W_In[2], Qt::Key_Up);
    press(d.Text_W_In[1], Qt::Key_Up);
    press(d.Text_W_In[0], Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), d.Mask_W_In);
}

TEST_P(PostWindow, SaveAddsAnAddressAndDeleteAsks)
{
    frm_W_Data_Post &d = open();
    d.Mask_W_In->setText(QStringLiteral("135080"));
    d.Text_W_In[0]->setText(u("서울 강남구 논현동"));
    d.Text_W_In[2]->setText(QStringLiteral("NH"));
    press(d.Text_W_In[2], Qt::Key_Insert);
    EXPECT_TRUE(msgs->texts().isEmpty());
    EXPECT_EQ(entry(), (QStringList{"135080", "", "", ""}));
    EXPECT_EQ(QApplication::focusWidget(), d.Mask_W_In);
    // Saving 135080 with a new address adds a second row under that code instead of replacing the
    // first; a postal code is not unique in the table.
    EXPECT_EQ(rows(), (QStringList{"135080", "135080", "135081", "612020"}));

    d.Text_W_In[0]->clear();
    d.Ribbon_W_Command[0]->click();
    d.Ribbon_W_Command[1]->click();
    EXPECT_TRUE(msgs->texts().isEmpty()) << "a blank address saves and deletes nothing, silently";

    d.Text_W_In[0]->setText(u("서울 강남구 논현동"));
    // The answer is set before the key press because the question comes up while F12 is being
    // handled.
    msgs->answer(Msg::Yes);
    press(d.Text_W_In[0], Qt::Key_F12);
    ASSERT_EQ(msgs->shown().size(), 1);
    EXPECT_EQ(msgs->shown().at(0).text, u("삭제합니다."));
    EXPECT_EQ(msgs->shown().at(0).title, u("우편번호 삭제"));
    EXPECT_EQ(msgs->shown().at(0).style, Msg::YesNo | Msg::Question | Msg::DefaultButton2);
    // Only one of the two 135080 rows goes, so deletion does not work by code alone.
    EXPECT_EQ(rows(), (QStringList{"135080", "135081", "612020"}));
    EXPECT_EQ(d.Text_W_In[0]->text(), QString());
}

enum class Leave { DoubleClick, EnterInList, Esc, CloseButton, CloseBox };

struct PickCase {
    const char *name;
    const char *fragment;
    Leave leave;
    // Codes are joined by single spaces in list order; an empty string means no rows.
    const char *listed; // postal codes listed at opening
    const char *code;   // what the caller reads
};

const PickCase kPicks[] = {
    {"double_click_on_a_row", "강남구", Leave::DoubleClick, "135081 135080", "135080"},
    {"enter_in_the_list", "강남구", Leave::EnterInList, "135081 135080", "135081"},
    {"esc_takes_nothing", "강남구", Leave::Esc, "135081 135080", ""},
    {"close_button_takes_nothing", "해운대", Leave::CloseButton, "612020", ""},
    {"close_box_takes_nothing", "해운대", Leave::CloseBox, "612020", ""},
    {"no_match_then_esc", "제주", Leave::Esc, "", ""},
};

class PostPicker : public PostWindowFixture<DbCaseTest<PickCase>>
{
};

TEST_P(PostPicker, ReturnsThePostalCodeChosen)
{
    const PickCase &c = row();
    // Both values must be set before open(), since the window takes its mode and first search from
    // them.
    Public_Dim().Program_I = 99;
    Public_Dim().Code_T = u(c.fragment);
    frm_W_Data_Post &d = open();
    QCoreApplication::processEvents();
    EXPECT_EQ(d.Text_W_Search[2]->text(), u(c.fragment));
    EXPECT_EQ(listed().join(QLatin1Char(' ')), QString::fromUtf8(c.listed));
    EXPECT_EQ(Public_Dim().Code_T, QString()) << "emptied after the first search";
    EXPECT_EQ(QApplication::focusWidget(), d.listView());
    switch (c.leave) {
    // View row 1 is the second entry, 135080. Enter in the next case comes without a click and
    // gives 135081, so the first row is already current on opening.
    case Leave::DoubleClick: uitest::doubleClickRow(d.listView(), 1); break;
    case Leave::EnterInList: press(d.listView(), Qt::Key_Return); break;
    case Leave::Esc: press(d.listView(), Qt::Key_Escape); break;
    case Leave::CloseButton: d.Ribbon_W_Command[3]->click(); break;
    case Leave::CloseBox: d.close(); break;
    }
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(Public_Dim().Code_T, QString::fromUtf8(c.code));
    // Leaving by any of the five routes ends picker mode, so a caller has to set 99 again before
    // the next pick.
    EXPECT_EQ(Public_Dim().Program_I, 0);
}

ORV_DB_CASE_TEST_SUITE(PostPicker, kPicks);

TEST_P(PostWindow, EveryPickerOpeningSearchesAgain)
{
    Public_Dim().Program_I = 99;
    Public_Dim().Code_T = u("해운대");
    frm_W_Data_Post &d = open();
    press(d.listView(), Qt::Key_Return);
    EXPECT_EQ(Public_Dim().Code_T, QStringLiteral("612020"));
    Public_Dim().Program_I = 99;
    Public_Dim().Code_T = u("역삼2");
    // The test goes on using d after this call, so it relies on open() showing the same window
    // object again. The new fragment must replace the earlier 해운대 result.
    open();
    QCoreApplication::processEvents();
    EXPECT_EQ(listed(), QStringList{"135081"});
    press(d.listView(), Qt::Key_Return);
    EXPECT_EQ(Public_Dim().Code_T, QStringLiteral("135081"));
}

ORV_DB_TEST_SUITE(PostWindow);

} // namespace
