#pragma once
#include "chart/records/class_w_rec_chart_dis.h"
#include "chart/records/class_w_rec_chart_head.h"
#include "chart/records/class_w_rec_chart_month.h"
#include "chart/records/class_w_rec_chart_slip.h"
#include "reception/records/class_w_rec_list.h"
#include "reception/records/class_w_rec_person.h"

#include <QStringList>

#include <array>
#include <span>

// The chart being worked on: head, diagnoses 1 to 12, order lines 1 to
// 200, visit row, visit days of the year and the patient. Head, List and
// Month describe one chart number, department and in/outpatient state.
// Diagnoses and order lines taken from the screen are packed from 1; the
// records after the last one used are cleared.
class ChartRecord
{
public:
    static constexpr int kDiagnoses = 12;
    static constexpr int kOrderLines = 200;

    Class_W_Rec_Chart_Head Head;
    Class_W_Rec_List List;
    Class_W_Rec_Chart_Month Month;
    Class_W_Rec_Person Person;
    // The visit row as this workstation knows it stored: as the chart read
    // it (cleared when there was none), then each column as the
    // workstation's own writes stored it. A chart save writes the columns
    // of the chart's content, those in ListSet, and those whose values in
    // List differ from these; every other column keeps what another desk
    // stored meanwhile (orv::chart::writeVisitRow).
    Class_W_Rec_List ListStored;
    // The visit-row columns a rule of the running save set whatever they
    // held (the physiotherapy forwarding's switch): the save writes them.
    QStringList ListSet;

    // Diagnosis 1 to 12 and order line 1 to 200; any other index is a
    // programming error (std::out_of_range).
    Class_W_Rec_Chart_Dis &Dis(int n) { return m_dis.at(std::size_t(n - 1)); }
    const Class_W_Rec_Chart_Dis &Dis(int n) const { return m_dis.at(std::size_t(n - 1)); }
    Class_W_Rec_Chart_Slip &Slip(int n) { return m_slip.at(std::size_t(n - 1)); }
    const Class_W_Rec_Chart_Slip &Slip(int n) const { return m_slip.at(std::size_t(n - 1)); }
    // All twelve diagnoses and all 200 order lines, from 1.
    std::span<const Class_W_Rec_Chart_Dis> Diagnoses() const { return m_dis; }
    std::span<const Class_W_Rec_Chart_Slip> Slips() const { return m_slip; }

private:
    std::array<Class_W_Rec_Chart_Dis, kDiagnoses> m_dis;
    std::array<Class_W_Rec_Chart_Slip, kOrderLines> m_slip;
};

// The one chart of the workstation, shared by both chart windows and the
// claims recalculation.
ChartRecord &ChartRec();

// Replaces the `chart_dis` rows of `rec`'s head key and month (the first
// six characters of its date) by `rec`'s diagnoses 1 to 12 that have a
// code, a name and a Korean name, numbered 1..n. One transaction (joins one
// the connection holds) that first takes the chart save's lock
// (orv::chart::lockChartSave); shows nothing (false, db.Errors). Both chart
// windows call this one procedure.
bool ChartDis_Insert_B(const ChartRecord &rec = ChartRec(), orv::app::AdoConnection &db = orv::app::programDb());
