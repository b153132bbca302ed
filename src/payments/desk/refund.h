#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"
#include "app/rules/zxdim.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

// Outstanding amounts and refunds of a patient (the window "미수 환불
// 관리"): today's outstanding figures, the visits charged as general visits
// that may be re-rated under an insurance class, the refund computation and
// the two saves. Amounts in won; every value bound; each save is one
// transaction that needs reception level 2.
namespace orv::payments {

// Today's outstanding figures and the balance.
struct OutstandingFigures {
    bool found = false; // rows of today (from list) or rows at all (passbook)
    double misu = 0, cash = 0, card = 0;
    double balance = 0; // never below 0
};
// From the visit rows: today's sums over every department and kind; the
// balance over all the patient's visits. A failed read leaves its figures
// 0 and is recorded (DbFailures) for the windows' reporter.
OutstandingFigures outstandingFromVisits(const QString &chartNo, const QString &today,
                                         orv::app::AdoConnection &db = orv::app::programDb());
// From the passbook rows not deleted: the sums and their balance.
OutstandingFigures outstandingFromPassbook(const QString &chartNo,
                                           orv::app::AdoConnection &db = orv::app::programDb());

// "당일 대기/수납 정보가 없습니다." CR LF "접수를 하고 작업하세요."
QString noVisitTodayText();

// Writes the three figures into the first outpatient visit row of today
// (lowest department), with the user and payment state 1. Verdicts: the
// refusal of the right; refused(noVisitTodayText()) without such a row;
// the database's error (nothing changed); told("미수처리 완료", "확인").
orv::app::Verdict saveOutstanding(const QString &chartNo, const QString &today, double misu, double cash,
                                  double card, orv::app::AdoConnection &db = orv::app::programDb());

// One refund candidate, as a row of the candidate grid.
struct RefundVisit {
    bool ticked = false;
    QString ymd;
    short kwa = 0;
    double collected = 0, cost = 0, share = 0, claim = 0, fund = 0, nonCovered = 0;
    int psNo = 0;
    short shareKind = 0;
    QString age;
};
// The visits of the period charged as general visits (class 0) with an
// amount collected, newest first. A failed read gives none and is recorded
// (DbFailures) for the windows' reporter.
QList<RefundVisit> refundVisitsFromVisits(const QString &chartNo, const QString &from, const QString &to,
                                          orv::app::AdoConnection &db = orv::app::programDb());
// The passbook rows not deleted of such visits, one candidate each with the
// row's amount paid as collected; by date descending, row number ascending.
QList<RefundVisit> refundVisitsFromPassbook(const QString &chartNo, const QString &from, const QString &to,
                                            orv::app::AdoConnection &db = orv::app::programDb());

// The period's first day: the same day of the previous month, a day that
// month lacks running on into the next.
QDate refundPeriodStart(const QDate &today);

// The refund share's rounding (rules 1-6 of the claim department; a
// certification mode rounds down to 100 won, rule 1 to 10): 1 down to
// 100, 2 up to 100, 3 nearest 100 halves up, 4 down to 10, 5 up to 10, 6
// nearest 10 halves up, any other down to 100.
double refundShareRounded(double share, short rule, bool certificationMode);

struct RefundSettings {
    short rule = 0;
    bool certificationMode = false;
    bool nonCoveredFromSlips = false; // SuNap_ilbangaCalc_B
};
// The automatic-fee rows valid at a date (department 0's group).
using ZxAtDate = std::function<orv::app::ZxTable(const QString &ymd)>;
// Zx_Read for the date into a copy; the process-wide table keeps its rows.
orv::app::ZxTable zxForRefund(const QString &ymd);
// The non-covered sum of a visit's outpatient order lines (`chart_slip`:
// sw_i 3, ps_i 0, items "M.", "ET", "XX", ilban_i above 0); 0 on a failed
// read (recorded for the windows' reporter).
double NonCoveredSum_S(const QString &chartNo, const QString &ymd, short kwa,
                       orv::app::AdoConnection &db = orv::app::programDb());

struct RefundTotals {
    double collected = 0, share = 0, refund = 0;
};
// Computes every ticked visit's share, claim, fund and share kind under
// insurance class `cls` (1-5), and the totals: refund = collected - rounded
// shares - non-covered. Class 1: cost above row U_Yek_P gives cost x rate /
// 100 (whole won, halves to even) and kind 10, else the fixed amount (65
// and over by the age text) and kind 30; 2: 0; 3: row B_Bo_We2_P; 4 and 5:
// row B_Bo_We2Jang_P and the fund row B_Bo_We2JangK_P; with a prescription
// the rows' PriceHeng_S. Class 0: refused("보험구분을 확인하세요."),
// nothing computed. `nonCovered` gives a visit's slip sum when the
// settings ask for it.
orv::app::Verdict RefundCalc(QList<RefundVisit> &visits, short cls, const RefundSettings &settings,
                             const ZxAtDate &zxAt, RefundTotals &totals,
                             const std::function<double(const RefundVisit &)> &nonCovered = {});

// Books the refund in one transaction: today's outpatient visit row gets
// sw_degi_i 9 and the refund; every ticked visit's outpatient row the class,
// share, claim, fund, share kind and, for class 1 at 65 or over, SW_Etc3_I
// 1. Verdicts: failed() without candidates or with a refund of 0; refused
// "보험구분을 확인하세요." for class 0; the right; noVisitTodayText(); the
// database's error (nothing changed); orv::billing::paymentRowGone() when a ticked
// visit's row was deleted elsewhere since the candidates were listed
// (nothing changed); told("환불처리 완료", "확인").
orv::app::Verdict saveRefund(const QString &chartNo, const QString &today, short cls, double refund,
                             const QList<RefundVisit> &visits, orv::app::AdoConnection &db = orv::app::programDb());

// Years of an age text ("70.03" gives 70).
int ageYears(const QString &age);

} // namespace orv::payments
