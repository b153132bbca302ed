/*
 * Carries out the front desk's commands on a patient's family rows: giving a chart number, saving
 * members and putting them on the waiting list. runFamilyCommand checks the right and the active
 * row, then runItem picks the work by item number. Saving lays the row over a copy of the
 * registration panel and writes that copy as a patient, while reception builds a visit record from
 * the panel and replaces the member's own fields. A successful save writes the chart number back
 * into the row, which later saves rely on.
 */
#include "reception/registration/familycommands.h"

#include "app/base/msgservice.h"
#include "app/db/class_adoengine.h"
#include "app/rules/subfunction_dates.h"
#include "app/settings/setup_rec.h"
#include "app/text/hangultext.h"
#include "reception/records/chartnumbers.h"
#include "reception/registration/frontdeskservices.h"
#include "reception/registration/patientsave.h"

using namespace orv::app;

namespace orv::reception {

namespace {

QString notSavedText() { return QStringLiteral("저장하지 못하였습니다."); }

// The panel as the member's own: the member's boxes over the panel's, the
// member's relationship in every card.
RegistrationPanel memberPanel(const RegistrationPanel &p, const FamilyRow &row)
{
    // Works on a copy, so the panel keeps its own patient. Boxes not replaced below, and the cards
    // apart from the relationship, pass to the member as the panel holds them.
    RegistrationPanel m = p;
    m.mask[0] = row.chartNo.trimmed();
    m.mask[1] = row.juMin.trimmed();
    m.text[0] = row.name.trimmed();
    m.text[2] = row.telOffice.trimmed();
    m.text[3] = row.telHp.trimmed();
    m.text[6] = row.memoSend.trimmed();
    m.text[7] = row.memo.trimmed();
    // Two digits, zero-filled, and a dot: department 3 gives "03.", 12 gives "12.".
    m.kwaItem = QStringLiteral("%1.").arg(row.kwa, 2, 10, QLatin1Char('0'));
    m.combo[5] = row.sil;
    // A row without a stored chart number is written as a new patient, the others as an edit.
    m.inf = row.storedChartNo.trimmed().isEmpty() ? newCaption() : editCaption();
    m.read = {};
    // Only cards with a full eight-character date get the relationship; blank card rows stay
    // untouched.
    for (JoHapCardRow &c : m.cards)
        if (c.ymd.trimmed().size() == 8)
            c.family = row.family.trimmed();
    return m;
}

Verdict validMember(RegistrationPanel &p, const FamilyRow &row, const SetupRecord &setup)
{
    // The member's resident number stands in the panel only during the check. The panel's own is
    // put back whether the check passes or not, so no return may be added in between.
    const QString own = p.mask[1];
    p.mask[1] = row.juMin.trimmed();
    const Verdict v = Validate_Patient(p, row.kwa, setup);
    p.mask[1] = own;
    return v;
}

bool filled(const FamilyRow &row) { return !row.chartNo.trimmed().isEmpty() && !row.name.trimmed().isEmpty(); }

QList<Verdict> saveAll(RegistrationPanel &p, QList<FamilyRow> &rows, const FamilyContext &ctx)
{
    QList<Verdict> out;
    for (FamilyRow &row : rows) {
        // The panel's own patient can stand among the rows and is not written as a member.
        if (row.chartNo.trimmed() == p.chartNo())
            continue;
        const MemberSave s = saveMember(p, row, ctx);
        out += s.messages;
        // Only a failed database reading ends the run, and then without the closing message. A
        // refused row adds its messages and the next row is tried.
        if (s.ended)
            return out;
    }
    out.append(Verdict::told(QStringLiteral("저장완료")));
    return out;
}

// Item 4: the next chart number into the first row without one.
void giveChartNumber(QList<FamilyRow> &rows, int &active, const FamilyContext &ctx)
{
    if (!ctx.registrationMode || rows.isEmpty())
        return;
    if (!ctx.db.openForUse())
        return;
    // The number is only computed here, not reserved. The call also deletes this workstation's
    // placeholder row.
    const QString n = nextChartNumber(ctx.db, ctx.workstation).chartNo;
    // The first row with a blank number gets it and becomes the active one. When no row is blank,
    // the number is dropped and the active row stays.
    for (int i = 0; i < rows.size(); ++i) {
        if (rows[i].chartNo.trimmed().isEmpty()) {
            rows[i].chartNo = n;
            active = i;
            return;
        }
    }
}

QList<Verdict> runItem(int item, RegistrationPanel &p, QList<FamilyRow> &rows, int &active,
                       const FamilyContext &ctx)
{
    // Items 4 and 6 come before the test of the active row because they work on the whole list and
    // allow that row to be incomplete.
    if (item == 4) {
        giveChartNumber(rows, active, ctx);
        return {};
    }
    if (item == 6)
        return rows.isEmpty() ? QList<Verdict>{} : saveAll(p, rows, ctx);
    FamilyRow &row = rows[active];
    if (!filled(row))
        return {};
    // Item 2 registers the member as waiting without saving the patient first.
    if (item == 2)
        return receiveMember(p, row, ctx) ? QList<Verdict>{Verdict::told(QStringLiteral("대기자등록완료"))}
                                          : QList<Verdict>{};
    const MemberSave s = saveMember(p, row, ctx);
    QList<Verdict> out = s.messages;
    if (s.ended)
        return out;
    // saveMember can decline without a message, for example when the chart number was changed, so
    // the user is told here that nothing was saved.
    if (!s.saved) {
        out.append(Verdict::refused(notSavedText()));
        return out;
    }
    // Reached only after a successful save, so row.chartNo is the number actually written. The
    // save is reported whatever the reception's outcome.
    if (item == 1)
        receiveMember(p, row, ctx);
    out.append(Verdict::told(QStringLiteral("저장완료")));
    return out;
}

} // namespace

// Three outcomes matter to callers: saved; not saved, with or without messages; and ended, which
// tells saveAll to stop.
MemberSave saveMember(RegistrationPanel &p, FamilyRow &row, const FamilyContext &ctx)
{
    MemberSave out;
    if (!filled(row))
        return out;
    const Verdict valid = validMember(p, row, ctx.setup);
    if (!valid.ok) {
        out.messages.append(valid);
        return out;
    }
    const QString stored = row.storedChartNo.trimmed();
    // A row already on file may not change its number: with "1001" stored and "1002" in the box
    // nothing is written. A new row has no stored number and passes.
    if (!stored.isEmpty() && stored != row.chartNo.trimmed())
        return out;
    RegistrationPanel m = memberPanel(p, row);
    SaveOptions opt;
    opt.autoChartNo = ctx.setup.Kwa(ctx.setup.User.UserKwaTabIndex).Jin.AutoChtNo_B;
    opt.workstation = ctx.workstation;
    opt.today = ctx.today;
    opt.member = true;
    if (!ctx.db.openForUse())
        return out;
    const PatientSave s = writePatient(ctx.db, m, opt);
    // Tested before the general failure because it alone sets ended.
    if (s.readFailed) {
        out.messages.append(Verdict::refusedBox(s.dbError, {}, Msg::OKOnly));
        out.ended = true;
        return out;
    }
    if (!s.saved) {
        if (!s.dbError.isEmpty())
            out.messages.append(Verdict::dbError({s.dbError}));
        out.messages.append(s.verdict);
        return out;
    }
    // The written number is taken back from the result. Setting storedChartNo as well makes the
    // next save an edit and lets it pass the number check above.
    row.chartNo = s.chartNo;
    row.storedChartNo = s.chartNo;
    out.saved = true;
    return out;
}

bool receiveMember(RegistrationPanel &p, const FamilyRow &row, const FamilyContext &ctx)
{
    // Starts from the panel's visit, so whatever is not replaced below is shared with the panel's
    // patient.
    Class_W_Rec_List rec = fillReceptionRecord(p, ctx.nurseName, ctx.hms);
    using Class_W_SubFunction::StringOverCheck;
    rec.ChartNo_T = StringOverCheck(row.chartNo, 15).trimmed();
    rec.Nm_T = StringOverCheck(row.name, 20).trimmed();
    // For the reception kind kChartTotLab the department from the panel's record stays.
    if (rec.BunJubSu_I != kChartTotLab)
        rec.Kwa_I = row.kwa;
    rec.Sil_I = row.sil;
    QString sex;
    // The age is reckoned at the visit date, not today. The call needs `sex` as an argument, but
    // its value has no place in this record.
    rec.Age_T = StringOverCheck(Class_W_SubFunction::Nai_Calc_T(rec.Ymd_t, row.juMin.trimmed(), sex), 8).trimmed();
    // Tested after the texts were cut and trimmed, so the values checked are those that would be
    // written.
    if (rec.ChartNo_T.isEmpty() || rec.Nm_T.isEmpty())
        return false;
    if (!ctx.db.openForUse())
        return false;
    WaitingOptions opt;
    opt.family = true;
    const WaitingResult r = registerWaiting(ctx.db, rec, misuCaption(), opt);
    // The refusal is shown here, so callers need only the result. The lists are refreshed only
    // after a row was written.
    if (!r.written) {
        showWaitingResult(r);
        return false;
    }
    frontDeskLists().Refresh_Waiting_Lists();
    return true;
}

QList<Verdict> runFamilyCommand(int item, RegistrationPanel &p, QList<FamilyRow> &rows, int &active,
                                const FamilyContext &ctx)
{
    const Verdict right = receptionRight();
    if (!right.ok)
        return {right};
    // Holds for each item, 4 and 6 included, and is what makes rows[active] valid in runItem.
    if (active < 0 || active >= rows.size() || p.name().isEmpty() || p.chartNo().isEmpty())
        return {};
    // The timer rests while the command runs. The refusals above return before it is stopped, and
    // runItem's returns all lead back to the restart below.
    frontDeskLists().stopRefreshTimer();
    const QList<Verdict> v = runItem(item, p, rows, active, ctx);
    frontDeskLists().startRefreshTimer();
    return v;
}

} // namespace orv::reception
