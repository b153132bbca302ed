#include "masterdata/ui/uitestsupport.h"

#include "app/grid/spreadmodel.h"
#include "app/ui/spreadview.h"
#include "masterdata/ui/drugsearchpanel.h"
#include "masterdata/ui/frm_w_durlist.h"

#include "masterdata/dur/durdrugs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <memory>

using namespace orv::app;

using uitest::press;

namespace {

template <typename Base>
class DurWindowFixture : public WindowFixture<Base, frm_W_DurList>
{
protected:
    using MasterdataFixture<Base>::u;
    void addPair(int id, const char *first, const char *second)
    {
        this->exec(Sql::insert(QStringLiteral("dur"), {"id_i", "dursungbun1_t", "dursungbun2_t", "snm1_t", "snm2_t"},
                               {id, u(first), u(second), u(first) + u(" 성분"), u(second) + u(" 성분")}));
    }
    // Pairs: 1013 with 2020, an unlisted drug, 1013 with 4040 (after it), 5555 with 3030.
    void addFixture()
    {
        addPair(1, "1013", "2020");
        addPair(2, "미등재의약품", "9999");
        addPair(3, "1013", "4040");
        addPair(4, "5555", "3030");
        this->addDrugs(kDurDrugs);
    }
    static QStringList codes(const SpreadModel &grid)
    {
        QStringList out;
        for (int r = 1; r <= grid.MaxRows(); ++r)
            out << grid.text(r, 2) + QLatin1Char('/') + grid.text(r, 1);
        return out;
    }
    static QStringList items(const QComboBox *box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }
};

using DurWindow = DurWindowFixture<DbTest>;

TEST_P(DurWindow, PairsAndIngredientBoxes)
{
    addFixture();
    frm_W_DurList &d = open();
    EXPECT_EQ(d.windowTitle(), u("병용금기약품 리스트"));
    EXPECT_TRUE(d.isModal());
    const SpreadModel &pairs = *d.Sp_W_DurList;
    ASSERT_EQ(pairs.MaxRows(), 2 + 4) << "two heading rows, then every row of the table";
    EXPECT_EQ(QStringList({pairs.text(2, 2), pairs.text(2, 3), pairs.text(2, 4), pairs.text(2, 5), pairs.text(2, 6)}),
              (QStringList{u("순서"), u("금기주성분1"), u("금기주성분2"), u("금기주성분1 명칭"), u("금기주성분2 명칭")}));
    EXPECT_EQ(QStringList({pairs.text(4, 2), pairs.text(4, 3), pairs.text(4, 4), pairs.text(4, 5)}),
              (QStringList{"2", u("미등재의약품"), "9999", u("미등재의약품 성분")}))
        << "rows naming an unlisted drug are shown";
    const QStringList firsts{" ", "1013", u("미등재의약품"), "1013", "5555"};
    EXPECT_EQ(items(d.Combo_W_SungBun), firsts);
    EXPECT_EQ(items(d.Combo_W_SungBun2), firsts);
    EXPECT_EQ(d.Combo_W_SungBun->currentIndex(), 0);
    EXPECT_EQ(d.Combo_W_Age->count(), 21);
    EXPECT_EQ(d.Combo_W_AgeBun->currentText(), u("0. 조건없음"));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(d.search()->Combo_W_Search[i]->count(), 0) << "the class lists offer nothing here";
    QStringList tabs;
    for (int i = 0; i < d.Tab_W_Dur->count(); ++i)
        tabs << d.Tab_W_Dur->tabText(i);
    EXPECT_EQ(tabs, (QStringList{u("주성분별 금기약품리스트"), u("나이별 금기약품리스트"), u("약품별 금기약품리스트"),
                                 u("작 업 종 료")}));
}

TEST_P(DurWindow, EmptyTableShowsOnlyTheHeadings)
{
    frm_W_DurList &d = open();
    EXPECT_EQ(d.Sp_W_DurList->MaxRows(), 2);
    EXPECT_EQ(items(d.Combo_W_SungBun), QStringList{" "});
    EXPECT_EQ(items(d.Combo_W_SungBun2), QStringList{" "});
    EXPECT_TRUE(msgs->texts().isEmpty());
}

TEST_P(DurWindow, IngredientAndAgeTabs)
{
    addFixture();
    frm_W_DurList &d = open();
    d.Combo_W_SungBun->setCurrentIndex(1);
    EXPECT_EQ(codes(*d.Sp_W_List), (QStringList{"A100/20050101", "A100/20990101", "A200/20050101"}));
    d.Check_W_DurSw->setChecked(true);
    d.Check_W_Last[0]->setChecked(true);
    d.Combo_W_SungBun->setCurrentIndex(4);
    d.Combo_W_SungBun->setCurrentIndex(1);
    EXPECT_EQ(codes(*d.Sp_W_List), QStringList{"A100/20990101"}) << "checked drugs, newest versions";
    d.Combo_W_SungBun->setCurrentIndex(0);
    EXPECT_EQ(d.Sp_W_List->MaxRows(), 0) << "the blank item empties the list";

    d.Tab_W_Dur->setCurrentIndex(1);
    d.Combo_W_Age->setCurrentText(QStringLiteral("3"));
    d.Combo_W_AgeBun->setCurrentIndex(3);
    d.Command_W_Open->click();
    EXPECT_EQ(codes(*d.Sp_W_List2), (QStringList{"A100/20050101", "A100/20990101", "C400/20050101"}));
    d.Combo_W_Age->setCurrentText(QStringLiteral("세살"));
    d.Command_W_Open->click();
    EXPECT_EQ(d.Sp_W_List2->MaxRows(), 0);
    EXPECT_TRUE(msgs->texts().isEmpty()) << "an age that is no number asks the database nothing";
}

TEST_P(DurWindow, DrugTabFindsThePartnersNamedFirstUpToAnUnlistedRow)
{
    addFixture();
    frm_W_DurList &d = open();
    d.Tab_W_Dur->setCurrentIndex(2);
    d.search()->Check_W_Search[0]->setChecked(true);
    d.search()->Text_W_Search[0]->setText(QStringLiteral("a1"));
    press(d.search()->Text_W_Search[0], Qt::Key_Return);
    ASSERT_EQ(d.Sp_W_MediList->MaxRows(), 2);
    EXPECT_EQ(QApplication::focusWidget(), d.view("Sp_W_MediList"));
    d.view("Sp_W_MediList")->setCurrentIndex(d.Sp_W_MediList->index(0, 0));
    press(d.view("Sp_W_MediList"), Qt::Key_Return);
    EXPECT_EQ(QStringList({d.Sp_W_Medi->text(1, 1), d.Sp_W_Medi->text(1, 2), d.Sp_W_Medi->text(1, 3),
                           d.Sp_W_Medi->text(1, 4)}),
              (QStringList{"A100", "Y100", u("아스피린정"), "101301ATB"}));
    EXPECT_EQ(codes(*d.Sp_W_MediList2), QStringList{"B300/20050101"})
        << "1013 with 4040 comes after the unlisted row and is not seen";
    uitest::shot(&d, "dur-list.png");

    d.search()->Text_W_Search[0]->setText(QStringLiteral("c"));
    press(d.search()->Text_W_Search[0], Qt::Key_Return);
    uitest::doubleClickRow(d.view("Sp_W_MediList"), 0);
    EXPECT_EQ(d.Sp_W_MediList2->MaxRows(), 0) << "3030 is named second only";
}

TEST_P(DurWindow, IngredientBoxSearchesOnItsOwnAndJoinsCombinedSearches)
{
    addFixture();
    frm_W_DurList &d = open();
    d.Tab_W_Dur->setCurrentIndex(2);
    press(d.Combo_W_SungBun2, Qt::Key_Return);
    EXPECT_EQ(d.Sp_W_MediList->MaxRows(), 6) << "the blank item lists the master";
    d.Combo_W_SungBun2->setCurrentIndex(1);
    press(d.Combo_W_SungBun2, Qt::Key_Return);
    EXPECT_EQ(d.Sp_W_MediList->MaxRows(), 3);
    d.search()->Check_W_Search[0]->setChecked(true);
    d.search()->Check_W_Search[1]->setChecked(true);
    d.search()->Text_W_Search[2]->setText(u("아스피린"));
    press(d.search()->Text_W_Search[2], Qt::Key_Return);
    EXPECT_EQ(d.Sp_W_MediList->MaxRows(), 3) << "name and ingredient";
    d.Combo_W_SungBun2->setCurrentIndex(4);
    press(d.search()->Text_W_Search[2], Qt::Key_Return);
    EXPECT_EQ(d.Sp_W_MediList->MaxRows(), 0);
}

TEST_P(DurWindow, TheFourthTabClosesAndAnOpeningStartsAfresh)
{
    addFixture();
    frm_W_DurList &d = open();
    d.Combo_W_SungBun->setCurrentIndex(1);
    ASSERT_GT(d.Sp_W_List->MaxRows(), 0);
    d.Tab_W_Dur->setCurrentIndex(3);
    EXPECT_FALSE(d.isVisible());
    exec(Sql("DELETE FROM dur WHERE id_i = ?", {4}));
    uitest::showActive(&d);
    EXPECT_EQ(d.Tab_W_Dur->currentIndex(), 0);
    EXPECT_EQ(d.Sp_W_List->MaxRows(), 0);
    EXPECT_EQ(d.Sp_W_DurList->MaxRows(), 2 + 3) << "the pairs read again";
}

ORV_DB_TEST_SUITE(DurWindow);

} // namespace
