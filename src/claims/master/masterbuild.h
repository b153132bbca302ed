#pragma once
#include "app/db/class_adoengine.h"
#include "app/rules/zxdim.h"
#include "app/settings/setup_rec.h"
#include "chart/services/claimservices.h"
#include "claims/master/askrec.h"

#include <QString>
#include <QStringList>

namespace orv::app {
class SpreadModel;
}

// The claim master: the statements of a claim month (`ask_head`), their
// lines (`ask_slip`) and the memos they generate (`ask_memo`), built from
// the claims desk's build list (the claim-target grid, columns in
// claims/targets/claimtarget.h), one statement per row.
namespace orv::claims::master {

// The claims desk's side of a build: progress, caption, the stop flag that
// the desk's stop tab sets, its questions and closing message.
class MasterRunContext : public orv::chart::ClaimRunContext
{
public:
    // Cleared when a build starts, set again when it ends; a build tests it
    // after each statement and stops there when set.
    bool AskStop_B = true;
    // A Yes/No question; true for Yes.
    virtual bool question(const QString &text, const QString &title) = 0;
    // The closing message with its title.
    virtual void notice(const QString &text, const QString &title) = 0;
};

// What a build reads and fills besides its build list: the connection it
// runs on, the automatic-fee table it loads (and leaves loaded) and the
// statement record it fills (and leaves holding the last statement); by
// default the program's.
struct MasterTarget {
    orv::app::AdoConnection &db = orv::app::programDb();
    orv::app::ZxTable &zx = Zx_Dim();
    AskRecord &rec = AskRec();
};

// What the claims desk chose.
struct MasterChoice {
    QString ym;          // claim month "YYYYMM"
    short kind = 0;      // 0 ordinary, 1 supplementary, 2 additional, 3 omitted
    short group = 1;     // claim group
    short inOut = 0;     // 0 all statements, 1 outpatient only, 2 inpatient only
    QStringList codes;   // an additional claim's picked order codes
};

// The monthly build. It loads the automatic fees of the claim month's first
// day (claims/targets/claimfees.h: without them it refuses, through the
// run's message, before anything is written), asks its question
// (outpatient-only or inpatient-only after a Yes; No stops with nothing
// done), marks the build started (claims/master/buildmarks.h), deletes the
// claim month's statements of the master category (group × 10 + kind) of
// every week, and commits that, then writes one statement per build-list
// row, each in a savepoint of a transaction that is committed every few
// hundred statements and at the end, where the build is marked finished;
// a stop keeps what was written. An outpatient-only or inpatient-only run
// deletes and writes only statements of its kind; the serial numbers (1,
// 2, ... per payer class in list order) count every row, so a row that is
// not built leaves its number unused. A row that repeats an earlier one
// (claims/master/masterstatement.h, rowStandings) is not built; one that
// overlaps an earlier one is built and named. A statement that takes no
// visit, whose lines do not fit (400 lines, 200 distinct lines of one
// date), one of whose reads fails, or whose rows cannot be written is left
// out and the run goes on. One closing message (title "확인") ends every
// build that started: "청구마스터파일 작성 완료", then a line per repeated
// or overlapping row of the run's kind, a line per statement left out
// with its reason ("<chart> <type> : <reason>") and a line per other
// failure (the database's text, never the statement); when the mark, a
// deletion or a commit failed the run stops there and the message begins
// "청구마스터파일을 작성하지 못하였습니다." instead. An empty build list
// does nothing.
void Ask_MakeMaster(const orv::app::SpreadModel &list, MasterRunContext &run, const MasterChoice &choice,
                    const orv::app::SetupRecord &setup = Setup_Rec(), const MasterTarget &target = {});

// The weekly build of one claim week: `weekItem` as the week combo gives
// it ("3주 : 15~21", "9 : 주단위월통합"; an unreadable item or week 0 does
// nothing). As the monthly build, but it loads the automatic fees of the
// week's first day, deletes only the week's statements of the category (no
// subtotal rows), reads an empty claim end as the week's last day, and
// writes `askweek_i` on heads and lines. Its statements take every order
// line (no picked codes), keep no generated memo of the claim period but
// those of the listed days, count prescribed days as plain sums, look up
// no change dates, special code or confirmation codes, write "JS010" as
// the chart time's "HHMM" and "JT002" on every qualifying line, take no
// substitute payment or excess amount, and follow the weekly share table.
void Ask_MakeMasterWeek(const orv::app::SpreadModel &list, MasterRunContext &run, const MasterChoice &choice,
                        const QString &weekItem, const orv::app::SetupRecord &setup = Setup_Rec(),
                        const MasterTarget &target = {});

// The patient share of an additional-claim statement, cut to tens: type 12
// and 32 the inpatient rate of `tot`; types 22 and 23 with share code 10 or
// 21 the outpatient rate of the listed visits' `total` cut to tens, less
// the flat amount for each listed day on which the patient's ordinary
// statement of share code 22 or 30 (same month, week, group and type) has
// a visit, or the outpatient rate of `tot` when there is no such
// statement; otherwise 0. Reloads the automatic fees of the month's first
// day into `target.zx` for types 22 and 23. When a read fails the result
// is 0 and `failed`, when given, is set (target.db.Errors tell why).
int Ask_AppendBuDam_L(const QString &chartNo, const QString &ym, short week, short group, short askSw,
                      int shareCode, const QString &days, int total, int tot, bool *failed = nullptr,
                      const MasterTarget &target = {});

} // namespace orv::claims::master
