/*
 * Keeps x-ray methods and their twelve-slot film tables in step across two tables that share the
 * key group, number and code. Saving and deleting first pass the key through stored(), which
 * normalises it or rejects a blank part, and then touch both tables in one transaction. Both
 * listings go through readMethods and differ only in their statement. The remaining functions
 * convert one film row between the shared working set, the cells of a grid and XrayFilm, without
 * using the database.
 */
#include "masterdata/usage/xrayusagesets.h"

#include "app/db/class_adoengine.h"
#include "app/text/hangultext.h"
#include "app/text/trimspaces.h"
#include "masterdata/db/masterwrite.h"
#include "masterdata/usage/class_w_yb.h"
#include "masterdata/usage/usagedetail.h"

using namespace orv::app;

namespace orv::masterdata {

namespace {

// The statements on one method take its group, number and code.
constexpr auto kMethodProbe =
    "SELECT ybcode_t FROM xray_ybsetup WHERE CI_EQ(g_t, ?) AND CI_EQ(n_t, ?) AND CI_EQ(ybcode_t, ?)";
// Takes seven values: the four new column texts, then the three key parts again for the condition.
// The key columns are rewritten too, so a change of letter case in the key reaches the stored row.
constexpr auto kMethodUpdate = "UPDATE xray_ybsetup SET g_t = ?, n_t = ?, ybcode_t = ?, ybname_t = ?"
                               " WHERE CI_EQ(g_t, ?) AND CI_EQ(n_t, ?) AND CI_EQ(ybcode_t, ?)";
constexpr auto kMethodDelete =
    "DELETE FROM xray_ybsetup WHERE CI_EQ(g_t, ?) AND CI_EQ(n_t, ?) AND CI_EQ(ybcode_t, ?)";
constexpr auto kFilmsDelete =
    "DELETE FROM xray_yblistsetup WHERE CI_EQ(g_t, ?) AND CI_EQ(n_t, ?) AND CI_EQ(ybcode_t, ?)";
constexpr auto kMethodsOf =
    "SELECT g_t, n_t, ybcode_t, ybname_t FROM xray_ybsetup WHERE CI_EQ(g_t, ?) AND CI_EQ(n_t, ?) ORDER BY ybcode_t ASC";
constexpr auto kAllMethods = "SELECT g_t, n_t, ybcode_t, ybname_t FROM xray_ybsetup ORDER BY g_t, n_t, ybcode_t ASC";
constexpr int kKeyBytes = 10;
constexpr int kCodeBytes = 8;
constexpr int kMethodNameBytes = 50;
constexpr int kItemNameBytes = 100;

// Trims after cutting because the cut can end on a blank: "abcdefg hij" cut to 8 bytes leaves
// "abcdefg " and is stored as "abcdefg".
QString cut(const QString &text, int bytes) { return trimSpaces(Class_W_SubFunction::StringOverCheck(text, bytes)); }

// Columns are read by name, so a statement passed in must select all four. A failed query and one
// without rows both give an empty list.
QList<XrayMethod> readMethods(const Sql &q, AdoConnection &db)
{
    QList<XrayMethod> out;
    AdoRecordset rs;
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, q) == QueryResult::Rows)
        for (; !rs.Eof(); rs.MoveNext())
            out.append({trimSpaces(rs.Text(QStringLiteral("g_t"))), trimSpaces(rs.Text(QStringLiteral("n_t"))),
                        trimSpaces(rs.Text(QStringLiteral("ybcode_t"))), trimSpaces(rs.Text(QStringLiteral("ybname_t")))});
    return out;
}

// Fits only statements whose placeholders are exactly group, number and code in that order;
// kMethodUpdate needs more values and is bound by hand.
Sql onKey(const char *statement, const XrayMethod &m) { return Sql(statement, {m.g, m.n, m.code}); }

// Expects a method that came from stored(), since its key is bound as it stands, while the film's
// own texts are cut here. The eleven column names and eleven values pair up by position, so a new
// column has to be added at the same place in both lists.
Sql filmRow(const XrayMethod &m, int slot, const XrayFilm &f)
{
    return Sql::insert(QStringLiteral("xray_yblistsetup"),
                       {QStringLiteral("g_t"), QStringLiteral("n_t"), QStringLiteral("ybcode_t"),
                        QStringLiteral("buyee_i"), QStringLiteral("dos_s"), QStringLiteral("filmcode_t"),
                        QStringLiteral("filmname_t"), QStringLiteral("filmdos_s"), QStringLiteral("addcode_t"),
                        QStringLiteral("addname_t"), QStringLiteral("adddos_s")},
                       {m.g, m.n, m.code, slot, f.dos, cut(f.filmCode, kKeyBytes), cut(f.filmName, kItemNameBytes),
                        f.filmDos, cut(f.addCode, kKeyBytes), cut(f.addName, kItemNameBytes), f.addDos});
}

// The method with its texts as they are stored; nullopt when a key is blank.
std::optional<XrayMethod> stored(const XrayMethod &m)
{
    XrayMethod s{cut(m.g, kKeyBytes), cut(m.n, kKeyBytes), cut(m.code, kCodeBytes), cut(m.name, kMethodNameBytes)};
    // Checked after trimming, so a key of blanks counts as blank. An empty name is accepted, which
    // DeleteXrayUsageSet depends on.
    if (s.g.isEmpty() || s.n.isEmpty() || s.code.isEmpty())
        return std::nullopt;
    return s;
}

} // namespace

XrayFilm workingSetFilm(int slot)
{
    const Class_W_Yb &yb = Yb();
    return {yb.Xray_Dos_S(slot),     yb.Xray_FilmCode_T(slot), yb.Xray_FilmName_T(slot), yb.Xray_FilmDos_S(slot),
            yb.Xray_AddCode_T(slot), yb.Xray_AddName_T(slot),  yb.Xray_AddDos_S(slot)};
}

QStringList xrayFilmCells(const XrayFilm &f)
{
    // The cell order must match xrayFilmOfCells, which reads the cells back by position. Numbers
    // use the default format, so 2.0 shows as "2" and 0.5 as "0.5".
    return {QString::number(f.dos), f.filmCode, f.filmName, QString::number(f.filmDos),
            f.addCode,              f.addName,  QString::number(f.addDos)};
}

XrayFilm xrayFilmOfCells(const QStringList &cells)
{
    // value(i) yields an empty string past the end of the list, so a row with fewer than seven
    // cells is read without an index error.
    return {numericValue(cells.value(0)),     trimSpaces(cells.value(1)), trimSpaces(cells.value(2)),
            numericValue(cells.value(3)),     trimSpaces(cells.value(4)), trimSpaces(cells.value(5)),
            numericValue(cells.value(6))};
}

QList<XrayMethod> xrayMethodsOf(const QString &g, const QString &n, AdoConnection &db)
{
    if (trimSpaces(g).isEmpty() || trimSpaces(n).isEmpty())
        return {};
    return readMethods(Sql(kMethodsOf, {trimSpaces(g), trimSpaces(n)}), db);
}

QList<XrayMethod> allXrayMethods(AdoConnection &db) { return readMethods(Sql(kAllMethods), db); }

Verdict SaveXrayUsageSet(const XrayMethod &method, const XrayFilmTable &films, AdoConnection &db)
{
    const std::optional<XrayMethod> m = stored(method);
    if (!m)
        return Verdict::failed();
    const Verdict v = writeInOneTransaction([&](AdoConnection &db) {
        const Sql update(kMethodUpdate, {m->g, m->n, m->code, m->name, m->g, m->n, m->code});
        const Sql insert = Sql::insert(QStringLiteral("xray_ybsetup"),
                                       {QStringLiteral("g_t"), QStringLiteral("n_t"), QStringLiteral("ybcode_t"),
                                        QStringLiteral("ybname_t")},
                                       {m->g, m->n, m->code, m->name});
        // The method row comes first, then the removal of the old films, then the new ones. Each
        // step that fails returns false at once, so the later ones do not run.
        if (!updateOrInsert(db, onKey(kMethodProbe, *m), update, insert))
            return false;
        // Old films are deleted instead of updated, so the save does not depend on which slots had
        // a row before.
        if (!db.Exec(onKey(kFilmsDelete, *m)))
            return false;
        // The position in the array is the slot number stored in buyee_i, 0 to 11, and a row is
        // written for each slot even when its film is empty.
        for (int slot = 0; slot < static_cast<int>(films.size()); ++slot)
            if (!db.Exec(filmRow(*m, slot, films.at(slot))))
                return false;
        return true;
    }, db);
    // Only the success verdict is replaced by the message; a failure goes back unchanged with the
    // error it carries.
    return v.ok ? Verdict::told(QStringLiteral("저장 완료")) : v;
}

Verdict DeleteXrayUsageSet(const QString &g, const QString &n, const QString &code, AdoConnection &db)
{
    // The key is cut just as on saving, so the same input finds its row: the code "ABCDEFGHIJ" is
    // both stored and deleted as "ABCDEFGH".
    const std::optional<XrayMethod> m = stored({g, n, code, {}});
    if (!m)
        return Verdict::failed();
    return writeInOneTransaction([&](AdoConnection &db) {
        return db.Exec(onKey(kMethodDelete, *m))
               && db.Exec(onKey(kFilmsDelete, *m));
    }, db);
}

} // namespace orv::masterdata
