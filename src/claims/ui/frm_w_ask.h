#pragma once
#include "claims/master/masterbuild.h"

#include <QSet>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

namespace orv::app {
class SpreadModel;
class SpreadView;
} // namespace orv::app

class QCloseEvent;
class QComboBox;
class QDateEdit;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

// "OrvSql 청구관리": the claims desk. The clerk lists a date range's visits,
// recalculates and reviews them, selects the claim targets of a claim
// month and builds the claim master, and starts the EDI and DRG claim
// files. One ribbon command runs at a time; "STOP" ends the running loop
// before its next row, and the desk never closes under a running command:
// it closes once the command has returned.
class frm_W_Ask : public QWidget
{
    Q_OBJECT
public:
    explicit frm_W_Ask(QWidget *parent = nullptr);
    ~frm_W_Ask() override;

    // The callees of the ribbon and of the re-derivation button; each
    // starts as the rule it names. Tests replace them by recording stand-ins.
    struct Commands {
        std::function<void()> openList;               // Ask_OpenList
        std::function<void(bool reDerive)> reCalc;    // Ask_ReCalc
        std::function<void()> runSimsa;               // Ask_RunSimsa
        std::function<void()> saveErr;                // Ask_SaveErr
        std::function<void(const orv::claims::master::MasterChoice &)> makeMaster;
        std::function<void(const orv::claims::master::MasterChoice &, const QString &week)> makeMasterWeek;
        std::function<void(const QString &ym, short group, const QString &type, short inOut, const QStringList &codes)>
            selectTargets;
        std::function<void(const QString &ym, const QString &week, const QString &kwaText, const QString &type,
                           short inOut)>
            selectTargetsWeekly;
        // The additional-claim dialog for claim month `ym`: the codes
        // entered, or an empty list when nothing was entered or it was cancelled.
        std::function<QStringList(const QString &ym)> askAppend;
        // The re-derivation code box (a password box): the text typed, or
        // "" on cancel.
        std::function<QString(const QString &prompt, const QString &title)> codeBox;
        // What the desk says of claim month `ym`'s master builds that did
        // not finish ("" when none): master::unfinishedBuildText.
        std::function<QString(const QString &ym)> unfinishedBuilds;
    } commands;

    // ---- State
    // The stop flag of the desk's loops (true while none runs).
    bool &AskStop_B();
    // What the desk's long operations report their progress to; its yield
    // also scrolls each list to its active cell when an operation moved it.
    orv::claims::master::MasterRunContext &runContext();
    bool SetupRunning_B = false;
    QStringList AskAppendItems;
    // Whether a ribbon command is running.
    bool busy() const { return m_busy; }

    // ---- Controls
    QTabWidget *Tab_W_Ask = nullptr;
    std::array<QPushButton *, 7> Ribbon_W_Command{};
    QProgressBar *Panel_W_Flood = nullptr;
    QDateEdit *Date_W_St = nullptr;
    QDateEdit *Date_W_Ed = nullptr;
    std::array<QComboBox *, 3> Combo_W_Kwa{};
    std::array<QComboBox *, 3> Combo_W_BoHum{};
    std::array<QComboBox *, 2> Combo_W_YY{};
    std::array<QComboBox *, 2> Combo_W_MM{};
    std::array<QComboBox *, 2> Combo_WW{};
    QComboBox *Combo_W_IpWe = nullptr;
    QComboBox *Combo_W_AskBohum = nullptr;
    std::array<QComboBox *, 5> ComboEDI{};
    std::array<QComboBox *, 7> CmbEDI{};
    std::array<QComboBox *, 6> Combo_Find{};
    std::array<QLineEdit *, 2> Text_Find{};
    QComboBox *Combo_Ver = nullptr;
    std::array<QLineEdit *, 1> TextEDI{};
    std::array<orv::app::SpreadModel *, 6> Sp_W_List{};
    std::array<orv::app::SpreadView *, 6> Sp_W_ListView{};
    orv::app::SpreadModel *Sp_W_Err = nullptr;
    std::array<orv::app::SpreadModel *, 3> SpEdi{}; // 1 and 2
    std::array<orv::app::SpreadView *, 3> SpEdiView{};
    orv::app::SpreadModel *Sp_M_Sum = nullptr;
    orv::app::SpreadModel *Sp_M_Cha = nullptr;
    std::array<QPushButton *, 18> Command_W_Cal{};
    std::array<QLineEdit *, 6> Text_W_Name{};
    std::array<QLineEdit *, 6> Text_W_ChtNo{};
    std::array<QFrame *, 7> SSPanel1{};
    QPushButton *Command_W_Calc = nullptr;
    // The master tab's line on the chosen month's unfinished builds.
    QLabel *Label_W_Unfinished = nullptr;

    // ---- Procedures
    void Ribbon_Enable(bool enabled);
    // Ribbon button `index` as a click leaves it (pressed or released).
    void Ribbon_W_Command_Click(int index);
    void Ask_SetupControls();
    // A tab chosen on Tab_W_Ask.
    void Tab_W_Ask_Click(int index);
    void Command_W_Cal_Click(int index);
    void Command_W_Calc_Click();
    // List events: a header click (row 0) or a double click on a row; the
    // space bar on the list's active row.
    void Sp_W_List_Click(int list, int row);
    void Sp_W_List_DblClick(int list, int row);
    void Sp_W_List_Space(int list);
    // Enter in a search box above list `list` (name or chart number).
    void Search_Enter(int list, bool byName);
    // The double click on the panel of the found visits shows Command_W_Calc.
    void SSPanel1_DblClick(int index);

    // The claim month of the master tab (0) or the EDI tab (1), "YYYYMM".
    QString claimMonth(int index) const;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

public:
    void setVisible(bool visible) override;

private:
    class Run;
    std::unique_ptr<Run> m_run;
    bool m_busy = false;
    bool m_closeConfirmed = false;
    bool m_weeklyTargets = false;

    void buildControls();
    void buildRibbon(QVBoxLayout *root);
    QVBoxLayout *listBox(QWidget *page, int list);
    // One tab's pair of lists with their transfer buttons and search boxes.
    void addListPair(QWidget *page, int pair, QGridLayout *grid, int row);
    QHBoxLayout *claimMonthRow(QWidget *page, int t);
    void buildReviewTab(QWidget *page);
    void buildMasterTab(QWidget *page);
    void buildEdiTab(QWidget *page);
    void buildDrgTab(QWidget *page);
    void buildViewerTab(QWidget *page);
    void buildReceivedTab(QWidget *page);
    // The master tab's line on the chosen claim month's unfinished builds;
    // with `tell` also a message when there are any (the desk opening).
    void showUnfinishedBuilds(bool tell);
    void connectCombos();
    void defaultCommands();
    void runCommand(int index);
    void runClaimFiles(int index);
    void runSimsa();
    void refillWeeks(int index);
    QSet<int> selectedRows(int list) const;
    void setActiveRow(int list, int row);
};
