#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"
#include "app/db/rowtable.h"
#include "app/db/schema.h"
#include "app/rules/class_w_const.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

// The vaccination tables: the vaccine catalogue `vac_setup`, the dose marks
// `vac_order` and the doses given `vac_list`.
namespace orv::treatment {

// One catalogue vaccine: its group and number (together its identity in a
// patient's record), its drug/fee code, its name and the ten dose
// intervals as stored ("MMDD", or blank for none).
struct CatalogueVaccine {
    QString g;
    QString n;
    QString code;
    QString nm;
    std::array<QString, 10> terms;
};

// One dose mark: its number, its text and its colour number (red in the
// low byte).
struct DoseMark {
    QString n;
    QString order;
    orv::app::WinColor color = 0;
};

// One dose given: the patient, the date "YYYYMMDD", the catalogue vaccine,
// its code and name at the save, the dose number 1-10, the mark and its
// colour, the department and the doctor's name.
struct StoredDose {
    QString chartNo;
    QString ymd;
    QString g;
    QString n;
    QString code;
    QString nm;
    short count = 0;
    QString order;
    orv::app::WinColor color = 0;
    short kwa = 0;
    QString drName;
};

const orv::app::RowTable<CatalogueVaccine> &vaccineTable();
const orv::app::RowTable<DoseMark> &markTable();
const orv::app::RowTable<StoredDose> &doseTable();

// The three tables for the treatment room's schema place: `vac_setup` and
// `vac_order` without a key (a pair typed twice is stored as typed), an
// index on `vac_setup` (`g_t`, `n_t`); `vac_list` keyed by `chartno_t`,
// `g_t`, `n_t`, `count_i`. Texts are cut to their widths on every write.
QList<orv::app::Schema::Table> vaccinationTables();

// The catalogue by group and number, and the marks by number; nullopt
// when a read failed (the database's text in db.Errors).
std::optional<QList<CatalogueVaccine>> readCatalogue(orv::app::AdoConnection &db = orv::app::programDb());
std::optional<QList<DoseMark>> readMarks(orv::app::AdoConnection &db = orv::app::programDb());

// The catalogue and the marks replaced by `vaccines` and `marks` in one
// transaction: a vaccine without a group or a number, and a mark without
// a number, are left out (compared trimmed). Done, or the database's
// error with the previous catalogue and marks kept whole.
orv::app::Verdict replaceCatalogue(const QList<CatalogueVaccine> &vaccines, const QList<DoseMark> &marks,
                                   orv::app::AdoConnection &db = orv::app::programDb());

// The order of a patient's doses: newest date first, then dose number
// (the list views), or by group, number and dose number (the tree).
enum class DoseOrder { ByDateDescending, ByVaccine };
std::optional<QList<StoredDose>> readDoses(const QString &chartNo, DoseOrder order,
                                           orv::app::AdoConnection &db = orv::app::programDb());

} // namespace orv::treatment
