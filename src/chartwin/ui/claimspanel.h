#pragma once
#include "chart/services/claimservices.h"

#include <QList>
#include <QString>
#include <QWidget>

class QDateEdit;
class QHBoxLayout;
class QPrinter;
class QProgressBar;
class QPushButton;

namespace orv::app {
class SpreadModel;
class SpreadView;
} // namespace orv::app

namespace orv::chartwin {

class ChartWindow;

// A claim run shown in a flood panel and the window's caption; messages go
// through the message service.
class ProgressRun : public orv::chart::ClaimRunContext
{
public:
    ProgressRun(QProgressBar *bar, QWidget *window);
    void setPercent(int percent) override;
    void setCaption(const QString &caption) override;
    void yield() override;
    void message(const QString &text) override;
    void failure(const orv::app::Verdict &v) override;

private:
    QProgressBar *m_bar;
    QWidget *m_window;
};

// An error-list command of a chart window's claims page: 0 read, 1 review
// and read, 2 re-save (Pass_Chart_I 2, else refused whole), review and read,
// 3 print; any other index nothing. The buttons stay disabled and the
// window's caption is given back when it ends. With `tellResaved` a re-save
// without failure ends with "재저장 완료" (title "작업완료").
struct ErrorCommand {
    orv::app::SpreadModel &list;
    QProgressBar *flood;
    QWidget *window;
    QList<QPushButton *> buttons;
    QString first, last; // "YYYYMMDD"
    QString kwaText, filter;
    bool tellResaved = false;
};
void runErrorCommand(int index, const ErrorCommand &command);
// The whole error list on `printer`, portrait, with column and row headers.
bool printErrorList(const orv::app::SpreadModel &list, QPrinter &printer);

// Reception opened on patient `chartNo` (its SimSaChartNo_T hand-over): an
// open reception window is closed first; shown modal, or modeless and normal.
void showReceptionOn(const QString &chartNo, bool modal);

// The doctor's chart's claims page: the month's claim errors (read, review,
// re-save of every listed chart, print; a double click opens the visit's
// chart, a right click opens reception on the patient) and the claim list
// (filled by the claims subsystem's target selection, kept in the claim-list
// file of the EDI folder; a double click opens the patient's chart and marks
// the row green). The grids are the screen's Sp_W_ErrList and Sp_W_AskList;
// the selectors above them are the window's claim boxes.
class ClaimsPanel : public QWidget
{
    Q_OBJECT
public:
    ClaimsPanel(ChartWindow &window, QWidget *parent);

    QDateEdit *Date_W_St = nullptr;
    QDateEdit *Date_W_Ed = nullptr;
    QPushButton *Com_W_Err[4] = {};
    QProgressBar *Panel_W_Flood_Err = nullptr;
    QPushButton *Command_W_AskList = nullptr;
    QPushButton *Command_W_AskRead = nullptr;
    QPushButton *Command_W_AskWrite = nullptr;
    QProgressBar *Panel_W_Flood = nullptr;
    orv::app::SpreadView *Sp_W_ErrList = nullptr;
    orv::app::SpreadView *Sp_W_AskList = nullptr;

    // The error-list buttons: 0 read, 1 review, 2 re-save, 3 print. The
    // buttons stay disabled and the caption is given back when it ends.
    void Com_W_Err_Click(int index);
    // The whole error list on `printer`, portrait, with column and row headers.
    bool printErrList(QPrinter &printer) const;
    // Double click on error row `row` (from 1): the visit's chart opened.
    void errListOpen(int row);
    // Right click on error row `row`: reception opened on the patient.
    void errListRightClick(int row);
    // The claim-list buttons: Open (the targets of the chosen month, group
    // and statement type), Read and Write (the claim-list file).
    void Command_W_AskList_Click();
    void Command_W_AskRead_Click();
    void Command_W_AskWrite_Click();
    // Double click on claim-list row `row`: the chart opened, the row green.
    void askListOpen(int row);
    // The claim-list file of the chosen group and month.
    QString claimListFile() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString errYmd(QDateEdit *box) const;
    bool openTarget(const QString &chartNo, const QString &ymd);
    void setDates(const QString &ymd);
    void stepKwaTo(short kwa);
    void showIpWe(bool inpatient);

    ChartWindow &m_window;
};

// A flood panel (0 to 100) named `name`.
QProgressBar *floodBar(const QString &name, QWidget *parent);
// The error list's date boxes Date_W_St and Date_W_Ed, at today, added to `row`.
void addErrorDates(QDateEdit *&first, QDateEdit *&last, QWidget *parent, QHBoxLayout *row);
// The error list's nine column headers.
void setErrListHeaders(orv::app::SpreadModel &list);

// The pointer tip of row `row` of a list: for each column 1 to `lastCol` a
// blank, the header, ":" and the cell, trimmed; empty for row 0 or less.
QString claimRowTip(const orv::app::SpreadModel &grid, int row, int lastCol);

} // namespace orv::chartwin
