#pragma once
#include "masterdata/dur/durlist.h"
#include "masterdata/search/drugsearchquery.h"

#include <QDialog>

namespace orv::app {
class SpreadModel;
class SpreadView;
} // namespace orv::app

namespace orv::masterdata {
class DrugSearchPanel;
}

class QCheckBox;
class QComboBox;
class QPushButton;
class QTabWidget;

// "병용금기약품 리스트": the contraindicated ingredient pairs and the drugs
// of the drug and fee master by ingredient, by age limit and by drug, with
// the drugs not to be combined with a chosen drug. Modal; every opening
// reads the pairs again and starts with empty drug lists. It takes nothing
// and returns nothing; every logged-in user may open it.
//
// Tabs: "주성분별 금기약품리스트" (choosing an ingredient lists its drugs),
// "나이별 금기약품리스트" ("O p e n" lists the drugs of an age limit),
// "약품별 금기약품리스트" (the drug search; a double click or Enter on a found
// drug lists the drugs of the pairs that name its ingredient first) and
// "작 업 종 료", which closes the window.
class frm_W_DurList : public QDialog
{
    Q_OBJECT
public:
    explicit frm_W_DurList(QWidget *parent = nullptr);

    // The pairs: heading rows 1 and 2, then one row per `dur` row (columns
    // 2 to 6: order, first and second ingredient, their names).
    orv::app::SpreadModel *Sp_W_DurList = nullptr;
    QTabWidget *Tab_W_Dur = nullptr;
    // First tab.
    QComboBox *Combo_W_SungBun = nullptr;
    QCheckBox *Check_W_DurSw = nullptr;
    orv::app::SpreadModel *Sp_W_List = nullptr;
    // Second tab.
    QComboBox *Combo_W_Age = nullptr;
    QComboBox *Combo_W_AgeBun = nullptr;
    QPushButton *Command_W_Open = nullptr;
    orv::app::SpreadModel *Sp_W_List2 = nullptr;
    // Third tab: the search boxes, the ingredient box, the drugs found, the
    // chosen drug and its partners.
    QComboBox *Combo_W_SungBun2 = nullptr;
    orv::app::SpreadModel *Sp_W_MediList = nullptr;
    orv::app::SpreadModel *Sp_W_Medi = nullptr;
    orv::app::SpreadModel *Sp_W_MediList2 = nullptr;
    // "마지막적용일" of the first tab, the second tab and the partner list.
    QCheckBox *Check_W_Last[3] = {};

    orv::masterdata::DrugSearchPanel *search() const { return m_search; }
    orv::app::SpreadView *view(const char *name) const;

    // Choosing an ingredient on the first tab.
    void SungBun_Choose();
    // "O p e n" on the second tab.
    void Age_Open();
    // Enter in the third tab's ingredient box.
    void SungBun2_Enter();
    // A double click (or Enter) on row `row` (from 1) of the drugs found.
    void Medi_Choose(int row);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildIngredientTab();
    QWidget *buildAgeTab();
    QWidget *buildDrugTab();
    orv::app::SpreadView *drugList(orv::app::SpreadModel *&grid, const char *name, QWidget *parent);
    void startFresh();
    void showPairs();
    void runSearch(orv::masterdata::DrugSearchFrom from, int index);
    void showDrugs(orv::app::SpreadModel &grid, const std::optional<orv::app::Sql> &q);

    orv::masterdata::DrugSearchPanel *m_search = nullptr;
    orv::app::SpreadView *m_pairView = nullptr;
    orv::app::SpreadView *m_found = nullptr;
    QList<orv::masterdata::DurPairRow> m_pairs;
};
