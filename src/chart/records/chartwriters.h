#pragma once
#include <QString>
#include <QStringList>

#include <span>

namespace orv::app {
class AdoConnection;
} // namespace orv::app
class ChartRecord;
class Class_W_Rec_Chart_Dis;
class Class_W_Rec_Chart_Head;
class Class_W_Rec_Chart_Slip;
class Class_W_Rec_List;
class Class_W_Rec_Person;

// The writers of a chart's rows, on an open connection and inside the
// caller's transaction: they run their statements and stop at the first
// failure (false, the database's error in the connection's Errors). The
// record classes' Insert_B, Insert_SoGe_B, Insert_Slip_B, List_Insert_B and
// ChartDis_Insert_B run them in a transaction of their own; a save that
// writes several tables in one transaction calls these directly.
namespace orv::chart {

struct ChartKey {
    QString chartNo;
    QString ymd; // "YYYYMMDD"
    short kwa = 0;
    short ipwe = 0;
};

ChartKey keyOf(const Class_W_Rec_Chart_Head &head);

// Makes the transaction on `db` the only one saving a chart of the visit's
// patient, department and year until it ends, so that a second save begun
// meanwhile waits at this step and then reads and replaces what the first
// committed: each save's rows stand whole. Not only the visit's own rows
// are shared: the diagnoses are kept per month and the visit days per
// year. The lock is the `chart_month` row of the chart number, department
// and year (every save writes it), added when missing with only its key
// (rolled back with the transaction). Run it first in a save's transaction
// (headWrite does).
bool lockChartSave(orv::app::AdoConnection &db, const ChartKey &key);

// The `chart_head` row of the head's key, added when missing: key, room,
// the eleven doctor columns, the six prices, DefDay_T, the two
// prescription texts (uncut), JinRouKwa_I and the memo (trimmed, uncut; a
// blank memo " "). The other texts are cut to their widths.
bool writeHead(orv::app::AdoConnection &db, const Class_W_Rec_Chart_Head &head);
// Deletes the key's `chart_soge` rows, then adds subtotal rows 1 to 90 of
// which at least one of the three amounts is above 0.
bool writeSubtotals(orv::app::AdoConnection &db, const Class_W_Rec_Chart_Head &head);
// Deletes the key's `chart_slip` rows, then adds the lines that have a code
// or a name (trimmed), numbered 1..n in their order; the two dose columns
// rounded half up to four decimals.
bool writeOrderLines(orv::app::AdoConnection &db, const ChartKey &key, std::span<const Class_W_Rec_Chart_Slip> lines);
// Deletes the `chart_dis` rows of the key's month (the date's first six
// characters), department and in/outpatient state, then adds the diagnoses
// that have a code, a name and a Korean name (trimmed), numbered 1..n.
bool writeDiagnoses(orv::app::AdoConnection &db, const ChartKey &key, std::span<const Class_W_Rec_Chart_Dis> diagnoses);
// The `chart_month` row of (chart number, department, year), added when
// missing, with `monthText` in the column of `month` when it is 1 to 12.
bool writeMonth(orv::app::AdoConnection &db, const QString &chartNo, const QString &yyyy, short kwa, short month,
                const QString &monthText);
// The visit row of `visit`'s key. The patient's insurer class, insurer
// name, insurer number and card number (trimmed) first replace the visit's
// own. A stored row gets the columns that follow the chart itself (the
// visit's classes and insurer, the patient's name, not the visit's Nm_T,
// the age, the save time, the prescription count, the claim group and the
// pricing's amounts, days and rate kind), the columns named in `set`, and
// those whose values in `visit` differ from `stored` (what the workstation
// knows is stored); every other column keeps what is stored at the moment
// of writing, whatever another desk wrote there since the chart was read.
// A missing row is added whole from `visit`. SW_Etc4_I is `claimGroup`;
// texts cut to their widths; `price_s_sunsu_cd_s` is never written.
bool writeVisitRow(orv::app::AdoConnection &db, Class_W_Rec_List &visit, const Class_W_Rec_List &stored,
                   const QStringList &set, const Class_W_Rec_Person &patient, short claimGroup);
// The same for the chart `rec`: its visit, what it knows stored of it
// (ListStored), the columns its rules set (ListSet) and its patient.
bool writeVisitRow(orv::app::AdoConnection &db, ChartRecord &rec, short claimGroup);
// A switch of the visit (`field` of rec.List) set to `value` by a rule of
// the running save: the save writes it whatever is stored.
void setVisitSwitch(ChartRecord &rec, short Class_W_Rec_List::*field, short value);
// A switch of the visit that the workstation itself stored as `value`
// (an order paper's own write of the visit row): rec.List and
// rec.ListStored both hold it, so a later save writes it only when it
// changes again.
void visitSwitchStored(ChartRecord &rec, short Class_W_Rec_List::*field, short value);

} // namespace orv::chart
