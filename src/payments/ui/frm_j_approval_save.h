#pragma once
#include "payments/approval/approvaldialogrules.h"

#include <QDialog>

#include <initializer_list>

class QLabel;
class QLineEdit;
class QPushButton;

// "현금영수증 승인/취소": approves or cancels the cash receipt of the visit in
// Public_Dim, with the amounts of Approval_Dim. Shown modally; the opener
// reads orv::payments::Aprov_Success_Sw and Approval_Dim afterwards.
class Frm_J_Approval_Save : public QDialog
{
    Q_OBJECT
public:
    explicit Frm_J_Approval_Save(QWidget *parent = nullptr);

    QLineEdit *txt_Approval[6] = {};
    QLabel *SSPanel2 = nullptr;
    QPushButton *Command_Tool[3] = {};

    // Fills the boxes from the hand-over; done each time the dialog is shown.
    void loadHandOver();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void request(const QString &gubun);
    void closeWithWriteBack();
    // The amount boxes `which` read by the rule of typed numbers; the first
    // refused is told and gets the cursor, its text left as typed.
    bool amountsRead(std::initializer_list<int> which);
    orv::payments::ApprovalBoxes boxes() const;
};
