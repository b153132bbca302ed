#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The drugs and goods each supplier delivers `stock_medi`: one version
// (code and version date of `medi`) of a drug per supplier.
namespace orv::treatment {

// Columns of the supplier drug grid and of the stock status list, 1 to 15:
// version date, code, insurance code, Korean name, English name (left
// empty), the six classes (insurance, extended, in-house/outside, claim,
// general, narcotic), maker, adequate stock, initial stock, current stock.
constexpr int kSupplierDrugColumns = 15;

// The registrations of the supplier of the trimmed code, by code and then
// the latest version first, each as its 15 cell texts (index 0 = column
// 1); a value without a `medi` row of that version or without a
// `stock_jego` row is an empty cell. nullopt when the read failed.
std::optional<QList<QStringList>> readSupplierDrugs(const QString &officeCode,
                                                    orv::app::AdoConnection &db = orv::app::programDb());

// The stock status list: every supplier's registrations in drug-code order
// and, within a code, supplier-code order (letter case aside), as the 15
// cells above. nullopt when the read failed.
std::optional<QList<QStringList>> readStockStatus(orv::app::AdoConnection &db = orv::app::programDb());

// The 15 cells of each row of `query`, which selects the columns of the
// lists above.
std::optional<QList<QStringList>> readDrugRows(const orv::app::Sql &query, orv::app::AdoConnection &db);

// Registers version `ymd` of drug `mediCode` for the supplier in one
// transaction; registering the same version again rewrites it. Done with
// "거래처별 약품을 등록하였습니다.", or the database's error (a second
// version of a drug the supplier has is refused by the key). Nothing
// happens (Verdict::failed()) without a supplier code, a code, or a date of 8 characters.
orv::app::Verdict registerSupplierDrug(const QString &officeCode, const QString &ymd, const QString &mediCode,
                                       orv::app::AdoConnection &db = orv::app::programDb());

// Removes that registration only: the drug's stock row and ledger rows
// stay. Done with "거래처별 약품를 삭제하였습니다.", or Verdict::failed()
// (nothing to remove by the same guards, or a failure the window does not show).
orv::app::Verdict removeSupplierDrug(const QString &officeCode, const QString &ymd, const QString &mediCode,
                                     orv::app::AdoConnection &db = orv::app::programDb());

// Whether a grid row's version date and code name a registration (the
// guard of register, remove and the initial stock).
bool isDrugRowKey(const QString &ymd, const QString &mediCode);

} // namespace orv::treatment
