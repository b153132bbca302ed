#include "masterdata/dur/durlist.h"

#include "app/db/class_adoengine.h"
#include "app/grid/spreadmodel.h"
#include "app/text/trimspaces.h"
#include "masterdata/search/drugsearchquery.h"

using namespace orv::app;

namespace orv::masterdata {

namespace {

constexpr auto kRowsInOrder = "SELECT id_i, dursungbun1_t, dursungbun2_t, snm1_t, snm2_t FROM dur ORDER BY id_i ASC";
constexpr auto kSelect = "SELECT * FROM medi medi1 WHERE ";
constexpr auto kOrderAndLimit = " ORDER BY code_t ASC, ymd_t ASC LIMIT ?";
constexpr auto kIngredientLike = "CI_LIKE(bunsungbun_t, ?)";
constexpr auto kDurOnly = "dursw_t = ?";
constexpr auto kAgeLimit = "durage_i = ? AND duragesw_i = ?";
constexpr int kKeyLength = 4;

Sql drugList(QString where, QVariantList values, bool newestOnly)
{
    if (newestOnly)
        where += QStringLiteral(" AND ") + QLatin1String(kNewestVersionOnly);
    values << kDrugSearchLimit;
    return Sql(QLatin1String(kSelect) + where + QLatin1String(kOrderAndLimit), std::move(values));
}

} // namespace

QList<DurPairRow> DurPairRows(AdoConnection &db)
{
    QList<DurPairRow> rows;
    AdoRecordset rs;
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(kRowsInOrder)) == QueryResult::Rows) {
        for (; !rs.Eof(); rs.MoveNext()) {
            rows << DurPairRow{rs.Int(QStringLiteral("id_i")), rs.Text(QStringLiteral("dursungbun1_t")),
                               rs.Text(QStringLiteral("dursungbun2_t")), rs.Text(QStringLiteral("snm1_t")),
                               rs.Text(QStringLiteral("snm2_t"))};
        }
    }
    return rows;
}

QStringList DurFirstIngredients(const QList<DurPairRow> &rows)
{
    QStringList out;
    QString previous;
    for (const DurPairRow &r : rows) {
        const QString first = trimSpaces(r.sungBun1);
        if (first != previous)
            out << first;
        previous = first;
    }
    return out;
}

const QList<ListColumn> &durDrugListColumns()
{
    static const QList<ListColumn> columns{
        {"적 용 일", "ymd_t", 9},           {"약품코드", "code_t", 10},         {"연합코드", "codey_t", 10},
        {"한글명칭", "nmk_t", 24},           {"성분코드", "BunSungBun_T", 10},   {"보험", "bunbohum_i", 5},
        {"확장", "bunhakjang_i", 5},        {"적용", "bunwonnewe_i", 5},        {"청구", "bunchonggu_i", 5},
        {"일반", "bunilban_i", 5},          {"마약", "bunmayak_i", 5},          {"재료가", "priceje_s", 9},
        {"행위가", "priceheng_s", 9},       {"일반가", "priceil_s", 9},         {"산재가", "pricesan_s", 9},
        {"자보가", "priceja_s", 9},         {"관행가", "pricegan_s", 9},        {"연결코드1", "codemediadd1_t", 9},
        {"연결코드2", "codemediadd2_t", 9}, {"연결코드3", "codemediadd3_t", 9}, {"연결병명1", "codedisadd1_t", 9},
        {"연결병명2", "codedisadd2_t", 9},
    };
    return columns;
}

std::optional<Sql> DurIngredientQuery(const QString &choice, bool durOnly, bool newestOnly)
{
    const QString ingredient = trimSpaces(choice);
    if (ingredient.isEmpty())
        return std::nullopt;
    QString where = QLatin1String(kIngredientLike);
    QVariantList values{ingredient + QLatin1Char('%')};
    if (durOnly) {
        where += QStringLiteral(" AND ") + QLatin1String(kDurOnly);
        values << QStringLiteral("Y");
    }
    return drugList(where, values, newestOnly);
}

std::optional<Sql> DurAgeQuery(const QString &ageText, int unitPosition, bool newestOnly)
{
    const std::optional<int> age = wholeNumberOf(ageText);
    if (!age)
        return std::nullopt;
    return drugList(QLatin1String(kAgeLimit), {*age, unitPosition}, newestOnly);
}

std::optional<Sql> DurPartnerQuery(const QString &sungBun, const QList<DurPairRow> &pairs, bool newestOnly)
{
    const QString key = trimSpaces(sungBun.left(kKeyLength));
    if (key.isEmpty())
        return std::nullopt;
    QStringList partners;
    QVariantList values;
    for (const DurPairRow &pair : pairs) {
        // The walk ends at the first pair that names no ingredient number.
        if (leadingNumber(pair.sungBun1) == 0)
            break;
        if (trimSpaces(pair.sungBun1).compare(key, Qt::CaseInsensitive) != 0)
            continue;
        partners << QLatin1String(kIngredientLike);
        values << trimSpaces(pair.sungBun2) + QLatin1Char('%');
    }
    if (partners.isEmpty())
        return std::nullopt;
    return drugList(QLatin1Char('(') + partners.join(QStringLiteral(" OR ")) + QLatin1Char(')'), values, newestOnly);
}

} // namespace orv::masterdata
