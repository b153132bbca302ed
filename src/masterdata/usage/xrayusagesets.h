#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"

#include <QList>
#include <QStringList>
#include <QString>

#include <array>

// The x-ray usage sets: the methods (촬영 방법) of each x-ray item
// (`xray_ybsetup`) and each method's film table (`xray_yblistsetup`, one row
// per site slot 0..11: 0-5 adult Non, Left, Right, Both, Front, Back; 6-11
// the same under 8 years). Group, item number and method code compare
// without regard to letter case; texts are stored trimmed and cut to their
// columns (method code 8 characters, so that a site number and the method
// fit an order line's 10-character usage code). Everything runs on `db`
// (the program's connection when not given); a failed read gives nothing,
// its failure left for the windows' reporter.
namespace orv::masterdata {

struct XrayMethod {
    QString g;    // item group
    QString n;    // item number
    QString code; // method code
    QString name; // method name
    bool operator==(const XrayMethod &) const = default;
};

// One site slot of a method's film table.
struct XrayFilm {
    double dos = 0; // number of shots
    QString filmCode, filmName;
    double filmDos = 0; // number of films
    QString addCode, addName;
    double addDos = 0; // additional quantity
    bool operator==(const XrayFilm &) const = default;
};
using XrayFilmTable = std::array<XrayFilm, 12>;
// The sites of slots 0-5 (adults) and again of 6-11 (under 8 years).
inline constexpr const char *kXraySites[] = {"Non", "Left", "Right", "Both", "Front", "Back"};

// The working x-ray set's values at a site slot (Yb(), after Xray_Yb_Search).
XrayFilm workingSetFilm(int slot);
// The seven cells a film row shows: shots, film code, film name, films,
// additional code, additional name, additional quantity (numbers in their
// shortest form, 0 as "0").
QStringList xrayFilmCells(const XrayFilm &film);
// A film row from its seven cells: the numbers are the cells' numeric
// values, the texts trimmed.
XrayFilm xrayFilmOfCells(const QStringList &cells);

// The methods of one item by code; empty for a blank item.
QList<XrayMethod> xrayMethodsOf(const QString &g, const QString &n, app::AdoConnection &db = app::programDb());
// Every method of every item, by group, number and code.
QList<XrayMethod> allXrayMethods(app::AdoConnection &db = app::programDb());

// "저  장": writes the method row (added, or its name and key spelling
// replaced) and its twelve film rows, replacing the old ones, in one
// transaction. Verdict::told("저장 완료") after the commit; a failure rolls
// everything back and carries the database's first error; a blank group,
// number or code writes nothing (Verdict::failed()).
app::Verdict SaveXrayUsageSet(const XrayMethod &method, const XrayFilmTable &films,
                              app::AdoConnection &db = app::programDb());

// "삭  제": removes the method row and its film rows together, without a
// question. Verdict::failed() for a blank group, number or code.
app::Verdict DeleteXrayUsageSet(const QString &g, const QString &n, const QString &code,
                                app::AdoConnection &db = app::programDb());

} // namespace orv::masterdata
