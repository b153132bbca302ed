#pragma once
#include <QDialog>

class QPushButton;
namespace orv::app {
class SpreadModel;
class SpreadView;
} // namespace orv::app

// "진료카드 출력 설정": the station's four card positions. OK stores the
// numbers (a non-number as 0), writes `진료카드설정.ini` and closes; Cancel
// closes without change.
class Frm_M_CardXY : public QDialog
{
    Q_OBJECT
public:
    explicit Frm_M_CardXY(QWidget *parent = nullptr);

    orv::app::SpreadModel *Sp_CardXY = nullptr;
    QPushButton *Cmd_CardXY[2] = {};

    void Cmd_CardXY_Click(int index);

private:
    orv::app::SpreadView *m_view = nullptr;
};
