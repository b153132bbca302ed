#pragma once
#include "chart/screen/chartvariant.h"

#include <QHash>
#include <QString>

#include <functional>

class QWidget;

namespace orv::chart {
class ChartScreen;
}

namespace orv::chartwin {

class ChartWindow;

// The places where the chart's own features hang their work on the two
// windows' frame. The frame calls each place by name at the step the
// window's behaviour gives it; a place that no feature has filled yet does
// nothing. A feature fills its places once, from the chart windows' entry
// point (registerWindows), for each window it serves.
//
// Names:
//  - commands: the menu control ("Menu_W_Insert_L", "Menu_W_Find_L",
//    "Menu_W_DegiSilSel_S_7" for element 7), the ribbon element
//    ("Ribbon_W_Command_19"), or the operation ("WaitingList_Load",
//    "SelectItem_Tree_Load", "RtHead_Tree_Load", "FamilyList_Load",
//    "Chart_Screen_To_Record", "Catalogues_Load", "ReportTemplates_Load",
//    "PatientPicture_Load", "SuNapList_Load", "RoomList_Load", "XrayList_Load",
//    "Sp_W_Slip_Enter", "Pnl_M_Defday", "OldSlip_To_Chart", "History_Save",
//    "XrayPaper_SlipOnly", and the opening's steps
//    "HistoryNotes_Load", "OldSlip_Search", "LabHistory_Load", "IpInf_Load",
//    "VisitKind_Set", "Images_Load", "JoHap_Load");
//  - clears: the screen-clear steps on later panels ("Calendar",
//    "WaitingList", "Images", "ExamPanels", "Family", "LabPaper",
//    "XrayPaper", "PhysicPaper", "InpatientPanel", "RoomMenu");
//  - text operations: a feature's answer to a text, for the order grid's
//    shortcuts ("SelectItem_Abbrev_Expand_T": the text with the phrase
//    abbreviations expanded; "RtList_Code_Apply": the standing prescription
//    of a code copied into the chart, answering "1", "0" when no
//    prescription has the code, "" when there are none);
//  - Chart_Save(mode): the save chain of the window (0 normal, 1 save only,
//    2 save and print only);
//  - pages: a feature's panel in a named place of the window's tab sets
//    ("SlipOld", "Xray", "Calc", ...: see ChartWindow), made when the window
//    is built; without one the place shows its grids.
class ChartHooks
{
public:
    using Action = std::function<void(orv::chart::ChartScreen &)>;
    using SaveAction = std::function<void(orv::chart::ChartScreen &, short mode)>;
    using PageFactory = std::function<QWidget *(ChartWindow &window, QWidget *parent)>;

    void setCommand(const QString &name, Action action);
    bool hasCommand(const QString &name) const;
    // Runs the command; false (and nothing done) while it is not filled.
    bool run(const QString &name, orv::chart::ChartScreen &screen) const;

    void setClear(const QString &step, Action action);
    void runClear(const QString &step, orv::chart::ChartScreen &screen) const;

    using TextOperation = std::function<QString(orv::chart::ChartScreen &, const QString &text)>;
    void setTextOperation(const QString &name, TextOperation op);
    // The operation's answer; `unfilled` while nobody filled the place.
    QString runText(const QString &name, orv::chart::ChartScreen &screen, const QString &text,
                    const QString &unfilled) const;

    void setChartSave(SaveAction action);
    bool Chart_Save(orv::chart::ChartScreen &screen, short mode) const;

    void setPage(const QString &place, PageFactory factory);
    // The place's factory; an empty one when none is set.
    PageFactory page(const QString &place) const;

private:
    QHash<QString, Action> m_commands;
    QHash<QString, Action> m_clears;
    QHash<QString, TextOperation> m_texts;
    SaveAction m_save;
    QHash<QString, PageFactory> m_pages;
};

// The places of one window.
ChartHooks &chartHooks(orv::chart::ChartVariant v);
// Both windows' places emptied (tests; the subsystem's reset).
void resetChartHooks();

} // namespace orv::chartwin
