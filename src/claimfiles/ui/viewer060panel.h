#pragma once
#include "claimfiles/viewer/edifile.h"
#include "claims/ui/claimdeskpages.h"

#include <QFrame>

#include <array>

class QComboBox;
class QPushButton;

namespace orv::app {
class SpreadModel;
class SpreadView;
} // namespace orv::app

namespace orv::claimfiles {

// The form-060 claim-file viewer of the tab "EDI화면보기": it covers the
// older viewer from the page's top left while `Combo_Ver` shows "060". The
// clerk picks a claim file, reads it, and opens any statement record by
// record; the file is never written.
class Viewer060Panel : public QFrame
{
    Q_OBJECT
public:
    Viewer060Panel(QWidget *page, const orv::claims::ui::ViewerPageHost &host);
    ~Viewer060Panel() override;

    // The panel of the desk open now, if any.
    static Viewer060Panel *current();

    // 0-5 the desk's choices, 6 the claim files.
    std::array<QComboBox *, 7> Combo_Find{};
    orv::app::SpreadModel *Sp_List = nullptr;
    orv::app::SpreadView *Sp_ListView = nullptr;
    std::array<orv::app::SpreadModel *, 6> Sp_EDI{};
    std::array<orv::app::SpreadView *, 6> Sp_EDIView{};
    QPushButton *Command_Find = nullptr;
    std::array<QPushButton *, 2> Command_EDI{};

    void EdiView_FileList060();
    void EdiView_ReadFile060();
    void EdiView_ShowMyu060(const QString &serial);
    void EdiView_Find060();
    void EdiView_ClearGrids060();

    // The claim file read last, line by line.
    const viewer::EdiFile &file() const { return m_file; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    orv::claims::ui::ViewerPageHost m_host;
    viewer::EdiFile m_file;

    QString ediFolder() const;
    void refillWeeks();
    void setTitles();
    // Makes `row` (column `col`) the active cell of a grid without its
    // leave-cell handling.
    void activate(int grid, int row, int col);
    void listRowEntered(int row);
    // Grid 3 or 5 moved to `row`: the other's row of the same line number lit.
    void crossHighlight(int from, int row);
    void resetHighlight(int grid);
    void followVersion();
};

} // namespace orv::claimfiles
