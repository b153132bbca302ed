#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"
#include "app/db/rowtable.h"
#include "treatment/orders/addedorders.h"

#include <QList>
#include <QString>

#include <optional>

// Order bundles: named lists of additional-order lines shared by every
// workstation, `AddRt_Head` and their lines `AddRt_Slip`.
namespace orv::treatment {

// A bundle's identity: group, sequence and code, trimmed and cut to 5, 5
// and 10 bytes (bundleKey), so that every look-up, write and delete finds
// the row a save wrote.
struct BundleKey {
    QString group;
    QString seq;
    QString code;
};
BundleKey bundleKey(const QString &group, const QString &seq, const QString &code);

struct BundleHead {
    BundleKey key;
    QString name;
};

struct BundleLineRow {
    BundleKey key;
    short row = 0;
    OrderLine line;
    double hec = 0;
    QString yb;
    QString addName;
};

const orv::app::RowTable<BundleHead> &bundleHeadTable();
const orv::app::RowTable<BundleLineRow> &bundleLineTable();

// Every bundle by group, sequence and code; nullopt when the read failed.
std::optional<QList<BundleHead>> readBundleHeads(orv::app::AdoConnection &db = orv::app::programDb());
// A bundle's lines by number (code, name, count, description).
std::optional<QList<OrderLine>> readBundleLines(const BundleKey &key,
                                                orv::app::AdoConnection &db = orv::app::programDb());
// Writes the bundle `key` (nothing when its code is blank): its head with
// `name` (added or changed) and its lines replaced by `lines` without the
// empty ones, numbered 1, 2, 3 ..., all in one transaction. Done, or
// refused with "저장하지 못하였습니다." and the database's error, the stored
// bundle kept.
orv::app::Verdict saveOrderBundle(const BundleKey &key, const QString &name, const QList<OrderLine> &lines,
                                  orv::app::AdoConnection &db = orv::app::programDb());
// Deletes the bundle's head and lines in one transaction (nothing when its
// code is blank): done, or refused with "삭제하지 못하였습니다." and the
// database's error.
orv::app::Verdict deleteOrderBundle(const BundleKey &key, orv::app::AdoConnection &db = orv::app::programDb());

} // namespace orv::treatment
