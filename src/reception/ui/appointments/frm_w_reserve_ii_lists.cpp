// The appointments window's lists, time grid, save and delete, and prints.
#include "reception/ui/appointments/frm_w_reserve_ii.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/base/publicstate.h"
#include "app/grid/keptactiverow.h"
#include "app/grid/spreadmodel.h"
#include "app/settings/setup_rec.h"
#include "app/ui/spreadview.h"
#include "reception/appointments/appointmentslip.h"
#include "reception/ui/appointments/gridprint.h"
#include "reception/ui/frontdesk/programdb.h"
#include "reception/ui/slips/pageprints.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QTabBar>
#include <QTabWidget>

using namespace orv::app;
using namespace orv::reception;

namespace {

// Only the first two characters are read, so every list item and tab caption passed in must open
// with its code; the text behind it has no effect on the result.
short codeOf(const QString &item) { return short(leadingNumber(item.left(2))); }

// Eight digits gain dashes, 20240305 becoming 2024-03-05; text of any other length comes back
// unchanged, so an empty date stays empty.
QString dashedYmd(const QString &ymd)
{
    return ymd.size() == 8 ? ymd.left(4) + u'-' + ymd.mid(4, 2) + u'-' + ymd.mid(6, 2) : ymd;
}

// Fixes the column order 1 to 7 that dayRows() and dayListClicked() read back by number, so all
// three change together. The date comes separately because the patient's list shows it dashed,
// while the day list needs the plain yyyyMMdd that dayListClicked() parses.
void fillBookRow(SpreadModel &m, int row, const Appointment &a, const QString &date)
{
    const QString cells[] = {date, a.chartNo, a.name, a.time, a.kind, QString::number(a.kwa), QString::number(a.sil)};
    for (int c = 1; c <= 7; ++c)
        m.setText(row, c, cells[c - 1]);
}

QString longDate(const QDate &d) { return d.toString(QStringLiteral("yyyy년 MM월 dd일")); }

} // namespace

// Index 0 of a tab bar sets no condition: that field keeps its default from DayFilter. Kind is
// taken from the caption, department from the code in the caption, room from the tab's position.
DayFilter frm_W_Reserve_II::dayFilter() const
{
    DayFilter f;
    if (Tab_W_Rev->currentIndex() > 0)
        f.kind = Tab_W_Rev->tabText(Tab_W_Rev->currentIndex()).trimmed();
    const int dept = Tab_W_Degi->currentIndex();
    if (dept > 0)
        f.kwa = codeOf(Tab_W_Degi->tabText(dept));
    // A department tab finds its room bar at the same index. The bounds test comes before the
    // lookup because there may be no current tab (-1) or no bar for it.
    if (dept >= 0 && dept < roomTabs.size() && roomTabs[dept]->currentIndex() > 0)
        f.sil = short(roomTabs[dept]->currentIndex());
    return f;
}

// Takes the fields in the member order of Appointment, since the braces fill it by position. A
// room list with nothing selected has index -1 and gives room 0.
Appointment frm_W_Reserve_II::entry() const
{
    return {DateCombo_W_In->date().toString(QStringLiteral("yyyyMMdd")),
            Mask_W_In[0]->text().trimmed(),
            Text_W_In->text(),
            Mask_W_In[1]->text(),
            Combo_W_In[0]->currentText(),
            codeOf(Combo_W_In[1]->currentText()),
            short(std::max(0, Combo_W_In[2]->currentIndex()))};
}

// The list is emptied before the database is opened, so a failed connection or read leaves an
// empty day and a blank time grid, never the rows of the day shown before.
void frm_W_Reserve_II::Load_Reservations()
{
    const KeptActiveRow kept(*SP_W_ReserveList);
    SP_W_ReserveList->setMaxRows(0);
    AdoConnection *db = openProgramDb();
    QList<Appointment> rows;
    if (!db)
        return Clear_Time_Grid();
    if (!readDay(*db, Cal_W_Reserve->selectedDate().toString(QStringLiteral("yyyyMMdd")), dayFilter(), rows)) {
        MsgBox(db->Errors.value(0));
        return Clear_Time_Grid();
    }
    showDayList(rows);
    Build_Time_Grid();
}

void frm_W_Reserve_II::showDayList(const QList<Appointment> &rows)
{
    SP_W_ReserveList->setMaxRows(int(rows.size()));
    for (int r = 1; r <= rows.size(); ++r)
        fillBookRow(*SP_W_ReserveList, r, rows[r - 1], rows[r - 1].ymd);
}

QList<Appointment> frm_W_Reserve_II::dayRows() const
{
    QList<Appointment> rows;
    for (int r = 1; r <= SP_W_ReserveList->MaxRows(); ++r) {
        const auto t = [this, r](int c) { return SP_W_ReserveList->text(r, c); };
        rows.append({t(1), t(2), t(3), t(4), t(5), short(t(6).toInt()), short(t(7).toInt())});
    }
    return rows;
}

void frm_W_Reserve_II::Clear_Time_Grid()
{
    for (int r = 1; r <= TimeGrid::Hours; ++r) {
        Sp_W_ReserveTime->setText(r, 0, hourHeader(r));
        for (int c = 1; c <= TimeGrid::Slots; ++c) {
            Sp_W_ReserveTime->setText(r, c, QString());
            Sp_W_ReserveTime->setBackColor(r, c, Qt::white);
            Sp_W_ReserveTime->setForeColor(r, c, Qt::black);
        }
    }
    // setActiveCell() takes the column first, unlike setText(). Going to the last hour and then to
    // row 8 with PositionAtTop leaves the eighth hour row at the top; the model index is one
    // lower, hence 7.
    Sp_W_ReserveTime->setActiveCell(1, TimeGrid::Hours);
    timeView->scrollTo(Sp_W_ReserveTime->index(TimeGrid::Hours - 1, 0));
    Sp_W_ReserveTime->setActiveCell(1, 8);
    timeView->scrollTo(Sp_W_ReserveTime->index(7, 0), QAbstractItemView::PositionAtTop);
}

// Works from the rows already in the day list and starts from a cleared grid: a day without rows
// ends there, and cells without an appointment keep the white that Clear_Time_Grid() gave them.
// The search boxes narrow this grid alone, not the day list.
void frm_W_Reserve_II::Build_Time_Grid()
{
    Clear_Time_Grid();
    const QList<Appointment> rows = dayRows();
    if (rows.isEmpty())
        return;
    const GridFilter f{Combo_W_Search[0]->currentText(), codeOf(Combo_W_Search[1]->currentText()),
                       codeOf(Combo_W_Search[2]->currentText())};
    const TimeGrid g = buildTimeGrid(rows, f);
    for (int r = 1; r <= TimeGrid::Hours; ++r) {
        for (int c = 1; c <= TimeGrid::Slots; ++c) {
            if (g.cell[r - 1][c - 1].isEmpty())
                continue;
            Sp_W_ReserveTime->setText(r, c, g.cell[r - 1][c - 1]);
            Sp_W_ReserveTime->setBackColor(r, c, hourColour(r));
            Sp_W_ReserveTime->setForeColor(r, c, Qt::white);
        }
        Sp_W_ReserveTime->setText(r, 0, hourHeader(r, g.count[r - 1]));
    }
}

void frm_W_Reserve_II::Load_Patient_Reservations()
{
    const KeptActiveRow kept(*SP_W_ReserveListPer);
    SP_W_ReserveListPer->setMaxRows(0);
    if (Mask_W_In[0]->text().trimmed().isEmpty())
        return;
    AdoConnection *db = openProgramDb();
    QList<Appointment> rows;
    if (!db)
        return;
    if (!readPatient(*db, Mask_W_In[0]->text(), rows)) {
        MsgBox(db->Errors.value(0));
        return;
    }
    SP_W_ReserveListPer->setMaxRows(int(rows.size()));
    for (int r = 1; r <= rows.size(); ++r)
        fillBookRow(*SP_W_ReserveListPer, r, rows[r - 1], dashedYmd(rows[r - 1].ymd));
}

void frm_W_Reserve_II::Save_Reservation()
{
    const Appointment a = entry();
    if (a.chartNo.isEmpty() || a.name.trimmed().isEmpty())
        return;
    AdoConnection *db = openProgramDb();
    if (!db)
        return;
    const Verdict v = saveAppointment(*db, a);
    Msg::show(v);
    // Three endings: a refusal with a title sends the focus to the time field and leaves the list
    // alone; success and a refusal without a title both go on to reload the day.
    if (!v.ok && !v.title.isEmpty()) {
        Mask_W_In[1]->setFocus();
        return;
    }
    Load_Reservations();
}

void frm_W_Reserve_II::Delete_Reservation()
{
    AdoConnection *db = openProgramDb();
    if (db && Msg::show(deleteAppointment(*db, Mask_W_In[0]->text(),
                                          DateCombo_W_In->date().toString(QStringLiteral("yyyyMMdd"))))) {
        Clear_Entry();
        Mask_W_In[0]->setFocus();
    }
    Load_Reservations();
}

void frm_W_Reserve_II::Print_Reservation_Slip()
{
    const SetupRecord &s = Setup_Rec();
    const SlipPort port = appointmentSlipPort(Combo_W_Printer->currentIndex(), s);
    if (port.kind == SlipPort::Unsupported) {
        MsgBox(QStringLiteral("선택한 프린터로는 예약증을 출력할 수 없습니다."));
        return;
    }
    if (port.kind != SlipPort::Port)
        return;
    AppointmentSlip slip;
    slip.chartNo = Mask_W_In[0]->text().trimmed();
    slip.name = Text_W_In->text();
    slip.date = DateCombo_W_In->date();
    slip.time = Mask_W_In[1]->text();
    slip.kind = Combo_W_In[0]->currentText();
    slip.departmentItem = Combo_W_In[1]->currentText();
    slip.roomItem = Combo_W_In[2]->currentText();
    slip.hospital = s.Kwa(s.User.UserKwaTabIndex).Hos.NameHospital_T;
    slip.tel = s.Kwa(s.User.UserKwaTabIndex).Hos.NumberTel_T;
    QFile out(port.port);
    // The qualified name is needed: inside this method the plain name would find the member
    // function itself.
    if (out.open(QIODevice::WriteOnly))
        orv::reception::Print_Reservation_Slip(out, slip, s.User.Print_Pos_LineSkip_I);
}

void frm_W_Reserve_II::Print_Day_List()
{
    // pagePrinter() returns a function, and the second pair of brackets calls it to make the
    // printer. The empty style prints the list without border, lines, header or page numbers.
    const auto printer = pagePrinter()();
    printGrid(*printer, *SP_W_ReserveList, {});
    MsgBox(QStringLiteral("예약자 리스트 출력 완료"), Msg::Information, QStringLiteral("확인"));
}

void frm_W_Reserve_II::Print_Time_Grid()
{
    GridPrintStyle style;
    style.border = true;
    style.gridLines = true;
    style.pageNumbers = true;
    style.header = QStringLiteral("예약자 현황표 (") + longDate(Cal_W_Reserve->selectedDate())
                   + QStringLiteral(")   작성일자 : ") + longDate(Clock::today()) + u'\n';
    const auto printer = pagePrinter()();
    printGrid(*printer, *Sp_W_ReserveTime, style);
    MsgBox(QStringLiteral("의사별예약현황 출력 완료"), Msg::Information, QStringLiteral("확인"));
}

void frm_W_Reserve_II::dayListClicked(int row)
{
    if (row < 1 || row > SP_W_ReserveList->MaxRows())
        return;
    const auto t = [this, row](int c) { return SP_W_ReserveList->text(row, c); };
    Clear_Entry();
    DateCombo_W_In->setDate(QDate::fromString(t(1), QStringLiteral("yyyyMMdd")));
    Mask_W_In[0]->setText(t(2));
    Text_W_In->setText(t(3));
    Mask_W_In[1]->setText(t(4));
    Combo_W_In[0]->setEditText(t(5));
    // The department goes first, then the room is checked against the items its list holds at that
    // moment: with four items, room 3 is selected and room 4 leaves no selection.
    selectDepartment(short(t(6).toInt()));
    const int room = t(7).toInt();
    Combo_W_In[2]->setCurrentIndex(room < Combo_W_In[2]->count() ? room : -1);
    Mask_W_In[1]->setFocus();
}

void frm_W_Reserve_II::dayListDoubleClicked(int row)
{
    if (row < 1 || row > SP_W_ReserveList->MaxRows())
        return;
    // The chart number is left without dashes in the shared Public_Dim() record before accept()
    // ends the dialog, so whoever opened it can read it there.
    Public_Dim().ChartNo_T = SP_W_ReserveList->text(row, 2).remove(u'-').trimmed();
    accept();
}

void frm_W_Reserve_II::timeGridClicked(int row, int col)
{
    if (row < 1 || col < 1)
        return;
    // The time is taken even from an empty cell, so a free slot can be picked for the patient
    // already entered; a filled cell goes on to replace the patient's fields.
    Mask_W_In[1]->setText(slotTime(row, col));
    Appointment a;
    if (!appointmentOfCell(Sp_W_ReserveTime->text(row, col), a))
        return;
    Mask_W_In[0]->setText(a.chartNo);
    Text_W_In->setText(a.name);
    Combo_W_In[0]->setEditText(a.kind);
    selectDepartment(a.kwa);
    Combo_W_In[2]->setCurrentIndex(a.sil < Combo_W_In[2]->count() ? a.sil : -1);
    Load_Patient_Reservations();
}

void frm_W_Reserve_II::timeGridRightClicked(int row, int col)
{
    if (row < 1 || col < 1)
        return;
    Sp_W_ReserveTime->setActiveCell(col, row);
    Mask_W_In[1]->setText(slotTime(row, col));
}
