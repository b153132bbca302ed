#pragma once
#include <QDialog>

class QPushButton;
namespace orv::app {
class SpreadModel;
class SpreadView;
} // namespace orv::app

// "접수증 발행": the reception slip's items with the front desk's values,
// the station's choice of printed items and printer, and printing.
class frm_W_JubPrint : public QDialog
{
    Q_OBJECT
public:
    explicit frm_W_JubPrint(QWidget *parent = nullptr);

    static constexpr int kRows = 26;
    orv::app::SpreadModel *Sp_W_Paper = nullptr;
    orv::app::SpreadView *paperView = nullptr;
    QPushButton *Ribbon_W_Command[3] = {};

    // Prints to row 26's destination and closes; "접수증을 출력하지
    // 못하였습니다." when the destination cannot be opened.
    void printAndClose();
    // Writes `접수증설정.ini` and says "저장완료".
    void saveSettings();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void load();
};
