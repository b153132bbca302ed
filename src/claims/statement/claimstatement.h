#pragma once
#include "app/db/class_adoengine.h"
#include "app/db/dbfailures.h"
#include "app/rules/zxdim.h"
#include "app/settings/setup_rec.h"
#include "chart/records/class_w_rec_chart_dis.h"
#include "claims/master/askrec.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace orv::app {
class SpreadModel;
}

// The itemised claim statement of one claim-list row, rebuilt from the
// charts: head, visits, folded lines, subtotals, totals and shares,
// diagnoses, memo lines and the drugs of the outside prescriptions. The
// build only reads.
namespace orv::claims::statement {

// The claim-list row the statement is built for (cells trimmed).
struct StatementRow {
    QString chartNo;
    QString name;
    short group = 1;     // column 3; 0 is taken as 1
    QString typeText;    // column 4, "23보험외래"
    short yulYek1 = 0;
    short yulYek2 = 0;
    short yulYek3 = 0;
    QString johapNo;
    QString jungNo;
    QString days;        // column 10, "3,10,17"
    QString start;       // column 11
    QString end;         // column 12
    QString claimStart;  // column 13
    QString claimEnd;    // column 14; blank: the claim month and "31"
    QString course;      // column 17
    QString firstTreatment; // column 18
    QString accident;    // column 20
    QString office;      // column 21
    short careKind = 0;  // column 25

    // The type: the number of the first two characters of column 4.
    int type() const;
    // The number of column 4's first character.
    int firstDigit() const;

    // Row `row` of the claim list read for the claim month "YYYYMM".
    static StatementRow fromList(const orv::app::SpreadModel &list, int row, const QString &claimMonth);
};

// The day numbers of the visit-day cell ("3,10,17"), each once, in order;
// numbers outside 1-31 name no day. Nothing when a part is not a number.
std::optional<QList<int>> visitDays(const QString &cell);

// One drug of an outside prescription (a row of SpPs).
struct PrescriptionLine {
    QString ymd;
    QString issueNo;  // five digits
    int line = 0;     // from 1 within its prescription
    QString nm;
    short bunChongGu = 0;
    QString codeY;
    float tuYak = 0;
    float heSu = 0;
    float day = 0;
    float psDays = 0; // the largest days of its prescription
    bool operator==(const PrescriptionLine &) const = default;
};

struct ClaimStatement {
    static constexpr int kMemoLines = 100;

    enum class Outcome {
        Built,
        NoVisit, // no visit row: the head as far as filled
        NoLines, // no order line: head and visits
    };
    Outcome outcome = Outcome::Built;
    Class_W_Rec_Ask_Head head;
    QList<Class_W_Rec_Ask_Myu> lines;           // at most 400
    QList<Class_W_Rec_Chart_Dis> diagnoses;     // at most 30
    QStringList memo;                           // at most 100
    QList<PrescriptionLine> prescriptions;
    QString firstVisitDay;   // two digits; empty when no visit row had a date
    QString dischargeDays;   // type 61: the medication days of the end date's orders
    // Reads that failed (each then counted as finding nothing).
    QList<orv::app::DbFailure> failures;

    void addMemo(const QString &text);
};

// What the build takes besides the row: the claim group's settings slot
// (`DisBonKwaJukyoung_B`), the user's institution class and diagnosis
// rule, and the automatic-fee rows of the opened visit.
struct StatementSettings {
    short hospitalClass = 0;  // HospitalGuBun_I of the user's own slot
    short disKwaRule = 0;     // Dis_KwaRule_I
    bool disBonKwa = false;   // DisBonKwaJukyoung_B of the group's slot

    static StatementSettings of(short group, const orv::app::SetupRecord &setup = Setup_Rec());
};

ClaimStatement buildClaimStatement(const StatementRow &row, const QString &claimMonth,
                                   const StatementSettings &settings, const orv::app::ZxTable &zx,
                                   orv::app::AdoConnection &db = orv::app::programDb());

// The record of the last statement: cleared (row 0 of the subtotals too),
// then the statement's head, diagnoses and lines.
void setAskRec(const ClaimStatement &s, AskRecord &rec = AskRec());

// SpPs: 11 columns with their headers and one row per prescription drug
// (column 10 empty).
void fillPrescriptionGrid(const QList<PrescriptionLine> &lines, orv::app::SpreadModel &grid);

// A number as plain decimal text: 1, 0.5, 12.25.
QString plainNumber(float value);

// The prescriptions of the statement's drug lines as both forms list them:
// each issue ("YYYYMMDD-nnnnn") once, with its first line, in order, and the
// check number (the issue numbers' sum, its last five digits).
struct PrescriptionIssues {
    struct Issue {
        QString key;
        const PrescriptionLine *first = nullptr;
    };
    QList<Issue> issues;
    QString checkNumber;
};
PrescriptionIssues prescriptionIssues(const QList<PrescriptionLine> &lines);

} // namespace orv::claims::statement
