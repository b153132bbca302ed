#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"

#include <QString>

#include <optional>

namespace orv::app {
class SpreadModel;
} // namespace orv::app

// The reading-report lists beside the chart memo of the doctor's chart: the
// clinic's templates (`xray_reportmemo`, kept by the template editor) in
// `Sp_W_ReportHead` (1 code, 2 name, 3 text) and the patient's reading
// reports in `Sp_W_ReportAllList` (1 date "YYYYMMDD", 2 number of the day,
// 3 finding), previewed in a read-only box and added to the chart memo.
namespace orv::chartwin::Notes {

// Columns of the template grid.
inline constexpr int kTemplateColumns = 3;

// Fills the template grid, by code, row 1 made the active cell (its preview
// is templatePreview(templates, 1)). The template table comes with the
// template editor: until it exists, or when it holds no template, the grid
// stays empty without a message (the catalogue is asked once per run).
// Verdict: the database's error when the templates could not be read.
orv::app::Verdict ReportTemplates_Load(orv::app::SpreadModel &templates,
                                       orv::app::AdoConnection &db = orv::app::programDb());
// Forgets what the catalogue said (the subsystem's reset).
void resetTemplateTableCheck();

// The preview of template row `row` (its text); nothing for rows below 1
// or past the grid.
std::optional<QString> templatePreview(const orv::app::SpreadModel &templates, int row);
// The preview of report row `row`: "[" + date + number + "]", CR LF and the
// finding.
std::optional<QString> reportPreview(const orv::app::SpreadModel &reports, int row);

// The memo with `text` added: the text alone when the memo is blank, else
// the memo, CR LF and the text.
QString memoWithText(const QString &memo, const QString &text);

} // namespace orv::chartwin::Notes
