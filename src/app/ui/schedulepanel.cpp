#include "app/ui/schedulepanel.h"

#include "app/ui/spreadview.h"
#include "app/ui/textboxes.h"

#include "app/appschema.h"
#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/base/verdict.h"
#include "app/rules/class_w_const.h"
#include "app/grid/spreadmodel.h"
#include "app/organiser/schedule.h"
#include "app/organiser/subfunction_holidays.h"
#include "app/session/class_w_rec_user.h"
#include "app/text/trimspaces.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace orv::app;

namespace {
constexpr int kMemoCol = 3;
constexpr int kTimeCols = 10;
const QColor kMemoDay(255, 255, 0);
} // namespace

SchedulePanel::SchedulePanel(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Frame_W_Main_2"));
    auto *grid = new QGridLayout(this);
    Caption = new QLabel(this);
    DateCombo_W_Cal = new QDateEdit(this);
    DateCombo_W_Cal->setObjectName(QStringLiteral("DateCombo_W_Cal"));
    DateCombo_W_Cal->setCalendarPopup(true);
    DateCombo_W_Cal->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    DateCombo_W_Cal->setDate(Clock::today());
    buildGrids();
    calView = new SpreadView(Sp_W_Cal, this);
    calView->setObjectName(QStringLiteral("Sp_W_Cal"));
    fitMonthGrid();
    timeView = new SpreadView(Sp_W_Time, this);
    timeView->setObjectName(QStringLiteral("Sp_W_Time"));
    Text_W_Cal = new QPlainTextEdit(this);
    Text_W_Cal->setObjectName(QStringLiteral("Text_W_Cal"));
    limitToColumn(Text_W_Cal, Schema::textBytes(calendarMemoColumns(), QStringLiteral("mem_t")));
    List_W_Time = new QListWidget(this);
    List_W_Time->setObjectName(QStringLiteral("List_W_Time"));
    auto *save = new QPushButton(QStringLiteral("저  장"), this);
    save->setObjectName(QStringLiteral("Ribbon_W_Command_7"));
    auto *del = new QPushButton(QStringLiteral("삭  제"), this);
    del->setObjectName(QStringLiteral("Ribbon_W_Command_8"));
    grid->addWidget(Caption, 0, 0, 1, 2);
    grid->addWidget(DateCombo_W_Cal, 1, 0, 1, 2);
    grid->addWidget(calView, 2, 0, 1, 2);
    grid->addWidget(Text_W_Cal, 3, 0, 1, 2);
    grid->addWidget(List_W_Time, 4, 0, 1, 2);
    grid->addWidget(save, 5, 0);
    grid->addWidget(del, 5, 1);
    grid->addWidget(timeView, 0, 2, 6, 1);
    grid->setColumnStretch(2, 1);

    connect(save, &QPushButton::clicked, this, &SchedulePanel::Schedule_Save);
    connect(DateCombo_W_Cal, &QDateEdit::dateChanged, this, &SchedulePanel::Date_Change);
    connect(calView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &cur) { Day_Cell_Enter(cur.row() + 1, cur.column() + 1); });
}

void SchedulePanel::buildGrids()
{
    Sp_W_Cal = new SpreadModel(7, 41, this);
    const char *week[] = {"日", "月", "火", "水", "木", "金", "土"};
    for (int c = 1; c <= 41; ++c)
        Sp_W_Cal->setColumnHidden(c, c > 7);
    for (int c = 1; c <= 7; ++c) {
        Sp_W_Cal->setText(0, c, QString::fromUtf8(week[c - 1]));
        Sp_W_Cal->setColumnWidth(c, 3);
    }
    Sp_W_Cal->setLocked(0, true);
    // The grid's own text colour of the Sunday column (drawing a month
    // colours the other columns only).
    for (int r = 1; r <= Sp_W_Cal->MaxRows(); ++r)
        Sp_W_Cal->setForeColor(r, 1, WinColor_To_QColor(Class_W_Const::Color_Red));
    Sp_W_Time = new SpreadModel(Schedule::kSlots, kTimeCols, this);
    const char *heads[] = {"시", "분", "내               용", "☏", "♤", "♩", "▦", "♡", "☆", "※"};
    for (int c = 1; c <= kTimeCols; ++c)
        Sp_W_Time->setText(0, c, QString::fromUtf8(heads[c - 1]));
    for (int r = 1; r <= Schedule::kSlots; ++r) {
        Sp_W_Time->setText(r, 1, Schedule::slotHour(r));
        Sp_W_Time->setText(r, 2, Schedule::slotMinute(r));
    }
    Sp_W_Time->setLocked(1, true);
    Sp_W_Time->setLocked(2, true);
    Sp_W_Time->setColumnWidth(kMemoCol, 30);
}

void SchedulePanel::fitMonthGrid()
{
    // Row 1 carries the weekday headings, which the grid's header shows; the
    // six week rows below it are all in view, and the seven day columns
    // share the width.
    calView->setRowHidden(0, true);
    calView->verticalHeader()->hide();
    calView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    calView->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    calView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    calView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    constexpr int kWeeks = 6;
    calView->setFixedHeight(calView->horizontalHeader()->sizeHint().height()
                            + kWeeks * calView->verticalHeader()->defaultSectionSize() + 2 * calView->frameWidth());
}

QString SchedulePanel::ymd() const { return DateCombo_W_Cal->date().toString(QStringLiteral("yyyyMMdd")); }

void SchedulePanel::redrawMonth()
{
    m_month = ymd().left(6);
    Class_W_SubFunction::Calender_Sp_Set(ymd(), *Sp_W_Cal);
}

void SchedulePanel::Month_Rebuild()
{
    redrawMonth();
    Schedule_Show(true);
    Class_W_SubFunction::Calender_Sp_Position(ymd(), *Sp_W_Cal);
}

void SchedulePanel::Date_Change(const QDate &)
{
    const bool newMonth = ymd().left(6) != m_month;
    if (newMonth)
        redrawMonth();
    Schedule_Show(newMonth);
    Class_W_SubFunction::Calender_Sp_Position(ymd(), *Sp_W_Cal);
}

void SchedulePanel::Day_Cell_Enter(int row, int col)
{
    if (row < 1 || col < 1 || col > 7)
        return;
    const int day = trimSpaces(Sp_W_Cal->text(row, col)).toInt();
    const QString month = Sp_W_Cal->text(0, 0).left(6);
    const QDate date = QDate::fromString(month + QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0')),
                                         QStringLiteral("yyyyMMdd"));
    if (day == 0 || !date.isValid() || date == DateCombo_W_Cal->date())
        return;
    DateCombo_W_Cal->setDate(date);
}

void SchedulePanel::markDay(const QString &day)
{
    int col = 0, row = 0;
    if (Class_W_SubFunction::Calender_Day_Cell(*Sp_W_Cal, day.mid(6, 2).toInt(), col, row))
        Sp_W_Cal->setBackColor(row, col, kMemoDay);
}

void SchedulePanel::Schedule_Show(bool wholeMonth)
{
    const QString day = ymd();
    // Korean whatever the workstation's locale: "2026년 12월 14일 월요일".
    Caption->setText(QStringLiteral("[ ")
                     + QLocale(QLocale::Korean, QLocale::SouthKorea).toString(DateCombo_W_Cal->date(), QLocale::LongFormat)
                     + QStringLiteral(" ]"));
    Sp_W_Time->clearText(kMemoCol, 1, kTimeCols, Schedule::kSlots);
    List_W_Time->clear();
    Text_W_Cal->clear();
    int firstRow = 0;
    for (const ScheduleRow &r : Schedule::Schedule_Read(UserRec().UserId_T, day, wholeMonth)) {
        if (wholeMonth)
            markDay(r.Ymd_t);
        if (r.Ymd_t != day)
            continue;
        if (r.Row_I == 0) {
            Text_W_Cal->setPlainText(r.Mem_T);
            continue;
        }
        Sp_W_Time->setText(r.Row_I, kMemoCol, r.Mem_T);
        List_W_Time->addItem(Schedule::timedListText(r));
        if (firstRow == 0 || r.Row_I < firstRow)
            firstRow = r.Row_I;
    }
    if (firstRow > 0)
        timeView->scrollTo(Sp_W_Time->index(firstRow - 1, 0), QAbstractItemView::PositionAtTop);
}

void SchedulePanel::Schedule_Save()
{
    if (!orv::app::endCellEdits(this))
        return;
    QList<ScheduleSlot> slotMemos;
    for (int r = 1; r <= Schedule::kSlots; ++r)
        slotMemos.append({r, Sp_W_Time->text(r, kMemoCol)});
    Msg::show(Schedule::Schedule_Save(UserRec().UserId_T, ymd(), Text_W_Cal->toPlainText(), slotMemos));
}
