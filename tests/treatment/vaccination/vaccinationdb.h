/*
 * Supplies the vaccination tests with their table list and with ready-made insert statements. A
 * test class inherits VaccinationDb beside its database fixture, returns vaccinationTablesToo() as
 * its initial tables, and passes what vaccine() and dose() build to exec(); nothing is written
 * until then.
 */
#pragma once
#include "support/dbtest.h"

#include "app/appschema.h"
#include "masterdata/masterdataschema.h"
#include "treatment/treatmentschema.h"

#include <QStringList>

namespace orvtest {

constexpr auto kAddCatalogueVaccine =
    "INSERT INTO vac_setup (g_t, n_t, code_t, nm_t, term1_t, term2_t, term3_t, term4_t, term5_t, term6_t, "
    "term7_t, term8_t, term9_t, term10_t) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
constexpr auto kAddDoseMark = "INSERT INTO vac_order (n_t, order_t, color_l) VALUES (?, ?, ?)";
constexpr auto kAddStoredDose =
    "INSERT INTO vac_list (chartno_t, ymd_t, g_t, n_t, code_t, nm_t, count_i, order_t, color_l, kwa_i, drname_t) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 'DR')";

// The settings and master tables (holidays among them) and the treatment
// room's tables.
class VaccinationDb
{
protected:
    static QList<QList<orv::app::Schema::Table>> vaccinationTablesToo()
    {
        return {orv::app::tables(), orv::masterdata::tables(), orv::treatment::tables()};
    }
    // A catalogue vaccine with the intervals `terms` ("," between them, up to ten).
    static orv::app::Sql vaccine(const char *g, const char *n, const char *code, const char *name, const char *terms)
    {
        QStringList t = u(terms).split(QLatin1Char(','));
        while (t.size() < 10)
            t << QString();
        QVariantList args{u(g), u(n), u(code), u(name)};
        // Missing intervals are stored as one blank, not as an empty text: "0100,,0015" fills
        // term1_t and term3_t and leaves a blank in the other eight.
        for (int k = 0; k < 10; ++k)
            args << (t.at(k).isEmpty() ? QStringLiteral(" ") : t.at(k));
        return orv::app::Sql(kAddCatalogueVaccine, args);
    }
    static orv::app::Sql dose(const char *chartNo, const char *ymd, const char *g, const char *n, int count,
                              const char *mark, int color = 0)
    {
        // Code and name are the same for every dose, so g and n alone tell which vaccine it
        // belongs to.
        return orv::app::Sql(kAddStoredDose, {u(chartNo), u(ymd), u(g), u(n), u("V1"), u("BCG"), count, u(mark), color});
    }
};

} // namespace orvtest
