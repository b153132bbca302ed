/*
 * Lets the user pick a date and a dose mark for the active dose cell of the owning frm_W_Vaccine.
 * The first showing copies the owner's marks and starts from the date in the cell, or today. The
 * date edit is the single source of the chosen day: day cells and month buttons set it, and
 * dateChanged brings the sheet and the date panel into line. The command buttons write the result
 * into the owner's sheet or leave it alone, and then close. The owner must set its active cell and
 * last press position before creating this dialog.
 */
#include "treatment/ui/frm_w_vaccineorder.h"

#include "app/base/clockservice.h"
#include "app/grid/spreadmodel.h"
#include "app/organiser/subfunction_holidays.h"
#include "app/text/trimspaces.h"
#include "app/ui/spreadview.h"
#include "treatment/ui/frm_w_vaccine.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace orv::app;
using namespace orv::treatment;

namespace {

// Sheet row 1 is hidden in the view, which leaves rows 2 to 7, one for each week a month can
// touch. A month of 31 days starting on a Saturday needs all six: 1 day, four full weeks and 2
// days.
constexpr int kCalendarRows = 7;
// Only columns 1 to 7, the weekdays, are visible; buildCalendar hides 8 to 41 and dayCellEntered
// ignores them.
constexpr int kCalendarCols = 41;

// Pixels of a distance in twips (1/1440 inch).
int pixelsOf(float twips, const QWidget *w) { return qRound(twips * float(w->logicalDpiX()) / 1440.0f); }

QPushButton *button(const QString &name, const char *caption, QWidget *parent)
{
    auto *b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Only builds and places the widgets; the content is filled in by firstActivation when the dialog
// is first shown. The owner is kept by reference and must outlive the dialog.
frm_W_VaccineOrder::frm_W_VaccineOrder(frm_W_Vaccine &owner) : QDialog(&owner), m_owner(owner)
{
    setObjectName(QStringLiteral("frm_W_VaccineOrder"));
    setWindowTitle(QStringLiteral("Vaccine Order"));
    setModal(true);
    auto *top = new QVBoxLayout(this);
    Panel_M_Setup6 = new QLabel(this);
    Panel_M_Setup6->setObjectName(QStringLiteral("Panel_M_Setup_6"));
    Panel_M_Setup6->setFrameShape(QFrame::Panel);
    top->addWidget(Panel_M_Setup6);
    buildCalendar();
    auto *middle = new QHBoxLayout;
    auto *calendar = new QVBoxLayout;
    calendar->addWidget(DateCombo_W_Cal);
    calendar->addWidget(Sp_W_CalView);
    calendar->addWidget(Panel_W_Date);
    auto *months = new QHBoxLayout;
    const char *monthCaptions[] = {"전달 이동", "오늘 날짜 이동", "앞달 이동"};
    for (int i = 0; i < 3; ++i) {
        Command_W_Cal[i] = button(QStringLiteral("Command_W_Cal_%1").arg(i), monthCaptions[i], this);
        connect(Command_W_Cal[i], &QPushButton::clicked, this, [this, i] { Command_W_Cal_Click(i); });
        months->addWidget(Command_W_Cal[i]);
    }
    calendar->addLayout(months);
    middle->addLayout(calendar);
    // A separate sheet for the marks, so selecting a mark here does not move the active cell of
    // the owner's mark grid. Row 0 holds the headings.
    Sp_M_VacSetup = new SpreadModel(0, 3, this);
    const char *heads[] = {"Num", "Order", "Color"};
    const int widths[] = {5, 12, 6};
    for (int c = 1; c <= 3; ++c) {
        Sp_M_VacSetup->setText(0, c, QString::fromLatin1(heads[c - 1]));
        Sp_M_VacSetup->setColumnWidth(c, widths[c - 1]);
    }
    Sp_M_VacSetupView = new SpreadView(Sp_M_VacSetup, this);
    Sp_M_VacSetupView->setObjectName(QStringLiteral("Sp_M_VacSetup"));
    Sp_M_VacSetupView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    middle->addWidget(Sp_M_VacSetupView);
    top->addLayout(middle);
    auto *commands = new QHBoxLayout;
    const char *captions[] = {"적   용", "삭   제", "취   소"};
    for (int i = 0; i < 3; ++i) {
        Ribbon_W_Command[i] = button(QStringLiteral("Ribbon_W_Command_%1").arg(i), captions[i], this);
        connect(Ribbon_W_Command[i], &QPushButton::clicked, this, [this, i] { Ribbon_W_Command_Click(i); });
        commands->addWidget(Ribbon_W_Command[i]);
    }
    top->addLayout(commands);
    place();
}

frm_W_VaccineOrder::~frm_W_VaccineOrder() = default;

void frm_W_VaccineOrder::buildCalendar()
{
    DateCombo_W_Cal = new QDateEdit(this);
    DateCombo_W_Cal->setObjectName(QStringLiteral("DateCombo_W_Cal"));
    DateCombo_W_Cal->setCalendarPopup(true);
    DateCombo_W_Cal->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    Sp_W_Cal = new SpreadModel(kCalendarRows, kCalendarCols, this);
    const char *week[] = {"日", "月", "火", "水", "木", "金", "土"};
    for (int c = 1; c <= kCalendarCols; ++c)
        Sp_W_Cal->setColumnHidden(c, c > 7);
    for (int c = 1; c <= 7; ++c) {
        Sp_W_Cal->setText(0, c, QString::fromUtf8(week[c - 1]));
        Sp_W_Cal->setColumnWidth(c, 3);
    }
    Sp_W_Cal->setLocked(0, true);
    Sp_W_CalView = new SpreadView(Sp_W_Cal, this);
    Sp_W_CalView->setObjectName(QStringLiteral("Sp_W_Cal"));
    Sp_W_CalView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Sp_W_CalView->setRowHidden(0, true);
    Sp_W_CalView->verticalHeader()->hide();
    Sp_W_CalView->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    Sp_W_CalView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Sp_W_CalView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Header, six week rows and the frame at top and bottom, so the whole month fits with the
    // scroll bars off. With a header of 24, rows of 30 and a frame of 1 this is 24 + 180 + 2 = 206
    // pixels.
    Sp_W_CalView->setFixedHeight(Sp_W_CalView->horizontalHeader()->sizeHint().height() +
                                 6 * Sp_W_CalView->verticalHeader()->defaultSectionSize() +
                                 2 * Sp_W_CalView->frameWidth());
    Panel_W_Date = new QLabel(this);
    Panel_W_Date->setObjectName(QStringLiteral("Panel_W_Date"));
    Panel_W_Date->setFrameShape(QFrame::Panel);
    Panel_W_Date->setAlignment(Qt::AlignCenter);
    connect(DateCombo_W_Cal, &QDateEdit::dateChanged, this, [this] { dateChanged(); });
    // The connection belongs to the view's present selection model; giving the view another model
    // would replace that object and lose it.
    connect(Sp_W_CalView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &cur) { dayCellEntered(cur.row() + 1, cur.column() + 1); });
}

// Shifts the dialog away from the pressed point, in twips. A press at 12000, 6000 gives 7000,
// 3300, which is 467, 220 pixels at 96 dpi; a press higher up, at y 1000, puts the dialog below it
// at 2700.
void frm_W_VaccineOrder::place()
{
    const float x = m_owner.M_X > 10000 ? m_owner.M_X - 5000 : m_owner.M_X;
    const float y = m_owner.M_Y > 5600 ? m_owner.M_Y - 2700 : m_owner.M_Y + 1700;
    move(pixelsOf(x, this), pixelsOf(y, this));
}

void frm_W_VaccineOrder::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // A dialog can be shown more than once; filling it again would discard the date and mark
    // chosen so far.
    if (!m_activated) {
        m_activated = true;
        firstActivation();
    }
}

void frm_W_VaccineOrder::firstActivation()
{
    const SpreadModel &marks = m_owner.screen().Sp_M_VacSetup1;
    Sp_M_VacSetup->setMaxRows(0);
    for (int r = 1; r <= marks.MaxRows(); ++r) {
        // The list ends at the first row without a number or a name, so marks below a gap are not
        // offered: with rows 1, 2 and 4 filled, only two are copied.
        if (marks.text(r, 1).trimmed().isEmpty() || marks.text(r, 2).trimmed().isEmpty())
            break;
        Sp_M_VacSetup->setMaxRows(r);
        for (int c = 1; c <= 3; ++c) {
            Sp_M_VacSetup->setText(r, c, marks.text(r, c));
            Sp_M_VacSetup->setBackColor(r, c, marks.cell(r, c).back);
        }
    }
    const SpreadModel &list = m_owner.screen().Sp_M_VacList;
    const int row = list.activeRow();
    const QString name = list.text(row, VacCol::Vaccine).trimmed();
    // Six columns precede the doses, so column 8 is dose 2 and the caption becomes " [ 2-name ]".
    const int dose = list.activeCol() - 6;
    const QString cell = list.text(row, list.activeCol());
    const QString t = cell.trimmed();
    // A filled cell starts with its date in ten characters, followed by a space and the mark. An
    // empty cell gives an invalid date, and the calendar then starts at today.
    const QDate given = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    const QString what = QStringLiteral(" [ %1-%2 ]").arg(dose).arg(name);
    Panel_M_Setup6->setText(given.isValid() ? u' ' + cell + what : what);
    const QDate chosen = given.isValid() ? given : Clock::today();
    m_month = chosen.toString(QStringLiteral("yyyyMM"));
    // The calendar is filled by hand below, so dateChanged must stay quiet. It could not do this
    // job: m_month already matches, so it would skip filling the sheet, and setDate emits nothing
    // when the date is unchanged.
    const QSignalBlocker quiet(DateCombo_W_Cal);
    DateCombo_W_Cal->setDate(chosen);
    Class_W_SubFunction::Calender_Sp_Set(chosen.toString(QStringLiteral("yyyyMMdd")), *Sp_W_Cal);
    Class_W_SubFunction::Calender_Sp_Position(chosen.toString(QStringLiteral("yyyyMMdd")), *Sp_W_Cal);
    Panel_W_Date->setText(chosen.toString(QStringLiteral("yyyy-MM-dd")));
    Sp_M_VacSetupView->applyLayout();
    Sp_W_CalView->applyLayout();
    // Preselects the mark already in the cell, so applying again with only a new date keeps it.
    // The first row with the same text wins.
    const QString mark = doseMark(t);
    if (!mark.isEmpty() && Sp_M_VacSetup->MaxRows() > 0)
        for (int r = 1; r <= Sp_M_VacSetup->MaxRows(); ++r)
            if (Sp_M_VacSetup->text(r, 2).trimmed() == mark) {
                Sp_M_VacSetup->setActiveCell(3, r);
                break;
            }
}

// The day sheet is refilled only when the month changes: from 2024-03-15 to 2024-03-20 m_month
// stays "202403", while 2024-04-01 refills it. The position is set afterwards, since it refers to
// the sheet of the new month.
void frm_W_VaccineOrder::dateChanged()
{
    const QDate d = DateCombo_W_Cal->date();
    const QString ymd = d.toString(QStringLiteral("yyyyMMdd"));
    if (ymd.left(6) != m_month) {
        m_month = ymd.left(6);
        Class_W_SubFunction::Calender_Sp_Set(ymd, *Sp_W_Cal);
    }
    Panel_W_Date->setText(d.toString(QStringLiteral("yyyy-MM-dd")));
    Class_W_SubFunction::Calender_Sp_Position(ymd, *Sp_W_Cal);
    // Keeps a change of the current cell during applyLayout from reaching dayCellEntered, which
    // would take it for a day picked by the user.
    const QSignalBlocker quiet(Sp_W_CalView->selectionModel());
    Sp_W_CalView->applyLayout();
}

void frm_W_VaccineOrder::dayCellEntered(int row, int col)
{
    // Without a current cell the index is -1, which arrives here as row 0.
    if (row < 1 || col < 1 || col > 7)
        return;
    // Blank cells and other text convert to 0 and pick nothing.
    const int day = trimSpaces(Sp_W_Cal->text(row, col)).toInt();
    if (day <= 0)
        return;
    const QDate current = DateCombo_W_Cal->date();
    const QDate picked(current.year(), current.month(), day);
    // The comparison ends the loop between sheet and date edit: setDate leads to dateChanged,
    // which positions the sheet and can bring control back here with the same day.
    if (picked.isValid() && picked != current)
        DateCombo_W_Cal->setDate(picked);
}

// The month buttons go to the first of the month, a day every month has, so no 31st has to be
// adjusted. From 2024-01-15 button 0 gives 2023-12-01, and from 2024-12-15 button 2 gives
// 2025-01-01.
void frm_W_VaccineOrder::Command_W_Cal_Click(int index)
{
    const QDate d = DateCombo_W_Cal->date();
    int year = d.year(), month = d.month();
    QDate next;
    switch (index) {
    case 0:
        if (--month == 0) {
            month = 12;
            --year;
        }
        next = QDate(year, month, 1);
        break;
    case 1: next = Clock::today(); break;
    case 2:
        if (++month == 13) {
            month = 1;
            ++year;
        }
        next = QDate(year, month, 1);
        break;
    default: return;
    }
    DateCombo_W_Cal->setDate(next);
}

// Button 0 applies date and mark, 1 empties the cell, and 2 changes nothing. All three end in
// accept, so the dialog's result does not tell them apart. The change reaches only the owner's
// sheet; storing it is left to the owner's save buttons.
void frm_W_VaccineOrder::Ribbon_W_Command_Click(int index)
{
    if (!orv::app::endCellEdits(this))
        return;
    SpreadModel &list = m_owner.screen().Sp_M_VacList;
    const int row = list.activeRow();
    const int col = list.activeCol();
    const int markRow = Sp_M_VacSetup->activeRow();
    const QString date = Panel_W_Date->text();
    const QString markText = Sp_M_VacSetup->text(markRow, 2);
    const QColor markColour = Sp_M_VacSetup->cell(markRow, 3).back;
    if (index == 0) {
        // Writes the form that firstActivation reads back: the panel's yyyy-MM-dd, a space and the
        // mark's text. The mark's background colour becomes the cell's text colour.
        list.setText(row, col, date + u' ' + markText);
        list.setForeColor(row, col, markColour);
    } else if (index == 1) {
        list.setText(row, col, QString());
    }
    accept();
}
