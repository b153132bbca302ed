#pragma once
#include "app/grid/spreadmodel.h"
#include "examdesks/worklist/desklines.h"

#include <QObject>
#include <QString>

#include <optional>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace orv::app {
class SpreadView;
}

namespace orv::examdesks {

class ExamDeskShell;

// The x-ray desk's own panels in the examination-desk shell: the order
// lines of the x-ray date with their exposure mark and result, the history
// tree, the reading report with its diagnoses and finding, the report list,
// the templates and earlier reports, and the diagnosis phrase picker. The
// patient and the x-ray date are the shell's header. It lives as a child of
// the shell window (find it with XrayDesk::of).
class XrayDesk : public QObject
{
    Q_OBJECT
public:
    explicit XrayDesk(ExamDeskShell &shell);
    ExamDeskShell &shell() const { return m_shell; }
    // The desk of an x-ray shell; nullptr for another shell.
    static XrayDesk *of(const QWidget *shell);

    // Command bar, by index (0, 1, 2 and 13 are the shell's).
    static constexpr int kCommands = 16;
    QAbstractButton *Ribbon_W_Command[kCommands] = {};
    // Main tab set: 1 "Report", 2 "Report Form", 3 "Report List", 4 "Xray
    // List", 5 "Xray Table" (indexes from 0 here).
    QTabWidget *SSTab_W_Chart_0 = nullptr;
    QWidget *reportFormPage = nullptr;
    QWidget *xrayListPage = nullptr;
    QWidget *xrayTablePage = nullptr;
    // The layout file and the logo that the report's print reads.
    QString reportLayoutFile, reportLogoFile;

    // Order lines of the x-ray date.
    orv::app::SpreadModel Sp_W_XraySetup;
    orv::app::SpreadView *Sp_W_XraySetup_View = nullptr;
    QTreeWidget *Tree_W_List = nullptr;

    // Report tab.
    QLineEdit *Text_W_ReportNum = nullptr;
    QToolButton *UpDown_W_Report[2] = {}; // up, down
    QLabel *Panel_W_ReportNum = nullptr;
    QDateEdit *DateCombo_W_Report = nullptr;
    QComboBox *Combo_W_Slip[6] = {}; // 2..5; 0 and 1 are the header's
    orv::app::SpreadModel Sp_W_Dis;
    orv::app::SpreadView *Sp_W_Dis_View = nullptr;
    QPlainTextEdit *Text_W_Finding = nullptr;

    // Report List tab.
    QDateEdit *DateCombo_W_ReportList[2] = {};
    QCheckBox *Check_W_Only = nullptr;
    orv::app::SpreadModel Sp_W_ReportList;
    orv::app::SpreadView *Sp_W_ReportList_View = nullptr;

    // Selectors of the list tabs.
    QComboBox *ComBo_M_List = nullptr;
    QComboBox *Combo_W_In[4] = {}; // 2 and 3

    // Report Memo tab.
    orv::app::SpreadModel Sp_W_ReportHead;
    orv::app::SpreadModel Sp_W_ReportAllList;
    orv::app::SpreadView *Sp_W_ReportHead_View = nullptr;
    orv::app::SpreadView *Sp_W_ReportAllList_View = nullptr;
    QPlainTextEdit *Text_W_ReportMemo = nullptr;

    // Disease tab (phrase list 2).
    QTabWidget *SSTab_W_Select_2 = nullptr;
    orv::app::SpreadModel Sp_W_SelectHead_2;
    orv::app::SpreadModel Sp_W_SelectList_2;
    orv::app::SpreadView *Sp_W_SelectHead_2_View = nullptr;
    orv::app::SpreadView *Sp_W_SelectList_2_View = nullptr;
    QTreeWidget *Tree_W_Select_2 = nullptr;

    void Patient_Clear();
    void XrayHistory_Load();
    // Column `col`, row `row` of the order grid changed.
    void Sp_W_XraySetup_Change(int col, int row);

    void XrayReport_Load(int no);
    // The report number box ("일련번호") read by the rule of typed numbers
    // (whole, 0 to 32767); a number it refuses is told, naming the box, and
    // the up, down, save and delete commands then do nothing.
    std::optional<int> reportNumber();
    void reportUp();
    void reportDown();
    void XrayReport_Save();
    void XrayReport_Delete();
    // Enter in column 1 of diagnosis row `row`.
    void Sp_W_Dis_Enter(int row);
    int Dis_FreeRow_I(const QString &code) const;
    void XrayReport_List_Load();
    // Double click on report-list row `row`.
    void Sp_W_ReportList_DblClick(int row);

    void ReportMemo_Load();
    void ReportAllList_Load();
    // Click (or cursor) and double click on the template and earlier-report grids.
    void Sp_W_ReportHead_Click(int row);
    void Sp_W_ReportHead_DblClick(int row);
    void Sp_W_ReportAllList_Click(int row);
    void Sp_W_ReportAllList_DblClick(int row);
    // "샘플저장".
    void ReportMemo_Keep();
    void SelectItem_Tree_Load(short listNo);
    void SelectHead_To_List(int headRow);
    void Sp_W_SelectList_Click(int row);
    void Tree_W_Select_Click(QTreeWidgetItem *node);

    void runCommand(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildReportTab();
    QWidget *buildReportListTab();
    QWidget *buildMemoTab();
    QWidget *buildDiseaseTab();
    void buildCommands();
    void fillReportLists();
    void resetReportPanel(bool numbered);
    bool reportPatient() const;
    QString xrayYmd() const;
    void enterPickedCode(const QString &code);
    void afterWorklistOpen(int row);
    void focusDisCell();
    // Ends an open edit of the desk's grids before a command that reads the
    // report and looks up the diagnosis codes that are without their name
    // (xrayDisLookUpUnnamed); a code the look-up does not find stays in its
    // row and stops the command with one box naming the row.
    bool endReportEdits();

    ExamDeskShell &m_shell;
    bool m_filling = false;
    // The order grid's lines as the desk read them or last wrote them.
    QList<DeskLine> m_lines;
};

// Fills the x-ray members of the desks' hooks.
void installXrayDesk();

} // namespace orv::examdesks
