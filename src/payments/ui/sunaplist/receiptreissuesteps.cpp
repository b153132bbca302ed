/*
 * Connects the window's controls with the functions that fill the receipt sheets. Each step copies
 * the chart number, name, department and period into an input record, adds the setup of the chosen
 * department and passes the window's sheets to be filled. Command numbers select the form, and
 * each form has its own department combo and pair of dates.
 */
#include "payments/ui/sunaplist/receiptreissuesteps.h"

#include "app/base/clockservice.h"
#include "app/settings/setup_rec.h"
#include "app/ui/spreadview.h"
#include "payments/receipts/paymentcertificate.h"
#include "payments/receipts/receiptreissue.h"
#include "payments/ui/sunaplist/frm_w_sunaplist.h"

#include <QComboBox>
#include <QLineEdit>

using namespace orv::app;

namespace orv::payments {

namespace {

// The end date is the control after the start date: fromDate 4 reads dates 4 and 5.
ReissueInputs reissueInputs(const frm_W_SuNapList &w, int kwaCombo, int fromDate)
{
    ReissueInputs in;
    in.chartNo = w.Mask_W_In->text();
    in.name = w.Text_W_In->text();
    in.kwaText = w.Combo_W_Kwa[kwaCombo]->currentText();
    in.fromYmd = w.slipYmd(fromDate);
    in.toYmd = w.slipYmd(fromDate + 1);
    in.today = Clock::todayYmd();
    in.classIndex = w.Combo_W_In->currentIndex();
    return in;
}

// The combo's index is not itself a setup slot; receiptSlotOfIndex translates it.
const SetupKwaSlot &slotOfCombo(const frm_W_SuNapList &w, int kwaCombo)
{
    return Setup_Rec().Kwa(receiptSlotOfIndex(w.Combo_W_Kwa[kwaCombo]->currentIndex()));
}

// With two copies this is combo 1, sheet 5 and dates 4 and 5, otherwise combo 2, sheet 6 and dates
// 6 and 7. These must agree with receiptCommand, which prints the same sheets.
void currentForm(frm_W_SuNapList &w, bool twoCopies)
{
    const int kwaCombo = twoCopies ? 1 : 2;
    const int sheet = twoCopies ? 5 : 6;
    const ReissuedVisit v = ReceiptReissue(w.YoungSu[sheet], w.YoungSu[w.VisitKeysSheet], twoCopies,
                                           reissueInputs(w, kwaCombo, twoCopies ? 4 : 6),
                                           slotOfCombo(w, kwaCombo), Setup_Rec().User);
    // printReceipt reads these fields for the cash receipt, so they must describe the visit now on
    // the sheet.
    w.YsChartNo_T = v.chartNo;
    w.YsYmd_T = v.ymd;
    w.YsKwa_I = v.kwa;
    w.YsIpWe_I = v.ipwe;
    w.YsHyunkum_S = v.hyunkum;
}

// Sets none of the window's Ys fields, so they go on describing the last receipt loaded in a
// current form.
void preRevisionForm(frm_W_SuNapList &w)
{
    OldReceiptReissue(w.YoungSu[w.PreRevisionSheet], w.YoungSu[w.VisitKeysSheet], reissueInputs(w, 0, 2),
                      slotOfCombo(w, 0), Setup_Rec().User);
}

// requery is false when the user opens the certificate and true when a tick in the visit list has
// changed.
void certificate(frm_W_SuNapList &w, bool requery)
{
    CertificateInputs in;
    in.chartNo = w.Mask_W_In->text();
    in.name = w.Text_W_In->text();
    in.juMin = w.PersonJuMin_T;
    in.kwaIndex = w.Combo_W_Kwa[3]->currentIndex();
    in.kwaText = w.Combo_W_Kwa[3]->currentText();
    in.fromYmd = w.slipYmd(8);
    in.toYmd = w.slipYmd(9);
    in.today = Clock::todayYmd();
    // On opening, the focus moves to the visit list for ticking, but only with a patient given; a
    // rebuild leaves the focus alone.
    if (!requery && w.Sp_W_YoungSu[w.CertificateVisitsSheet] && !in.chartNo.trimmed().isEmpty() &&
        !in.name.trimmed().isEmpty())
        w.Sp_W_YoungSu[w.CertificateVisitsSheet]->setFocus();
    PaymentCertificate({w.YoungSu[w.CertificateFormSheet], w.YoungSu[w.CertificateTextSheet],
                        w.YoungSu[w.CertificateVisitsSheet]},
                       requery, in, slotOfCombo(w, 3).Hos, w.CertLoading_B);
}

} // namespace

void receiptOpenStep(frm_W_SuNapList &w, int command)
{
    switch (command) {
    case 5:
        preRevisionForm(w);
        break;
    case 8:
        currentForm(w, true);
        break;
    case 10:
        currentForm(w, false);
        break;
    case 11:
        certificate(w, false);
        break;
    default:
        break;
    }
}

// Reads the loaded visit list and fills the simple receipt sheet, so SuNap must be loaded first.
void visitPaymentBreakdownStep(frm_W_SuNapList &w)
{
    const SetupRecord &rec = Setup_Rec();
    VisitPaymentBreakdown(w.YoungSu[w.SimpleReceiptSheet], w.SuNap, w.Mask_W_In->text(), w.Text_W_In->text(),
                          rec.Kwa(rec.User.UserKwaTabIndex).Hos, Clock::todayYmd());
}

void certificateRebuildStep(frm_W_SuNapList &w) { certificate(w, true); }

} // namespace orv::payments
