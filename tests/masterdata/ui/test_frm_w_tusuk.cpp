#include "masterdata/ui/uitestsupport.h"

#include "app/base/publicstate.h"
#include "app/grid/spreadmodel.h"
#include "app/ui/spreadview.h"
#include "masterdata/ui/frm_w_tusuk.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

using namespace orv::app;

namespace {

using orvtest::u;

// A click (and a second one for a double click) on the code cell of list
// row `row` (from 1), as the user makes it.
void clickCode(frm_W_Tusuk &p, int row, bool twice)
{
    const QModelIndex at = p.Sp_W_Tusuk->index(row - 1, 1);
    p.listView()->scrollTo(at);
    const QPoint pos = p.listView()->visualRect(at).center();
    QWidget *vp = p.listView()->viewport();
    uitest::mouse(vp, QEvent::MouseButtonPress, pos, Qt::LeftButton);
    uitest::mouse(vp, QEvent::MouseButtonRelease, pos, Qt::LeftButton);
    if (twice) {
        uitest::mouse(vp, QEvent::MouseButtonDblClick, pos, Qt::LeftButton);
        uitest::mouse(vp, QEvent::MouseButtonRelease, pos, Qt::LeftButton);
    }
}

class SpecialCodePickerFixture
{
protected:
    frm_W_Tusuk &open(const char *handed)
    {
        Public_Dim().Code_T = u(handed);
        if (!w)
            w = std::make_unique<frm_W_Tusuk>();
        uitest::showActive(w.get());
        return *w;
    }
    std::unique_ptr<frm_W_Tusuk> w;
};

struct OpenCase {
    const char *name;
    const char *handed;
    short startRow;
    const char *box;
    int current; // 1: the first row, not moved
};

const OpenCase kOpens[] = {
    {"lower_case_with_spaces", "  v015 ", 0, "V015", 12},
    {"v176_first_row_holding_it", "V176", 0, "V176", 84},
    {"not_in_the_list", "X999", 0, "X999", 1},
    {"code_wins_over_start_row", "F001", 101, "F001", 131},
    {"empty_with_start_row", "", 101, "", 101},
    {"empty_without_start_row", "", 0, "", 1},
};

class SpecialCodeOpening : public ::testing::TestWithParam<OpenCase>, protected SpecialCodePickerFixture
{
};

TEST_P(SpecialCodeOpening, HandedCodeOrStartRowIsCurrent)
{
    frm_W_Tusuk::StartRow = GetParam().startRow;
    frm_W_Tusuk &p = open(GetParam().handed);
    EXPECT_EQ(p.windowTitle(), u("특정기호 선택"));
    EXPECT_EQ(p.Text_W_Code->text(), u(GetParam().box));
    EXPECT_EQ(p.currentRow(), GetParam().current);
    EXPECT_EQ(p.listView()->currentIndex().column() + 1, GetParam().current == 1 ? 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(Special, SpecialCodeOpening, ::testing::ValuesIn(kOpens), orvtest::caseName);

enum class Choose { Ok, Cancel, Esc, CloseBox, DoubleClickCode, ClearedOk, TypedOk };

struct TusukChoice {
    const char *name;
    const char *handed;
    Choose how;
    const char *result;
};

const TusukChoice kTusukChoices[] = {
    {"cancel_gives_the_handed_code", " v015 ", Choose::Cancel, "V015"},
    {"esc_gives_the_handed_code", "v176", Choose::Esc, "V176"},
    {"close_box_gives_the_handed_code", "V001", Choose::CloseBox, "V001"},
    {"ok_with_an_unknown_code", "X999", Choose::Ok, "X999"},
    {"double_click_on_a_code_row", "V015", Choose::DoubleClickCode, "F001"},
    {"ok_with_the_box_cleared", "V015", Choose::ClearedOk, ""},
    {"ok_with_a_typed_code", "", Choose::TypedOk, "V999"},
};

class SpecialCodeChoosing : public ::testing::TestWithParam<TusukChoice>, protected SpecialCodePickerFixture
{
};

TEST_P(SpecialCodeChoosing, Result)
{
    frm_W_Tusuk &p = open(GetParam().handed);
    switch (GetParam().how) {
    case Choose::Ok: p.Command_W_Tusuk[0]->click(); break;
    case Choose::Cancel: p.Command_W_Tusuk[1]->click(); break;
    case Choose::Esc: uitest::press(p.listView(), Qt::Key_Escape); break;
    case Choose::CloseBox: p.close(); break;
    case Choose::DoubleClickCode: p.Row_DoubleClick(131); break;
    case Choose::ClearedOk:
        p.Text_W_Code->clear();
        p.Command_W_Tusuk[0]->click();
        break;
    case Choose::TypedOk:
        p.Text_W_Code->setText(QStringLiteral(" v999"));
        p.Command_W_Tusuk[0]->click();
        break;
    }
    EXPECT_FALSE(p.isVisible());
    EXPECT_EQ(Public_Dim().Code_T, u(GetParam().result));
}

INSTANTIATE_TEST_SUITE_P(Special, SpecialCodeChoosing, ::testing::ValuesIn(kTusukChoices), orvtest::caseName);

class SpecialCodePicker : public ::testing::Test, protected SpecialCodePickerFixture
{
};

TEST_F(SpecialCodePicker, HeadingsAreInertAndCodeRowsFillTheBox)
{
    frm_W_Tusuk &p = open("V015");
    EXPECT_EQ(p.Sp_W_Tusuk->MaxRows(), 132);
    EXPECT_EQ(p.Sp_W_Tusuk->text(1, 2), QString());
    EXPECT_EQ(p.Sp_W_Tusuk->text(130, 3), u("자연분만, 조산아 등"));
    EXPECT_EQ(p.Sp_W_Tusuk->text(3, 3), u(" 가. 인공신장투석 실시 당일"));
    p.Row_DoubleClick(130);
    EXPECT_TRUE(p.isVisible()) << "a heading closes nothing";
    EXPECT_EQ(p.Text_W_Code->text(), QStringLiteral("V015"));
    p.Row_Click(130);
    p.Row_Click(1);
    EXPECT_EQ(p.Text_W_Code->text(), QStringLiteral("V015"));
    clickCode(p, 84, false);
    EXPECT_EQ(p.Text_W_Code->text(), QStringLiteral("V176"));
    clickCode(p, 101, true);
    EXPECT_FALSE(p.isVisible());
    EXPECT_EQ(Public_Dim().Code_T, QStringLiteral("V143"));
}

TEST_F(SpecialCodePicker, EnterInTheBoxMovesToConfirmAndStartRowStaysBetweenOpenings)
{
    frm_W_Tusuk::StartRow = 101;
    frm_W_Tusuk &p = open("");
    EXPECT_EQ(p.currentRow(), 101);
    uitest::shot(&p, "special-code-picker.png");
    p.Text_W_Code->setFocus();
    p.Text_W_Code->setText(QStringLiteral("v003"));
    uitest::press(p.Text_W_Code, Qt::Key_Return);
    EXPECT_TRUE(p.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), p.Command_W_Tusuk[0]);
    uitest::press(p.Command_W_Tusuk[0], Qt::Key_Return);
    EXPECT_EQ(Public_Dim().Code_T, QStringLiteral("V003"));
    EXPECT_EQ(frm_W_Tusuk::StartRow, 101);
    open("");
    EXPECT_EQ(p.currentRow(), 101) << "the next opening";
}

} // namespace
