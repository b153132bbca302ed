/*
 * Drives the x-ray tab of the usage dialog through its widgets, on a test database, and checks the
 * code the dialog hands back. Setup installs a fixed item catalogue and saves two methods for item
 * G1/01; a test then opens the dialog with a code and an age, clicks or types, and reads the grids
 * and the result. State is shared through Public_Dim(), which carries the code in and out, and
 * Yb(), which holds the order and the film set last loaded. The catalogue reader and the search
 * form are therefore put in place before the dialog is opened.
 */
#include "masterdata/ui/usagedialogtest.h"

#include "support/celltyping.h"
#include "support/verdict.h"

#include "app/grid/spreadmodel.h"
#include "app/ui/deskregistry.h"
#include "app/ui/spreadview.h"
#include "masterdata/ui/ybxraysetup.h"
#include "masterdata/ui/ybxraytab.h"
#include "masterdata/usage/labsetupread.h"
#include "masterdata/usage/xrayusagesets.h"

#include <QColor>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace orv::app;
using namespace orv::masterdata;

namespace {

// The x-ray catalogue as the chart services' reader writes it: group G1
// with items 01 and 02, group G2 with item 01.
short catalogueStandIn(SpreadModel &grid, short kind, bool)
{
    if (kind != 2)
        return 0;
    // A * in the second column marks a group row; the rows after it are the items of that group.
    const char *const rows[][4] = {{"G1", "*", "", "흉부"},
                                   {"G1", "01", "X100", " 흉부 정면"},
                                   {"G1", "02", "X101", " 흉부 측면"},
                                   {"G2", "*", "", "복부"},
                                   {"G2", "01", "X200", " 복부 단순"}};
    grid.setMaxRows(0);
    grid.setMaxRows(1000);
    int r = 0;
    for (const auto &row : rows) {
        // Grid rows and columns count from 1, the array from 0.
        ++r;
        for (int c = 1; c <= 4; ++c)
            grid.setText(r, c, QString::fromUtf8(row[c - 1]));
        if (QLatin1String(row[1]) == QLatin1String("*"))
            for (int c = 1; c <= 4; ++c) {
                grid.setForeColor(r, c, QColor(Qt::blue));
                grid.setBold(r, c, true);
            }
    }
    // One blank row stays below the data: 5 rows give a row count of 6, which the setup test
    // expects.
    grid.setMaxRows(r + 1);
    return 2;
}

// Item G1/01 has the methods A1 "정면" (films in slots 1, 4, 7, 8, 10) and
// A2 "측면"; slot s carries the film code "F<s>".
template <typename Base>
class XrayTabFixture : public UsageDialogFixture<Base>
{
protected:
    using UsageDialogFixture<Base>::u;

    void SetUp() override
    {
        UsageDialogFixture<Base>::SetUp();
        // A skip raised in the base SetUp leaves just that function, so it is tested here before
        // the database is used.
        if (this->IsSkipped())
            return;
        setLabSetupReader(catalogueStandIn);
        XrayFilmTable films{};
        // Count and film code both repeat the slot number, so the panel tells which slot is shown:
        // 8 and F8 mean slot 8.
        for (int slot : {1, 4, 7, 8, 10})
            films[slot] = {double(slot), QStringLiteral("F%1").arg(slot), u("필름"), 1, {}, {}, 0};
        ASSERT_TRUE(SaveXrayUsageSet({"G1", "01", "A1", u("정면")}, films).ok);
        ASSERT_TRUE(SaveXrayUsageSet({"G1", "01", "A2", u("측면")}, {}).ok);
    }
    // The panel shows one slot at a time, its rows in the order of the initialiser in SetUp: row 1
    // the count, row 2 the film code, row 3 the film name.
    QString panel(int row) const { return this->d->xrayTab()->Sp_W_XrayFilm->text(row, 1); }
};

struct ApplyCase {
    const char *name;
    const char *handed;
    double age;
    int site; // option clicked, -1 none
    const char *code;
};

// The two digits before the method are the option number, plus 6 for an age under 8: option 4
// gives 04A1 at 40 and 10A1 at 6. No option counts as 0, so 7.5 years turns 00A1 into 06A1, while
// exactly 8 keeps 00A1.
const ApplyCase kApplies[] = {
    {"adult_non", "00A1", 40, 0, "00A1"},      {"adult_left", "00A1", 40, 1, "01A1"},
    {"adult_right", "00A1", 40, 2, "02A1"},    {"adult_both", "00A1", 40, 3, "03A1"},
    {"adult_front", "00A1", 40, 4, "04A1"},    {"adult_back", "00A1", 40, 5, "05A1"},
    {"child_non", "06A1", 6, 0, "06A1"},       {"child_left", "06A1", 6, 1, "07A1"},
    {"child_right", "06A1", 6, 2, "08A1"},     {"child_both", "06A1", 6, 3, "09A1"},
    {"child_front", "06A1", 6, 4, "10A1"},     {"child_back", "06A1", 6, 5, "11A1"},
    {"adult_no_option", "00A1", 8, -1, "00A1"}, {"child_no_option", "00A1", 7.5, -1, "06A1"},
};

class XrayApplies : public XrayTabFixture<DbCaseTest<ApplyCase>>
{
};

TEST_P(XrayApplies, SiteAndAgeMakeTheTwoDigitSite)
{
    const ApplyCase &c = row();
    frm_W_YbSelect &w = openXray(c.handed, c.age);
    YbXrayTab &t = *w.xrayTab();
    ASSERT_EQ(t.Sp_W_XrayYb->MaxRows(), 2);
    EXPECT_EQ(t.methodsView()->currentIndex().row(), 0) << "the handed method is selected";
    if (c.site >= 0)
        t.Option_W_BuYee[c.site]->click();
    // Without a click this expects -1, so a handed 00 does not check option 0.
    EXPECT_EQ(t.site(), c.site);
    t.Command_W_Xray->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(result(), u(c.code));
}

ORV_DB_CASE_TEST_SUITE(XrayApplies, kApplies);

using XrayTab = XrayTabFixture<DbTest>;

TEST_P(XrayTab, HandedSiteChoosesTheOptionAndTheChildSlot)
{
    // 08 is the child's 6 plus option 2; the tab has to undo that sum to check the right option.
    frm_W_YbSelect &w = openXray("08A1", 6);
    YbXrayTab &t = *w.xrayTab();
    EXPECT_EQ(w.Tab_W_Yb->currentIndex(), 2);
    EXPECT_TRUE(t.Option_W_BuYee[2]->isChecked());
    EXPECT_EQ(panel(1), QStringLiteral("8")) << "slot 8: Right under 8 years";
    EXPECT_EQ(panel(2), QStringLiteral("F8"));
    EXPECT_EQ(panel(3), u("필름"));
    EXPECT_EQ(panel(7), QStringLiteral("0"));
    EXPECT_EQ(t.Sp_W_XrayFilm->text(1, 0), u("촬영매수"));
    uitest::shot(&w, "usage-xray.png");
    t.Option_W_BuYee[4]->click();
    EXPECT_EQ(panel(2), QStringLiteral("F10"));
    t.methodsView()->setCurrentIndex(t.Sp_W_XrayYb->index(1, 0));
    EXPECT_EQ(panel(2), QString()) << "A2 has no films";
    EXPECT_EQ(panel(1), QStringLiteral("0"));
    // The option clicked earlier survives the change to A2 and back, so 6 + 4 = 10 stands before
    // A1.
    uitest::doubleClickRow(t.methodsView(), 0);
    EXPECT_EQ(result(), QStringLiteral("10A1"));
}

TEST_P(XrayTab, NewMarkedCodeChoosesNoOptionAndShowsTheMethodDirectly)
{
    // 51 is the new mark 50 plus slot 1. The tab takes no site from it: the panel shows slot 0,
    // although A1 has a film in slot 1.
    frm_W_YbSelect &w = openXray("51A1", 40);
    YbXrayTab &t = *w.xrayTab();
    EXPECT_EQ(t.site(), -1);
    EXPECT_EQ(panel(2), QString()) << "slot 0 of A1 has no film";
    // open() builds the dialog once and shows it again, so `t` still refers to the living tab
    // below.
    w.close();
    openXray("04a1", 40);
    EXPECT_TRUE(t.Option_W_BuYee[4]->isChecked());
    EXPECT_EQ(t.methodsView()->currentIndex().row(), 0) << "method codes without regard to case";
    EXPECT_EQ(panel(2), QStringLiteral("F4"));
}

TEST_P(XrayTab, SetupListsItemsAndMethodsAndSavesAFilmTable)
{
    frm_W_YbSelect &w = openXray("01A1", 40);
    YbXraySetup &s = *w.xrayTab()->setup();
    w.xrayTab()->Tab_W_Xray->setCurrentIndex(1);
    EXPECT_EQ(s.Sp_W_XraySetup->MaxRows(), 6);
    EXPECT_EQ(s.Sp_W_XraySetup->text(2, 4), u(" 흉부 정면"));
    EXPECT_EQ(s.Sp_W_XrayYbList->MaxRows(), 2);
    // Model indexes count from 0: index row 1 is grid row 2, item G1/01. Selecting it also selects
    // its first method and loads that method's films.
    s.itemsView()->setCurrentIndex(s.Sp_W_XraySetup->index(1, 0));
    ASSERT_EQ(s.Sp_W_XrayYbSetup->MaxRows(), 2 + YbXraySetup::kNewMethodRows);
    EXPECT_EQ(s.Sp_W_XrayYbSetup->text(1, 1), QStringLiteral("A1"));
    EXPECT_EQ(s.methodsView()->currentIndex().row(), 0);
    EXPECT_EQ(s.Sp_W_XrayFilmSetup->text(3, 4), QStringLiteral("F1")) << "slot 1 in grid row 3";
    EXPECT_EQ(s.Sp_W_XrayFilmSetup->text(2, 3), QStringLiteral("0"));
    EXPECT_EQ(s.Sp_W_XrayFilmSetup->text(13, 2), QStringLiteral("Back"));
    uitest::shot(&w, "usage-xray-setup.png");

    // The first blank row, 3, is selected before typing, so that the films entered belong to the
    // new method and not to A1.
    s.methodsView()->setCurrentIndex(s.Sp_W_XrayYbSetup->index(2, 0));
    s.Sp_W_XrayYbSetup->setText(3, 1, QStringLiteral("B7"));
    s.Sp_W_XrayYbSetup->setText(3, 2, u("사위"));
    // Slot s sits in grid row s + 2, so row 9 is slot 7 and the code read back below is 07B7.
    s.Sp_W_XrayFilmSetup->setText(9, 3, QStringLiteral("2"));
    s.Sp_W_XrayFilmSetup->setText(9, 4, QStringLiteral("F9"));
    s.Sp_W_XrayFilmSetup->setText(9, 9, QStringLiteral("1.5"));
    s.Command_W_XraySetup[0]->click();
    EXPECT_EQ(msgs->texts(), QStringList{u("저장 완료")});
    EXPECT_EQ(s.Sp_W_XrayYbList->MaxRows(), 3) << "the list of every method is reloaded";
    // Loads the method from the database into Yb(), so the values below show what was stored, not
    // what the grid still holds.
    ASSERT_TRUE(Yb().Xray_Yb_To_DimIn(QStringLiteral("G1"), QStringLiteral("01"), QStringLiteral("07B7")));
    EXPECT_EQ(Yb().Xray_YbName_T, u("사위"));
    EXPECT_EQ(Yb().Xray_Dos_S(7), 2.0);
    EXPECT_EQ(Yb().Xray_FilmCode_T(7), QStringLiteral("F9"));
    EXPECT_EQ(Yb().Xray_AddDos_S(7), 1.5);
}

TEST_P(XrayTab, SetupDeleteAsksNothingAndMovesToTheFirstMethod)
{
    frm_W_YbSelect &w = openXray("01A1", 40);
    YbXraySetup &s = *w.xrayTab()->setup();
    s.itemsView()->setCurrentIndex(s.Sp_W_XraySetup->index(1, 0));
    s.Command_W_XraySetup[1]->click();
    EXPECT_TRUE(msgs->texts().isEmpty());
    EXPECT_EQ(s.Sp_W_XrayYbSetup->text(1, 1), QStringLiteral("A2"));
    EXPECT_EQ(s.methodsView()->currentIndex().row(), 0);
    EXPECT_EQ(s.Sp_W_XrayFilmSetup->text(3, 4), QString()) << "the films of A2";
    EXPECT_EQ(s.Sp_W_XrayYbList->MaxRows(), 1);
    EXPECT_FALSE(Yb().Xray_Yb_To_DimIn(QStringLiteral("G1"), QStringLiteral("01"), QStringLiteral("01A1")));
    // The false above is not enough: the loader fills in film rows even where the method row is
    // missing, so leftover films would show here.
    EXPECT_EQ(Yb().Xray_FilmCode_T(1), QString()) << "its film rows went with it";
}

// Stands in for the drug and fee search: the user picks `code`.
class SearchStandIn : public QDialog
{
public:
    explicit SearchStandIn(int *opened) : m_opened(opened) {}
    // Returns at once instead of running a modal loop, which would wait for a user. The choice
    // goes back through Public_Dim().Code_T.
    int exec() override
    {
        ++*m_opened;
        Public_Dim().Code_T = QStringLiteral("F100");
        return QDialog::Accepted;
    }

private:
    int *m_opened;
};

TEST_P(XrayTab, QuestionMarkOpensTheSearchAndTheNameFollowsTheCode)
{
    addMedi("F100", "20050101", "Y100", u("필름 14x17"), "Film");
    addMedi("F200", "20050101", " ", " ", "Contrast");
    int opened = 0;
    // The lambda refers to the local `opened`, so the entry is removed again before the test ends.
    DeskRegistry::add(QStringLiteral("frm_W_Search_Medi"), [&opened] { return new SearchStandIn(&opened); });
    frm_W_YbSelect &w = openXray("01A1", 40);
    YbXraySetup &s = *w.xrayTab()->setup();
    w.xrayTab()->Tab_W_Xray->setCurrentIndex(1);
    s.itemsView()->setCurrentIndex(s.Sp_W_XraySetup->index(1, 0));

    s.Sp_W_XrayFilmSetup->setText(4, 4, QStringLiteral(" ? "));
    // Index (3, 3) is grid cell (4, 4), the film code of slot 2.
    s.filmsView()->setCurrentIndex(s.Sp_W_XrayFilmSetup->index(3, 3));
    uitest::press(s.filmsView(), Qt::Key_Return);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(s.Sp_W_XrayFilmSetup->text(4, 5), u("필름 14x17"));
    EXPECT_EQ(s.filmsView()->currentIndex().column() + 1, 5) << "on to the name";

    // Columns 7 and 8 are a second pair of code and name, like 4 and 5. The code is found without
    // regard to case.
    s.Sp_W_XrayFilmSetup->setText(4, 7, QStringLiteral("f200"));
    s.filmCodeEntered(4, 7);
    EXPECT_EQ(s.Sp_W_XrayFilmSetup->text(4, 8), QStringLiteral("Contrast")) << "the English name without a Korean one";
    s.Sp_W_XrayFilmSetup->setText(4, 7, QStringLiteral("NONE"));
    s.filmCodeEntered(4, 7);
    EXPECT_EQ(s.Sp_W_XrayFilmSetup->text(4, 8), QString());
    s.Sp_W_XrayFilmSetup->setText(4, 7, QString());
    s.Sp_W_XrayFilmSetup->setText(4, 8, u("남은 이름"));
    s.filmCodeEntered(4, 7);
    EXPECT_EQ(s.Sp_W_XrayFilmSetup->text(4, 8), QString());
    EXPECT_EQ(opened, 1);
    DeskRegistry::remove(QStringLiteral("frm_W_Search_Medi"));
}

// A film code typed into its cell's editor and entered with Enter, as a user
// types it: the name follows the code.
TEST_P(XrayTab, TypedFilmCodeIsInTheCellWhenEnterLooksItUp)
{
    addMedi("F100", "20050101", "Y100", u("필름 14x17"), "Film");
    frm_W_YbSelect &w = openXray("01A1", 40);
    YbXraySetup &s = *w.xrayTab()->setup();
    w.xrayTab()->Tab_W_Xray->setCurrentIndex(1);
    s.itemsView()->setCurrentIndex(s.Sp_W_XraySetup->index(1, 0));

    // setText writes straight to the grid; here the text starts in the cell's editor, so the name
    // can appear only if the editor's text reaches the cell before the lookup.
    const QStringList warnings = orvtest::typeIntoCell(s.filmsView(), 4, 4, QStringLiteral("f100"));
    EXPECT_EQ(s.Sp_W_XrayFilmSetup->text(4, 5), u("필름 14x17"));
    EXPECT_EQ(s.filmsView()->currentIndex().column() + 1, 5) << "on to the name";
    EXPECT_EQ(warnings.join(u("\n")).toStdString(), "");
    EXPECT_TRUE(w.isVisible()) << "Enter stays in the grid";
}

TEST_P(XrayTab, WithoutACatalogueReaderTheItemGridIsEmptyAndSelectionWorks)
{
    // Takes out the reader that SetUp installed, before the dialog is made. SetUp installs it
    // again for the next test.
    setLabSetupReader({});
    frm_W_YbSelect &w = openXray("01A1", 40);
    EXPECT_EQ(w.xrayTab()->setup()->Sp_W_XraySetup->MaxRows(), 1);
    EXPECT_EQ(w.xrayTab()->setup()->Sp_W_XraySetup->text(1, 1), QString());
    w.xrayTab()->Command_W_Xray->click();
    EXPECT_EQ(result(), QStringLiteral("01A1"));
}

ORV_DB_TEST_SUITE(XrayTab);

} // namespace
