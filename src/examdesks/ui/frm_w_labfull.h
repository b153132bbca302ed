#pragma once
#include "app/grid/spreadmodel.h"

#include <QDialog>

class QCheckBox;

namespace orv::app {
class SpreadView;
}

namespace orv::examdesks {

// The full-screen view of the chart's result grid ("Labratory"): shows the
// grid file the chart hands over in the property `gridFile`, filling the
// window; closes on Esc, a click on the header row, a double click or a
// right click in the grid, and deletes the file when it closes. A missing
// or unreadable file gives an empty grid.
class frm_W_LabFull : public QDialog
{
    Q_OBJECT
public:
    explicit frm_W_LabFull(QWidget *parent = nullptr);

    orv::app::SpreadModel Sp_W_LabSetup;
    orv::app::SpreadView *Sp_W_LabSetup_View = nullptr;
    QCheckBox *Chk_M_Chamgo = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void removeFile();
    QString m_file;
};

} // namespace orv::examdesks
