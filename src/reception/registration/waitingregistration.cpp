/*
 * Puts the patient held in a registration panel on the day's waiting list. fillReceptionRecord
 * turns the panel into a reception record, registerWaiting asks its questions and stores that
 * record, and showWaitingResult tells the user how it went. The record is shared along the way:
 * the answer about an unpaid visit and a kept reception time are written back into it. Questions
 * are asked before the transaction on `list` opens. receiveSelectedPatient runs the whole chain
 * for one chart number while the lists' refresh timer is stopped.
 */
#include "reception/registration/waitingregistration.h"

#include "app/base/msgservice.h"
#include "app/db/adoconnection.h"
#include "app/devices/s_call.h"
#include "app/rules/subfunction_dates.h"
#include "app/text/hangultext.h"
#include "reception/registration/frontdeskservices.h"
#include "app/settings/setup_rec.h"
#include "reception/registration/patientload.h"
#include "reception/registration/patientsave.h"

using namespace orv::app;
using Class_W_SubFunction::Nai_Calc_T;
using Class_W_SubFunction::StringOverCheck;

namespace orv::reception {

namespace {

constexpr auto kScreeningRow = "SELECT chartno_t FROM totlab_degi WHERE chartno_t = ? AND ymd_t = ?";
constexpr auto kScreeningUpdate =
    "UPDATE totlab_degi SET nm_t = ?, age_s = ?, price_s = 0, sw_degi_i = 1, sw_sunap_i = 0, time_jub_t = ?, "
    "time_end_t = ' ' WHERE chartno_t = ? AND ymd_t = ?";
constexpr auto kVisitRow =
    "SELECT timejubsu_t, new_i FROM list WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ? AND ipwe_i = ?";
// The placeholders follow the order of visitKey. A patient can hold several visits on one day, one
// per pair of kwa_i and ipwe_i.
constexpr auto kVisitKeyWhere = " WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ? AND ipwe_i = ?";
// An open statement: writeVisit appends further ", column = ?" parts and then kVisitKeyWhere, so
// values must be appended in the same order as the columns.
constexpr auto kVisitAlways =
    "UPDATE list SET bunjubsu_i = ?, nm_t = ?, age_t = ?, johapno_t = ?, johapnm_t = ?, jungno_t = ?, "
    "johapbun_i = ?";

QString unpaidQuestion()
{
    return QStringLiteral("수납대기중입니다.\r\n\r\n예(Yes)      : 수납처리\r\n\r\n아니오(No)   : 접수처리\r\n\r\n"
                          "취소(Cancel) : 수납처리 및 재접수");
}

// Decides between ipwe_i 1 and 2, which is part of the visit's key: class 5 or 12 gives 1, class 6
// or 13 gives 2. Changing this set makes a visit stored under the other value go unfound, so a
// second row would be inserted.
bool outpatientClass(short bunBoHum)
{
    return (bunBoHum >= 0 && bunBoHum <= 5) || bunBoHum == 12 || bunBoHum == 14 || bunBoHum == 16 || bunBoHum == 18;
}

// Must run before the visit is written, as the answer goes into the record. `paid` is kept apart
// because writeVisit sets sw_sunap_i only for Yes and Cancel; after No the stored flag stays as it
// is.
void askUnpaid(Class_W_Rec_List &rec, bool &paid)
{
    if (!frontDeskLists().unpaidAtCashDesk(rec.ChartNo_T))
        return;
    const int a = Msg::service().show(unpaidQuestion(), Msg::YesNoCancel | Msg::Question | Msg::DefaultButton2,
                                      QStringLiteral("수납 대기중"));
    if (a == Msg::Yes) {
        rec.Sw_SuNap_I = 1;
        rec.SW_Degi_I = 9;
        paid = true;
    } else if (a == Msg::No) {
        rec.SW_Degi_I = 1;
    } else if (a == Msg::Cancel) {
        rec.Sw_SuNap_I = 1;
        rec.SW_Degi_I = 1;
        paid = true;
    }
}

// The waiting-room display's "InsF" of a family member's reception.
void sendFamilyDisplay(const Class_W_Rec_List &rec)
{
    S_Call::WaitingDisplayFields f;
    f.chartNo = rec.ChartNo_T;
    f.name = rec.Nm_T;
    f.kwa = QString::number(rec.Kwa_I);
    f.sil = QString::number(rec.Sil_I);
    S_Call::SendWaitingDisplayMessage(QStringLiteral("InsF"), 0, QString(), false, f);
}

// A text column's value: an empty text is stored as one blank.
QString columnText(const QString &t) { return t.trimmed().isEmpty() ? QStringLiteral(" ") : t; }

// Serves the lookup, the closing WHERE and the first four columns of the insert, so its order must
// match all three.
QVariantList visitKey(const Class_W_Rec_List &rec)
{
    return {rec.ChartNo_T, rec.Ymd_t, int(rec.Kwa_I), int(rec.IpWe_I)};
}

// Copies db.Errors, so it has to be called right after the failed read, before another statement
// replaces them.
WaitingResult cannotRegister(const AdoConnection &db)
{
    WaitingResult r;
    r.dbErrors = db.Errors;
    r.verdict = AdoConnection::tellsItAll(db.Errors.value(0))
                    ? Verdict::failed()
                    : Verdict::refused(QStringLiteral("대기자에 등록하지 못하였습니다."),
                                       QStringLiteral("대기자 등록중 에러발생"), Msg::Information);
    return r;
}

// Runs one statement, keeping its errors.
bool runKeepingErrors(AdoConnection &db, const Sql &q, QStringList &errors)
{
    if (db.Exec(q))
        return true;
    errors += db.Errors;
    return false;
}

// The screening waiting row; false when it could not be read.
bool writeScreening(AdoConnection &db, const Class_W_Rec_List &rec, WaitingResult &r)
{
    db.Errors.clear();
    QSqlQuery *q = db.run(Sql(kScreeningRow, {rec.ChartNo_T, rec.Ymd_t}));
    if (!q)
        return false;
    const bool exists = q->next();
    db.release(q);
    TransactionScope scope(db);
    QStringList errors;
    // The insert stores just the key; the update below fills the remaining columns for new and
    // existing rows alike. Each step runs only while no error has been collected.
    if (!exists)
        runKeepingErrors(db, Sql::insert(QStringLiteral("totlab_degi"), {QStringLiteral("chartno_t"), QStringLiteral("ymd_t")},
                             {rec.ChartNo_T, rec.Ymd_t}),
             errors);
    if (errors.isEmpty())
        runKeepingErrors(db, Sql(kScreeningUpdate, {columnText(rec.Nm_T), rec.Age_T.toDouble(), columnText(rec.TimeJubSu_T), rec.ChartNo_T, rec.Ymd_t}),
             errors);
    if (errors.isEmpty() && !scope.commit())
        errors += db.Errors;
    r.screeningError = errors.value(0);
    return true;
}

// `read` false means the query failed; `read` true with `found` false means there is no such visit
// yet. The two must stay distinct, because the second leads to an insert.
struct StoredVisit {
    bool read = false;
    bool found = false;
    QString time;
};

StoredVisit storedVisit(AdoConnection &db, const Class_W_Rec_List &rec)
{
    StoredVisit s;
    db.Errors.clear();
    QSqlQuery *q = db.run(Sql(kVisitRow, visitKey(rec)));
    if (!q)
        return s;
    s.read = true;
    if (q->next()) {
        s.found = true;
        s.time = q->value(0).toString().trimmed();
    }
    db.release(q);
    return s;
}

// The bare caption "미수금 : " is 6 characters long, so "미수금 : 1500" gives 1500. A rest that does not
// parse as a number gives 0.
double balanceOfCaption(const QString &caption) { return caption.mid(6).trimmed().toDouble(); }

// Whether a visit received before takes the new reception time: asked when
// the setting says so, before the write's transaction opens, so that no
// lock is held while the clerk reads the question.
bool takesNewTime(const StoredVisit &stored, const WaitingOptions &opt)
{
    // A stored time counts only at 8 characters, as in "09:30:00"; a blank one is replaced without
    // asking.
    if (!opt.receive || opt.family || !opt.timeUseMsg || stored.time.size() != 8)
        return true;
    return Msg::service().show(stored.time + QStringLiteral("에 접수한적이 있습니다. 현재 시간으로 다시 접수할까요?"),
                               Msg::YesNo | Msg::Question | Msg::DefaultButton2, QStringLiteral("재접수"))
           == Msg::Yes;
}

// Inserts the row when none was found, then updates it in either case. The three class columns in
// the insert are not part of the update, so an existing visit keeps its own.
bool writeVisit(AdoConnection &db, Class_W_Rec_List &rec, const StoredVisit &stored, bool newPanel,
                const QString &misuCaptionText, bool paid, const WaitingOptions &opt, bool newTime, QStringList &errors)
{
    if (!stored.found) {
        const QStringList cols = {"chartno_t", "ymd_t", "kwa_i", "ipwe_i", "bunbohum_i", "bunjinrou_i", "bunnewon_i"};
        if (!runKeepingErrors(db, Sql::insert(QStringLiteral("list"), cols,
                                  visitKey(rec) + QVariantList{int(rec.BunBoHum_I), int(rec.BunJinRou_I), int(rec.BunNeWon_I)}),
                  errors))
            return false;
    }
    QString set = QString::fromUtf8(kVisitAlways);
    QVariantList values = {int(rec.BunJubSu_I),   columnText(rec.Nm_T),     columnText(rec.Age_T), columnText(rec.JohapNo_T),
                           columnText(rec.JohapNm_T), columnText(rec.JungNo_T), int(rec.JohapBun_I)};
    const auto add = [&](const char *column, const QVariant &v) {
        set += QStringLiteral(", ") + QString::fromUtf8(column) + QStringLiteral(" = ?");
        values.append(v);
    };
    // An existing visit keeps its new_i unless the panel is new: a visit first stored with 1 stays
    // 1 when it is saved again from a "수 정" panel.
    if (newPanel || !stored.found)
        add("new_i", int(rec.New_I));
    const bool receive = opt.receive || opt.family;
    if (receive || opt.insOnlyKwaSil)
        add("sil_i", int(rec.Sil_I));
    // Without a reception, the nurse, waiting state and time of an existing visit stay untouched.
    // When the old time is kept, the record takes it over so that it agrees with the row.
    if (receive) {
        add("nm_nurse_t", columnText(rec.Nm_Nurse_T));
        add("sw_degi_i", int(rec.SW_Degi_I));
        if (newTime)
            add("timejubsu_t", columnText(rec.TimeJubSu_T));
        else
            rec.TimeJubSu_T = stored.time;
    }
    // The bare caption means no balance is shown; the stored amount is then left alone rather than
    // set to 0.
    if (!opt.family && misuCaptionText != misuCaption()) {
        rec.Price_S_HunMiSu_S = balanceOfCaption(misuCaptionText);
        add("price_s_hunmisu_s", rec.Price_S_HunMiSu_S);
    }
    if (paid)
        add("sw_sunap_i", 1);
    set += QString::fromUtf8(kVisitKeyWhere);
    return runKeepingErrors(db, Sql(set, values + visitKey(rec)), errors);
}

} // namespace

// Also changes the panel: its card grid is left sorted, with badly dated rows emptied.
Class_W_Rec_List fillReceptionRecord(RegistrationPanel &p, const QString &nurseName, const QString &hms)
{
    Class_W_Rec_List rec;
    const auto cut = [](const QString &t, long n) { return StringOverCheck(t, n).trimmed(); };
    rec.ChartNo_T = cut(p.mask[0], 15);
    rec.Ymd_t = cut(p.workingDate, 8);
    rec.BunBoHum_I = p.combo[0];
    rec.BunJubSu_I = p.combo[1];
    rec.BunJinRou_I = p.combo[2];
    rec.BunNeWon_I = p.combo[3];
    // A screening reception uses kChartTotLab here and department 0 below, which gives it one key
    // per patient and day whatever department is selected.
    rec.IpWe_I = rec.BunJubSu_I == kChartTotLab ? kChartTotLab : (outpatientClass(rec.BunBoHum_I) ? 1 : 2);
    rec.Kwa_I = rec.BunJubSu_I == kChartTotLab ? 0 : kwaOfItem(p.kwaItem);
    // No selected room (-1) is stored as 0.
    rec.Sil_I = std::max<short>(p.combo[5], 0);
    rec.Nm_Nurse_T = cut(nurseName, 20);
    rec.Nm_T = cut(p.text[0], 20);
    QString sex;
    rec.Age_T = cut(Nai_Calc_T(rec.Ymd_t, p.mask[1].trimmed(), sex), 8);
    sortJoHapCards(p.cards);
    for (const JoHapCardRow &r : p.cards) {
        const QString ymd = r.ymd.trimmed();
        // Relies on the newest-first sort: the first card that passes is the one in force. With
        // cards dated a month after, a month before and a year before the working date, the first
        // is skipped and the second taken. Comparing as text works because both are "YYYYMMDD".
        if (ymd.size() != 8 || ymd > rec.Ymd_t)
            continue;
        rec.JohapNo_T = cut(r.code, 15);
        rec.JohapNm_T = cut(r.name, 30);
        rec.JungNo_T = cut(r.jungNo, 20);
        rec.JohapBun_I = short(r.bun.trimmed().toInt());
        break;
    }
    rec.TimeJubSu_T = hms;
    // An empty caption counts as not new; registerWaiting derives `newPanel` from this value.
    rec.New_I = p.inf == newCaption() ? 1 : 0;
    rec.SW_Degi_I = 1;
    rec.Price_S_HunMiSu_S = balances().Misu_Gein_S(rec.ChartNo_T, rec.Ymd_t);
    return rec;
}

WaitingResult registerWaiting(AdoConnection &db, Class_W_Rec_List &rec, const QString &misuCaptionText,
                              const WaitingOptions &opt)
{
    WaitingResult r;
    // A blank chart number or name ends here with `written` false and no database errors, before
    // anything is asked or stored.
    if (rec.ChartNo_T.trimmed().isEmpty() || rec.Nm_T.trimmed().isEmpty())
        return r;
    bool paid = false;
    askUnpaid(rec, paid);
    if (rec.BunJubSu_I == kChartTotLab && !opt.family && !writeScreening(db, rec, r))
        return cannotRegister(db);
    const StoredVisit stored = storedVisit(db, rec);
    if (!stored.read) {
        WaitingResult failed = cannotRegister(db);
        // cannotRegister starts a fresh result, so the screening error has to be carried over or
        // it would not be shown.
        failed.screeningError = r.screeningError;
        return failed;
    }
    const bool newPanel = rec.New_I == 1;
    if (opt.family)
        sendFamilyDisplay(rec);
    const bool newTime = takesNewTime(stored, opt);
    TransactionScope scope(db);
    QStringList errors;
    if (!scope.ok() || !writeVisit(db, rec, stored, newPanel, misuCaptionText, paid, opt, newTime, errors)
        || !scope.commit()) {
        // `errors` is empty when the transaction could not be opened or committed; the reason is
        // then taken from db.Errors.
        r.dbErrors = errors.isEmpty() ? db.Errors : errors;
        r.verdict = Verdict::failed();
        return r;
    }
    r.written = true;
    return r;
}

WaitingOptions waitingOptions(const SetupRecord &setup, bool receive)
{
    WaitingOptions o;
    o.receive = receive;
    o.insOnlyKwaSil = setup.User.JubSu_InsOnly_KwaSil_B;
    o.timeUseMsg = setup.User.JubSu_TimeUseMsg_B;
    return o;
}

void showWaitingResult(const WaitingResult &r)
{
    // Shown even when the visit was written, since the screening row is stored independently of
    // it.
    if (!r.screeningError.isEmpty())
        MsgBox(r.screeningError);
    if (r.written)
        return;
    for (const QString &e : r.dbErrors)
        MsgBox(e);
    Msg::show(r.verdict);
}

// Returns true only when the visit was written. Every path after the timer is stopped has to start
// it again, including the early return on a failed connection.
bool receiveSelectedPatient(RegistrationPanel &p, const QString &chartNo, const SelectedReception &ctx)
{
    FrontDeskLists &lists = frontDeskLists();
    lists.stopRefreshTimer();
    bool written = false;
    if (!chartNo.trimmed().isEmpty()) {
        p.mask[0] = chartNo.trimmed();
        loadPatient(p, false, ctx.setup, ctx.today);
        // A department or room chosen in the lists (0 or above) wins over the one in the settings.
        // Both are set before fillReceptionRecord, which reads them from the panel.
        const short kwa = lists.selectedKwa();
        selectDepartment(p, kwa >= 0 ? kwa : ctx.setup.User.User_Kwa_Ask_I, ctx.setup);
        const short room = lists.selectedRoom();
        p.combo[5] = room >= 0 ? room : ctx.setup.User.User_JinRouSil_I;
        Class_W_Rec_List rec = fillReceptionRecord(p, ctx.nurseName, ctx.hms);
        if (!ctx.db.openForUse()) {
            lists.startRefreshTimer();
            return false;
        }
        const WaitingResult r = registerWaiting(ctx.db, rec, p.misu, waitingOptions(ctx.setup, true));
        showWaitingResult(r);
        written = r.written;
        lists.Refresh_Waiting_Lists();
    }
    lists.startRefreshTimer();
    return written;
}

} // namespace orv::reception
