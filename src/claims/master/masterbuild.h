#pragma once
#include "app/settings/setup_rec.h"
#include "chart/services/claimservices.h"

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

// What the claims desk chose.
struct MasterChoice {
    QString ym;          // claim month "YYYYMM"
    short kind = 0;      // 0 ordinary, 1 supplementary, 2 additional, 3 omitted
    short group = 1;     // claim group
    short inOut = 0;     // 0 all statements, 1 outpatient only, 2 inpatient only
    QStringList codes;   // an additional claim's picked order codes
};

// The monthly build. It deletes the claim month's statements of the master
// category (group × 10 + kind) first, of every week, and commits that
// (outpatient-only or inpatient-only after a Yes to the question; No stops
// with nothing done), then writes one statement per build-list row, each
// in a savepoint of a transaction that is committed every few hundred
// statements and at the end, so a stop keeps what was written. An
// outpatient-only or inpatient-only run writes only statements of its kind;
// the serial numbers (1, 2, ... per payer class in list order) count every
// row. A statement whose lines do not fit (400 lines, 200 distinct lines of
// one date), one of whose reads fails (with the database's error), or whose
// rows cannot be written is left out and named in the closing message "청구마스터파일 작성 완료" (title "확인"), shown also after
// a stop. An empty build list does nothing.
void Ask_MakeMaster(const orv::app::SpreadModel &list, MasterRunContext &run, const MasterChoice &choice,
                    const orv::app::SetupRecord &setup = Setup_Rec());

// The weekly build of one claim week: `weekItem` as the week combo gives
// it ("3주 : 15~21", "9 : 주단위월통합"; an unreadable item or week 0 does
// nothing). It deletes only the week's statements of the category (no
// subtotal rows), loads the automatic fees of the week's first day, reads
// an empty claim end as the week's last day, and writes `askweek_i` on
// heads and lines. Its statements take every order line (no picked codes),
// keep no generated memo of the claim period but those of the listed days,
// count prescribed days as plain sums, look up no change dates, special
// code or confirmation codes, write "JS010" as the chart time's "HHMM" and
// "JT002" on every qualifying line, take no substitute payment or excess
// amount, and follow the weekly share table.
void Ask_MakeMasterWeek(const orv::app::SpreadModel &list, MasterRunContext &run, const MasterChoice &choice,
                        const QString &weekItem, const orv::app::SetupRecord &setup = Setup_Rec());

// The patient share of an additional-claim statement, cut to tens: type 12
// and 32 the inpatient rate of `tot`; types 22 and 23 with share code 10 or
// 21 the outpatient rate of the listed visits' `total` cut to tens, less
// the flat amount for each listed day on which the patient's ordinary
// statement of share code 22 or 30 (same month, week, group and type) has
// a visit, or the outpatient rate of `tot` when there is no such
// statement; otherwise 0. Reloads the automatic fees of the month's first
// day for types 22 and 23. When the look-up fails the result is 0 and
// `failed`, when given, is set (the engine's Errors tell why).
int Ask_AppendBuDam_L(const QString &chartNo, const QString &ym, short week, short group, short askSw,
                      int shareCode, const QString &days, int total, int tot, bool *failed = nullptr);

} // namespace orv::claims::master
