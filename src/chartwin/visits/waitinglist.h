#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"
#include "app/rules/class_w_const.h"
#include "chart/screen/chartvariant.h"

#include <QString>

#include <array>
#include <optional>

namespace orv::chart {
class ChartScreen;
} // namespace orv::chart

namespace orv::app {
class SpreadModel;
} // namespace orv::app

// The day's waiting list of the chart windows (grid Sp_W_Degi under the six
// tabs 전, 대, 보, 예, 지, 완).
//
// Grid columns: 1 name ("(신" after a new patient's), 2 state word and the
// lab, x-ray and physiotherapy marks, 3 age, 4 department, 5 room, 6
// reception time, 7 chart number, 8 in/outpatient, 9 date, 10 sort class,
// 11 reception class text.
namespace orv::chartwin::Waiting {

enum Tab { All = 0, Waiting = 1, OnHold = 2, Reserved = 3, Ordered = 4, Done = 5 };
constexpr int kTabs = 6;
constexpr int kColumns = 11;

// What the list is built for: the date, the filter boxes (position 0: no
// filter; the department's code is the number of its item's first two
// characters, the room's its position) and the chosen tab.
struct WaitingQuery {
    QString ymd;
    int kwaPosition = 0;
    QString kwaText;
    int roomPosition = 0;
    QString roomText;
    int tab = All;
    // The user option JubSu_ReserveDegi_B: reservations also under 전 (and
    // 대 in the doctor's chart).
    bool reserveInList = false;
};

using Counts = std::array<int, kTabs>;

// Rebuilds the list on `grid` from the visit rows of the date (inpatient
// receipts left out) and the open reservations, reading through `db`:
// counts every visit, lists those of the chosen tab, lists or counts the
// reservations, sorts and colours the rows. The grid grows to the rows read;
// the row picked stays the active row wherever it now stands (its chart
// number, date, department and kind; app/grid/keptactiverow.h), and one
// that left leaves none active.
// A failed read is recorded (the windows' reporter shows it) and leaves the
// grid as it was: nullopt then.
std::optional<Counts> readWaitingList(orv::app::SpreadModel &grid, orv::chart::ChartVariant v, const WaitingQuery &q,
                                      orv::app::AdoConnection &db = orv::app::programDb());
// The same, with no counts (all 0) when a read failed.
Counts WaitingList_Load(orv::app::SpreadModel &grid, orv::chart::ChartVariant v, const WaitingQuery &q,
                        orv::app::AdoConnection &db = orv::app::programDb());

// The waiting list of a chart window: the doctor's chart lists its chart
// date and reads through a connection of its own, the administration chart
// lists today through the program-wide connection; filters and tab from the
// screen, reservations listed under 전 (and 대) with JubSu_ReserveDegi_B.
// Writes the grid and the six tab captions; the refresh count restarts. A
// list that could not be read (the server away) keeps its rows and captions.
void WaitingList_Load(orv::chart::ChartScreen &s);

// A visit's state column (word and marks) and sort class.
struct VisitState {
    QString text;
    int sortClass = 0;
};
VisitState visitState(short swDegi, short swLab, short swXray, short swPhysic);

// The caption of tab `tab`: its label and the count; a count above 99 alone.
QString tabCaption(int tab, int count);

// Text colour of a row by its state column: trimmed, a leading mark
// ("L", "P" or "X" and one more character) dropped; exactly "보류" green,
// exactly "예약" blue, anything else black.
orv::app::WinColor rowColor(const QString &stateColumn);

// The delete question of "대기자 삭제" and its title.
QString deleteQuestion(const QString &name);
QString deleteTitle();
// Takes the visit off the list (`sw_degi_i` 3), one keyed row. Verdict:
// the database's error when it could not be written.
orv::app::Verdict takeOffList(const QString &chartNo, const QString &ymd, short kwa, short ipWe,
                              orv::app::AdoConnection &db = orv::app::programDb());
// Moves the visit to room `room` (1..20); the window reloads the list
// either way. Verdict as takeOffList's.
orv::app::Verdict moveToRoom(const QString &chartNo, const QString &ymd, short kwa, short ipWe, int room,
                             orv::app::AdoConnection &db = orv::app::programDb());

// The grid's tip of a row: the patient's memos "send / memo" when either
// is not blank, else empty; read through a connection of its own.
QString memoTip(const QString &chartNo);

} // namespace orv::chartwin::Waiting
