#pragma once
#include "app/base/verdict.h"
#include "app/db/class_adoengine.h"

#include <QList>
#include <QString>

#include <functional>

namespace orv::app {
class SpreadModel;
}

// The radiology room's overviews: the day list of every x-ray line of a
// period and the film statistics with their fees, and the headers both
// print under.
namespace orv::examdesks {

// ---- Day list

// One line of the day list, as its grid shows it.
struct XrayDayRow {
    QString ymd;
    int no = 0; // running number within the date, from 1
    QString inOut, chartNo, name, ageSex;
    int yesNo = 0;
    QString time, itemName;
    double dos = 0;
    QString ybName, side, filmName;
    double filmDos = 0;
    QString addName;
    double addDos = 0;
    QString value, drName, labPer;
};

struct XrayDayList {
    orv::app::Verdict verdict;
    QList<XrayDayRow> rows;
};

// Which visits the day list keeps: every one, or only outpatient (1) or
// inpatient (2) visit rows.
enum class XrayInOut { All = 0, Out = 1, In = 2 };

// Every x-ray line from `fromYmd` to `toYmd` (YYYYMMDD, both included) of a
// patient with a `person` row, once for each visit row of its chart number
// and date (none: once, as an outpatient line), by date, chart number and
// line number; with `inOut` other than All only lines whose visit row has
// that kind. Empty with the database's error when the read fails.
XrayDayList xrayDayListRead(const QString &fromYmd, const QString &toYmd, XrayInOut inOut,
                            orv::app::AdoConnection &db = orv::app::programDb());

// The one-letter side of a method code: its first character "0"/"4" N,
// "1"/"5" L, "2"/"6" R, "3"/"7" B; empty for anything else.
QString xraySideLetter(const QString &yb);
// Column 6, "나이/성별", is the reading reports' xrayAgeSex (xrayreports.h).

// Columns of `Sp_W_XrayListDay` (19, headers and date and time pictures).
inline constexpr int kXrayDayCols = 19;
void xrayDayListColumns(orv::app::SpreadModel &grid);
void fillXrayDayList(const QList<XrayDayRow> &rows, orv::app::SpreadModel &grid);

// ---- Film statistics

// One row of the statistics: an item and method, their sums and fee.
struct XrayFilmRow {
    QString itemName; // only on the first row of an item
    QString method;
    double dos = 0;
    double amount = 0;
    QString feeCode;
    QString filmCode;
    double filmDos = 0;
};

struct XrayFilmTable {
    orv::app::Verdict verdict;
    QString statement; // the statement run (for `Text1`)
    QList<XrayFilmRow> rows;
};

// The lines from `fromYmd` to `toYmd` with exposures above 0 (and, with
// `takenOnly`, marked as taken), whether or not the patient has a `person`
// row, grouped by item name and method in that order; each group takes the
// item's fee code and the film code of its first line (by date, chart
// number and line number) and sums the exposures and films. Amounts are
// left at 0 (xrayFilmAmounts prices them).
XrayFilmTable xrayFilmTableRead(const QString &fromYmd, const QString &toYmd, bool takenOnly,
                                orv::app::AdoConnection &db = orv::app::programDb());

// What the statistics price with: for a code, its points and its price in
// the fee master valid at the period's first date (false when the code is
// not there).
struct XrayFeePrice {
    bool found = false;
    double points = 0; // PriceHeng_S
    double price = 0;  // PriceJe_S
};
using XrayFeeLookup = std::function<XrayFeePrice(const QString &code)>;
// The fee master at `ymd` on `db`, each code looked up once: the fee and
// film codes of `rows` all at once (one round trip), any other as asked.
XrayFeeLookup xrayFeeLookup(const QString &ymd, const QList<XrayFilmRow> &rows = {},
                            orv::app::AdoConnection &db = orv::app::programDb());
// The unit value of one point of the department `kwa` at `ymd`, from the
// automatic-fee rows read into a table of their own (the program's Zx_Dim
// is left alone); 0 when the read fails.
double xrayUnitValue(const QString &ymd, short kwa, orv::app::AdoConnection &db = orv::app::programDb());
// Prices every row: the fee code's points as a unit price (fee kind 1 at
// `unitValue`) times the exposures, plus the film's price times the films;
// a code not found adds 0. The total of all amounts.
double xrayFilmAmounts(QList<XrayFilmRow> &rows, double unitValue, const XrayFeeLookup &fee);

// Columns of `Sp_W_Table` (8).
inline constexpr int kXrayTableCols = 8;
void xrayTableColumns(orv::app::SpreadModel &grid);
// The rows and, when there is any, the total row "-----합    계-----".
void fillXrayTable(const QList<XrayFilmRow> &rows, double total, orv::app::SpreadModel &grid);

// ---- Printing

enum class XrayListKind { DayList, Table };
// The page header of a list: "/c Xray List  ( " or "/c Xray Table  ( ",
// the dates as YYYY-MM-DD joined by " ~ ", " )/n".
QString xrayListHeader(XrayListKind kind, const QString &fromYmd, const QString &toYmd);
// The list grid's print settings: that header, portrait, smart print.
void xrayListPrintSettings(orv::app::SpreadModel &grid, XrayListKind kind, const QString &fromYmd,
                           const QString &toYmd);

} // namespace orv::examdesks
