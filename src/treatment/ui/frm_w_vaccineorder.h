#pragma once
#include <QDialog>

#include <array>

class QDateEdit;
class QLabel;
class QPushButton;
class frm_W_Vaccine;

namespace orv::app {
class SpreadModel;
class SpreadView;
} // namespace orv::app

// The vaccination calendar "Vaccine Order": the date and the mark of the
// dose cell that is active in the vaccination window's vaccine grid,
// written back into that cell ("적   용"), emptied ("삭   제") or left
// ("취   소", Esc). Modal above the vaccination window, placed by the last
// mouse press on its grid; a new one at each opening.
class frm_W_VaccineOrder : public QDialog
{
    Q_OBJECT
public:
    explicit frm_W_VaccineOrder(frm_W_Vaccine &owner);
    ~frm_W_VaccineOrder() override;

    // The month buttons Command_W_Cal(0-2) and the buttons Ribbon_W_Command(0-2).
    void Command_W_Cal_Click(int index);
    void Ribbon_W_Command_Click(int index);

    QLabel *Panel_M_Setup6 = nullptr;
    QDateEdit *DateCombo_W_Cal = nullptr;
    orv::app::SpreadModel *Sp_W_Cal = nullptr;
    orv::app::SpreadView *Sp_W_CalView = nullptr;
    QLabel *Panel_W_Date = nullptr;
    std::array<QPushButton *, 3> Command_W_Cal{};
    orv::app::SpreadModel *Sp_M_VacSetup = nullptr;
    orv::app::SpreadView *Sp_M_VacSetupView = nullptr;
    std::array<QPushButton *, 3> Ribbon_W_Command{};

protected:
    void showEvent(QShowEvent *e) override;

private:
    void buildCalendar();
    void place();
    void firstActivation();
    void dateChanged();
    void dayCellEntered(int row, int col);

    frm_W_Vaccine &m_owner;
    QString m_month;
    bool m_activated = false;
};
