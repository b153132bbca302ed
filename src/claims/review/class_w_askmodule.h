#pragma once
#include "app/db/class_adoengine.h"
#include "app/settings/setup_rec.h"
#include "chart/services/claimservices.h"
#include "claims/review/class_w_ask_err.h"
#include "claims/rules/runfailures.h"

#include <QList>

namespace orv::app {
class DbFailureBatch;
}
#include <QString>

// The claim review (심사): every visit of a date range with a positive
// patient total is tested against the review rules, and each rule that fires
// leaves one row in `ask_err`, which the error lists read back.
class Class_W_AskModule
{
public:
    // The stop request: false while a review runs, true after it ended. The
    // claims desk's stop tab sets it; the run tests it before each visit.
    bool StopAction_B = true;

    // One review of the visits dated `firstYmd` to `lastYmd` ("YYYYMMDD")
    // of the department item `kwaText` ("00.All" or "01.내과": the number of
    // its first two characters, 0 all) and the review-group item `groupText`.
    // It first deletes the range's old findings of that department and
    // group, then reads the visits (three connections of its own, with the
    // program-wide engine's settings) and writes the findings on `db`, in
    // batches of one transaction each (or in the transaction `db` holds), so a stop
    // keeps what was found. The failures of the run (the deletion, the
    // connections, the reads, the writes: the database's texts) go to
    // `run` once, as one failure, before its closing message. Progress goes
    // to `run`: the percentage per
    // visit, the caption "OrvSql 청구관리 Total : n Calc : i 남은시간 [..]  건당
    // 처리: ..초" with the estimate renewed every tenth visit, and the
    // messages "Open 완료" (no visits, a failed selection, a stop) or
    // "심사 완료". `disKwaCalc` 2 requires a diagnosis of the treating
    // department.
    void Ask_Simsa(orv::chart::ClaimRunContext &run, const QString &firstYmd, const QString &lastYmd,
                   const QString &kwaText, const QString &groupText,
                   short disKwaCalc = Setup_Rec().User.Dis_KwaCalc_I,
                   orv::app::AdoConnection &db = orv::app::programDb());

    // The caption of visit `i` of `n`; `remaining` the remaining-time text
    // ("" before the tenth visit), `perVisit` the seconds per visit.
    static QString ProgressCaption_T(int n, int i, const QString &remaining, double perVisit);
    // The remaining time of `seconds`: whole minutes and "분" from 60
    // seconds on, else whole seconds and "초", both rounded half up.
    static QString RemainingTime_T(double seconds);

    // Clears the statement record AskRec() (claims/master/askrec.h): its
    // head, diagnoses 1-30 and lines 1-400.
    static void AskRec_Clear();

private:
    QList<Class_W_Ask_Err> m_batch;
    orv::claims::RunFailures m_failures;
    // Writes the collected findings on the program-wide connection, in its
    // transaction when it holds one; a failed write joins m_failures.
    void flush(orv::app::AdoConnection &db);
    // Writes what is left, tells `run` the failures (once) and `message`.
    void finish(orv::chart::ClaimRunContext &run, orv::app::AdoConnection &db, orv::app::DbFailureBatch &held,
                const QString &message);
};

// The program-wide review engine.
Class_W_AskModule &AskModule();
