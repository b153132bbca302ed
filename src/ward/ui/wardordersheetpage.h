#pragma once
#include <QObject>
#include <QString>

class QBoxLayout;
class QDateEdit;
class QWidget;

namespace orv::chart {
class ChartScreen;
} // namespace orv::chart

namespace orv::ward {

// The ward window's page "Order Sheet": the sheet Sp_W_OrderSheet of the
// patient handed over (Public_Dim) for the date of DateCombo_W_Slip (today
// when the window opens), and the patient's history Sp_W_OrderSheetOld. A
// code typed into the sheet takes its name at the hand-over date.
class WardOrderSheetPage : public QObject
{
    Q_OBJECT
public:
    // Sets up both grids of `screen` and puts the date picker first in
    // `buttons`; `page` holds the grid views.
    WardOrderSheetPage(orv::chart::ChartScreen &screen, QWidget *page, QBoxLayout *buttons);

    QDateEdit *DateCombo_W_Slip = nullptr;

    // The page turned to: loads once per patient shown, with a patient only.
    void pageShown();
    // "Open": loads the picked date anew, with or without a patient.
    void open();
    // "저  장" and "삭  제".
    void save();
    void remove();

private:
    void load();
    QString sheetYmd() const;

    orv::chart::ChartScreen &m_screen;
};

} // namespace orv::ward
