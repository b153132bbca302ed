#pragma once
#include "app/grid/spreadmodel.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace orv::app {
class SpreadView;
} // namespace orv::app

// "검진 이름색인": the screening desk's modal search for a screenee. Six
// search boxes, the patients found (at most 100) and the screenings of the
// active patient under a line for a new screening today. The choice goes
// back in `Public_Dim` (chart number, name, date "YYYY-MM-DD"); Esc and
// "종료 (Esc)" leave the chart number blank.
class frm_W_Search_PersonLab : public QDialog
{
    Q_OBJECT
public:
    explicit frm_W_Search_PersonLab(QWidget *parent = nullptr);

    QLineEdit *Text_W_Search[6] = {};
    orv::app::SpreadView *Sp_W_PersonList = nullptr;
    orv::app::SpreadView *Sp_W_TotLabList = nullptr;
    QPushButton *Ribbon_W_Command[1] = {};
    orv::app::SpreadModel persons;
    orv::app::SpreadModel screenings;

    void search(int box);
    void SearchLab_LoadScreenings(int patientRow);
    // Choosing on the patient grid (only a patient with screenings) and on
    // the screening grid.
    void choosePatient(int patientRow);
    void chooseScreening(int line);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;

private:
    int activePatient() const;
};
