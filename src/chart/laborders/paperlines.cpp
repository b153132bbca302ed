/*
 * Order-paper lines are tied to their stored lines through two hidden slots of the grid: a tag on
 * each row and one on the whole paper. Both hold typed values in a QVariant, so reading one back
 * first tests its type, and an absent tag reads as nothing. A snapshot carries cells and both
 * kinds of tag together, so a restored paper still matches what it knew before. The identity text
 * is built separately from the cells, for callers to keep in a row's tag.
 */
#include "chart/laborders/paperlines.h"

#include "app/db/schema.h"
#include "app/text/trimspaces.h"
#include "chart/chartschema.h"
#include "chart/services/class_w_chartmodule.h"

#include <span>

using namespace orv::app;

namespace orv::chart {

namespace {

// Any desk number other than x-ray or physiotherapy falls to the laboratory columns.
std::span<const Schema::Column> deskColumns(short desk)
{
    switch (desk) {
    case Class_W_ChartModule::Desk_Xray_I: return xrayOrderColumns();
    case Class_W_ChartModule::Desk_Physic_I: return physicOrderColumns();
    default: return labOrderColumns();
    }
}

} // namespace

std::optional<KeptLine> keptLine(const SpreadModel &paper, int row)
{
    const QVariant tag = paper.rowTag(row);
    if (!tag.canConvert<KeptLine>())
        return std::nullopt;
    return tag.value<KeptLine>();
}

void keepLine(SpreadModel &paper, int row, const KeptLine &line) { paper.setRowTag(row, QVariant::fromValue(line)); }

void forgetLine(SpreadModel &paper, int row) { paper.setRowTag(row, QVariant()); }

std::optional<PaperRead> paperRead(const SpreadModel &paper)
{
    const QVariant tag = paper.tag();
    if (!tag.canConvert<PaperRead>())
        return std::nullopt;
    return tag.value<PaperRead>();
}

void setPaperRead(SpreadModel &paper, const PaperRead &read) { paper.setTag(QVariant::fromValue(read)); }

// Stores an empty record instead of removing the tag: paperRead then returns a value with
// `complete` false, not the nothing that marks a paper which never read a date.
void forgetPaperRead(SpreadModel &paper) { setPaperRead(paper, PaperRead{}); }

PaperState paperState(const SpreadModel &paper)
{
    PaperState s;
    s.rows = paper.MaxRows();
    s.read = paper.tag();
    // Starts at heading row 0 so that list index equals row number; restorePaper relies on this,
    // though it rewrites only from row 1.
    for (int r = 0; r <= paper.MaxRows(); ++r) {
        QList<SpreadModel::Cell> row;
        for (int c = 0; c <= paper.MaxCols(); ++c)
            row << paper.cell(r, c);
        s.cells << row;
        s.tags << paper.rowTag(r);
    }
    return s;
}

void restorePaper(SpreadModel &paper, const PaperState &s)
{
    paper.beginRewrite();
    for (int r = 1; r <= s.rows; ++r) {
        const std::span<SpreadModel::Cell> cells = paper.rewriteRow(r);
        const QList<SpreadModel::Cell> &from = s.cells.at(r);
        // Cells beyond the saved width are blanked, so no later content survives there.
        for (qsizetype c = 0; c < qsizetype(cells.size()); ++c)
            cells[std::size_t(c)] = c < from.size() ? from.at(c) : SpreadModel::Cell();
    }
    paper.endRewrite(s.rows);
    for (int r = 1; r <= s.rows; ++r)
        paper.setRowTag(r, s.tags.at(r));
    paper.setTag(s.read);
}

QString paperLineIdentity(const SpreadModel &paper, int row, short desk)
{
    const bool xray = desk == Class_W_ChartModule::Desk_Xray_I;
    const int first = xray ? 2 : 1;
    QStringList names{QStringLiteral("drname_t"), QStringLiteral("g_t"), QStringLiteral("n_t"), QStringLiteral("code_t")};
    QStringList values{paper.text(row, 0), paper.text(row, first), paper.text(row, first + 1),
                       paper.text(row, first + 2)};
    if (xray) {
        names << QStringLiteral("yb_t");
        values << paper.text(row, 13);
    }
    QStringList parts;
    for (int i = 0; i < names.size(); ++i) {
        const Schema::Column *column = Schema::find(deskColumns(desk), names.at(i));
        const QString value = trimSpaces(values.at(i));
        // Trimmed again because cutting to the column width can leave a space at the end: "AB CD"
        // cut to three characters is "AB ", kept as "AB".
        parts << trimSpaces(column ? Schema::stored(*column, value).toString() : value);
    }
    // The separator keeps field borders distinct: "1","23" and "12","3" would otherwise both join
    // to "123".
    return parts.join(QChar(0x1f));
}

} // namespace orv::chart
