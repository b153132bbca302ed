/*
 * Fills the template grid from `xray_reportmemo` and builds the texts that previews and the chart
 * memo take from grid rows. Whether the table exists is looked up on the first load and kept in a
 * static shared by later loads until resetTemplateTableCheck clears it. The preview and memo
 * functions work on the grids and strings alone, without the database.
 */
#include "chartwin/notes/reporttemplates.h"

#include "app/db/adorecordset.h"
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

Verdict ReportTemplates_Load(SpreadModel &templates, AdoConnection &db)
{
    templates.setMaxRows(0);
    templates.setMaxCols(std::max(templates.MaxCols(), kTemplateColumns));
    std::optional<bool> &seen = templateTableSeen();
    // Both answers are kept: a table created after a "no" stays unseen until the reset, and the
    // grid stays empty until then.
    if (!seen)
        seen = Schema::tableExists(db, QStringLiteral("xray_reportmemo"));
    if (!*seen)
        return Verdict::done();
    AdoRecordset rs;
    const QueryResult found = rs.Open(db, Sql(kTemplatesByCode));
    if (found == QueryResult::Error)
        return Verdict::dbError(db.Errors);
    if (found == QueryResult::Rows)
        for (; !rs.Eof(); rs.MoveNext()) {
            const int r = templates.MaxRows() + 1;
            templates.setMaxRows(r);
            templates.setText(r, 1, rs.Text(QStringLiteral("code_t")));
            templates.setText(r, 2, rs.Text(QStringLiteral("nm_t")));
            templates.setText(r, 3, rs.Text(QStringLiteral("finding_t")));
        }
    if (templates.MaxRows() > 0)
        templates.setActiveCell(1, 1);
    return Verdict::done();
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
    // Date and number are joined without a separator, so number 2 directly follows the last digit
    // of the date.
    return QLatin1Char('[') + reports.text(row, 1) + reports.text(row, 2) + QStringLiteral("]\r\n") +
           reports.text(row, 3);
}

QString memoWithText(const QString &memo, const QString &text)
{
    // A memo of nothing but blanks is replaced, not extended, so the result does not start with an
    // empty line.
    if (trimSpaces(memo).isEmpty())
        return text;
    return memo + QStringLiteral("\r\n") + text;
}

} // namespace orv::chartwin::Notes
