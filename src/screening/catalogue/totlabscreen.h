#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"
#include "app/db/storedstamp.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/text/numbertext.h"
#include "screening/catalogue/layout.h"

#include <QByteArray>
#include <QDate>
#include <QImage>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The screening desk's state without widgets, as far as the catalogue
// fills it: the result grids, the item grid with its unit prices, the
// package list, the report layout and the marks of the chosen package and
// the ticked extras. Later parts of the desk add their grids here.
namespace orv::screening {

// Columns of the desk's additional-findings grid (column 0: the test name).
enum DeskAddCol : int { kDeskAddResult = 1, kDeskAddGroup, kDeskAddOrder, kDeskAddCode, kDeskAddCols = kDeskAddCode };
// Columns of the desk's detailed-test grid.
enum DeskListCol : int {
    kDeskListGroup = 1,
    kDeskListOrder,
    kDeskListCode,
    kDeskListMin1,
    kDeskListMax1,
    kDeskListMin2,
    kDeskListMax2,
    kDeskListName,
    kDeskListResult,
    kDeskListJudge,
    kDeskListReference,
    kDeskListUnit,
    kDeskListDisease,
    kDeskListCols = kDeskListDisease,
};

inline constexpr int kDefBoxes = 59;
inline constexpr int kDeskPackages = 20;
// The basic-test boxes each basic group marks (first, last).
inline constexpr std::array<std::pair<int, int>, 6> kBasicBoxes = {{{0, 2}, {3, 16}, {17, 28}, {29, 31}, {32, 33}, {34, 39}}};

// The price box (`Text_W_Person`(2), whose caption text "가격" stands in it
// until a price is typed) read by the rule of typed numbers: won from 0
// (decimals allowed, as the package and extras prices may hold them), a
// unit word after it read ("50,000원"); the caption and a blank box are 0
// with `blank` set. The save refuses a price the rule refuses.
orv::app::TypedNumber screeningPrice(const QString &box);

class TotLabScreen
{
public:
    TotLabScreen();

    // The top band: chart number, the patient panels (name, resident
    // number, sex, age), exam date and next exam date.
    QString Mask_W_In;
    std::array<QString, 4> Panel_W_Inf;
    QDate DateCombo_W_YMD;
    QDate DateCombo_W_Next;
    // `Combo_W_TotLab` entries and the chosen position (-1: none; 0 blank).
    QStringList Combo_W_TotLab;
    int packageIndex = -1;
    orv::app::SpreadModel Sp_W_LabSetup_Add{0, kDeskAddCols};
    orv::app::SpreadModel Sp_W_LabSetup_List{0, kDeskListCols};
    orv::app::SpreadModel Sp_W_LabPrice{0, 6};
    orv::app::SpreadModel Sp_W_PageName{kPageCount, 1};
    orv::app::SpreadModel Sp_W_PageXY{0, kPlaceCols};
    PageMenu Menu_Page_Sel;
    // The basic-test boxes 0-40 and, for image slot s, its title box
    // 41 + 2s and picture path box 42 + 2s; their background colours.
    std::array<QString, kDefBoxes> Text_W_Def;
    std::array<orv::app::WinColor, kDefBoxes> defBack{};
    // "심전도결과 용지칸 출력" and "폐기능결과 용지칸 출력".
    std::array<bool, 2> Check_W_Def{};
    // The image slots' "출력" boxes.
    std::array<bool, 9> Check_W_Print{};
    // The overall finding.
    QString Text_W_Memo;
    // The pictures of the nine image slots.
    std::array<QImage, 9> Lead_W_Padient;
    // The payment grid: four fixed rows, screening dates from row 5.
    orv::app::SpreadModel Sp_W_JangBu{4, 13};
    // The chart number the last record load ran for since the screen was
    // cleared (empty: no load since).
    QString loadedChartNo;
    // The screening on screen: its exam date ("YYYYMMDD") as the key, and
    // the stamp of what was stored under it when the load read it, or as
    // the last save wrote it (screeningStamp). No time is kept: the question
    // names when the screening was saved elsewhere instead.
    orv::app::StoredRead loaded;
    // The last save's user chose to load the stored screening again over
    // the screen (No to a screening stored elsewhere since it was read).
    bool reopenAsked = false;
    // `Text_W_Person`: 0 company, 1 department, 2 the price box.
    std::array<QString, 3> Text_W_Person;

    float packagePrice = 0;
    float extrasPrice = 0;
    int addOffset = 6;
    int listOffset = 6;
    // The height of the additional-findings grid's row 1 as the desk
    // starts, given to every row the load adds; the rows' heights.
    double standardRowHeight = 0;
    QList<double> addRowHeights;

    // Fills the grids, lists, layout and unit prices from the catalogue.
    // A failed catalogue read stops the load (the grids empty, the blank
    // entry only); a failed price read leaves the prices empty.
    orv::app::Verdict TotLab_LoadSetup(orv::app::AdoConnection &db = orv::app::programDb());
    // Clears every mark, marks the items of package `n` and sets its price.
    orv::app::Verdict TotLab_MarkPackage(int n, orv::app::AdoConnection &db = orv::app::programDb());
    // The extras price and the price box (package plus extras).
    void TotLab_SumPrice();
    // Marks every ticked item.
    void TotLab_MarkExtras();
    // A package chosen (position `index`) or an item ticked: mark the
    // package, sum, mark the extras.
    orv::app::Verdict choosePackage(int index, orv::app::AdoConnection &db = orv::app::programDb());
    orv::app::Verdict tickItem(int row, bool ticked, orv::app::AdoConnection &db = orv::app::programDb());

    // Whether the screenee is a man: the sex panel reads "남".
    bool male() const;
    // Column 10 of detailed row `row` judged from its result, in the
    // judgement's colour.
    void judgeAndMark(int row);
    // Boxes 40 (standard weight) and 2 (obesity ratio) from boxes 0 and 1;
    // box 2 keeps its text when the standard weight is 0.
    void TotLab_StandardWeight();
    // The findings of the boxes and both result grids.
    QString TotLab_AutoFindings() const;
    // "예비판정 불러오기": the findings after the overall finding's text and a
    // line break.
    void appendAutoFindings();
    // Column 11 of every detailed row: the screenee's range, or the first
    // range when the screenee's lower bound is blank.
    void TotLab_SetReferenceRanges();

    // Empties the screen for the next screenee (`today` in both date
    // pickers); the blank package entry is chosen.
    void TotLab_ClearScreen(const QDate &today, orv::app::AdoConnection &db = orv::app::programDb());
    void TotLab_ClearPayGrid();
    // Saves the screening shown: the head, each detail table, the waiting
    // entry and the visit row in one transaction; a failure rolls all of it
    // back and gives the database's error, the screen unchanged. Nothing is
    // written, and the refusal says why, unless the chart number in the box
    // is the one the last load read. A screening of that chart number stored
    // on an exam date other than the one loaded is written over only after
    // the user agreed to the question naming it; No gives a failed verdict
    // with nothing more to show. The screening the screen read, stored
    // elsewhere since (its stamp no longer the one `loaded` holds), is
    // written over only after the user agreed to the question naming when
    // (title "다른 곳에서 바뀐 검진"); No gives a failed verdict and
    // reopenAsked. Either
    // question is asked again when the stored screening changes again while
    // it is open. Only a verdict that is ok wrote.
    orv::app::Verdict TotLab_SaveRecord(const QString &userName, const QString &nowHms,
                                        orv::app::AdoConnection &db = orv::app::programDb());
    // Loads the screening of the chart number and exam date, or the patient
    // for a new one; single steps that fail are passed over.
    orv::app::Verdict TotLab_LoadRecord(const QDate &today, orv::app::AdoConnection &db = orv::app::programDb());
    // Deletes the screening's six sets of rows and its visit row in one
    // transaction.
    orv::app::Verdict TotLab_DeleteRecord(orv::app::AdoConnection &db = orv::app::programDb());

    // The columns of earlier screenings: additional results from column 5,
    // detailed results from column 14, one column per earlier date (newest
    // first, headed "YYYY-MM-DD", as wide as column 1 and 11), placed by
    // row number; detailed results coloured by their judgement.
    void TotLab_LoadHistory(orv::app::AdoConnection &db = orv::app::programDb());

    // The result menu's choice `text` ("" for "Clear") written into its
    // target: box `index`, column 1 of additional row `row`, or cell (`row`,
    // `col`) of the detailed grid, judged after a write into column 9.
    void resultIntoBox(int index, const QString &text);
    void resultIntoAdditional(int row, const QString &text);
    void resultIntoDetailed(int row, int col, const QString &text);

    // The finding-text templates beside the overall finding: code, name and
    // text per row, the active row's text shown in `Text_W_ReportMemo`.
    orv::app::SpreadModel Sp_W_ReportHead{0, 3};
    QString Text_W_ReportMemo;
    orv::app::Verdict TotLab_LoadMemoList(orv::app::AdoConnection &db = orv::app::programDb());
    // The active template row moved to `row`.
    void templateRowChosen(int row);
    // A double click on the templates: the shown text after the overall
    // finding (CR LF between), or in its place when that is blank; nothing
    // for a blank template.
    void copyTemplate();

    // Whether a test cell, box or group carries the mark colour.
    bool addMarked(int row) const;
    bool listMarked(int row) const;
    bool boxMarked(int box) const { return defBack[size_t(box)] == Class_W_Const::Color_Yellow; }

private:
    void markItem(int sw, int row);
};

// The stamp (storedStamp) of the screening of `chartNo` on `ymd` as stored:
// its head, additional findings, detailed tests and pictures; nullopt when a
// read failed.
std::optional<QByteArray> screeningStamp(const QString &chartNo, const QString &ymd,
                                         orv::app::AdoConnection &db = orv::app::programDb());

} // namespace orv::screening
