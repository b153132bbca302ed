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

// The nurse chart as both windows run it: the grid laid out and, for a
// patient with a name, loaded (once per patient: `loaded`, which the
// window's screen clear resets); a cell the user changed stores or deletes
// its row's note, the logged-in user the default signer; a row whose note
// went elsewhere since the read clears `loaded`: the window reads the notes
// again. The verdicts are the window's to show.
orv::app::Verdict showNurseChart(orv::app::SpreadModel &grid, bool &loaded, const NurseChartPatient &patient);
orv::app::Verdict nurseChartCellChanged(orv::app::SpreadModel &grid, bool &loaded, int col, int row,
                                        const NurseChartPatient &patient);

// The ward window's page "간 호 챠 트": the grid Sp_W_NurseChart over
// `grid`, laid out when the page is made.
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
};

} // namespace orv::ward
