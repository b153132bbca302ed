#pragma once
#include <QDate>
#include <QFrame>

class QDateEdit;
class QLabel;
class QListWidget;
class QPlainTextEdit;
namespace orv::app {

class SpreadModel;
class SpreadView;

// The calendar-memo panel of the main window: a month grid, the day's memo
// and 96 quarter-hour slots for the user's memos. The date box starts at today.
class SchedulePanel : public QFrame
{
    Q_OBJECT
public:
    explicit SchedulePanel(QWidget *parent = nullptr);

    // Set at load and at every login; a switch to the panel then redraws the month.
    bool rebuildFlag = true;

    // The date box changed: a new month redraws the grid and shows the whole
    // month's memos, the same month shows the day's.
    void Date_Change(const QDate &date);
    // The panel switch while the rebuild flag is set: redraws the month of the date box.
    void Month_Rebuild();
    // Moving into a day cell of the month grid.
    void Day_Cell_Enter(int row, int col);
    void Schedule_Show(bool wholeMonth);
    void Schedule_Save();

    QDateEdit *DateCombo_W_Cal = nullptr;
    SpreadModel *Sp_W_Cal = nullptr;
    QPlainTextEdit *Text_W_Cal = nullptr;
    SpreadModel *Sp_W_Time = nullptr;
    QListWidget *List_W_Time = nullptr;
    QLabel *Caption = nullptr;
    SpreadView *calView = nullptr;
    SpreadView *timeView = nullptr;

private:
    QString ymd() const;
    void buildGrids();
    void fitMonthGrid();
    void redrawMonth();
    void markDay(const QString &ymd);
    QString m_month;
};

} // namespace orv::app
