#pragma once
#include "app/db/class_adoengine.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <cstdlib>

// The claim benchmarks' rows, written through the program-wide engine; a
// row that cannot be written ends the benchmark.
inline void insert(const char *table, const QStringList &cols, const QVariantList &vals)
{
    if (!AdoEngine().Db.Exec(orv::app::Sql::insert(QString::fromLatin1(table), cols, vals)))
        std::abort();
}

// An insured patient of chart `chartNo`: the patient, the insurance card and
// the diagnosis of January 2026 the claims read.
inline void insertClaimPatient(const QString &chartNo)
{
    insert("person", {"chartno_t", "nm_t", "jumin_t"},
           {chartNo, QStringLiteral("환자"), QStringLiteral("8001011234567")});
    insert("personjohap", {"chartno_t", "ymdjohap_t", "johapno_t", "jungno_t", "piname_t", "johapbun_i"},
           {chartNo, QStringLiteral("20200101"), QStringLiteral("12345678"), QStringLiteral("12345"),
            QStringLiteral("환자"), 1});
    insert("chart_dis", {"chartno_t", "ym_t", "kwa_i", "ipwe_i", "row_i", "code_t", "diskwa_i"},
           {chartNo, QStringLiteral("202601"), 1, 1, 1, QStringLiteral("J00"), 1});
}
