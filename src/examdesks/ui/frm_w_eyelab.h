#pragma once
#include "app/grid/spreadmodel.h"

#include <QDialog>

class QAbstractButton;
class QComboBox;
class QTabWidget;

namespace orv::app {
class SpreadView;
}

namespace orv::examdesks {

// The eye-examination window (`frm_W_EyeLab`): the patient's R/L sets of
// the department's eye items and their spectacle options, every changed
// cell saved at once; on its second tab the spectacle prescription, its
// layout and its printing; buttons starting the eye readers. Modal, on the
// patient of `Public_Dim`.
class frm_W_EyeLab : public QDialog
{
    Q_OBJECT
public:
    explicit frm_W_EyeLab(QWidget *parent = nullptr);

    orv::app::SpreadModel Sp_W_DefLab; // the eye grid
    orv::app::SpreadModel Sp_W_EyeLab; // the spectacle options
    orv::app::SpreadModel Sp_W_EyePs;
    orv::app::SpreadModel Sp_W_EyePsSetup;
    orv::app::SpreadView *Sp_W_DefLab_View = nullptr;
    orv::app::SpreadView *Sp_W_EyeLab_View = nullptr;
    orv::app::SpreadView *Sp_W_EyePs_View = nullptr;
    orv::app::SpreadView *Sp_W_EyePsSetup_View = nullptr;
    QTabWidget *Tab_W_Deflab = nullptr;
    QComboBox *Combo_W_Printer = nullptr;
    QAbstractButton *Ribbon_W_Command[6] = {};

    // `ymd` YYYYMMDD or as shown; 0 rows: found by the scan.
    void EyePrescription_Fill(const QString &ymd, int eyeRow, int optionsRow);
    void EyePrescription_Print();
    void Ribbon_W_Command_Click(int index);
    // A right click on row `row` of the eye grid (`options` false) or of the
    // options grid: its preview on the second tab.
    void rowRightClicked(bool options, int row);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void eyeCellChanged(int col, int row);
    void optionCellChanged(int col, int row);

    bool m_loading = false;
    bool m_busy = false;
};

} // namespace orv::examdesks
