#pragma once
#include "app/base/hookslot.h"
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"

#include <QString>

#include <memory>


// One payment row of a visit (table `list_append`), with the figures over
// the visit's earlier rows that Find_B fills. The rows are stored by the
// payments subsystem through orv::chart::Payment_Rows(); the chart and the
// cash desk hold the records.
class Class_W_Bank
{
public:
    // The stored row this object holds (set by Find_B, emptied by Clear):
    // Insert_B updates only that row and gives any other object a new number.
    struct LoadedKey {
        QString chartNo;
        QString ymd;
        short kwa = 0;
        short ipwe = 0;
        short no = 0; // 0: no row loaded
        bool operator==(const LoadedKey &) const = default;
    };

    QString Table_Name_T = QStringLiteral("List_Append");
    short Finded_B = 0;
    QString ChartNo_T;
    QString Ymd_t;
    short Kwa_I = 0;
    short IpWe_I = 0;
    short No_I = 0;
    short Sil_I = 0;
    short Sw_SuNap_I = 0;
    QString Nm_SuNap_T, Nm_Dr_T, Nm_T, Age_T, TimeJinRou_T, TimeSuNap_T;
    short Delete_I = 0;
    QString Delete_Nm_T, Delete_Time_T, Delete_Ymd_T;
    double Price_S_Tot_S = 0, Price_S_SuNapHal_S = 0, Price_S_SuNapHan_S = 0, Price_S_SuNapHan_CH_S = 0,
           Price_S_SuNapHan_CD_S = 0;
    QString CardNm_SuNapHan_CD_T;
    double Price_S_MiSu_S = 0, Price_S_MiSuIp_S = 0, Price_S_MiSuIp_CH_S = 0, Price_S_MiSuIp_CD_S = 0;
    QString CardNm_MiSuIp_CD_T;
    double Price_S_HanBul_S = 0, Price_S_HanBul_CH_S = 0, Price_S_HanBul_CD_S = 0;
    QString CardNm_HanBul_CD_T;
    double Price_S_SunSu_S = 0, Price_S_SunSu_CH_S = 0, Price_S_SunSu_CD_S = 0;
    QString CardNm_SunSu_CD_T;
    double Price_S_BoJung_S = 0, Price_S_DC_S = 0, Price_S_Bi_S = 0, Price_B_Tot_S = 0, Price_B_Cho_S = 0,
           Price_B_Bu_S = 0, Price_B_Jang_S = 0, Price_B_De_S = 0, Price_S_DC_SuNap_S = 0;
    double AP_Price_S_Tot_S = 0, AP_Price_S_SuNapHal_S = 0, AP_Price_S_SuNapHan_S = 0, AP_Price_S_SuNapHan_CH_S = 0,
           AP_Price_S_SuNapHan_CD_S = 0, AP_Price_S_MiSu_S = 0, AP_Price_S_MiSuIp_S = 0,
           AP_Price_S_MiSuIp_CH_S = 0, AP_Price_S_MiSuIp_CD_S = 0, AP_Price_S_HanBul_S = 0,
           AP_Price_S_HanBul_CH_S = 0, AP_Price_S_HanBul_CD_S = 0, AP_Price_S_SunSu_S = 0,
           AP_Price_S_SunSu_CH_S = 0, AP_Price_S_SunSu_CD_S = 0, AP_Price_S_BoJung_S = 0, AP_Price_S_DC_S = 0,
           AP_Price_S_Bi_S = 0;
    QString Memo_T;
    short MaxNo_I = 0;
    LoadedKey Loaded;

    // Empties everything but Table_Name_T.
    void Clear();
    // Loads the visit's row `vNo_I` (0 or less: its last row not deleted)
    // and the figures of the rows before it; true when the visit has a row
    // not deleted (at or below vNo_I when that is 1 or more). A failed query
    // gives false and is left for the windows' reporter.
    bool Find_B(const QString &ChtNo, const QString &Ymd, short Kwa, short IpWe, short vNo_I);
    // Stores the object on `db` (PaymentRows::insert): No_I is a proposal,
    // the number stored comes back in it. Verdicts: done when committed; the
    // database's error, or the connection's when it could not be opened
    // (nothing stored), for the caller to show; failed when no storage is
    // installed.
    orv::app::Verdict Insert_B(orv::app::AdoConnection &db = orv::app::programDb());
};

namespace orv::chart {

// Storage of payment rows, installed by the payments subsystem at start-up.
// The built-in form finds nothing and stores nothing.
class PaymentRows
{
public:
    virtual ~PaymentRows() = default;
    // Class_W_Bank::Find_B on the program-wide engine.
    virtual bool find(Class_W_Bank &row, const QString &chartNo, const QString &ymd, short kwa, short ipwe,
                      short vNo);
    // Stores `row` on `db`, inside the transaction `db` holds (a key taken
    // by another workstation meanwhile then costs only a savepoint), or in
    // one of its own. A row that `row` did not load gets the visit's next
    // free number, at least its No_I, which then holds the number stored.
    // Verdicts: done; the database's error (nothing stored); failed (the
    // built-in form).
    virtual orv::app::Verdict insert(Class_W_Bank &row, orv::app::AdoConnection &db);
};

PaymentRows &Payment_Rows();
// The installed form for the hook walk (tests/startup/test_hookwalk.cpp).
orv::app::HookSlots hookSlots(const PaymentRows &inUse);
// Installs `rows`; nullptr brings the built-in form back.
void installPaymentRows(std::unique_ptr<PaymentRows> rows);

// The visit's earlier payment rows, filled when the doctor's chart opens a
// patient, and the row the current chart save makes.
Class_W_Bank &Bank_Paid();
Class_W_Bank &Bank_New();

} // namespace orv::chart

namespace Class_W_SubFunction {

// Makes Bank_New a copy of the row held in Bank_Paid, without its key, its
// visit amounts and its figures.
void Bank_To_BankL();

} // namespace Class_W_SubFunction
