#pragma once
#include "claims/claimtab/statementgrids.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QTabWidget;

namespace orv::app {
class SpreadView;
}

namespace orv::claims {

// The administration chart's statement page (Tab_W_Slip "명 세 서"): the
// itemised statement of the last opened claim-list row on Tab_W_Myu's first
// tab, the industrial-accident statement and claim cover sheet on its
// second, with their print and position buttons. The claim month and group
// of the cover sheet are the claim page's lists, found on the window by name.
class StatementPage : public QWidget
{
    Q_OBJECT
public:
    explicit StatementPage(QWidget *parent);

    claimtab::StatementGrids grids;

    QTabWidget *Tab_W_Myu = nullptr;
    orv::app::SpreadView *Sp_W_Myu = nullptr;
    // The statement's summary beside it.
    orv::app::SpreadView *Sp_W_Hot = nullptr;
    orv::app::SpreadView *Sp_SanHead = nullptr;
    orv::app::SpreadView *Sp_SanSlip = nullptr;
    orv::app::SpreadView *Sp_W_SanChong = nullptr;
    QPushButton *Com_W_MyuPrint = nullptr;
    QLineEdit *Text_W_MyuNum = nullptr;
    QPushButton *Com_W_MyuPosition[2] = {};
    QPushButton *Com_W_MyuPrintSan = nullptr;
    QPushButton *Com_W_OpenSan = nullptr;
    QPushButton *SSCommand2 = nullptr;

    // The statement view scrolled to the grid's active row (after a rebuild).
    void showActiveRow();
    // The buttons, printing on the default printer.
    void Com_W_MyuPrint_Click();
    void Com_W_MyuPosition_Click(int index);
    void Com_W_MyuPrintSan_Click();
    void Com_W_OpenSan_Click();
    void SSCommand2_Click();
    // The prints on a given printer; each returns the pages printed.
    int printItemised(QPrinter &printer);
    int printAccident(QPrinter &printer);
    int printCoverSheet(QPrinter &printer);

private:
    QWidget *statementTab();
    QWidget *accidentTab();
    QString listText(const char *name) const;
};

} // namespace orv::claims
