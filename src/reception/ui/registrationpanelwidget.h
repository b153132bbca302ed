#pragma once
#include "reception/records/class_w_rec_list.h"
#include "reception/registration/familygrid.h"
#include "reception/registration/registrationpanel.h"

#include <QWidget>

class QAction;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSplitter;
namespace orv::app {
class SpreadModel;
class SpreadView;
} // namespace orv::app

// The registration tab of the front desk ("등록F2") as a panel of its own:
// the patient's boxes and lists, the insurance-card grid and the family
// grid. The host sets the working date and calls the commands; the panel
// reads and writes through the registration rules.
class RegistrationPanelWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RegistrationPanelWidget(QWidget *parent = nullptr);

    // The front desk's working date "YYYYMMDD".
    void setWorkingDate(const QString &ymd) { m_workingDate = ymd; }
    QString workingDate() const { return m_workingDate; }

    // The panel as a plain record, and back.
    orv::reception::RegistrationPanel panel() const;
    void showPanel(const orv::reception::RegistrationPanel &p);

    void Clear_Person_Panel(bool keepFamily);
    // The department and room lists from the settings, as the panel is
    // opened.
    void fillDepartmentLists();
    void Load_Patient(bool keepFamily);
    // The save of the panel (with the receive switch, also its reception);
    // true when the patient was saved. A blank name is told; with automatic
    // numbering on, an empty chart-number box of a panel not loaded from a
    // patient takes the next number first, as the box's focus-in gives it.
    bool Save_Patient(bool receive);
    // Reception of the panel's patient; true when the visit row was written.
    bool Register_Waiting(bool receive);
    // Reception of a patient of the search list (its chart number).
    void Receive_Selected_Patient(const QString &chartNo);
    void Family_Search();
    // The waiting-room display's "Ins1" of the save-and-receive command.
    void Send_Ins1();
    // The chart-number button and F7 with automatic numbering on: reserves
    // the next number and puts it into the chart-number box.
    void Com_W_ChartNo_Click();
    // Whether automatic chart numbering is on for the user's department.
    bool autoChartNumbers() const;
    // Puts the focus into the chart-number box and leaves the panel as the
    // box's focus-in does (cleared, the next number under automatic
    // numbering), also where Qt tells the box nothing: when it has the focus
    // already, or the window is not active (a message box just closed).
    void focusChartNumberBox();

    // The loaded patient's first registration date ("" after a clear).
    QString YmdStart_T() const { return m_ymdStart; }
    // The reception record of the last reception (slip and cover sheet).
    const Class_W_Rec_List &receptionRecord() const { return m_rec; }
    bool familyRegistrationMode() const { return m_registrationMode; }

    QLineEdit *Mask_W_In[3] = {};
    QLineEdit *Text_W_In[9] = {};
    QComboBox *Combo_W_In[6] = {};
    QRadioButton *Option_W_In[3] = {};
    QLabel *Panel_W_Inf = nullptr;
    QLabel *Panel_W_Sex = nullptr;
    QLabel *Panel_W_Age = nullptr;
    QLabel *Panel_W_LastDay = nullptr;
    QLabel *Panel_W_Misu = nullptr;
    QLabel *Panel_W_FamilyMisu = nullptr;
    QPushButton *Com_W_ChartNo = nullptr;
    QSplitter *Pan_W_Person = nullptr;
    orv::app::SpreadView *Sp_W_JoHap = nullptr;
    orv::app::SpreadView *Sp_W_Family = nullptr;
    QMenu *Menu_Family = nullptr;
    // Items 0 to 6 of the family menu; 3 and 5 are separators.
    QAction *Menu_Family_Insert[7] = {};

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildBoxes();
    void buildGrids();
    void buildFamilyMenu();
    void connectLists();
    QWidget *boxAt(int key) const;

    // Keys and focus of the boxes.
    bool boxKey(QWidget *box, int key);
    void boxFocused(QWidget *box);
    void chartNumberEntered();
    // Automatic numbering's next number into the chart-number box, as the
    // number the panel was given (a read failure shown); false when the
    // number could not be read.
    bool proposeChartNumber();
    void residentNumberEntered();
    void postalCodeEntered();
    void addressEntered();

    // Grids.
    QList<orv::reception::JoHapCardRow> cardRows() const;
    void showCards(const QList<orv::reception::JoHapCardRow> &rows);
    QList<orv::reception::FamilyRow> familyRows() const;
    void showFamily(const QList<orv::reception::FamilyRow> &rows, bool fillLists);
    void setFamilyRow(int row, const orv::reception::FamilyRow &r);
    orv::reception::FamilyRow familyRow(int row) const;
    void setRegistrationMode(bool on);
    void familyHeaderClicked();
    void familyDoubleClicked(int row);
    void familyContextMenu(const QPoint &at);
    void familyMenuItem(int item);
    bool familyEnter();
    bool cardEnter();
    void setPaneForFamily(bool family);

    QString m_workingDate;
    QString m_ymdStart;
    // What the panel read of the stored patient (RegistrationPanel::read).
    orv::app::StoredRead m_read;
    // Set by the chart-number box's focus-in handling.
    bool m_chartBoxEntered = false;
    bool m_registrationMode = false;
    // The number automatic numbering last put into the chart-number box,
    // until a save stores a patient under it.
    QString m_proposedChartNo;
    orv::app::SpreadModel *m_cards = nullptr;
    orv::app::SpreadModel *m_family = nullptr;
    QButtonGroup *m_options = nullptr;
    Class_W_Rec_List m_rec;
};
