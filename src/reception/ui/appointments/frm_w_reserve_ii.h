#pragma once
#include "reception/appointments/appointmentbook.h"

#include <QDialog>

class QCalendarWidget;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTabWidget;
namespace orv::app {
class SpreadModel;
class SpreadView;
} // namespace orv::app

// "예약관리": books, changes and cancels appointments, lists a day's and a
// patient's appointments, shows the day as a time grid, prints the slip and
// the lists. Shown modally; needs the user's appointment right. Reads the
// patient handed over in Public_Dim and hands one back there on a double
// click in the day list.
class frm_W_Reserve_II : public QDialog
{
    Q_OBJECT
public:
    explicit frm_W_Reserve_II(QWidget *parent = nullptr);

    QLineEdit *Mask_W_In[2] = {};
    QLineEdit *Text_W_In = nullptr;
    QDateEdit *DateCombo_W_In = nullptr;
    QComboBox *Combo_W_In[3] = {};
    QComboBox *Combo_W_Printer = nullptr;
    QComboBox *Combo_W_Search[3] = {};
    QPushButton *Com_W_Reserve[9] = {};
    QCalendarWidget *Cal_W_Reserve = nullptr;
    QTabBar *Tab_W_Rev = nullptr;
    QTabWidget *Tab_W_Degi = nullptr;
    QList<QTabBar *> roomTabs; // the room pages of each department tab
    QTabWidget *SSIndexTab1 = nullptr;
    orv::app::SpreadModel *SP_W_ReserveList = nullptr;
    orv::app::SpreadModel *SP_W_ReserveListPer = nullptr;
    orv::app::SpreadModel *Sp_W_ReserveTime = nullptr;
    orv::app::SpreadView *dayView = nullptr;
    orv::app::SpreadView *patientView = nullptr;
    orv::app::SpreadView *timeView = nullptr;

    void Clear_Entry();
    void Load_Reservations();
    void Build_Time_Grid();
    void Clear_Time_Grid();
    void Load_Patient_Reservations();
    void Save_Reservation();
    void Delete_Reservation();
    void Print_Reservation_Slip();
    void Print_Day_List();
    void Print_Time_Grid();

    // Clicks on the lists and the grid (rows and columns from 1).
    void dayListClicked(int row);
    void dayListDoubleClicked(int row);
    void timeGridClicked(int row, int col);
    void timeGridRightClicked(int row, int col);
    // "색 인": the patient search.
    void searchPatient();
    // Choosing a day in the calendar.
    void dayChosen(const QDate &day);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildEntry();
    QWidget *buildTimeView();
    QWidget *buildDayView();
    void connectControls();
    void loadWindow();
    void firstActivation();
    void buildTabs();
    orv::reception::DayFilter dayFilter() const;
    orv::reception::Appointment entry() const;
    void showDayList(const QList<orv::reception::Appointment> &rows);
    QList<orv::reception::Appointment> dayRows() const;
    void selectDepartment(short kwa);
    bool entryKey(QObject *box, int key);

    bool m_loading = true;
};
