#pragma once
#include "app/grid/spreadmodel.h"

#include <QDialog>

class QChartView;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace orv::app {
class SpreadView;
}

namespace orv::examdesks {

// The obstetric record (`frm_W_OBLab`): the basic measurements with their
// trend graph, the deliveries one column each, and the obstetric card;
// the prenatal, gynaecological and infertility sheets are shown and not
// stored. Modal, on the patient of `Public_Dim`.
class frm_W_OBLab : public QDialog
{
    Q_OBJECT
public:
    explicit frm_W_OBLab(QWidget *parent = nullptr);

    orv::app::SpreadModel Sp_W_DefLab;
    orv::app::SpreadModel Sp_W_Graph;
    orv::app::SpreadModel Sp_W_BunMan;
    orv::app::SpreadView *Sp_W_DefLab_View = nullptr;
    orv::app::SpreadView *Sp_W_Graph_View = nullptr;
    orv::app::SpreadView *Sp_W_BunMan_View = nullptr;
    QTabWidget *Tab_W_OB = nullptr;
    QChartView *ChartG = nullptr;
    QPushButton *Com_W_GraphAction = nullptr;
    QLineEdit *Mask_W_San[5] = {};
    QDateEdit *DateCombo_W_San[5] = {};
    QLineEdit *Text_W_San[18] = {};
    QComboBox *ComboOB[20] = {};
    QPushButton *Com_W_Insert_San = nullptr;
    QPushButton *Com_W_Delete_San = nullptr;

    void DeliveryGrid_Load();
    void ObSan_Load();
    // "적 용": writes the graph settings and draws the marked items.
    void GraphAction();
    void Insert_San();
    void Delete_San();

private:
    void clearCard();
    QWidget *buildCard(QWidget *parent);

    QStringList m_names;
    bool m_busy = false;
};

} // namespace orv::examdesks
