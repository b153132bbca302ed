#pragma once
#include <QDialog>

class QPushButton;

namespace orv::reception {
class PatientSearchPanel;
} // namespace orv::reception

// The patient picker of the other desks: the six search boxes over
// `person`; a pick returns the patient in Public_Dim.ChartNo_T and Nm_T,
// leaving it returns Public_Dim.ChartNo_T empty. The result list stays for
// the next time. It opens with the focus in the name box; its "_" does
// nothing while it shows modal.
class frm_W_Search_Person : public QDialog
{
    Q_OBJECT
public:
    explicit frm_W_Search_Person(QWidget *parent = nullptr);

    orv::reception::PatientSearchPanel *search = nullptr;
    QPushButton *Ribbon_W_HeadCom[3] = {};
    QPushButton *Ribbon_W_Command_0 = nullptr;

    void pick(int row);
    void leave();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
};
