/*
 * Shows a patient's nurse notes in a grid and stores each cell the user changes. The loaded flag,
 * shared with the owner of the grid, ties the two paths together: loading sets it, and a change
 * that meets notes altered elsewhere clears it, so that the next load reads them anew.
 */
#include "ward/ui/nursechartpage.h"

#include "app/base/msgservice.h"
#include "app/grid/spreadmodel.h"
#include "app/session/class_w_rec_user.h"
#include "app/text/trimspaces.h"
#include "app/ui/deferredbox.h"
#include "app/ui/spreadview.h"
#include "ward/nursing/nursechart.h"

#include <QCoreApplication>
#include <QVBoxLayout>


using namespace orv::app;

namespace orv::ward {

Verdict showNurseChart(SpreadModel &grid, bool &loaded, const NurseChartPatient &patient)
{
    // The layout comes before the name check, so without a patient the page still shows a proper
    // grid and reports no error.
    setUpNurseChartGrid(grid);
    if (trimSpaces(patient.name).isEmpty())
        return Verdict::done();
    return NurseChart_Load(grid, loaded, patient.chartNo, kNurseChartRowHeight);
}

Verdict nurseChartCellChanged(SpreadModel &grid, bool &loaded, int col, int row, const NurseChartPatient &patient)
{
    const Verdict v = NurseChart_Change(grid, col, row, patient.chartNo, patient.name, UserRec().UserName_T);
    if (v == nurseNotesChangedElsewhere())
        loaded = false;
    return v;
}

// The grid and the flag are held by reference and must outlive the page. The patient is a
// function, asked anew at each load and each change, so a switch of patient needs no call here.
NurseChartPage::NurseChartPage(SpreadModel &grid, bool &loaded, std::function<NurseChartPatient()> patient,
                               QWidget *parent)
    : QWidget(parent), m_grid(grid), m_loaded(loaded), m_patient(std::move(patient))
{
    setUpNurseChartGrid(m_grid);
    auto *l = new QVBoxLayout(this);
    Sp_W_NurseChart = new SpreadView(&m_grid, this);
    Sp_W_NurseChart->setObjectName(QStringLiteral("Sp_W_NurseChart"));
    l->addWidget(Sp_W_NurseChart);
    // The note's notice is told once the cell's commit has returned, also
    // when that commit was the last edit of a window being destroyed; notes
    // changed elsewhere are read again after it.
    orv::app::watchUserCellChanges(Sp_W_NurseChart, [this](int col, int row) {
        // The reload is queued on the page itself, so Qt drops it if the page is destroyed first.
        const Verdict v = nurseChartCellChanged(m_grid, m_loaded, col, row, m_patient());
        showWhenReturned(nullptr, v);
        if (v == nurseNotesChangedElsewhere())
            QMetaObject::invokeMethod(this, &NurseChartPage::load, Qt::QueuedConnection);
    });
}

void NurseChartPage::load()
{
    // Only a call that actually read the notes goes on to lay out and scroll; returning to a page
    // already loaded keeps the user's position.
    const bool wasLoaded = m_loaded;
    Msg::show(showNurseChart(m_grid, m_loaded, m_patient()));
    if (wasLoaded || !m_loaded)
        return;
    Sp_W_NurseChart->applyLayout();
    Sp_W_NurseChart->scrollToTop();
    // Pending layout events are handled first, so that the scroll to the current cell works with
    // the final row positions.
    QCoreApplication::processEvents();
    Sp_W_NurseChart->scrollTo(Sp_W_NurseChart->currentIndex());
}

void NurseChartPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    load();
}

} // namespace orv::ward
