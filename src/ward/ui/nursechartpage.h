#pragma once
#include "app/base/verdict.h"

#include <QString>
#include <QWidget>

#include <functional>

namespace orv::app {
class SpreadModel;
class SpreadView;
} // namespace orv::app

namespace orv::ward {

// The patient whose notes a nurse-chart page shows: chart number and name.
struct NurseChartPatient {
    QString chartNo;
    QString name;
};

// The nurse chart as a window shows it: loaded when shown for a patient with
// a name (once per patient: `loaded`, which the window's screen clear
// resets), and every cell the user changes storing or deleting its row's
// note; verdicts are shown.
orv::app::Verdict showNurseChart(orv::app::SpreadModel &grid, bool &loaded, const NurseChartPatient &patient,
                                 int rowHeight);
orv::app::Verdict nurseChartCellChanged(orv::app::SpreadModel &grid, int col, int row,
                                        const NurseChartPatient &patient);

// The ward window's page "간 호 챠 트": the grid Sp_W_NurseChart over
// `grid`, laid out when the page is made; the design height of its row 1
// is the height of every row the load makes.
class NurseChartPage : public QWidget
{
    Q_OBJECT
public:
    NurseChartPage(orv::app::SpreadModel &grid, bool &loaded, std::function<NurseChartPatient()> patient,
                   QWidget *parent = nullptr);

    orv::app::SpreadView *Sp_W_NurseChart = nullptr;

    // NurseChart_Load for the patient shown, when it has a name.
    void load();

protected:
    void showEvent(QShowEvent *event) override;

private:
    orv::app::SpreadModel &m_grid;
    bool &m_loaded;
    std::function<NurseChartPatient()> m_patient;
    int m_rowHeight = 0;
};

} // namespace orv::ward
