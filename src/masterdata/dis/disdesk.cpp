#include "disdesk.h"

#include "app/db/class_adoengine.h"
#include "app/rules/class_w_const.h"
#include "app/text/trimspaces.h"
#include "app/base/msgservice.h"
#include "app/grid/spreadmodel.h"

#include <QStringList>

using namespace orv::app;

namespace orv::masterdata {

namespace {

constexpr auto kDelete = "DELETE FROM dis WHERE CI_EQ(code_t, ?)";
constexpr auto kRange = "SELECT * FROM dis WHERE UPPER(code_t) >= UPPER(?) AND UPPER(code_t) <= UPPER(?) ORDER BY code_t ASC";
constexpr auto kChronic = "mansung_i = ?";
const char *const kBoxColumns[] = {"code_t", "codemy_t", "nme_t", "nmk_t"};

// Box `box`'s condition on `conditions`, its pattern on `values`.
void addBox(QStringList &conditions, QVariantList &values, int box, const QString &text)
{
    conditions << QStringLiteral("CI_LIKE(%1, ?)").arg(QLatin1String(kBoxColumns[box]));
    values << (box <= 1 ? text + QLatin1Char('%') : QLatin1Char('%') + text + QLatin1Char('%'));
}

Sql select(const QStringList &conditions, QVariantList values, const char *orderColumn)
{
    values << kDisSearchLimit;
    return Sql(QStringLiteral("SELECT * FROM dis WHERE %1 ORDER BY %2 ASC LIMIT ?")
                   .arg(conditions.join(QStringLiteral(" AND ")), QLatin1String(orderColumn)),
               std::move(values));
}

} // namespace

const QList<ListColumn> &disListColumns()
{
    static const QList<ListColumn> columns{{"국제코드", "code_t", 8},  {"자기코드", "codemy_t", 8},
                                           {"영문명칭", "nme_t", 24},  {"한글명칭", "nmk_t", 24},
                                           {"진료과", "kwa_i", 6},     {"평균진료비", "price_l", 9},
                                           {"만성질환", "mansung_i", 8}};
    return columns;
}

QString DisListTip(int col, const QString &text)
{
    if (col != kDisListKwaCol || trimSpaces(text).isEmpty())
        return {};
    return Class_W_Const::Item_Kwa_T(static_cast<short>(orv::app::leadingNumber(text)));
}

std::optional<Sql> DisSearchQuery(int box, const std::array<QString, 4> &texts, bool combined, int chronicPosition)
{
    if (box < 0 || box > 3)
        return std::nullopt;
    const QString text = trimSpaces(texts.at(box));
    if (text.isEmpty())
        return std::nullopt;
    QStringList conditions;
    QVariantList values;
    addBox(conditions, values, box, text);
    if (combined) {
        conditions << QLatin1String(kChronic);
        values << chronicPosition;
    }
    return select(conditions, values, kBoxColumns[box]);
}

Sql DisChronicSearchQuery(int chronicPosition, const std::array<QString, 4> &texts, bool combined)
{
    QStringList conditions{QLatin1String(kChronic)};
    QVariantList values{chronicPosition};
    for (int box = 0; combined && box <= 3; ++box) {
        const QString text = trimSpaces(texts.at(box));
        if (!text.isEmpty())
            addBox(conditions, values, box, text);
    }
    return select(conditions, values, "code_t");
}

std::optional<Sql> DisRangeQuery(const QString &nodeText)
{
    const qsizetype at = nodeText.indexOf(QLatin1Char('<'));
    if (at < 0)
        return std::nullopt;
    const QString range = nodeText.mid(at + 1, 7);
    return Sql(kRange, {range.left(3), range.mid(4, 3) + QStringLiteral(".999")});
}

app::Verdict DisSaveCheck(const QString &code, const QString &nmE, const QString &nmK)
{
    if (!trimSpaces(code).isEmpty() && !(trimSpaces(nmE).isEmpty() && trimSpaces(nmK).isEmpty()))
        return app::Verdict::done();
    return shortOfData();
}

app::TypedNumber DisCost_L(const QString &costBox)
{
    return roundedTypedNumber(costBox, {QStringLiteral("평균진료비"), 0, app::kLargestAmount, true, true});
}

app::Verdict DisDelete(const QString &code, AdoConnection &db) { return executeOne(Sql(kDelete, {trimSpaces(code)}), db); }

} // namespace orv::masterdata
