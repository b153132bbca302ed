#include "chart/laborders/paperlines.h"

#include "app/db/schema.h"
#include "app/grid/spreadmodel.h"
#include "app/text/trimspaces.h"
#include "chart/chartschema.h"
#include "chart/services/class_w_chartmodule.h"

#include <span>

using namespace orv::app;

namespace orv::chart {

namespace {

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

QList<std::optional<KeptLine>> keptLines(const SpreadModel &paper)
{
    QList<std::optional<KeptLine>> lines;
    for (int r = 1; r <= paper.MaxRows(); ++r)
        lines << keptLine(paper, r);
    return lines;
}

void restoreKeptLines(SpreadModel &paper, const QList<std::optional<KeptLine>> &lines)
{
    for (int r = 1; r <= paper.MaxRows(); ++r) {
        const std::optional<KeptLine> line = r <= lines.size() ? lines.at(r - 1) : std::nullopt;
        if (line)
            keepLine(paper, r, *line);
        else
            forgetLine(paper, r);
    }
}

QStringList identityColumns(short desk)
{
    QStringList columns{QStringLiteral("drname_t"), QStringLiteral("g_t"), QStringLiteral("n_t"),
                        QStringLiteral("code_t")};
    if (desk == Class_W_ChartModule::Desk_Xray_I)
        columns << QStringLiteral("yb_t");
    return columns;
}

QString lineIdentity(short desk, const QStringList &values)
{
    const QStringList columns = identityColumns(desk);
    QStringList parts;
    for (int i = 0; i < columns.size(); ++i) {
        const Schema::Column *column = Schema::find(deskColumns(desk), columns.at(i));
        const QString value = values.value(i);
        parts << trimSpaces(column ? Schema::stored(*column, value).toString() : value);
    }
    return parts.join(QChar(0x1f));
}

QString paperLineIdentity(const SpreadModel &paper, int row, short desk)
{
    const bool xray = desk == Class_W_ChartModule::Desk_Xray_I;
    const int first = xray ? 2 : 1;
    QStringList values{paper.text(row, 0), paper.text(row, first), paper.text(row, first + 1),
                       paper.text(row, first + 2)};
    if (xray)
        values << paper.text(row, 13);
    for (QString &v : values)
        v = trimSpaces(v);
    return lineIdentity(desk, values);
}

} // namespace orv::chart
