#pragma once
#include "app/grid/spreadmodel.h"
#include "payments/desk/refund.h"

#include <QDialog>

class QDateEdit;
class QLabel;
class QPushButton;

namespace orv::app {
class SpreadView;
}

// "미수 환불 관리": today's outstanding figures of the front desk's patient
// and the refund of visits charged as general visits, re-rated under an
// insurance class. Opened modally by name; hands its results back through
// Public_Dim (cleared when it opens).
class Frm_M_MH : public QDialog
{
    Q_OBJECT
public:
    explicit Frm_M_MH(QWidget *parent = nullptr);

    QString ChartNo, Nm, Ymd;
    QLabel *PnlHeader[3] = {};
    orv::app::SpreadModel misu, list, hwanbul;
    orv::app::SpreadView *SpMisu = nullptr;
    orv::app::SpreadView *SpList = nullptr;
    orv::app::SpreadView *SpHwanbul = nullptr;
    QDateEdit *DateHwanbul[2] = {};
    QPushButton *CmdMH[4] = {};
    bool passbookMode = false;

    void OutstandingSave();  // CmdMH 1
    void RefundVisitsLoad(); // CmdMH 2
    void RefundCalc();
    void RefundSave(); // CmdMH 3

    // The automatic fees of a visit date (tests give fixed ones).
    orv::payments::ZxAtDate zxAt = orv::payments::zxForRefund;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void openFor();
    void showFigures(const orv::payments::OutstandingFigures &f);
    QList<orv::payments::RefundVisit> candidates() const;
    void showCandidates(const QList<orv::payments::RefundVisit> &visits);
    bool m_filling = false;
};
