#pragma once
#include "app/grid/spreadmodel.h"

#include <QObject>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPrinter;

namespace orv::app {
class SpreadView;
}

namespace orv::examdesks {

class XrayDesk;

// The x-ray desk on paper: the "Report Form" tab with the report layout
// and its title, the "Xray List" day list and the "Xray Table" film
// statistics, and their prints. It lives as a child of the desk (find it
// with XrayPaper::of).
class XrayPaper : public QObject
{
    Q_OBJECT
public:
    explicit XrayPaper(XrayDesk &desk);
    static XrayPaper *of(const XrayDesk &desk);
    XrayDesk &desk() const { return m_desk; }

    // Report Form tab.
    orv::app::SpreadModel ReportFormSp;
    orv::app::SpreadView *ReportFormSp_View = nullptr;
    QLineEdit *Text_W_Title = nullptr;

    // Xray List tab.
    QDateEdit *DateCombo_W_XrayList[4] = {}; // 0, 1 the day list; 2, 3 the statistics
    orv::app::SpreadModel Sp_W_XrayListDay;
    orv::app::SpreadView *Sp_W_XrayListDay_View = nullptr;

    // Xray Table tab.
    QCheckBox *Check_W_Table = nullptr;
    QLineEdit *Text1 = nullptr;
    orv::app::SpreadModel Sp_W_Table;
    orv::app::SpreadView *Sp_W_Table_View = nullptr;

    void buildReportFormTab();
    void buildXrayListTab();
    void buildXrayTableTab();

    // Title box from the title cell.
    void titleFromCell();
    void XrayReport_Print();
    void ReportForm_Save();
    void ReportForm_Preview();
    void XrayList_Load();
    void XrayList_Print();
    // Double click on day-list row `row`.
    void Sp_W_XrayListDay_DblClick(int row);
    void XrayFilm_Table_Load();
    void XrayFilm_Table_Print();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void preview(orv::app::SpreadModel &grid, bool form);
    XrayDesk &m_desk;
};

// Fills the x-ray desk's paper hooks.
void installXrayPaper();

} // namespace orv::examdesks
