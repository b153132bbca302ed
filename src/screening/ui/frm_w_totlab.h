#pragma once
#include "screening/catalogue/totlabscreen.h"
#include "screening/reports/totlabreport.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QPagedPaintDevice;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTimer;

namespace orv::app {
class SpreadView;
} // namespace orv::app

// The open-file dialog of the desk's image slots and scan buttons: the path
// chosen, nullopt when cancelled. Tests put a stand-in here.
using DeskFileChooser =
    std::function<std::optional<QString>(QWidget *parent, const QString &startFolder, const QString &filter)>;
DeskFileChooser &deskFileChooser();

// The save dialog of the spreadsheet export: the path chosen, nullopt when
// cancelled. Tests put a stand-in here.
using ExportFileChooser = std::function<std::optional<QString>(QWidget *parent, const QString &proposed)>;
ExportFileChooser &exportFileChooser();

// The device each report page is printed on (the program's default
// printer); tests set a PDF writer.
std::function<std::unique_ptr<QPagedPaintDevice>()> &reportPrintDevice();

// "종합검진 I": the screening desk. The top band (chart number, patient,
// dates, company, package, commands), the left tabs 1-7 with the screening
// and the right tabs 1-4 with the waiting list, the templates, the index
// and the extras. The window shows `screen` and hands edits to its rules.
// It opens only for a user whose laboratory right is not 0.
class frm_W_TotLab : public QMainWindow
{
    Q_OBJECT
public:
    explicit frm_W_TotLab(QWidget *parent = nullptr);
    ~frm_W_TotLab() override;

    orv::screening::TotLabScreen screen;

    QLineEdit *Mask_W_In = nullptr;
    QLabel *Panel_W_Inf[4] = {};
    QDateEdit *DateCombo_W_YMD = nullptr;
    QDateEdit *DateCombo_W_Next = nullptr;
    QLineEdit *Text_W_Person[3] = {};
    QComboBox *Combo_W_TotLab = nullptr;
    QPushButton *Com_W_TotLab[9] = {};
    QTabWidget *SSActiveTabs1 = nullptr;
    QTabWidget *SSActiveTabs2 = nullptr;
    // Boxes 32 and 38 are multi-line (`defMemo`); every other index is a
    // line box (`Text_W_Def`; null at 32 and 38).
    QLineEdit *Text_W_Def[orv::screening::kDefBoxes] = {};
    QPlainTextEdit *defMemo[2] = {};
    QCheckBox *Check_W_Def[2] = {};
    QPushButton *Com_W_Sim = nullptr;
    QPushButton *Com_W_Pe = nullptr;
    QCheckBox *Check_W_Print[9] = {};
    QLabel *Lead_W_Padient[9] = {};
    QPushButton *Com_W_Pic[9] = {};
    QPushButton *Com_W_Del[9] = {};
    orv::app::SpreadView *Sp_W_LabSetup_Add = nullptr;
    orv::app::SpreadView *Sp_W_LabSetup_List = nullptr;
    QPlainTextEdit *Text_W_Memo = nullptr;
    orv::app::SpreadView *Sp_W_JangBu = nullptr;
    QComboBox *ComBo_W_Degi = nullptr;
    QDateEdit *DateCombo_W_DegiSt = nullptr;
    QDateEdit *DateCombo_W_DegiEd = nullptr;
    QPushButton *Com_W_Degi = nullptr;
    orv::app::SpreadView *Sp_W_Degi = nullptr;
    QPushButton *Com_W_Degi_Del = nullptr;
    orv::app::SpreadView *Sp_W_ReportHead = nullptr;
    QPlainTextEdit *Text_W_ReportMemo = nullptr;
    QLineEdit *Text_W_Ser[2] = {};
    QPushButton *Com_W_AllLabList = nullptr;
    orv::app::SpreadView *Sp_W_Ser = nullptr;
    orv::app::SpreadView *Sp_W_LabPrice = nullptr;
    QMenu *Menu_Manage = nullptr;
    QAction *Menu_Command[7] = {};
    QAction *Menu_Time = nullptr;
    QMenu *Menu_Result = nullptr;
    QMenu *Menu_Print = nullptr;
    // The print menu's entries by their names.
    QAction *Menu_Print_Not_1P = nullptr;
    QAction *Menu_Print_1P_NotForm = nullptr;
    QAction *Menu_Print_1P_Form = nullptr;
    QAction *Menu_Print_Not_1P_All = nullptr;
    QAction *Menu_Print_All = nullptr;
    QAction *Menu_Print_1Page[8] = {};
    QAction *Menu_PageAll = nullptr;
    QAction *Menu_PageJoGun = nullptr;
    QAction *Menu_Page_Sel[orv::screening::kPageCount] = {};
    QTimer *Timer1 = nullptr;
    bool Excel_Sw_B = false;

    // The report's designed pages (shown on the tab "출 력 양 식").
    std::unique_ptr<orv::screening::ReportPrinter> reportPrinter;
    std::unique_ptr<orv::screening::TotLabReport> report;

    orv::app::SpreadModel Sp_W_Degi_Grid;
    orv::app::SpreadModel Sp_W_Ser_Grid;

    // Command `index` (0-8), as its button or menu item runs it.
    void runCommand(int index);
    void TotLab_LoadWaitingList();
    // The path chosen for a slot or a scanned paper; nullopt when cancelled.
    std::optional<QString> TotLab_ChooseFile();
    // Opens the screenee `chartNo` on `date` ("YYYY-MM-DD" or "YYYYMMDD";
    // the exam date is left alone when it is not a date).
    void openScreenee(const QString &chartNo, const QString &date);
    // Enter in the chart-number box: the record, the earlier results.
    void chartNoEnter();
    // The desk asked to open while shown: to the front with the chart
    // number handed over, loaded as by Enter.
    void reopen();
    // The box of basic-test index `i` (a line box or one of the two
    // multi-line boxes).
    QWidget *defBox(int i) const;
    QString defText(int i) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

public:
    void setVisible(bool visible) override;

private:
    void buildTopBand(QWidget *host);
    QScrollArea *buildBasicTab();
    // Widens the window, as far as its screen has room, until the first
    // page (the basic tests) shows without a horizontal scroll bar.
    void widenForFirstPage();
    QWidget *buildImageTab();
    QWidget *buildWaitingTab();
    QWidget *buildTemplateTab();
    QWidget *buildIndexTab();
    void buildMenus();
    QWidget *buildPrintTab(QWidget *parent);
    void buildPrintMenu();
    // The page entries' captions and visibility from the catalogue's page menu.
    void showPageMenu();
    // Runs a print entry on the screen as the widgets hold it, then "프린트 완료".
    void printEntry(const std::function<void(orv::screening::TotLabReport &)> &run);
    // The report's failures since the last print, each in a message.
    void showReportFailures();
    void exportSpreadsheet();
    void printFormPages(int firstEntry, bool onlyOne);
    void firstActivation();
    void chartNoFocused();
    // "검진 종료": asks whether the desk closes, an open cell edit kept
    // until the answer.
    void exitAsked();
    // The screen's state into the widgets, and the widgets' into the screen.
    void showScreen();
    void takeScreen();
    void showMarks();
    void showTemplates();
    void showSlot(int s);
    void chooseSlotFile(int s);
    void clearSlot(int s);
    void leftTabChanged(int index);
    void rightTabChanged(int index);
    bool flowKey(QObject *watched, int key);
    void openFromWaitingList(int row);
    void removeWaitingEntry();
    void searchIndex(int box);
    void openFromIndex(int row);
    void showClock();
    // The timer's refresh: the clock and the waiting list.
    void timerRefresh();
    // The payment grid reloaded, the cell (`row` or the line the load
    // chooses, `col`) active; a committed payment edit saved.
    void loadPayments(int col, int row = 0);
    void paymentEdited(int row, int col);
    // The result menu "결과" for box `box`, or a cell of the additional or
    // detailed grid, at `globalPos`.
    void popupResults(int box, int addRow, int listRow, int listCol, const QPoint &globalPos);
    void resultChosen(const QString &item);

    struct ResultTarget {
        int box = -1;
        int addRow = 0;
        int listRow = 0;
        int listCol = 0;
    } m_resultTarget;
    bool m_firstActivation = true;
    // True while the window fills its widgets or a rule changes the screen:
    // the grids' change notices are then no edits of the user.
    bool m_showing = false;
};
