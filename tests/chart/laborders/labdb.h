#pragma once
#include "chart/support/chartdb.h"

#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "chart/services/class_w_chartmodule.h"
#include "masterdata/masterdataschema.h"
#include "support/cases.h"

namespace orvtest {

inline constexpr short kLabDesk = Class_W_ChartModule::Desk_Lab_I;
inline constexpr short kXrayDesk = Class_W_ChartModule::Desk_Xray_I;
inline constexpr short kPhysicDesk = Class_W_ChartModule::Desk_Physic_I;

// The chart tables with the x-ray usage sets of the master data, for the
// order papers' catalogues and history.
template <typename Base>
class LabDb : public ChartDb<Base>
{
protected:
    QList<QList<orv::app::Schema::Table>> initialTables() const override
    {
        QList<QList<orv::app::Schema::Table>> sets = ChartDb<Base>::initialTables();
        for (const orv::app::Schema::Table &t : orv::masterdata::tables())
            if (t.name == QLatin1String("xray_ybsetup"))
                sets.first() << t;
        return sets;
    }
};

// Texts are stored as the program stores them: a blank as one space.
inline QString blankAsSpace(const QString &t) { return t.isEmpty() ? QStringLiteral(" ") : t; }

// A catalogue line: group, number, code, name, min, max, unit.
inline void catalogueLine(const char *table, const QStringList &l, int rowI)
{
    const bool lab = QLatin1String(table) == QLatin1String("lab_setup");
    QStringList cols{QStringLiteral("g_t"), QStringLiteral("n_t"), QStringLiteral("code_t"), QStringLiteral("nm_t"),
                     QStringLiteral("min_t"), QStringLiteral("max_t"), QStringLiteral("row_i")};
    QVariantList vals{blankAsSpace(l.value(0)), blankAsSpace(l.value(1)), blankAsSpace(l.value(2)),
                      blankAsSpace(l.value(3)), blankAsSpace(l.value(4)), blankAsSpace(l.value(5)), rowI};
    if (lab) {
        cols << QStringLiteral("unit_t");
        vals << blankAsSpace(l.value(6));
    }
    Class_AdoEngine &e = AdoEngine();
    EXPECT_TRUE(e.Execute_B(orv::app::Sql::insert(QLatin1String(table), cols, vals))) << e.Db.Errors.join(u8" ").toStdString();
}

// The laboratory catalogue the history tests use: rows 1-5 and the empty row 6.
inline void labCatalogue()
{
    catalogueLine("lab_setup", {QStringLiteral("A"), QStringLiteral("*"), QString(), u("혈액")}, 1);
    catalogueLine("lab_setup", {QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("C1"), QStringLiteral("WBC"),
                                QStringLiteral("3"), QStringLiteral("10"), QStringLiteral("K/uL")}, 2);
    catalogueLine("lab_setup", {QStringLiteral("A"), QStringLiteral("2"), QStringLiteral("C2"), QStringLiteral("RBC"),
                                QStringLiteral("4"), QStringLiteral(" "), QStringLiteral("M/uL")}, 3);
    catalogueLine("lab_setup", {QStringLiteral("B"), QStringLiteral("*"), QString(), u("소변")}, 4);
    catalogueLine("lab_setup", {QStringLiteral("B"), QStringLiteral("1"), QStringLiteral("UA1"), u("요당")}, 5);
}

// An order row of a desk table: date, line, doctor, group, number, code and
// the desk's own columns.
inline void orderLine(const char *table, const QString &chartNo, const QString &ymd, int line, const QString &dr,
                      const QString &g, const QString &n, const QString &code, const QString &value,
                      const QStringList &extraCols = {}, const QVariantList &extraVals = {})
{
    QStringList cols{QStringLiteral("chartno_t"), QStringLiteral("ymd_t"), QStringLiteral("listrow_i"),
                     QStringLiteral("kwa_i"),     QStringLiteral("drname_t"), QStringLiteral("g_t"),
                     QStringLiteral("n_t"),       QStringLiteral("code_t"), QStringLiteral("value_t")};
    QVariantList vals{chartNo, ymd, line, 1, blankAsSpace(dr), blankAsSpace(g), blankAsSpace(n), blankAsSpace(code),
                      blankAsSpace(value)};
    cols << extraCols;
    vals << extraVals;
    Class_AdoEngine &e = AdoEngine();
    EXPECT_TRUE(e.Execute_B(orv::app::Sql::insert(QLatin1String(table), cols, vals))) << e.Db.Errors.join(u8" ").toStdString();
}

// The colour of a cell's text or background as a name of the constants.
inline QString colourName(const QColor &c)
{
    if (!c.isValid())
        return {};
    using orv::app::WinColor_To_QColor;
    if (c == WinColor_To_QColor(Class_W_Const::Color_Pinc))
        return QStringLiteral("orange");
    if (c == WinColor_To_QColor(Class_W_Const::Color_Blue))
        return QStringLiteral("blue");
    if (c == WinColor_To_QColor(Class_W_Const::Color_BlackYellow))
        return QStringLiteral("olive");
    if (c == WinColor_To_QColor(Class_W_Const::Color_White))
        return QStringLiteral("white");
    if (c == WinColor_To_QColor(Class_W_Const::Color_BlackBlue))
        return QStringLiteral("navy");
    return c.name();
}

// Row `r` of a grid: the texts of columns 0..`lastCol` joined with "|".
inline QString gridRowText(const orv::app::SpreadModel &g, int r, int lastCol)
{
    QStringList cells;
    for (int c = 0; c <= lastCol; ++c)
        cells << g.text(r, c);
    return cells.join(QLatin1Char('|'));
}

} // namespace orvtest
