#include "reception/registration/patientsave.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/db/batchwrites.h"
#include "app/db/class_adoengine.h"
#include "app/db/sqldialect.h"
#include "app/db/storedstamp.h"
#include "app/rules/subfunction_dates.h"
#include "app/session/class_w_pass.h"
#include "app/session/class_w_rec_user.h"
#include "app/session/listbar.h"
#include "app/settings/setup_rec.h"
#include "app/text/hangultext.h"
#include "masterdata/johap/class_w_rec_johap.h"
#include "reception/receptionschema.h"
#include "reception/records/chartnumbers.h"

#include <algorithm>

using namespace orv::app;
using Class_W_SubFunction::JuminCheck;
using Class_W_SubFunction::Nai_Calc_T;
using Class_W_SubFunction::StringOverCheck;

namespace orv::reception {

namespace {

constexpr auto kPersonRow = "SELECT nm_t, jumin_t, ymdstart_t, ymdlast_t FROM person WHERE chartno_t = ?";
constexpr auto kDropCardsUpTo = "DELETE FROM personjohap WHERE chartno_t = ? AND ymdjohap_t <= ?";
constexpr auto kDropCardsOfPatient = "DELETE FROM personjohap WHERE chartno_t = ?";
constexpr auto kUpdatePerson =
    "UPDATE person SET chartno_s = ?, nm_t = ?, jumin_t = ?, telhome_t = ?, teloffice_t = ?, telhp_t = ?, "
    "post_t = ?, addr1_t = ?, addr2_t = ?, bunbohum_i = ?, bunjubsu_i = ?, bunjinrou_i = ?, bunnewon_i = ?, "
    "kwa_i = ?, sil_i = ?, memosend_t = ?, memo_t = ?, age_t = ?, johapcount_i = ?, "
    "ymdjohap_t = ?, johapno_t = ?, johapnm_t = ?, jungno_t = ?, pijumin_t = ?, piname_t = ?, johapbun_i = ?, "
    "family_i = ? WHERE chartno_t = ?";
constexpr auto kSetEMail = "UPDATE person SET email_t = ? WHERE chartno_t = ?";
constexpr auto kSetStart = "UPDATE person SET ymdstart_t = ? WHERE chartno_t = ?";
constexpr auto kSetLast = "UPDATE person SET ymdlast_t = ? WHERE chartno_t = ?";
constexpr auto kSetFamilySw = "UPDATE person SET familysw_i = ? WHERE chartno_t = ?";
constexpr auto kMaxNumberTries = 3;
// What a save writes of a patient, for its stamp: the person columns (not
// the age and card count it derives, nor the last visit and first
// registration, which it does not write over) and the cards up to the
// working date, in a full order.
constexpr auto kStampedPerson =
    "SELECT chartno_s, nm_t, jumin_t, telhome_t, teloffice_t, telhp_t, post_t, addr1_t, addr2_t, bunbohum_i, "
    "bunjubsu_i, bunjinrou_i, bunnewon_i, kwa_i, sil_i, memosend_t, memo_t, email_t, ymdjohap_t, johapno_t, "
    "johapnm_t, jungno_t, pijumin_t, piname_t, johapbun_i, family_i, familysw_i FROM person WHERE chartno_t = ?";
constexpr auto kStampedCards =
    "SELECT ymdjohap_t, johapno_t, johapnm_t, jungno_t, piname_t, pijumin_t, family_i, johapbun_i FROM personjohap "
    "WHERE chartno_t = ? AND ymdjohap_t <= ? ORDER BY ymdjohap_t, johapno_t, johapnm_t, jungno_t, piname_t, pijumin_t, "
    "family_i, johapbun_i";

QString tailed(const char *message) { return QString::fromUtf8(message) + QStringLiteral("\r\n\r\n그래도 저장 할까요?"); }

bool askToSave(const char *message, const char *title)
{
    return Msg::service().show(tailed(message), Msg::YesNo | Msg::Question | Msg::DefaultButton2,
                               QString::fromUtf8(title))
           == Msg::Yes;
}

short leadingShort(const QString &t)
{
    const QString s = t.trimmed();
    int n = 0;
    while (n < s.size() && s.at(n).isDigit())
        ++n;
    return short(s.left(n).toInt());
}

bool datedCard(const JoHapCardRow &r) { return r.ymd.trimmed().size() == 8; }

Verdict checkDepartment(const RegistrationPanel &p, short kwa, const SetupRecord &setup)
{
    if (setup.User.AskKwaSu_I <= 1)
        return Verdict::done();
    const auto refuse = [](const char *text) { return Verdict::refused(QString::fromUtf8(text), QStringLiteral("진료과 선택"), Msg::Information); };
    short code = kwa;
    if (kwa == -1) {
        if (p.combo[4] <= 0)
            return refuse("진료과를 선택하세요");
        code = kwaOfItem(p.kwaItem);
    } else if (kwa < 1) {
        return refuse("진료과를 선택하세요");
    }
    for (int n = 1; n <= setup.User.AskKwaSu_I; ++n)
        if (setup.Kwa(n).Hos.Kwa_I == code)
            return Verdict::done();
    return refuse("진료과를 정확하게 선택하세요");
}

void registerInsurer(const JoHapCardRow &r, short bun)
{
    const QString code = r.code.trimmed();
    if (code.isEmpty() || r.name.trimmed().isEmpty())
        return;
    Class_W_Rec_JoHap rec;
    if (rec.Find_B(code) && rec.Bun_I == bun)
        return;
    rec.Code_T = code;
    rec.Bun_I = bun;
    rec.Nm_T = r.name.trimmed();
    Msg::show(rec.Insert_B());
}

bool checkNewestCard(const RegistrationPanel &p)
{
    const short needed = neededInsurerClass(p.combo[0]);
    if (needed == 0)
        return true;
    const JoHapCardRow first = p.cards.value(0);
    if (!datedCard(first) && !askToSave("증발행일이 정확하지 않습니다.", "증발행일 확인"))
        return false;
    if (first.code.trimmed().isEmpty() && first.jungNo.trimmed().isEmpty()
        && !askToSave("조합기호 또는 증번호가 정확하지 않습니다.", "보험정보 확인"))
        return false;
    if (leadingShort(first.bun) != needed && !askToSave("조합분류가 정확하지 않습니다.", "조헙분류 확인"))
        return false;
    return true;
}

struct StoredPerson {
    bool read = false;
    bool found = false;
    QString name;
    QString juMin;
    QString ymdStart;
    QString ymdLast;
};

struct Attempt {
    // Held: a patient holds the number of a panel that was not loaded from
    // that patient (`held`); nothing was written.
    // Changed: the patient the panel was loaded from was stored elsewhere
    // since (its stamp now in `seen`); nothing was written.
    enum Outcome { Saved, Taken, Held, Changed, Failed } outcome = Failed;
    bool isNew = false;
    bool readFailed = false;
    QString error;
    StoredPerson held;
    std::optional<QByteArray> seen;
    // Saved: the stamp of what the save wrote.
    std::optional<QByteArray> written;
};

// The patient a Yes to the overwrite question was given for: the number,
// and the name and resident number the question was asked about.
struct Agreement {
    QString chartNo;
    QString name;
    QString juMin;
};

Agreement agreementFor(const QString &chartNo, const StoredPerson &s)
{
    return {chartNo, s.name.trimmed(), s.juMin.trimmed()};
}

bool agreedTo(const Agreement &a, const QString &chartNo, const StoredPerson &s)
{
    const Agreement now = agreementFor(chartNo, s);
    return a.chartNo == now.chartNo && a.name == now.name && a.juMin == now.juMin;
}

QString cutBytes(const QString &t, long bytes) { return StringOverCheck(t, bytes); }

bool runStatement(AdoConnection &db, const Sql &q, Attempt &a)
{
    if (db.Exec(q))
        return true;
    a.error = db.Errors.value(0);
    return false;
}

// The cards to write, in grid order, and the one valid at the working date.
struct Cards {
    QList<const JoHapCardRow *> rows;
    const JoHapCardRow *valid = nullptr;
};

Cards cardsOf(const RegistrationPanel &p)
{
    Cards c;
    for (const JoHapCardRow &r : p.cards)
        if (datedCard(r))
            c.rows.append(&r);
    c.valid = cardInForce(p.cards, p.workingDate);
    return c;
}

bool writeCards(AdoConnection &db, const QString &chartNo, const RegistrationPanel &p, Attempt &a)
{
    if (replaceJoHapCards(db, chartNo, p.cards, p.workingDate))
        return true;
    a.error = db.Errors.value(0);
    return false;
}

QVariantList personValues(const RegistrationPanel &p, const Cards &c)
{
    QString sex;
    QVariantList values = {chartNumberValue(p.chartNo()),
            cutBytes(p.text[0], RegistrationPanel::kTextBytes[0]),
            cutBytes(p.mask[1], 15),
            cutBytes(p.text[1], RegistrationPanel::kTextBytes[1]),
            cutBytes(p.text[2], RegistrationPanel::kTextBytes[2]),
            cutBytes(p.text[3], RegistrationPanel::kTextBytes[3]),
            cutBytes(p.mask[2], 6),
            cutBytes(p.text[4], RegistrationPanel::kTextBytes[4]),
            cutBytes(p.text[5], RegistrationPanel::kTextBytes[5]),
            int(p.combo[0]),
            int(p.combo[1]),
            int(p.combo[2]),
            int(p.combo[3]),
            int(kwaOfItem(p.kwaItem)),
            int(std::max<short>(p.combo[5], 0)),
            cutBytes(p.text[6], RegistrationPanel::kTextBytes[6]),
            cutBytes(p.text[7], RegistrationPanel::kTextBytes[7]),
            cutBytes(Nai_Calc_T(p.workingDate, p.mask[1].trimmed(), sex), 8),
            int(c.rows.size())};
    values << cardInForceValues(c.valid) << p.chartNo();
    return values;
}

StoredPerson storedPerson(AdoConnection &db, const QString &chartNo)
{
    StoredPerson s;
    db.Errors.clear();
    QSqlQuery *q = db.run(Sql(kPersonRow, {chartNo}));
    if (!q)
        return s;
    s.read = true;
    if (q->next()) {
        s.found = true;
        s.name = q->value(0).toString();
        s.juMin = q->value(1).toString();
        s.ymdStart = q->value(2).toString().trimmed();
        s.ymdLast = q->value(3).toString().trimmed();
    }
    db.release(q);
    return s;
}

bool placeholderRow(const StoredPerson &s) { return s.found && s.name.startsWith(QLatin1Char('^')); }

// A panel for a new patient: one whose entered number was not on file, or
// a cleared one still holding the number automatic numbering gave it.
bool newPanel(const RegistrationPanel &p)
{
    return p.inf == newCaption() || (p.inf.isEmpty() && p.numberProposed);
}

// Under automatic numbering a new panel whose number a patient holds.
bool numberTaken(const RegistrationPanel &p, const SaveOptions &opt, const StoredPerson &stored)
{
    return opt.autoChartNo && newPanel(p) && stored.found && !placeholderRow(stored);
}

// A panel not loaded from the patient stored under its number (new, or
// cleared after a save) would write over that patient. A new panel under
// automatic numbering draws the next number instead (numberTaken).
bool overwritesUnloaded(const RegistrationPanel &p, const SaveOptions &opt, const StoredPerson &stored)
{
    return p.inf != editCaption() && stored.found && !placeholderRow(stored) && !numberTaken(p, opt, stored);
}

// The panel was loaded from the patient stored under its number, and
// could stamp what it read.
bool loadedFromStored(const RegistrationPanel &p)
{
    return p.inf == editCaption() && p.read.of(p.chartNo()).has_value();
}

// Whether the patient the panel was loaded from was stored elsewhere since
// the panel read it (or since the user agreed to `agreed`); the stamp now in
// `a.seen`. False with the attempt's error when the read failed.
bool changedSinceRead(AdoConnection &db, const RegistrationPanel &p, const std::optional<QByteArray> &agreed,
                      Attempt &a, bool &changed)
{
    changed = false;
    if (!loadedFromStored(p))
        return true;
    a.seen = patientStamp(db, p.chartNo(), p.workingDate);
    if (!a.seen) {
        a.error = db.Errors.value(0);
        a.readFailed = true;
        return false;
    }
    changed = *a.seen != (agreed ? *agreed : *p.read.stamp);
    return true;
}

// The question before a patient is written over by a panel that was not
// loaded from them; true for Yes.
bool askOverwrite(const RegistrationPanel &p, const QString &storedName)
{
    const QString text = QStringLiteral("챠트번호 : ") + p.chartNo() + QStringLiteral("\r\n\r\n등록된 환자 : ")
                         + storedName.trimmed() + QStringLiteral("\r\n\r\n저장할 환자 : ") + p.name()
                         + QStringLiteral("\r\n\r\n위 챠트번호로 등록된 환자가 있습니다.\r\n\r\n"
                                          "등록된 환자의 신상을 저장할 환자로 바꿀까요?");
    return Msg::service().show(text, Msg::YesNo | Msg::Question | Msg::DefaultButton2, QStringLiteral("같은 챠트번호 존재"))
           == Msg::Yes;
}

// The stored row of the panel's number, read while the save holds
// `person`. A number found taken (numberTaken) gives way to the next one,
// drawn under the same hold, so that no other workstation can take it
// before the commit. False with the attempt's error when a read failed.
bool readStored(AdoConnection &db, RegistrationPanel &p, const SaveOptions &opt, StoredPerson &stored, Attempt &a)
{
    stored = storedPerson(db, p.chartNo());
    if (stored.read && numberTaken(p, opt, stored)) {
        const NextChartNumber next = nextChartNumber(db, opt.workstation);
        if (!next.verdict.ok) {
            a.error = next.verdict.text;
            return false;
        }
        p.mask[0] = next.chartNo;
        stored = storedPerson(db, p.chartNo());
    }
    if (!stored.read) {
        a.error = db.Errors.value(0);
        a.readFailed = true;
        return false;
    }
    return true;
}

// One try inside the caller's transaction. It first holds `person` for
// writing: other workstations' saves of patients and reservations of
// numbers wait until this one ends, so what it read stays true. A patient
// found under the number of an unloaded panel is written over only when
// the user agreed to it for that patient (`agreed`): another patient
// stored under the number while the question was open is asked about anew.
Attempt attemptSave(AdoConnection &db, RegistrationPanel &p, const SaveOptions &opt, const Agreement &agreed,
                    const std::optional<QByteArray> &agreedStamp)
{
    Attempt a;
    if (!runStatement(db, Sql(SqlDialect::writeLockSql(db.backend(), QStringLiteral("person"))), a)) {
        a.readFailed = true;
        return a;
    }
    StoredPerson stored;
    if (!readStored(db, p, opt, stored, a))
        return a;
    const QString chartNo = p.chartNo();
    if (numberTaken(p, opt, stored)) {
        a.outcome = Attempt::Taken;
        return a;
    }
    if (overwritesUnloaded(p, opt, stored) && !agreedTo(agreed, chartNo, stored)) {
        a.outcome = Attempt::Held;
        a.held = stored;
        return a;
    }
    bool changed = false;
    if (!changedSinceRead(db, p, agreedStamp, a, changed))
        return a;
    if (changed) {
        a.outcome = Attempt::Changed;
        return a;
    }
    a.isNew = !stored.found || placeholderRow(stored);
    const Cards cards = cardsOf(p);
    if (!writeCards(db, chartNo, p, a))
        return a;
    if (!stored.found) {
        if (!runStatement(db, Sql::insert(QStringLiteral("person"), {QStringLiteral("chartno_t")}, {cutBytes(chartNo, 15)}), a)) {
            if (opt.autoChartNo && newPanel(p))
                a.outcome = Attempt::Taken;
            return a;
        }
    }
    if (!runStatement(db, Sql(kUpdatePerson, personValues(p, cards)), a))
        return a;
    const QString eMail = cutBytes(p.text[8], RegistrationPanel::kTextBytes[8]);
    if (!opt.member && !runStatement(db, Sql(kSetEMail, {eMail, chartNo}), a))
        return a;
    const bool setStart = a.isNew || (!opt.member && stored.ymdStart.size() != 8);
    if (setStart && !runStatement(db, Sql(kSetStart, {opt.today, chartNo}), a))
        return a;
    if (opt.member && (a.isNew || stored.ymdLast < opt.today) && !runStatement(db, Sql(kSetLast, {opt.today, chartNo}), a))
        return a;
    if (p.familySw >= 0 && !runStatement(db, Sql(kSetFamilySw, {int(p.familySw), chartNo}), a))
        return a;
    a.written = patientStamp(db, chartNo, p.workingDate);
    a.outcome = Attempt::Saved;
    return a;
}

// One try in a transaction of its own, committed when it saved.
Attempt attemptInTransaction(AdoConnection &db, RegistrationPanel &p, const SaveOptions &opt, const Agreement &agreed,
                             const std::optional<QByteArray> &agreedStamp)
{
    Attempt a;
    TransactionScope scope(db);
    if (!scope.ok()) {
        a.error = db.Errors.value(0);
        return a;
    }
    a = attemptSave(db, p, opt, agreed, agreedStamp);
    if (a.outcome == Attempt::Saved && !scope.commit()) {
        a.outcome = Attempt::Failed;
        a.error = db.Errors.value(0);
    }
    return a;
}

} // namespace

short kwaOfItem(const QString &item) { return leadingShort(item.left(2)); }

std::optional<QByteArray> patientStamp(AdoConnection &db, const QString &chartNo, const QString &upTo)
{
    return storedStamp(db, {Sql(kStampedPerson, {chartNo}), Sql(kStampedCards, {chartNo, upTo})});
}

std::optional<QByteArray> cardsStamp(AdoConnection &db, const QString &chartNo, const QString &upTo)
{
    return storedStamp(db, {Sql(kStampedCards, {chartNo, upTo})});
}

bool askSaveOverChangedPatient(const QString &chartNo, const QString &name, const QString &readTime)
{
    return askSaveOverChanged({QStringLiteral("환자의 신상이"),
                               {QStringLiteral("챠트번호 : ") + chartNo, QStringLiteral("환자성명 : ") + name,
                                QStringLiteral("이 화면에 불러온 시각 : ") + readTime},
                               QStringLiteral("이 화면의 신상으로"), QStringLiteral("이 화면의 신상을"),
                               QStringLiteral("저장된 신상을 다시 불러옵니다"), QStringLiteral("다른 곳에서 바뀐 신상")});
}

void sortJoHapCards(QList<JoHapCardRow> &cards)
{
    for (JoHapCardRow &r : cards) {
        if (!datedCard(r)) {
            r = JoHapCardRow();
            r.ymd = QStringLiteral(" ");
        }
    }
    std::stable_sort(cards.begin(), cards.end(),
                     [](const JoHapCardRow &a, const JoHapCardRow &b) { return a.ymd > b.ymd; });
}

bool checkJoHapCards(QList<JoHapCardRow> &cards)
{
    for (JoHapCardRow &r : cards) {
        if (!datedCard(r))
            continue;
        const short bun = cardInsurerClass(r);
        r.bun = QString::number(bun);
        if (r.piName.trimmed().isEmpty() && !askToSave("피보험자 성명이 정확하지 않습니다.", "주민번호 확인"))
            return false;
        registerInsurer(r, bun);
    }
    return true;
}

bool replaceJoHapCards(AdoConnection &db, const QString &chartNo, const QList<JoHapCardRow> &cards, const QString &upTo)
{
    if (!db.Exec(Sql(kDropCardsUpTo, {chartNo, upTo})))
        return false;
    // A card dated after `upTo` replaces the stored card of its date, and
    // a later row of the grid with that date an earlier one.
    QList<const JoHapCardRow *> written;
    QVariantList laterDates;
    for (const JoHapCardRow &r : cards) {
        if (!datedCard(r))
            continue;
        const QString ymd = r.ymd.trimmed();
        if (ymd > upTo && laterDates.contains(ymd))
            written.removeIf([&](const JoHapCardRow *w) { return w->ymd.trimmed() == ymd; });
        else if (ymd > upTo)
            laterDates << ymd;
        written << &r;
    }
    if (!laterDates.isEmpty() && !db.Exec(Sql(kDropCardsOfPatient, {chartNo}).andIn(QLatin1String("ymdjohap_t"), laterDates)))
        return false;
    // The cards in the grid's order, all at once.
    QVariantList values;
    for (const JoHapCardRow *r : written)
        values << chartNo << r->ymd.trimmed() << cutBytes(r->code, 15) << cutBytes(r->name, 30)
               << cutBytes(r->jungNo, 20) << cutBytes(r->piName, 20) << cutBytes(r->piJuMin, 15)
               << int(leadingShort(r->family)) << int(leadingShort(r->bun));
    const std::span<const Schema::Column> columns = personJohapColumns();
    return insertRows(db, QStringLiteral("personjohap"), QList<Schema::Column>(columns.begin(), columns.end()), values);
}

QVariantList cardInForceValues(const JoHapCardRow *card)
{
    const JoHapCardRow none;
    const JoHapCardRow &v = card ? *card : none;
    return {cutBytes(v.ymd, 8),      cutBytes(v.code, 15),     cutBytes(v.name, 30),    cutBytes(v.jungNo, 20),
            cutBytes(v.piJuMin, 15), cutBytes(v.piName, 20),   int(leadingShort(v.bun)), int(leadingShort(v.family))};
}

const JoHapCardRow *cardInForce(const QList<JoHapCardRow> &cards, const QString &ymd)
{
    for (const JoHapCardRow &r : cards)
        if (datedCard(r) && r.ymd.trimmed() <= ymd)
            return &r;
    return nullptr;
}

short cardInsurerClass(const JoHapCardRow &row)
{
    const qsizetype len = row.code.trimmed().size();
    if (len == 7 || len == 5)
        return 2;
    if (len > 0 || !row.jungNo.trimmed().isEmpty())
        return 1;
    return leadingShort(row.bun);
}

short neededInsurerClass(short bunBoHum)
{
    switch (bunBoHum) {
    case 1: case 7: case 16: case 17: case 21: case 28:
        return 1;
    default:
        break;
    }
    if ((bunBoHum >= 2 && bunBoHum <= 11) || (bunBoHum >= 22 && bunBoHum <= 25))
        return 2;
    return 0;
}

Verdict Validate_Patient(RegistrationPanel &p, short kwa, const SetupRecord &setup)
{
    if (JuminCheck(p.mask[1].trimmed()) == 9 && !askToSave("주민번호가 정확하지 않습니다.", "주민번호 확인"))
        return Verdict::failed();
    if (Verdict v = checkDepartment(p, kwa, setup); !v.ok)
        return v;
    sortJoHapCards(p.cards);
    if (!checkJoHapCards(p.cards) || !checkNewestCard(p))
        return Verdict::failed();
    return Verdict::done();
}

Verdict chartNumberNeeded(const RegistrationPanel &p, bool autoChartNo)
{
    if (!p.chartNo().isEmpty() || (autoChartNo && p.inf != editCaption()))
        return Verdict::done();
    if (autoChartNo)
        return Verdict::refused(QStringLiteral("챠트번호가 없어 저장하지 않았습니다.\r\n\r\n챠트번호를 입력하십시오."),
                                QStringLiteral("챠트번호 입력"), Msg::Information);
    return Verdict::refused(QStringLiteral("챠트번호가 없어 저장하지 않았습니다.\r\n\r\n"
                                           "챠트번호를 입력하시거나, 환경설정의 [진료기본] 페이지에서 "
                                           "\"챠트번호 일련번호 사용\"을 선택하여 챠트번호를 자동으로 매기십시오."),
                            QStringLiteral("챠트번호 입력"), Msg::Information);
}

Verdict nameNeeded(const RegistrationPanel &p)
{
    if (!p.name().isEmpty())
        return Verdict::done();
    return Verdict::refused(QStringLiteral("성명이 없어 저장하지 않았습니다.\r\n\r\n성명을 입력하십시오."),
                            QStringLiteral("성명 입력"), Msg::Information);
}

Verdict receptionRight(const Class_W_Rec_User &user, const Class_W_Pass &pass)
{
    if (user.UserLogin_B && pass.Pass_Jubsu_I == 2)
        return Verdict::done();
    return Verdict::refused(ListBar::refusalText(user), ListBar::refusalTitle(), Msg::Information);
}

namespace {
Verdict notSaved()
{
    return Verdict::refused(QStringLiteral("저장하지 못하였습니다."), QStringLiteral("저장 에러"), Msg::Information);
}
} // namespace

PatientSave writePatient(AdoConnection &db, RegistrationPanel &p, const SaveOptions &opt)
{
    PatientSave out;
    Agreement agreed;
    std::optional<QByteArray> agreedStamp;
    for (int taken = 0;;) {
        const Attempt a = attemptInTransaction(db, p, opt, agreed, agreedStamp);
        if (a.outcome == Attempt::Changed) {
            if (!askSaveOverChangedPatient(p.chartNo(), p.name(), p.read.time)) {
                out.chartNo = p.chartNo();
                out.verdict = Verdict::failed();
                out.reopen = true;
                return out;
            }
            agreedStamp = a.seen;
            continue;
        }
        if (a.outcome == Attempt::Held) {
            if (!askOverwrite(p, a.held.name)) {
                out.chartNo = p.chartNo();
                out.verdict = Verdict::failed();
                return out;
            }
            agreed = agreementFor(p.chartNo(), a.held);
            continue;
        }
        if (a.outcome == Attempt::Taken && ++taken <= kMaxNumberTries)
            continue;
        out.chartNo = p.chartNo();
        out.isNew = a.isNew;
        out.saved = a.outcome == Attempt::Saved;
        out.readFailed = a.readFailed;
        if (out.saved)
            p.read = {p.chartNo(), a.written, Clock::nowHms()};
        if (!out.saved) {
            out.dbError = a.error;
            out.verdict = AdoConnection::tellsItAll(a.error) ? Verdict::failed() : notSaved();
        }
        return out;
    }
}

} // namespace orv::reception
