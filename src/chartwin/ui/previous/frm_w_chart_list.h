#pragma once
#include "app/grid/spreadmodel.h"
#include "chart/previous/oldslipcopy.h"

#include <QDialog>

#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QPushButton;

namespace orv::app {
class SpreadView;
} // namespace orv::app

namespace orv::chartwin {
class OldSlipPictures;
} // namespace orv::chartwin

// "Chart": the previous charts of the patient Public_Dim names (ChartNo_T,
// Ymd_T), outside the chart windows, shown modally by the front desk and the
// ward. The same grids, lists, check boxes and "Open" as the chart windows'
// panel; it copies nothing into a chart: a click on a visit header appends
// that visit's orders to the ward window's order sheet while the ward window
// is loaded. The check boxes are kept in "ini/chartlist.ini". Every opening
// is a fresh window (it is deleted when it closes).
class frm_W_Chart_List : public QDialog
{
    Q_OBJECT
public:
    explicit frm_W_Chart_List(QWidget *parent = nullptr);
    ~frm_W_Chart_List() override;

    orv::app::SpreadModel slipOld;
    orv::app::SpreadModel month{10, 13};

    orv::app::SpreadView *Sp_W_SlipOld = nullptr;
    orv::app::SpreadView *Sp_W_Month = nullptr;
    QComboBox *ComBo_W_SlipOld[2] = {};
    QCheckBox *Check_W_SlipOld[5] = {};
    QPushButton *Command_W_OldSlip = nullptr;
    QAction *Menu_W_Esc = nullptr;
    QAction *Menu_W_Exit = nullptr;

    // The search choices of the lists and check boxes ("Cap" is not read).
    orv::chart::OldSlipChoices choices() const;
    void Command_W_OldSlip_Click();
    // A click on cell (row, col) of the month grid, 1-based.
    void Sp_W_Month_Click(int row, int col);
    // A click on row `row` (1-based) of the previous-charts grid.
    void Sp_W_SlipOld_Click(int row);
    // The visit of header row `row` appended to the ward's order sheet; the
    // number of lines appended (0 without the ward's order sheet).
    int OldSlip_To_OrderSheet(int row);
    bool hasThumbnail(int row) const;

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildMenu();
    QWidget *buildChoices();
    void place();

    std::unique_ptr<orv::chartwin::OldSlipPictures> m_pictures;
    bool m_loading = true;
};
