#pragma once
#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
namespace orv::app {
class SpreadModel;
class SpreadView;
} // namespace orv::app

// "현금영수증 인증": the visits of one day with their cash parts and approval
// states; approves or cancels the ticked ones in one batch. Shown modally.
class Frm_J_Approval_List : public QDialog
{
    Q_OBJECT
public:
    explicit Frm_J_Approval_List(QWidget *parent = nullptr);

    QDateEdit *SSDate = nullptr;
    QComboBox *Cmb_Find = nullptr;
    orv::app::SpreadModel *Sp_apr = nullptr;
    orv::app::SpreadView *Sp_apr_View = nullptr;
    QLabel *SSPanel1 = nullptr;
    QPushButton *Command_Tool[6] = {};

    // Reloads the grid with the chosen date and filter.
    void ApprovalListLoad();
    // Sends `gubun` for the ticked rows with an approval state and tells the tally.
    void ApprovalBatch(const QString &gubun);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void tickAll(bool on);
};
