#pragma once
#include <QDialog>

class QPushButton;
namespace orv::app {
class SpreadModel;
class SpreadView;
} // namespace orv::app

// "진료기록부 출력 설정": the cover sheet's 28 items with the front desk's
// values and the station's positions, sizes and bold marks; prints the page
// or the position ruler.
class frm_W_Chart_Print : public QDialog
{
    Q_OBJECT
public:
    explicit frm_W_Chart_Print(QWidget *parent = nullptr);

    orv::app::SpreadModel *Sp_W_Paper = nullptr;
    QPushButton *Ribbon_W_Command[4] = {};

    void printAndClose();
    void saveSettings();
    // The ruler page, then "출력완료".
    void printRuler();

private:
    orv::app::SpreadView *m_view = nullptr;
};
