/*
 * Maps the vaccine catalogue, dose marks and doses given to their tables through column lists, and
 * builds the reads, the inserts and the schema from those same lists. A column added to a list
 * therefore changes all three together. Reads run through one template, which the public functions
 * call with a table and a closing ORDER BY or WHERE text. Replacing the catalogue goes the other
 * way: inside one transaction, both tables are emptied and refilled from the caller's lists.
 */
#include "treatment/vaccination/vaccinetables.h"

using namespace orv::app;

namespace orv::treatment {

namespace {

using namespace Schema;

// Binds one element of the terms array, which a plain member pointer cannot name. Both functions
// hold `k` by value, so they stay valid after the loop that made them. `k` must be 0 to 9, as at()
// throws beyond the array. The setter trims the text it stores, while the getter hands it on
// unchanged.
RowColumn<CatalogueVaccine> termColumn(const char *name, int k)
{
    return {text(name, 10), [k](const CatalogueVaccine &v) { return QVariant(v.terms.at(k)); },
            [k](CatalogueVaccine &v, const QVariant &value) { v.terms.at(k) = trimSpaces(value.toString()); }};
}

QList<RowColumn<CatalogueVaccine>> vaccineColumns()
{
    // The position here is the position in the array: "term1_t" goes with terms[0] and "term10_t"
    // with terms[9].
    static const char *const kTerms[10] = {"term1_t", "term2_t", "term3_t", "term4_t", "term5_t",
                                           "term6_t", "term7_t", "term8_t", "term9_t", "term10_t"};
    QList<RowColumn<CatalogueVaccine>> c = {
        bind(text("g_t", 10), &CatalogueVaccine::g),
        bind(text("n_t", 10), &CatalogueVaccine::n),
        bind(text("code_t", 10), &CatalogueVaccine::code),
        bind(text("nm_t", 60), &CatalogueVaccine::nm),
    };
    for (int k = 0; k < 10; ++k)
        c << termColumn(kTerms[k], k);
    return c;
}

// Group and number are text columns, so this order is a text order: "10" comes before "2".
constexpr auto kCatalogueOrder = " ORDER BY g_t, n_t";
constexpr auto kMarkOrder = " ORDER BY n_t";
constexpr auto kDeleteCatalogue = "DELETE FROM vac_setup";
constexpr auto kDeleteMarks = "DELETE FROM vac_order";
// These endings are joined straight onto other SQL text, so the leading blank is needed.
constexpr auto kDosesOfPatient = " WHERE chartno_t = ?";
constexpr auto kDosesByDate = " ORDER BY ymd_t DESC, count_i";
constexpr auto kDosesByVaccine = " ORDER BY g_t, n_t, count_i";

template <typename Row>
std::optional<QList<Row>> readAll(AdoConnection &db, const RowTable<Row> &table, const Sql &tail)
{
    // The ending is added after arg() has run, so a percent sign in it would not be taken for a
    // place marker.
    Sql q(QStringLiteral("SELECT %1 FROM %2").arg(table.select(), table.name()) + tail.text, tail.args);
    DirectQuery rs(db);
    const QueryResult r = rs.Open(q);
    // An empty table is no error: it skips the loop and gives an empty list, so callers can tell
    // "no rows" from a failed read.
    if (r == QueryResult::Error)
        return std::nullopt;
    QList<Row> out;
    for (; !rs.Eof(); rs.MoveNext()) {
        Row row;
        table.read(rs, row);
        out << row;
    }
    return out;
}

} // namespace

const RowTable<CatalogueVaccine> &vaccineTable()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const RowTable<CatalogueVaccine> t("vac_setup", vaccineColumns(), {},
                                              {Schema::index("vac_setup_g_t_n_t", "vac_setup", "g_t, n_t")});
    return t;
}

const RowTable<DoseMark> &markTable()
{
    static const RowTable<DoseMark> t("vac_order",
                                      {bind(text("n_t", 10), &DoseMark::n), bind(text("order_t", 20), &DoseMark::order),
                                       bind(i32("color_l"), &DoseMark::color)},
                                      {});
    return t;
}

const RowTable<StoredDose> &doseTable()
{
    // The dose number belongs to the key, so a patient can have doses 1 and 2 of the same vaccine
    // as two rows.
    static const RowTable<StoredDose> t(
        "vac_list",
        {bind(text("chartno_t", 15), &StoredDose::chartNo), bind(text("ymd_t", 8), &StoredDose::ymd),
         bind(text("g_t", 10), &StoredDose::g), bind(text("n_t", 10), &StoredDose::n),
         bind(text("code_t", 10), &StoredDose::code), bind(text("nm_t", 60), &StoredDose::nm),
         bind(i16("count_i"), &StoredDose::count), bind(text("order_t", 20), &StoredDose::order),
         bind(i32("color_l"), &StoredDose::color), bind(i16("kwa_i"), &StoredDose::kwa),
         bind(text("drname_t", 20), &StoredDose::drName)},
        {QStringLiteral("chartno_t"), QStringLiteral("g_t"), QStringLiteral("n_t"), QStringLiteral("count_i")});
    return t;
}

QList<Schema::Table> vaccinationTables()
{
    return {vaccineTable().schema(), markTable().schema(), doseTable().schema()};
}

std::optional<QList<CatalogueVaccine>> readCatalogue(AdoConnection &db)
{
    return readAll(db, vaccineTable(), Sql(kCatalogueOrder));
}

std::optional<QList<DoseMark>> readMarks(AdoConnection &db) { return readAll(db, markTable(), Sql(kMarkOrder)); }

std::optional<QList<StoredDose>> readDoses(const QString &chartNo, DoseOrder order, AdoConnection &db)
{
    // Newest first works on the text column because "YYYYMMDD" sorts as text in date order; the
    // dose number then settles doses of the same day.
    const QString tail = QLatin1String(kDosesOfPatient) +
                         QLatin1String(order == DoseOrder::ByDateDescending ? kDosesByDate : kDosesByVaccine);
    return readAll(db, doseTable(), Sql(tail, {trimSpaces(chartNo)}));
}

// Empty lists are valid input and leave both tables empty.
Verdict replaceCatalogue(const QList<CatalogueVaccine> &vaccines, const QList<DoseMark> &marks, AdoConnection &db)
{
    TransactionScope tx(db);
    // The transaction is tested first, so without one the delete is not even tried.
    if (!tx.ok() || !db.Exec(Sql(kDeleteCatalogue)))
        return Verdict::dbError(db.Errors);
    for (const CatalogueVaccine &v : vaccines) {
        // Trimming serves this test alone; the row goes to the insert as the caller gave it.
        if (trimSpaces(v.g).isEmpty() || trimSpaces(v.n).isEmpty())
            continue;
        if (!db.Exec(vaccineTable().insert(v)))
            return Verdict::dbError(db.Errors);
    }
    if (!db.Exec(Sql(kDeleteMarks)))
        return Verdict::dbError(db.Errors);
    for (const DoseMark &m : marks) {
        if (trimSpaces(m.n).isEmpty())
            continue;
        if (!db.Exec(markTable().insert(m)))
            return Verdict::dbError(db.Errors);
    }
    // Nothing stands until this succeeds. The returns above leave before it, which is what keeps
    // the old catalogue and marks.
    if (!tx.commit())
        return Verdict::dbError(db.Errors);
    return Verdict::done();
}

} // namespace orv::treatment
