#pragma once
#include <QWidget>

class QPlainTextEdit;

namespace orv::app {
class SpreadModel;
class SpreadView;
} // namespace orv::app

namespace orv::chartwin {

class ChartWindow;

// The doctor's chart's reading-report page: the clinic's templates
// `Sp_W_ReportHead` and the patient's reading reports `Sp_W_ReportAllList`,
// previewed in the read-only box `Text_W_ReportMemo`; a double click adds
// the text to the chart memo `Text_W_Memo`.
class ReportsPanel : public QWidget
{
    Q_OBJECT
public:
    ReportsPanel(ChartWindow &window, QWidget *parent);

    orv::app::SpreadView *Sp_W_ReportHead = nullptr;
    orv::app::SpreadView *Sp_W_ReportAllList = nullptr;
    QPlainTextEdit *Text_W_ReportMemo = nullptr;

    // A template row chosen (clicked or moved to); a double click adds it to the memo.
    void templateChosen(int row);
    void templateDoubleClicked(int row);
    // A report row chosen; a double click adds its finding to the memo.
    void reportChosen(int row);
    void reportDoubleClicked(int row);

private:
    void preview(const QString &text);
    void addToMemo(const QString &text);
    void connectRows(orv::app::SpreadView *view, void (ReportsPanel::*chosen)(int),
                     void (ReportsPanel::*doubleClicked)(int));

    ChartWindow &m_window;
};

} // namespace orv::chartwin
