#pragma once
#include "masterwindow.h"

#include <QMap>

namespace orv::app {
class SpreadModel;
class SpreadView;
} // namespace orv::app

namespace orv::masterdata {
class DrugSearchPanel;
}

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QRadioButton;

// " 약품, 수가 등록(<database>)": the drug and fee master window, the one
// place where the master is written. It shows one version of an item, saves
// the screen as a version (a new start date adds a version, the old ones
// stay), deletes the version shown, lists every version of the item and
// searches the master.
//
// Enter in the item code loads the version valid today; a click on a row of
// the versions list or of the search list loads that exact version. The
// consignment grid shows at most 11 departments; a save keeps the numbers
// of the departments it could not show. In claim-software certification
// mode the linked-diagnosis boxes are hidden and their codes saved back as
// loaded. Ins, F12, F10 and Esc press save, delete, clear and close from
// anywhere; "병용금기약품" opens the pairs window (modal). The title-bar
// close asks "Orv Sql 약품,수가 등록를 종료합니다." first.
class frm_W_Data_Medi : public orv::masterdata::MasterWindow
{
    Q_OBJECT
public:
    explicit frm_W_Data_Medi(QWidget *parent = nullptr);

    static constexpr int kTexts = 22;
    static constexpr int kCombos = 12;
    static constexpr int kSuTakRows = 11;

    QDateEdit *DateCombo_W_In = nullptr;
    QLineEdit *Text_W_In[kTexts] = {};
    // 0..4 text lists (efficacy group, ingredient code, maker, sales unit,
    // dispensing unit), 5..10 the six classes, 11 the age-limit unit.
    QComboBox *Combo_W_In[kCombos] = {};
    // 대체가능, 전문의약, 자기수가만들기, 병용금기약품.
    QCheckBox *Check_W_In[4] = {};
    // Dose-band basis: 없음, 나이, 체중.
    QRadioButton *Option_W_In[3] = {};
    // Names of the three linked items and the two linked diagnoses.
    QLabel *Label_W_In[5] = {};
    QLabel *Label2 = nullptr;
    orv::app::SpreadModel *Sp_W_SungBun = nullptr;
    orv::app::SpreadModel *Sp_W_In = nullptr;
    orv::app::SpreadModel *Sp_W_Sutak = nullptr;
    orv::app::SpreadModel *Sp_W_List = nullptr;
    orv::app::SpreadModel *Sp_W_MediList = nullptr;
    QPushButton *Ribbon_W_Command4 = nullptr;
    QPushButton *Ribbon_W_HeadCom[3] = {};

    orv::masterdata::DrugSearchPanel *search() const { return m_search; }
    orv::app::SpreadView *view(const char *objectName) const;

    // Enter in the item code: clears the screen and loads the version valid
    // at today.
    void Code_Enter();
    // A click on row `row` (from 1) of the versions list or the search list:
    // loads that exact version.
    void List_Open(const orv::app::SpreadModel &list, int row);
    // Sorts the search list by column `col` (from 1); nothing when empty.
    void Heading_Sort(int col, Qt::SortOrder order);
    // Clears the screen: every box but the item code, lists at their first
    // position, the grids empty, the date today.
    void Screen_Clear();

protected:
    void firstActivation() override;
    void Save_Click() override;
    void Delete_Click() override;
    void Clear_Click() override;
    void Close_Click() override;
    bool keyInWindow(QWidget *target, QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // frm_w_data_medi_build.cpp
    void buildControls();
    QWidget *buildEditingArea();
    QWidget *buildItemPanel();
    QWidget *buildClassPanel();
    QWidget *buildLinkPanel();
    QWidget *buildBandPanel();
    QWidget *buildVersionPanel();
    QWidget *buildSearchPanel();
    void watchItemList(orv::app::SpreadView *list);
    QWidget *buildHeadButtons();
    // Box `index`; one bound to a text column takes no more than its
    // `columnBytes` (0: a number box, left to the reader of numbers).
    QLineEdit *textBox(int index, QWidget *parent, int columnBytes = 0);
    QComboBox *comboBox(int index, QWidget *parent, bool editable, int columnBytes = 0);
    // frm_w_data_medi_keys.cpp
    bool moveFromText(int box, int key);
    bool moveFromCombo(int list, int key);
    bool moveFromCheck(int tick, int key);
    int comboOf(QWidget *target) const;

    void applySettings();
    void fillLists();
    void loadVersion(bool exactDate);
    void showVersion();
    void showSuTak();
    void showSungBun();
    // The screen into the shared record; false when a typed number was
    // refused (and told).
    bool gatherVersion();
    bool gatherNumbers();
    void gatherSuTak();
    void showLinkedItem(int link);
    void showLinkedDisease(int link);
    void ChongGu_Choose();
    bool askClose();

    orv::masterdata::DrugSearchPanel *m_search = nullptr;
    orv::app::SpreadView *m_found = nullptr;
    // Consignment numbers of the version shown that the grid had no row for.
    QMap<int, QString> m_unshownSuTak;
    bool m_closeAsked = false;
};
