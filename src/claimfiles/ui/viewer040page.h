#pragma once
#include "claimfiles/viewer/edifile.h"
#include "claims/ui/claimdeskpages.h"

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace orv::app {
class SpreadModel;
class SpreadView;
} // namespace orv::app

namespace orv::claimfiles {

// The viewer of claim files in the older forms 040 and 050 on the tab
// "EDI화면보기", below the desk's choices: the cover, the statements with
// running totals and the chosen statement's fields, diagnoses and lines.
// It only reads files.
class Viewer040Page : public QWidget
{
    Q_OBJECT
public:
    Viewer040Page(QWidget *page, const orv::claims::ui::ViewerPageHost &host);

    static Viewer040Page *current();

    // The general record's field table, for the desk's grid SpEdi(2).
    static void fillFieldTable(orv::app::SpreadModel &fields);

    std::array<QLineEdit *, 3> TextEDI{}; // 1 and 2
    QListWidget *FileEDI = nullptr;
    QPushButton *CmdEDIView = nullptr;
    QLabel *PnlSum = nullptr;
    std::array<orv::app::SpreadModel *, 6> SpEdi{}; // 0, 3, 4, 5 (1 and 2 the desk's)
    std::array<orv::app::SpreadView *, 6> SpEdiView{};

    void EdiView_FileList();
    void readFile();
    void showStatement(int row);
    void findByNumber();
    void findByName();

private:
    orv::claims::ui::ViewerPageHost m_host;
    orv::app::SpreadView *m_statementsView = nullptr;
    viewer::EdiFile m_file;

    QString folder() const;
    void makeCurrent(int row);
};

} // namespace orv::claimfiles
