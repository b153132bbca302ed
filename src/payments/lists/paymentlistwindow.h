#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace orv::app {
class SetupRecord;
class SpreadModel;
} // namespace orv::app

// What the payment list window shows besides its lists: the items of its
// combos, the captions of its department/room tabs and the texts of its
// reports, each from the settings record or the staff list it is given.
namespace orv::payments {

// "보험구분": the 30 insurance classes, then "30.외래+입원", "31.종합검진만",
// "32.외래만", "33.입원만" (numbered from the last class code + 1).
QStringList insuranceClassItems();
// The list index of ".외래만", selected at load.
int outpatientClassIndex();

// "수납직원": "모두", then per staff-list row (column 1 the user id, 2 the
// name) the name padded with blanks to 30 characters and the id padded to 30.
QStringList collectorItems(const orv::app::SpreadModel &userList);
// The collector a selected item names: its first 20 characters, trimmed;
// empty for "모두".
QString collectorOfItem(const QString &item);

// Department combos of the receipt pages: fewer than 2 claim departments,
// the one department item of slot 1; else "00. 모든과" and the item of
// each slot 1 to AskKwaSu_I.
QStringList receiptDepartmentItems(const orv::app::SetupRecord &rec);

// The department/room tabs of the three list pages. First level: "모든과",
// then per claim-department slot the first two characters of its
// department item and its fourth and fifth ("01.내과" gives "01내과"), the
// code being the caption's first two characters. Second level of a slot:
// "모든실", then "n진료실" for rooms 1 to JinRouSilSu_I; of "모든과": as
// many entries as the largest slot's, entry n named by the doctor of room n
// of slot 1 (doctorRoomCaption).
struct DepartmentTabs {
    QStringList departments;
    QList<short> codes;         // per first-level tab; 0 for "모든과"
    QList<QStringList> rooms;   // per first-level tab
};
DepartmentTabs departmentTabs(const orv::app::SetupRecord &rec);
// A room under "모든과": the doctor name cut before a "/" at its second
// character or later; a blank name gives n followed by "진료".
QString doctorRoomCaption(const QString &drName, int n);

// The register (page 4) and ledger (page 3) reports' header, in the print
// codes: "[수납자: <collector> ]<title> (" the period ")   작성일자 : "
// today "/n", dates "YYYY년 MM월 DD일".
QString listReportHeader(bool registerReport, const QString &collector, const QString &d0, const QString &d1,
                         const QDate &today);
// The payment totals report's header, the same with the title "수납집계현황표 (".
QString totalsReportHeader(const QString &collector, const QString &d0, const QString &d1, const QDate &today);
// "/fz\"10\"/fb1/c/p//" followed by the page count.
QString listReportFooter(int pages);


} // namespace orv::payments
