#pragma once
#include "app/db/class_adoengine.h"

#include <QString>

// A patient (`person`) with the insurance card (`personjohap`) valid at a
// date. Texts are read trimmed; chart numbers and resident numbers are
// compared exactly as stored, so callers pass them trimmed.
//
// Reads run on `db` (the program's connection when not given): a database
// error is left for the windows' reporter (its text; the statement goes to
// the log) and the read counts as failed.
class Class_W_Rec_Person
{
public:
    bool Finded_B = false;
    QString ChartNo_T;
    double ChartNo_S = 0;
    QString Nm_T;
    QString JuMin_T;
    QString TelHome_T;
    QString TelOffice_T;
    QString TelHp_T;
    QString Post_T;
    QString Addr1_T;
    QString Addr2_T;
    short BunBoHum_I = 0;
    short BunJubSu_I = 0;
    short BunJinRou_I = 0;
    short BunNeWon_I = 0;
    short Kwa_I = 0;
    short Sil_I = 0;
    QString MemoSend_T;
    QString Memo_T;
    QString EMail_T;
    QString Age_T;
    QString YmdStart_T;
    QString YmdLast_T;
    short JoHapCount_I = 0;
    QString YmdJohap_T;
    QString JohapNo_T;
    QString JohapNm_T;
    QString JungNo_T;
    QString PiName_T;
    QString PiJuMin_T;
    short JohapBun_I = 0;
    short Family_I = 0;
    short FamilySw_I = 0;
    // Results of Find_JuMin_B.
    QString JuMin_ChartNo_T;
    QString JuMin_Name_T;

    // Finded_B false, every text but the two results of Find_JuMin_B empty,
    // every number 0.
    void Clear();
    // Clears, then reads the `person` row of `ChartNo` (true when it exists,
    // whatever the cards). The card valid at `Ymd` ("YYYYMMDD"): the
    // patient's `personjohap` row with the latest date not after `Ymd`; it
    // replaces the person row's insurer copy, and JoHapCount_I becomes the
    // number of cards dated up to `Ymd`. Without such a card the copy and the
    // stored count stay. A failed `person` read gives false with the record
    // cleared; a failed card read keeps the copy and still gives true.
    bool Find_B(const QString &ChartNo, const QString &Ymd, orv::app::AdoConnection &db = orv::app::programDb());
    // Duplicate test of a resident number: true when a `person` row other
    // than `ChtNo_T` holds `JuMinNo_T`; JuMin_ChartNo_T and JuMin_Name_T then
    // hold the first such row's chart number and name. Touches no other field.
    bool Find_JuMin_B(const QString &JuMinNo_T, const QString &ChtNo_T,
                      orv::app::AdoConnection &db = orv::app::programDb());
    // The name of the `person` row of `ChartNo` (placeholders included);
    // "" when there is none or the read fails.
    QString Find_PersonName_T(const QString &ChartNo, orv::app::AdoConnection &db = orv::app::programDb());

private:
    // The insurer fields from a `person` or `personjohap` row.
    void readCard(const orv::app::AdoRecordset &rs);
};

// The front desk's and the examination desks' patient.
Class_W_Rec_Person &PersonRec();
