#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"
#include "app/db/rowtable.h"

#include <QList>
#include <QString>

#include <optional>

// The clinic's suppliers `stock_office` and their figures from the ledger.
// Supplier codes compare without regard to case.
namespace orv::treatment {

struct Supplier {
    QString code;    // Office_Code_T
    QString name;    // Office_Nm_T
    QString ceo;     // CEO_Nm_T
    QString contact; // DamDang_Nm_T
    QString tel;     // Tel_T
    QString mobile;  // Hp_T
    QString fax;     // Fax_T
    QString post;    // Post_T, six digits without separator
    QString addr1;   // Addr1_T
    QString addr2;   // Addr2_T
    QString bizNo;   // Office_Num_T
    QString bizKind; // Office_Job_T
    bool operator==(const Supplier &) const = default;
};

const orv::app::RowTable<Supplier> &supplierTable();

// Every supplier in code order (letter case aside); nullopt when the read failed (db.Errors).
std::optional<QList<Supplier>> readSuppliers(orv::app::AdoConnection &db = orv::app::programDb());

// The supplier of `code` as typed; an empty optional inside when there is
// none; nullopt when the read failed.
std::optional<std::optional<Supplier>> readSupplier(const QString &code,
                                                    orv::app::AdoConnection &db = orv::app::programDb());

// Saves the card in one transaction: the supplier of the trimmed code is
// overwritten (no question), or added when there is none; every text is
// trimmed and cut to its width. An empty code saves nothing (Verdict::failed()).
// Done with "거래처를 등록하였습니다.", or the database's error with nothing written.
orv::app::Verdict saveSupplier(const Supplier &s, orv::app::AdoConnection &db = orv::app::programDb());

// Deletes the supplier row of the trimmed code only: its registered drugs
// and ledger rows stay. Done with "거래처를 삭제하였습니다.", or
// Verdict::failed() (an empty code, or a failure the window does not show).
orv::app::Verdict deleteSupplier(const QString &code, orv::app::AdoConnection &db = orv::app::programDb());

// A supplier's figures from the ledger; a part stays unset when no row gives it.
struct SupplierAccount {
    std::optional<QString> lastPaymentYmd; // the latest entry with a payment
    double lastPayment = 0;                // its Out_Price_S
    std::optional<QString> lastReceiptYmd; // the latest entry with a received quantity
    double lastReceipt = 0;                // its In_TotPrice_S
    std::optional<double> balance;         // sum In_TotPrice_S - sum Out_Price_S
    double total = 0;                      // sum In_TotPrice_S
};

// The figures of the supplier of the trimmed code over `stock_list`;
// entries without a supplier (automatic entries) never count, so an empty
// code gives none. nullopt when a read failed (db.Errors).
std::optional<SupplierAccount> readSupplierAccount(const QString &code,
                                                   orv::app::AdoConnection &db = orv::app::programDb());

// "YYYYMMDD" as the card's figures show a date: "NNNN-NN-NN".
QString dashedYmd(const QString &ymd);

} // namespace orv::treatment
