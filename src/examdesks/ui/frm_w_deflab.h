#pragma once
#include "app/grid/spreadmodel.h"

#include <QDialog>

class QCheckBox;
class QChartView;
class QLabel;
class QListWidget;
class QTabWidget;

namespace orv::app {
class SpreadView;
}

namespace orv::examdesks {

// The basic-measurement window (`frm_W_DefLab`): the patient's dated sets
// of the department's twenty items, every changed cell saved at once; the
// trend chart of the items chosen in the list; the growth chart against
// the workstation's standard growth table. Modal, on the patient of
// `Public_Dim`.
class frm_W_DefLab : public QDialog
{
    Q_OBJECT
public:
    explicit frm_W_DefLab(QWidget *parent = nullptr);
    ~frm_W_DefLab() override;

    orv::app::SpreadModel Sp_W_DefLab;
    orv::app::SpreadModel SpG[2];
    orv::app::SpreadView *Sp_W_DefLab_View = nullptr;
    orv::app::SpreadView *SpG_View[2] = {};
    QTabWidget *Tab_W_Deflab = nullptr;
    QTabWidget *Tab_H_Deflab = nullptr;
    QListWidget *List_G = nullptr;
    QCheckBox *Check1 = nullptr;
    QCheckBox *ChkSelect[4] = {};
    QLabel *Panel_W_Data = nullptr;
    QChartView *ChartFB = nullptr;
    QChartView *ChartG = nullptr;

    void DefLabGrid_Load();
    void GrowthTable_Build();
    void GrowthChart_Draw();
    void TrendChart_Draw();
    // The standard table saved after the question (a double click on its panel).
    void StandardTable_Save();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void cellChanged(int col, int row);
    void growthBoxClicked(int index);
    QList<int> selectedItems() const;

    QStringList m_names;
    bool m_firstActivationPending = true;
    bool m_busy = false;
};

} // namespace orv::examdesks
