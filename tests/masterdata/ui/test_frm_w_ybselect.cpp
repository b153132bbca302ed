#include "masterdata/ui/usagedialogtest.h"

#include "app/grid/spreadmodel.h"
#include "app/ui/deskregistry.h"
#include "app/ui/spreadview.h"
#include "masterdata/ui/masterdatawindows.h"
#include "masterdata/ui/ybphrasetab.h"
#include "masterdata/ui/ybprescriptiontab.h"
#include "masterdata/ui/ybproceduretab.h"
#include "masterdata/ui/ybxraytab.h"
#include "masterdata/usage/usagestore.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

using namespace orv::app;
using namespace orv::masterdata;

namespace {

using UsageDialog = UsageDialogFixture<DbTest>;

struct TabCase {
    const char *name;
    Handed handed;
    int tab; // from 0
};

const TabCase kTabs[] = {
    {"settings_window", {12, 3, "3A1B2"}, 0},
    {"drug_line", {14, 0, "31"}, 0},
    {"treatment_line", {26, 9, "1#546"}, 1},
    {"general_treatment_line", {1, 9, "0~5"}, 1},
    {"xray_line", {32, -1, "07A1"}, 2},
    {"general_xray_line", {1, 15, "00A1"}, 2},
    {"name_cell", {12, 3, "타이레놀", "타이레놀", 999}, 3},
    {"chart_menu_hands_nothing", {}, 0},
};

class UsageDialogTabs : public UsageDialogFixture<DbCaseTest<TabCase>>
{
};

TEST_P(UsageDialogTabs, OpensOnTheTabOfTheCallersClassesAndClearsTheHandOver)
{
    frm_W_YbSelect &w = open(row().handed);
    EXPECT_EQ(w.windowTitle(), u("용법 선택"));
    EXPECT_EQ(w.Tab_W_Yb->count(), 5);
    EXPECT_EQ(w.Tab_W_Yb->currentIndex(), row().tab);
    EXPECT_EQ(Public_Dim().Code_T, QString());
    EXPECT_EQ(Public_Dim().Program_I, -1);
    EXPECT_EQ(Public_Dim().Sil_I, 0);
    EXPECT_TRUE(w.isVisible());
}

ORV_DB_CASE_TEST_SUITE(UsageDialogTabs, kTabs);

enum class Close { CodeRowApply, CodeRowCancel, Esc, CloseBox, CloseTab, FavouriteApplyWithoutSelection,
                   ProcedureApply, PhraseApply, PhraseCancel, XrayApplyWithoutMethod };

struct CloseCase {
    const char *name;
    Handed handed;
    Close how;
    const char *result;
};

const CloseCase kCloses[] = {
    {"code_row_apply", {12, 3, "3A1B2"}, Close::CodeRowApply, "3A1B2"},
    {"code_row_apply_short_code", {12, 3, "31"}, Close::CodeRowApply, "31000"},
    {"code_row_apply_lower_case", {12, 3, "3a"}, Close::CodeRowApply, "3A000"},
    {"code_row_cancel", {12, 3, "3A1B2"}, Close::CodeRowCancel, "3A1B2"},
    {"esc", {26, 9, "1#546"}, Close::Esc, "1#546"},
    {"close_box_returns_the_handed_code", {12, 3, "3A1B2"}, Close::CloseBox, "3A1B2"},
    {"close_tab", {26, 9, "1#546"}, Close::CloseTab, "1#546"},
    {"favourite_apply_without_selection", {12, 3, "3A1B2"}, Close::FavouriteApplyWithoutSelection, "3A1B2"},
    {"procedure_apply", {26, 9, "1#546"}, Close::ProcedureApply, "146#5"},
    {"procedure_apply_from_nothing", {26, 9, ""}, Close::ProcedureApply, "00000"},
    {"phrase_apply", {12, 3, "식후<=타이레놀", "식후<=타이레놀", 999}, Close::PhraseApply, "식후<=타이레놀"},
    {"phrase_cancel_returns_the_handed_code", {12, 3, "31", "타이레놀"}, Close::PhraseCancel, "31"},
    {"xray_apply_without_method", {32, -1, "07A1"}, Close::XrayApplyWithoutMethod, ""},
};

class UsageDialogCloses : public UsageDialogFixture<DbCaseTest<CloseCase>>
{
};

TEST_P(UsageDialogCloses, ResultOfEachWayOfClosing)
{
    const CloseCase &c = row();
    frm_W_YbSelect &w = open(c.handed);
    switch (c.how) {
    case Close::CodeRowApply: w.prescriptionTab()->Command_W_Ps[1]->click(); break;
    case Close::CodeRowCancel: w.prescriptionTab()->Command_W_Ps[2]->click(); break;
    case Close::Esc: uitest::press(w.procedureTab()->List_W_BuYee, Qt::Key_Escape); break;
    case Close::CloseBox: w.close(); break;
    case Close::CloseTab: w.Tab_W_Yb->setCurrentIndex(4); break;
    case Close::FavouriteApplyWithoutSelection: w.prescriptionTab()->Command_W_PsSelect[1]->click(); break;
    case Close::ProcedureApply: w.procedureTab()->Command_W_Proc->click(); break;
    case Close::PhraseApply: w.phraseTab()->Command_W_Phrase[0]->click(); break;
    case Close::PhraseCancel: w.phraseTab()->Command_W_Phrase[2]->click(); break;
    case Close::XrayApplyWithoutMethod: w.xrayTab()->Command_W_Xray->click(); break;
    }
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(result(), u(c.result));
}

ORV_DB_CASE_TEST_SUITE(UsageDialogCloses, kCloses);

QStringList ticked(const YbPrescriptionTab &t)
{
    QStringList out;
    for (QListWidget *list : t.List_W_Ps) {
        QStringList rows;
        for (int r = 0; r < list->count(); ++r)
            if (list->item(r)->checkState() == Qt::Checked)
                rows << QString::number(r);
        out << rows.join(QLatin1Char(','));
    }
    return out;
}

QStringList codeRow(const YbPrescriptionTab &t)
{
    QStringList out;
    for (int c = 1; c <= 5; ++c)
        out << t.Sp_W_PsCode->text(1, c);
    return out;
}

TEST_P(UsageDialog, PrescriptionTabTicksTheHandedCodeAndComposesTheCodeRow)
{
    frm_W_YbSelect &w = open({12, 3, "3A1B2"});
    YbPrescriptionTab &t = *w.prescriptionTab();
    EXPECT_EQ(t.List_W_Ps[1]->item(10)->text(), u("A. 씹어서"));
    EXPECT_EQ(t.List_W_Ps[3]->item(11)->text(), u("B. 식후 30분"));
    EXPECT_EQ(t.List_W_Ps[4]->item(35)->text(), QStringLiteral("Z. "));
    EXPECT_EQ(ticked(t), (QStringList{"3", "10", "1", "11", "2"}));
    EXPECT_EQ(codeRow(t), (QStringList{"3", "A", "1", "B", "2"}));
    uitest::shot(&w, "usage-prescription.png");

    t.List_W_Ps[0]->item(2)->setCheckState(Qt::Checked);
    EXPECT_EQ(ticked(t).value(0), QStringLiteral("2")) << "one tick per list";
    t.List_W_Ps[0]->item(2)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(codeRow(t).value(0), QStringLiteral("2")) << "unticking changes nothing";
    t.Command_W_Ps[3]->click();
    EXPECT_EQ(codeRow(t), (QStringList{"", "", "", "", ""})) << "C l e a r";
    EXPECT_EQ(ticked(t).value(1), QStringLiteral("10")) << "the ticks stay";
    t.List_W_Ps[4]->item(3)->setCheckState(Qt::Checked);
    EXPECT_EQ(t.code(), QStringLiteral("00003"));
}

TEST_P(UsageDialog, PrescriptionTabOpensWithRowZeroForUnknownCharacters)
{
    frm_W_YbSelect &w = open({12, 3, "3#"});
    EXPECT_EQ(ticked(*w.prescriptionTab()), (QStringList{"3", "0", "", "", ""}));
    EXPECT_EQ(codeRow(*w.prescriptionTab()), (QStringList{"3", "0", "", "", ""}));
}

TEST_P(UsageDialog, FavouritesRegisterChooseAndDeletePerUser)
{
    saveFavourite(QStringLiteral("LEE"), QStringLiteral("11000"), u("남의 것"));
    frm_W_YbSelect &w = open({12, 3, "3A1B2"});
    YbPrescriptionTab &t = *w.prescriptionTab();
    EXPECT_EQ(t.Sp_W_PsSelect->MaxRows(), 0);
    t.Command_W_Ps[0]->click();
    ASSERT_EQ(t.Sp_W_PsSelect->MaxRows(), 1);
    EXPECT_EQ(t.Sp_W_PsSelect->text(1, 1), QStringLiteral("3A1B2"));
    EXPECT_EQ(t.Sp_W_PsSelect->text(1, 2), u("투여횟수: 3회 씹어서 물과 함께 식후 30분 취침전"));
    t.Command_W_Ps[3]->click();
    t.List_W_Ps[0]->item(2)->setCheckState(Qt::Checked);
    t.Command_W_Ps[0]->click();
    EXPECT_EQ(t.Sp_W_PsSelect->text(1, 1), QStringLiteral("20000")) << "by code";

    uitest::clickRow(t.favouritesView(), 1);
    EXPECT_EQ(codeRow(t), (QStringList{"3", "A", "1", "B", "2"})) << "a click fills the code row";
    EXPECT_EQ(ticked(t).value(0), QStringLiteral("2")) << "the ticks are not changed";
    t.Command_W_PsSelect[0]->click();
    EXPECT_EQ(t.Sp_W_PsSelect->MaxRows(), 1) << "deleted without a question";
    EXPECT_TRUE(msgs->texts().isEmpty());

    uitest::doubleClickRow(t.favouritesView(), 0);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(result(), QStringLiteral("20000"));
    EXPECT_EQ(loadFavourites(QStringLiteral("LEE")).size(), 1);
}

TEST_P(UsageDialog, FavouriteApplyTakesTheSelectedFavourite)
{
    saveFavourite(QStringLiteral("kim"), QStringLiteral("21000"), u("하루 두번"));
    frm_W_YbSelect &w = open({12, 3, "3A1B2"});
    uitest::clickRow(w.prescriptionTab()->favouritesView(), 0);
    w.prescriptionTab()->Command_W_PsSelect[1]->click();
    EXPECT_EQ(result(), QStringLiteral("21000")) << "user ids without regard to case";
}

TEST_P(UsageDialog, PrescriptionSetupSavesTheTextsForEveryWorkstation)
{
    frm_W_YbSelect &w = open({12, 3, "3A1B2"});
    YbPrescriptionTab &t = *w.prescriptionTab();
    EXPECT_EQ(t.Sp_W_PsSetup->text(4, 2), u("3회"));
    EXPECT_EQ(t.Sp_W_PsSetup->text(11, 3), QStringLiteral("A"));
    EXPECT_EQ(t.Sp_W_PsSetup->cell(1, 6).items,
              (QStringList{QString(), u("매식 간"), u("매식 후"), u("매식 전")}));
    t.Sp_W_PsSetup->setText(4, 2, u(" 하루 세번 "));
    t.Sp_W_PsSetup->setText(2, 6, u("매식 후"));
    t.Command_W_PsSetup->click();
    EXPECT_EQ(msgs->texts(), QStringList{u("처방전 용법 저장 완료")});
    EXPECT_EQ(Yb().Ps_Yb_T(3, 1), u("하루 세번"));
    EXPECT_EQ(t.List_W_Ps[0]->item(3)->text(), u("3. 3회")) << "the tick lists keep the opening's texts";
    Yb() = Class_W_Yb();
    Yb().Find_Ps_Yb();
    EXPECT_EQ(Yb().Ps_Yb_T(3, 1), u("하루 세번"));
    EXPECT_EQ(Yb().Ps_Yb_T(1, 4), u("매식 후"));
    EXPECT_EQ(Yb().Ps_Yb_T(10, 2), u("씹어서"));
}

struct ProcedureCase {
    const char *name;
    const char *code;
    int surcharge;
    int area;
    bool second, re;
    const char *sites; // selected keys
    const char *applied;
};

const ProcedureCase kProcedures[] = {
    {"night_area_and_site", "1#546", 1, 35, false, false, "46", "146#5"},
    {"holiday_and_surgeries", "22000", 2, 0, true, true, "", "22000"},
    {"letter_site_and_area", "0I1~5", 0, 5, false, false, "I1", "0I1~5"},
};

class UsageDialogProcedures : public UsageDialogFixture<DbCaseTest<ProcedureCase>>
{
};

TEST_P(UsageDialogProcedures, ProcedureTabShowsTheHandedCodeAndRebuildsIt)
{
    const ProcedureCase &c = row();
    frm_W_YbSelect &w = open({26, 9, c.code});
    YbProcedureTab &t = *w.procedureTab();
    EXPECT_EQ(t.List_W_BuYee->count(), 141);
    EXPECT_TRUE(t.Option_W_SimYa[c.surcharge]->isChecked());
    EXPECT_EQ(t.Spin_W_Area->value(), c.area);
    EXPECT_EQ(t.Check_W_Susul[0]->isChecked(), c.second);
    EXPECT_EQ(t.Check_W_Susul[1]->isChecked(), c.re);
    QStringList selected;
    for (QListWidgetItem *i : t.List_W_BuYee->selectedItems())
        selected << i->text().left(2);
    EXPECT_EQ(selected.join(QLatin1Char(',')), u(c.sites));
    if (QString::fromUtf8(c.name) == QLatin1String("night_area_and_site"))
        uitest::shot(&w, "usage-procedure.png");
    t.Command_W_Proc->click();
    EXPECT_EQ(result(), u(c.applied));
}

ORV_DB_CASE_TEST_SUITE(UsageDialogProcedures, kProcedures);

TEST_P(UsageDialog, ProcedureTabDropsWhatDoesNotFit)
{
    frm_W_YbSelect &w = open({27, 0, ""});
    YbProcedureTab &t = *w.procedureTab();
    t.Check_W_Susul[0]->setChecked(true);
    t.List_W_BuYee->item(5)->setSelected(true);  // 46
    t.List_W_BuYee->item(10)->setSelected(true); // 51
    t.Check_W_Drg[2]->setChecked(true);
    t.Spin_W_Area->setValue(100);
    t.Command_W_Proc->click();
    EXPECT_EQ(result(), QStringLiteral("01897"));
}

class PhraseTab : public UsageDialog
{
protected:
    void SetUp() override
    {
        UsageDialog::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(savePhrases({{1, 1, u("식후")}, {1, 2, u("취침전")}, {2, 1, u("식후")}, {3, 7, u("물과 함께")}}).ok);
    }
    QTableWidgetItem *cell(int col, int row) { return d->phraseTab()->Sp_W_Phrase->item(row - 1, col - 1); }
};

TEST_P(PhraseTab, TicksRebuildTheNameAndClearGivesItBack)
{
    frm_W_YbSelect &w = open({12, 3, "식후<=타이레놀정", "식후<=타이레놀정", 999});
    YbPhraseTab &t = *w.phraseTab();
    EXPECT_EQ(t.Sp_W_Phrase->columnCount(), kPhraseCols);
    EXPECT_EQ(t.Sp_W_Phrase->rowCount(), kPhraseRows);
    EXPECT_EQ(cell(1, 1)->checkState(), Qt::Checked);
    EXPECT_EQ(cell(2, 1)->checkState(), Qt::Unchecked) << "only the first cell of a phrase";
    EXPECT_EQ(t.Sp_W_PhraseSetup->text(7, 3), u("물과 함께"));
    cell(3, 7)->setCheckState(Qt::Checked);
    EXPECT_EQ(t.Text_W_Phrase->text(), u("식후/물과 함께<=타이레놀정"));
    cell(1, 2)->setCheckState(Qt::Checked);
    EXPECT_EQ(t.Text_W_Phrase->text(), u("식후/취침전/물과 함께<=타이레놀정")) << "column by column";
    cell(1, 1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(t.Text_W_Phrase->text(), u("취침전/물과 함께<=타이레놀정"));
    EXPECT_FALSE(cell(4, 4)->flags() & Qt::ItemIsUserCheckable) << "a cell without phrase is no tick box";
    uitest::shot(&w, "usage-phrases.png");
    t.Command_W_Phrase[1]->click();
    EXPECT_EQ(t.Text_W_Phrase->text(), u("타이레놀정"));
    EXPECT_EQ(cell(1, 2)->checkState(), Qt::Unchecked);
    t.Command_W_Phrase[1]->click();
    EXPECT_EQ(t.Text_W_Phrase->text(), u("타이레놀정")) << "nothing to clear";
    cell(1, 2)->setCheckState(Qt::Checked);
    cell(1, 2)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(t.Text_W_Phrase->text(), u("타이레놀정")) << "no phrase ticked: the name alone";
}

TEST_P(PhraseTab, SetupSaveKeepsEveryPhraseAndAnEmptyGridDeletesThem)
{
    ASSERT_TRUE(savePhrases({{1, 1, u("식후")}, {8, 30, u("먼 구절")}}).ok);
    frm_W_YbSelect &w = open({12, 3, "", "", 999});
    YbPhraseTab &t = *w.phraseTab();
    EXPECT_EQ(t.Sp_W_Phrase->columnCount(), 8) << "grown to hold every stored phrase";
    EXPECT_EQ(t.Sp_W_Phrase->rowCount(), 30);
    t.Sp_W_PhraseSetup->setText(2, 2, u("공복에"));
    t.Command_W_PhraseSetup->click();
    EXPECT_TRUE(msgs->texts().isEmpty());
    EXPECT_EQ(loadPhrases(), (QList<Phrase>{{1, 1, u("식후")}, {2, 2, u("공복에")}, {8, 30, u("먼 구절")}}));
    EXPECT_EQ(cell(2, 2)->text(), u("공복에")) << "the phrase grid is reloaded";
    for (int c = 1; c <= t.Sp_W_PhraseSetup->MaxCols(); ++c)
        for (int r = 1; r <= t.Sp_W_PhraseSetup->MaxRows(); ++r)
            t.Sp_W_PhraseSetup->setText(r, c, QString());
    t.Command_W_PhraseSetup->click();
    EXPECT_TRUE(msgs->texts().isEmpty());
    EXPECT_EQ(loadPhrases(), QList<Phrase>());
}

ORV_DB_TEST_SUITE(PhraseTab);

TEST_P(UsageDialog, EveryShowingLoadsAfresh)
{
    frm_W_YbSelect &w = open({26, 9, "1#546"});
    w.procedureTab()->Check_W_Drg[0]->setChecked(true);
    w.reject();
    open({12, 3, "2"});
    EXPECT_FALSE(w.procedureTab()->Check_W_Drg[0]->isChecked());
    EXPECT_EQ(w.procedureTab()->Spin_W_Area->value(), 0);
    EXPECT_EQ(ticked(*w.prescriptionTab()), (QStringList{"2", "", "", "", ""}));
    w.close();
    EXPECT_EQ(result(), QStringLiteral("2"));
}

TEST_P(UsageDialog, SettingsWindowOpensItByNameAndReadsTheCodeBack)
{
    orv::masterdata::registerWindows();
    Class_W_SubFunction::Public_Dim_Clear();
    Public_Dim().Code_T = QStringLiteral("3A1B2");
    Public_Dim().Program_I = 12;
    Public_Dim().Kind_I = 3;
    int tab = -1;
    QTimer::singleShot(0, [&tab] {
        auto *dialog = static_cast<frm_W_YbSelect *>(DeskRegistry::instance(QStringLiteral("frm_W_YbSelect")));
        tab = dialog->Tab_W_Yb->currentIndex();
        dialog->prescriptionTab()->List_W_Ps[4]->item(1)->setCheckState(Qt::Checked);
        dialog->prescriptionTab()->Command_W_Ps[1]->click();
    });
    EXPECT_TRUE(DeskRegistry::open(QStringLiteral("frm_W_YbSelect"), true));
    EXPECT_EQ(tab, 0);
    EXPECT_EQ(Public_Dim().Code_T, QStringLiteral("3A1B1"));
    EXPECT_TRUE(DeskRegistry::has(QStringLiteral("frm_W_Tusuk")));
    delete DeskRegistry::instance(QStringLiteral("frm_W_YbSelect"));
    for (const char *desk : {"frm_W_Data_Dis", "frm_W_Search_Medi", "Frm_Ingredient", "frm_W_YbSelect", "frm_W_Tusuk"})
        DeskRegistry::remove(QLatin1String(desk));
}

ORV_DB_TEST_SUITE(UsageDialog);

} // namespace
