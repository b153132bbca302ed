/*
 * Copies the open patient from the chart screen into the shared hand-over record. Both entry
 * points test for an open patient first, clear the record when there is none, and share setPatient
 * for the common fields; they differ in the form of the chart number and the date.
 */
#include "chart/screen/handover.h"

#include "chart/screen/chartheader.h"
#include "chart/screen/chartscreen.h"

using namespace orv::app;

namespace orv::chart {

namespace {

void clearRecord(PublicDimRecord &dim)
{
    // Tel_T is the one field that outlives the reset, so it is set aside before the record is
    // replaced.
    const QString tel = dim.Tel_T;
    dim = PublicDimRecord();
    dim.Tel_T = tel;
}

void setPatient(const ChartScreen &screen, const SetupRecord &rec, PublicDimRecord &dim)
{
    dim.Nm_T = screen.Panel_W_Inf.at(0).trimmed();
    dim.JuMin_T = screen.Panel_W_Inf.at(1).trimmed();
    dim.Sex_T = screen.Panel_W_Inf.at(2).trimmed();
    dim.Age_T = screen.Panel_W_Inf.at(3).trimmed();
    dim.Kwa_I = screen.kwaCode();
    dim.Sil_I = rec.User.User_JinRouSil_I;
    dim.IpWe_I = IpWePanel_To_IpWe_I(screen);
}

} // namespace

QString dashedYmd(const QString &ymd)
{
    // Padding keeps both dashes in place for short text: "202401" gives "2024-01-" and two spaces.
    // Characters past the eighth are dropped.
    const QString d = ymd.leftJustified(8, QLatin1Char(' '));
    return d.left(4) + QLatin1Char('-') + d.mid(4, 2) + QLatin1Char('-') + d.mid(6, 2);
}

bool Public_Dim_Set_B(const ChartScreen &screen, const SetupRecord &rec, PublicDimRecord &dim)
{
    if (!screen.patientOpen()) {
        // Without this the record would still name the patient handed over before.
        clearRecord(dim);
        return false;
    }
    dim.ChartNo_T = screen.Mask_W_In.at(0).trimmed();
    setPatient(screen, rec, dim);
    dim.Ymd_T = screen.chartYmd();
    return true;
}

bool Desk_Hand_Over(const ChartScreen &screen, const SetupRecord &rec, PublicDimRecord &dim)
{
    if (!screen.patientOpen()) {
        clearRecord(dim);
        return false;
    }
    dim.ChartNo_T = screen.Mask_W_In.at(0);
    setPatient(screen, rec, dim);
    dim.Ymd_T = dashedYmd(screen.chartYmd());
    return true;
}

} // namespace orv::chart
