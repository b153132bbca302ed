#pragma once
#include "app/db/storedstamp.h"
#include "app/grid/spreadmodel.h"
#include "chart/screen/chartvariant.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <array>
#include <optional>

namespace orv::chart {

// What the chart services read from a chart window and write back to it:
// the header boxes and panels, the memos, the lazily-loaded flags and the
// model of every grid. Each chart window owns one and keeps its controls in
// step with it, so the rules of every chart panel run on the models before
// (and without) the panel's view. Grid sizes are those the panels' rules
// set; this frame sizes only the grids it clears.
class ChartScreen
{
public:
    explicit ChartScreen(ChartVariant variant);

    const ChartVariant variant;

    // Order grid rows after a clear: the header row and 190 order lines.
    static constexpr int kSlipRows = 191;
    static constexpr int kSlipCols = 40;
    static constexpr int kDisRows = 12;
    static constexpr int kDisCols = 15;
    static constexpr int kSumRows = 100;
    static constexpr int kSumCols = 51;
    static constexpr int kJoHapRows = 20;
    static constexpr int kIpInfRowsDoctor = 68;
    static constexpr int kIpInfRowsAdmin = 66;
    static constexpr int kIpInfCols = 6;
    static constexpr int kCalRows = 7;
    static constexpr int kCalCols = 41;

    // ---- Header
    // Chart-number box; the administration chart's date box is element 1 ("YYYYMMDD").
    std::array<QString, 2> Mask_W_In;
    // The doctor's chart date combo DateCombo_W_Slip, "YYYYMMDD".
    QString DateCombo_W_Slip;
    // Calendar date combo DateCombo_W_Cal "YYYYMMDD" and the remembered calendar month "YYYYMM".
    QString DateCombo_W_Cal;
    QString calendarMonth;
    // Patient panels: 0 name, 1 resident number, 2 sex, 3 age; the
    // administration chart shows 4 to 6 too.
    std::array<QString, 7> Panel_W_Inf;
    QString Panel_W_Kwa;
    QString Panel_W_IpWe;
    // Positions of the five class lists Combo_W_Slip (department, visit
    // kind, insurance, treatment, visit class); -1 none.
    std::array<int, 5> Combo_W_Slip{{0, 0, 0, 0, 0}};
    QString Combo_W_Sil;
    // The doctor's chart's reception class list Combo_W_JubSuBun (position)
    // and the family-list option Option_W_In that is on (-1 none).
    int Combo_W_JubSuBun = 0;
    int Option_W_In = -1;
    // Header memo boxes (doctor's chart), history, reading memo and old memo.
    std::array<QString, 2> Text_W_In;
    QString Text_W_History;
    QString Text_W_Memo;
    QString Text_W_OldMemo;
    QString Menu_W_DefLabInf;

    // ---- The chart as the opening read it (chart/save/readchart.h): the
    // visit's key (chart number empty: none read since the last clear), the
    // stamp of its stored head, order lines and month's diagnoses then
    // (nullopt: that read failed), the save times of the month's visits
    // (date -> time), and the insurance class and treatment kind the
    // opening showed. A save keeps them in step with what it stored.
    struct ReadChart {
        QString chartNo;
        QString ymd;
        short kwa = 0;
        short ipWe = 0;
        std::optional<QByteArray> stamp;
        QMap<QString, QString> saveTimes;
        int shownClass = 0;
        int shownKind = 0;
    };
    ReadChart readChart;
    // The administration chart's insurance panel as LoadPatientInsurance
    // read it: the cards of the chart number `key` (empty: not loaded since
    // the last clear) and the date they were read up to. Its save keeps
    // them in step.
    struct ReadCards : orv::app::StoredRead {
        QString ymd;
    };
    ReadCards readCards;
    // The admission panel's stays as IpInf_Load read them: the chart number
    // (empty: none read), the stamp of each stored stay by its column (a
    // column not among them held no stay; nullopt: that read failed) and the
    // time "HH:MM:SS". Its save keeps them in step.
    struct ReadStays {
        QString chartNo;
        std::optional<QMap<int, QByteArray>> stamps;
        QString time;
    };
    ReadStays readStays;
    // The ward order sheet as its load read it (key "chart number/date").
    orv::app::StoredRead readOrderSheet;

    // ---- Waiting list: the chosen tab of Tab_W_DegiList, the filter boxes
    // ComBo_W_Degi (department 0, room 1: position and item text) and the
    // six tab captions the last load wrote.
    int Tab_W_DegiList = 0;
    std::array<int, 2> ComBo_W_Degi{{0, 0}};
    std::array<QString, 2> ComBo_W_DegiText;
    std::array<QString, 6> degiTabCaptions;

    // ---- Loaded flags of the lazily filled panels
    bool XrayList_Loaded_B = false;
    bool LabList_Loaded_B = false;
    bool PhysicList_Loaded_B = false;
    bool IpInf_Loaded_B = false;
    // The admission panel's remembered copy-source column (0 none).
    int IpInf_CopyCol_I = 0;
    bool NurseChart_Loaded_B = false;
    bool OrderSheet_Loaded_B = false;
    bool OrderSheetOld_Loaded_B = false;

    // Catalogue rows counted right after each catalogue is filled (the order papers' last catalogue row).
    short LabSetupMaxRow_I = 0;
    short XraySetupMaxRow_I = 0;
    short PhysicSetupMaxRow_I = 0;

    // ---- Grids
    orv::app::SpreadModel Sp_W_Slip{kSlipRows, kSlipCols};
    orv::app::SpreadModel Sp_W_Dis{kDisRows, kDisCols};
    orv::app::SpreadModel Sp_W_SumPrice{kSumRows, kSumCols};
    orv::app::SpreadModel Sp_W_SlipOld;
    orv::app::SpreadModel Sp_W_Month{10, 13};
    orv::app::SpreadModel Sp_W_Degi;
    orv::app::SpreadModel Sp_W_SuNap;
    orv::app::SpreadModel Sp_W_IpInf;
    orv::app::SpreadModel Sp_W_Cal;
    orv::app::SpreadModel Sp_W_DayList;
    orv::app::SpreadModel Sp_W_Day;
    orv::app::SpreadModel Sp_W_Family;
    orv::app::SpreadModel Sp_W_RoomS;
    orv::app::SpreadModel Sp_W_AskList;
    orv::app::SpreadModel Sp_W_ErrList;
    orv::app::SpreadModel Sp_W_LabSetup;
    orv::app::SpreadModel Sp_W_LabHead;
    orv::app::SpreadModel Sp_W_LabOrderPaper;
    orv::app::SpreadModel Sp_W_LabRtHead;
    orv::app::SpreadModel Sp_W_LabRtList;
    orv::app::SpreadModel Sp_W_Xray;
    orv::app::SpreadModel Sp_W_XrayOrderPaper;
    orv::app::SpreadModel Sp_W_PhysicSetup;
    orv::app::SpreadModel Sp_W_PhysicHead;
    orv::app::SpreadModel Sp_W_PhysicOrderPaper;
    orv::app::SpreadModel Sp_W_PhysicRtHead;
    orv::app::SpreadModel Sp_W_PhysicRtList;
    // The doctor's chart's results-only list beside the laboratory catalogue.
    orv::app::SpreadModel Sp_W_LabListOnly;
    std::array<orv::app::SpreadModel, 9> Sp_W_SelectList;
    // ---- Prepared items: the group grids of pick lists 0 to 4, the line
    // grid of the previewed standing prescription, the trees (0 to 3 the
    // pick lists, 4 the standing prescriptions), the grids' edit modes and
    // the letter browsers' boxes of lists 2 and 3 (element 0 list 2,
    // element 1 list 3).
    struct TreeNode {
        QString key;
        QString parent; // empty: a top-level node
        QString text;
        short picture = 3; // 1 group, 3 entry
    };
    std::array<orv::app::SpreadModel, 5> Sp_W_SelectHead;
    orv::app::SpreadModel Sp_W_RtList;
    std::array<QList<TreeNode>, 5> Tree_W_Select;
    std::array<bool, 5> selectHeadEdit{};
    std::array<bool, 5> selectListEdit{};
    std::array<bool, 2> Check_W_ABC{};
    std::array<bool, 2> abcByName{{true, true}};
    std::array<QString, 2> Mask_W_ABC{{QStringLiteral("100"), QStringLiteral("100")}};
    orv::app::SpreadModel Sp_M_PicList;
    orv::app::SpreadModel Sp_M_DefLab;
    orv::app::SpreadModel Sp_M_EyeLab;
    orv::app::SpreadModel Sp_W_ReportList;
    // The doctor's chart's reading-report templates and their preview box.
    orv::app::SpreadModel Sp_W_ReportHead;
    QString Text_W_ReportMemo;
    // The doctor's chart's floating grid over the order grid (the day's results of a line).
    orv::app::SpreadModel Sp_W_ToolTip;
    // The administration chart's ward and insurer panels.
    orv::app::SpreadModel Sp_W_JoHap{kJoHapRows, 0};
    orv::app::SpreadModel Sp_W_NurseChart;
    orv::app::SpreadModel Sp_W_OrderSheetOld;
    orv::app::SpreadModel Sp_W_OrderSheet;
    orv::app::SpreadModel Sp_W_IpInfYs;
    orv::app::SpreadModel Sp_W_IpJangbu;
    orv::app::SpreadModel Sp_W_IpYsList;
    orv::app::SpreadModel Sp_W_IpYs;

    // A patient is open when the name panel is not blank.
    bool patientOpen() const;
    // The department code: the first two characters of Panel_W_Kwa as a number.
    short kwaCode() const;
    // The chart date "YYYYMMDD": the date combo of the doctor's chart, the
    // date box of the administration chart.
    QString chartYmd() const;
};

// Empties a grid to no rows, keeping its columns and headers.
void emptyGrid(orv::app::SpreadModel &grid);

} // namespace orv::chart
