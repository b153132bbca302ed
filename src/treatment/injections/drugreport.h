#pragma once
#include "app/db/class_adoengine.h"
#include "app/grid/spreadmodel.h"

#include <QList>
#include <QString>

#include <optional>

// The injection room's report of the drugs given over a period.
namespace orv::treatment {

// One drug of the report: its class (1 vaccine, 2 psychotropic, 3
// infusion, 4 other), code, name and the summed dose.
struct InjectionDrug {
    int drugClass = 0;
    QString code;
    QString nm;
    double dos = 0;
};

// The class's caption: "1.예방접종", "2.향정신성약품", "3.수액제", "4.기타약제".
QString injectionClassText(int drugClass);

// The order lines of visits marked given (`SW_Etc2_I` above 10) dated
// `from` to `to` ("YYYYMMDD", both included), of every department and
// both visit kinds, whose code the latest `medi` version classes as an
// injection (fee class 16 to 22, or general class 5): one row per code and
// name with the summed dose, by class and code. A code is a vaccine when the
// catalogue holds it, however many of its rows do; then psychotropic
// (`bunmayak_i` above 0); then infusion (fee class 18 to 20); else other.
// nullopt when the read failed (the database's text in db.Errors).
std::optional<QList<InjectionDrug>> BuildInjectionDrugReport(const QString &from, const QString &to,
                                                            orv::app::AdoConnection &db = orv::app::programDb());

// The report's title for the dates as their boxes show them:
// "주사실 투약 현황 (from)" for one day, else "주사실 투약 현황 (from~to)".
QString injectionReportTitle(const QString &from, const QString &to);

// The report grid: the title in row 1, column 1; from row 4 a light-grey
// class row at each change of class, then per drug ten blanks, the name
// and " (code)" in column 1 and the summed dose in column 2.
void fillInjectionReport(orv::app::SpreadModel &grid, const QString &title, const QList<InjectionDrug> &drugs);

} // namespace orv::treatment
