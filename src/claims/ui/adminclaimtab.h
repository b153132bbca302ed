#pragma once
#include "app/grid/spreadmodel.h"
#include "chartwin/ui/claimtabhost.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QDateEdit;
class QPrinter;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace orv::app {
class SpreadView;
}

namespace orv::claims {

class StatementPage;

// The administration chart's claim page (Tab_W_Slip "청구"): Tabs_W_Ask with
// the month's claim list (selection, patient search, the claim-list file
// shared with the doctor's chart, category totals; opening a row opens the
// visit in the chart part and rebuilds its statement on the statement
// page), the review errors (read, review, re-save, print; opening an error's
// visit, reception on its patient) and the category totals. The claim
// month, group and statement-type lists and the error lists' department and
// group are the window's, placed on this page by the window. The chart
// windows' day payments page, when they give one, follows the claim pages.
class AdminClaimTab : public QWidget
{
    Q_OBJECT
public:
    AdminClaimTab(std::unique_ptr<orv::chartwin::ClaimTabHost> host, QWidget *parent);
    ~AdminClaimTab() override;

    QTabWidget *Tabs_W_Ask = nullptr;
    QPushButton *Command_W_AskList[4] = {};
    QProgressBar *Panel_W_Flood = nullptr;
    QCheckBox *Check_W_ViewMyu = nullptr;
    orv::app::SpreadView *Sp_W_AskList = nullptr;
    orv::app::SpreadModel sumGrid;
    orv::app::SpreadView *Sp_M_Sum = nullptr;
    QDateEdit *Date_W_St = nullptr;
    QDateEdit *Date_W_Ed = nullptr;
    QPushButton *Com_W_Err[5] = {};
    QProgressBar *Panel_W_Flood_Err = nullptr;
    orv::app::SpreadView *Sp_W_ErrList = nullptr;

    orv::chartwin::ClaimTabHost &host() { return *m_host; }

    // Claim list: 0 select, 1 patient search, 2 save, 3 load.
    void Command_W_AskList_Click(int index);
    // Opening claim-list row `row` (double click or Enter).
    void askListOpen(int row);
    // A right click on row `row`: the clerk's red mark toggled.
    void askListRightClick(int row);
    // Errors: 0 read, 1 review and read, 2 re-save, review and read, 3 print, 4 nothing.
    void Com_W_Err_Click(int index);
    bool printErrList(QPrinter &printer) const;
    void errListOpen(int row);
    void errListRightClick(int row);
    // A double click on day cell (col, row) of Sp_W_Day: that day's visit opened.
    void dayDoubleClick(int col, int row);
    // The claim-list file of the chosen month and group.
    QString claimListFile() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *listTab();
    QWidget *errorTab();
    QWidget *sumTab();
    void hangDayGrid();
    void addPaymentsTab();
    QString listText(const char *name) const;
    StatementPage *statementPage() const;
    void openVisit(const QString &chartNo, const QString &ymd);
    void showStatement(int category);

    std::unique_ptr<orv::chartwin::ClaimTabHost> m_host;
};

// Sets the administration chart's "Claims" and "Statement" pages.
void installAdminClaimPages();

} // namespace orv::claims
