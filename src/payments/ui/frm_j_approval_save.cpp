/*
 * Approves or cancels one cash receipt with the figures of six text boxes. Showing the dialog
 * fills the boxes from the shared records Public_Dim and Approval_Dim; a request checks the
 * amounts, passes them to Timer_Approval_Timer and closes the dialog if that succeeds. Success and
 * the close button both end in closeWithWriteBack, which hands the boxes back to Approval_Dim for
 * the opener. Aprov_Success_Sw tells the outcome: 0 from the loading on, -1 once a request has
 * succeeded.
 */
#include "payments/ui/frm_j_approval_save.h"

#include "app/base/clockservice.h"
#include "app/base/publicstate.h"
#include "app/rules/helpers.h"
#include "app/ui/numberboxes.h"
#include "payments/approval/approvalrequest.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace orv::payments;

Frm_J_Approval_Save::Frm_J_Approval_Save(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm_J_Approval_Save"));
    setWindowTitle(QStringLiteral("현금영수증 승인/취소"));
    auto *outer = new QVBoxLayout(this);
    auto *head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("[입원영수증]"), this));
    head->addStretch();
    head->addWidget(new QLabel(QStringLiteral("현금영수증 인증"), this));
    outer->addLayout(head);

    // A label's position is the box number used throughout: 0, 2, 3 and 4 are the amounts that
    // amountsRead checks, 1 is the identity number and 5 the date.
    const char *const labels[6] = {"인증금액 :",        "공제대상주민번호 :", "퇴원시 수납액 :",
                                   "중간 현금수납액 :", "퇴원시 현금수납액 :", "발행일 :"};
    auto *grid = new QGridLayout;
    for (int i = 0; i < 6; ++i) {
        txt_Approval[i] = new QLineEdit(this);
        txt_Approval[i]->setObjectName(QStringLiteral("txt_Approval_%1").arg(i));
        grid->addWidget(new QLabel(QString::fromUtf8(labels[i]), this), i, 0);
        grid->addWidget(txt_Approval[i], i, 1);
    }
    for (int i : {2, 3, 5})
        txt_Approval[i]->setReadOnly(true);
    outer->addLayout(grid);

    SSPanel2 = new QLabel(this);
    SSPanel2->setObjectName(QStringLiteral("SSPanel2"));
    outer->addWidget(SSPanel2);

    auto *buttons = new QHBoxLayout;
    const char *const captions[3] = {"승  인", "승인취소", "닫  기"};
    for (int i = 0; i < 3; ++i) {
        Command_Tool[i] = new QPushButton(QString::fromUtf8(captions[i]), this);
        Command_Tool[i]->setObjectName(QStringLiteral("Command_Tool_%1").arg(i));
        Command_Tool[i]->setAutoDefault(false);
        buttons->addWidget(Command_Tool[i]);
    }
    outer->addLayout(buttons);

    connect(Command_Tool[0], &QPushButton::clicked, this, [this] { request(QStringLiteral("0200")); });
    connect(Command_Tool[1], &QPushButton::clicked, this, [this] { request(QStringLiteral("0420")); });
    connect(Command_Tool[2], &QPushButton::clicked, this, [this] {
        // Closing by this button counts as no approval, whatever a request did before.
        Aprov_Success_Sw = 0;
        closeWithWriteBack();
    });
    // Runs on Enter and on leaving the box. Only box 4 is checked, as the others may still be half
    // typed. The rule works on the copy `b`, and of its result boxes 4 and 0 are shown. setText
    // does not emit editingFinished, so this cannot set itself off.
    connect(txt_Approval[4], &QLineEdit::editingFinished, this, [this] {
        ApprovalBoxes b = boxes();
        if (!amountsRead({4}))
            return;
        approvalDischargeCashEdited(b, Approval_Dim());
        txt_Approval[4]->setText(b.text[4]);
        txt_Approval[0]->setText(b.text[0]);
    });
}

void Frm_J_Approval_Save::showEvent(QShowEvent *event)
{
    loadHandOver();
    QDialog::showEvent(event);
}

void Frm_J_Approval_Save::loadHandOver()
{
    const ApprovalBoxes b =
        approvalBoxesOnOpening(Public_Dim().IpWe_I, Public_Dim().JuMin_T, Approval_Dim(), orv::app::Clock::today());
    for (int i = 0; i < 6; ++i) {
        txt_Approval[i]->setText(b.text[i]);
        txt_Approval[i]->setEnabled(b.enabled[i]);
    }
    SSPanel2->clear();
    // Escape ends in reject, which writes nothing back, so the opener then finds this 0.
    Aprov_Success_Sw = 0;
}

ApprovalBoxes Frm_J_Approval_Save::boxes() const
{
    ApprovalBoxes b;
    // Only the texts are copied; the `enabled` part of the result keeps its initial state.
    for (int i = 0; i < 6; ++i)
        b.text[i] = txt_Approval[i]->text();
    return b;
}

bool Frm_J_Approval_Save::amountsRead(std::initializer_list<int> which)
{
    const ApprovalBoxCheck c = approvalBoxesCheck(boxes(), which);
    if (c.verdict.ok)
        return true;
    // The check names the refused box by its index in txt_Approval.
    orv::app::tellRefusedBox(txt_Approval[c.box], c.verdict);
    return false;
}

void Frm_J_Approval_Save::request(const QString &gubun)
{
    Aprov_Success_Sw = 0;
    if (!amountsRead({0, 2, 3, 4}))
        return;
    // Set after the check, so a refused amount leaves the earlier code in Approval_Dim.
    Approval_Dim().Gubun_T = gubun;
    ApprovalHooks hooks;
    hooks.pause = [] { Class_W_SubFunction::Delay(kApprovalPauseSeconds); };
    hooks.status = [this](const QString &text) {
        SSPanel2->setText(text);
        QCoreApplication::processEvents();
    };
    // Filled by position, so the order must follow the fields of ApprovalRequest. The visit comes
    // from Public_Dim; just the identity number and the amount come from the boxes. It is put
    // together before the call lets events run.
    const ApprovalRequest r{gubun,
                            Public_Dim().ChartNo_T,
                            Public_Dim().Ymd_T,
                            Public_Dim().Kwa_I,
                            Public_Dim().IpWe_I,
                            txt_Approval[1]->text().trimmed(),
                            approvalRequestAmount(boxes()),
                            Approval_Dim().YsNo_T};
    // The request lets events run: no second request may start meanwhile.
    for (QPushButton *b : Command_Tool)
        b->setEnabled(false);
    // A plain call in spite of its name: it returns the verdict of the request, and until then the
    // buttons stay disabled.
    const orv::app::Verdict v = Timer_Approval_Timer(r, hooks);
    for (QPushButton *b : Command_Tool)
        b->setEnabled(true);
    orv::app::Msg::show(v);
    SSPanel2->clear();
    // On failure the dialog stays open with its boxes as typed, ready for another try.
    if (!v.ok)
        return;
    Aprov_Success_Sw = -1;
    closeWithWriteBack();
}

void Frm_J_Approval_Save::closeWithWriteBack()
{
    // The close button arrives here unchecked. A refused amount keeps the dialog open and no box
    // is written back.
    if (!amountsRead({0, 2, 3, 4}))
        return;
    approvalBoxesWriteBack(boxes(), Approval_Dim());
    accept();
}
