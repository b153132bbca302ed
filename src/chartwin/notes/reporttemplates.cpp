#include "chartwin/notes/reporttemplates.h"

#include "app/db/class_adoengine.h"
#include "app/db/schema.h"
#include "app/grid/spreadmodel.h"
#include "app/text/trimspaces.h"

using namespace orv::app;

namespace {

constexpr auto kTemplatesByCode = "SELECT code_t, nm_t, finding_t FROM xray_reportmemo ORDER BY code_t ASC";

std::optional<bool> &templateTableSeen()
{
    static std::optional<bool> seen;
    return seen;
}

bool rowOf(const SpreadModel &grid, int row) { return row >= 1 && row <= grid.MaxRows(); }

} // namespace

namespace orv::chartwin::Notes {

std::optional<QString> ReportTemplates_Load(SpreadModel &templates)
{
    templates.setMaxRows(0);
    templates.setMaxCols(std::max(templates.MaxCols(), kTemplateColumns));
    std::optional<bool> &seen = templateTableSeen();
    if (!seen)
        seen = Schema::tableExists(AdoEngine(), QStringLiteral("xray_reportmemo"));
    if (!*seen)
        return std::nullopt;
    Class_AdoEngine &e = AdoEngine();
    if (e.Open_Rs_I(Sql(kTemplatesByCode)) == QueryResult::Rows)
        for (; !e.Rs.Eof(); e.Rs.MoveNext()) {
            const int r = templates.MaxRows() + 1;
            templates.setMaxRows(r);
            templates.setText(r, 1, e.Rs.Text(QStringLiteral("code_t")));
            templates.setText(r, 2, e.Rs.Text(QStringLiteral("nm_t")));
            templates.setText(r, 3, e.Rs.Text(QStringLiteral("finding_t")));
        }
    e.Close_Rs();
    if (templates.MaxRows() == 0)
        return std::nullopt;
    templates.setActiveCell(1, 1);
    return templatePreview(templates, 1);
}

void resetTemplateTableCheck() { templateTableSeen().reset(); }

std::optional<QString> templatePreview(const SpreadModel &templates, int row)
{
    if (!rowOf(templates, row))
        return std::nullopt;
    return templates.text(row, 3);
}

std::optional<QString> reportPreview(const SpreadModel &reports, int row)
{
    if (!rowOf(reports, row))
        return std::nullopt;
    return QLatin1Char('[') + reports.text(row, 1) + reports.text(row, 2) + QStringLiteral("]\r\n") +
           reports.text(row, 3);
}

QString memoWithText(const QString &memo, const QString &text)
{
    if (trimSpaces(memo).isEmpty())
        return text;
    return memo + QStringLiteral("\r\n") + text;
}

} // namespace orv::chartwin::Notes
