#pragma once
#include "app/grid/spreadmodel.h"
#include "examdesks/lab/analyzer/ifdataparse.h"
#include "examdesks/lab/analyzer/ifsettings.h"

#include <QWidget>

class QPushButton;
class QTabWidget;

namespace orv::app {
class SpreadView;
}

namespace orv::examdesks {

class ExamDeskShell;
class IfLine;

// The laboratory desk's "Interface" tab: the list of the day's visits that
// go on the analyzer with their sample numbers, the serial line, the
// results as they arrive and their save; and the settings page with the
// port and the channel map.
class LabInterfacePage : public QWidget
{
    Q_OBJECT
public:
    LabInterfacePage(ExamDeskShell &shell, QWidget *parent);
    ~LabInterfacePage() override;

    QTabWidget *Tab_IF = nullptr;
    orv::app::SpreadModel SP_IF_List;
    orv::app::SpreadModel SP_IF_Result;
    orv::app::SpreadModel SP_IF_ComSet;
    orv::app::SpreadModel SP_IF_Set;
    orv::app::SpreadView *SP_IF_List_View = nullptr;
    QPushButton *Cmd_IF_List[4] = {};
    QPushButton *Cmd_IF_Set[2] = {};
    QPushButton *Rib_IF_List = nullptr;

    // The line itself (tests watch and replace its timing).
    IfLine &line() { return *m_line; }
    const QList<IfSample> &samples() const { return m_samples; }
    short equipmentNumber() const { return m_eno; }

    void IF_Setting_Load();
    void IF_Setting_Save();
    void IF_List_Read();
    void IF_Result_Save();
    void IF_Data_Parse(const QString &block);
    // "Check": clears every box when the first row's is ticked, else ticks
    // every clear box.
    void checkAll();
    // The toggle pressed (connect) or released (stop).
    void Rib_IF_List_Click(bool connect);
    // Shows the received results of list row `row` (from 5).
    void showResults(int row);

private:
    void designGrids();
    void listChanged(int row, int col);
    QList<IfListRow> listRows() const;
    QList<IfChannel> channelRows() const;
    IfComm shownComm() const;
    QString listYmd() const;
    template <typename F>
    void filling(F &&write);

    ExamDeskShell &m_shell;
    IfLine *m_line = nullptr;
    QList<IfSample> m_samples;
    short m_eno = 0;
    int m_last = 0;
    bool m_filling = false;
};

} // namespace orv::examdesks
