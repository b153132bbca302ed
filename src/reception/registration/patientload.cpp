/*
 * Empties the registration panel and fills it with the patient stored under its chart number.
 * loadPatient clears first, stamps the stored state, then reads the person, the cards and the
 * balance in turn, so a number not on file leaves a cleared panel with the new-patient caption.
 * The caption and the remembered stamp are what the save later goes by to tell a loaded patient
 * from a new one. Department codes pass through selectDepartment, which keeps list index and item
 * text in step.
 */
#include "reception/registration/patientload.h"

#include "app/base/clockservice.h"
#include "app/db/class_adoengine.h"
#include "app/db/storedstamp.h"
#include "app/rules/class_w_const.h"
#include "app/rules/subfunction_dates.h"
#include "app/settings/setup_rec.h"
#include "app/settings/subfunction_kwa.h"
#include "reception/records/class_w_rec_person.h"
#include "reception/registration/frontdeskservices.h"
#include "reception/registration/patientsave.h"

using namespace orv::app;
using Class_W_SubFunction::Nai_Calc_T;

namespace orv::reception {

namespace {

// Dates are "YYYYMMDD" text, so text order is date order, and row 0 is the newest card, which
// familySearch and checkNewestCard read. Cards after the working date stay out; replaceJoHapCards
// deletes by the same limit, so a save leaves them stored unless the grid has a card of that date.
constexpr auto kStoredCardsNewestFirst =
    "SELECT ymdjohap_t, johapno_t, johapnm_t, jungno_t, piname_t, pijumin_t, family_i, johapbun_i "
    "FROM personjohap WHERE chartno_t = ? AND ymdjohap_t <= ? ORDER BY ymdjohap_t DESC";

QList<JoHapCardRow> emptyCards(int n) { return QList<JoHapCardRow>(n); }

void fillFromPerson(RegistrationPanel &p, const Class_W_Rec_Person &r, const SetupRecord &setup)
{
    p.mask[1] = r.JuMin_T;
    p.mask[2] = r.Post_T;
    // The order is that of the panel's text boxes; personValues writes them back by the same
    // indexes, so both must change together.
    const QString texts[9] = {r.Nm_T,   r.TelHome_T,  r.TelOffice_T, r.TelHp_T, r.Addr1_T,
                              r.Addr2_T, r.MemoSend_T, r.Memo_T,      r.EMail_T};
    for (int i = 0; i < 9; ++i)
        p.text[i] = texts[i];
    p.combo[0] = r.BunBoHum_I;
    p.combo[1] = r.BunJubSu_I;
    p.combo[2] = r.BunJinRou_I;
    p.combo[3] = 0;
    selectDepartment(p, r.Kwa_I, setup);
    p.combo[5] = r.Sil_I;
    p.ymdStart = r.YmdStart_T;
}

QList<JoHapCardRow> storedCards(const QString &chartNo, const QString &ymd, AdoConnection &db)
{
    QList<JoHapCardRow> out;
    AdoRecordset rs;
    // No cards and a failed read look alike to loadPatient, which then keeps the empty rows of the
    // cleared panel.
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(kStoredCardsNewestFirst, {chartNo, ymd})) != QueryResult::Rows)
        return out;
    const auto t = [&rs](int i) { return rs.Fields(i).toString().trimmed(); };
    for (; !rs.Eof(); rs.MoveNext())
        out.append({t(0), t(1), t(2), t(3), t(4), t(5), QString::number(rs.Fields(6).toInt()),
                    QString::number(rs.Fields(7).toInt())});
    return out;
}

} // namespace

QStringList departmentItems(const SetupRecord &setup)
{
    return Class_W_SubFunction::Kwa_Items_Configured(QStringLiteral("00.모든과."), setup);
}

void selectDepartment(RegistrationPanel &p, short kwa, const SetupRecord &setup)
{
    const QStringList items = departmentItems(setup);
    p.combo[4] = Class_W_SubFunction::Kwa_To_Listindex_I(items, kwa);
    // At index -1 value() gives an empty text, which kwaOfItem turns into department 0 at a save.
    p.kwaItem = items.value(p.combo[4]);
}

void clearPanel(RegistrationPanel &p, bool keepFamily, const SetupRecord &setup)
{
    p.mask[1].clear();
    p.mask[2].clear();
    for (QString &t : p.text)
        t.clear();
    for (short &c : p.combo)
        c = 0;
    // Must follow the loop above, which sets the lists to 0.
    p.combo[0] = 1;
    selectDepartment(p, setup.User.User_Kwa_Ask_I, setup);
    p.combo[5] = setup.User.User_JinRouSil_I;
    p.cards = emptyCards(kJoHapClearRows);
    // With -1 familySearch finds nothing and a save leaves the stored criterion alone.
    if (!keepFamily)
        p.familySw = -1;
    p.sex.clear();
    p.age.clear();
    p.lastDay.clear();
    p.inf.clear();
    p.misu = misuCaption();
    p.ymdStart.clear();
    // Forgets the stamp of the patient shown before, so a later save is not compared with it.
    p.read = {};
    paymentPanels().Clear_SuNapB();
}

QString lastDayCaption(const QString &ymdLast, const QString &ymdStart, const QDate &today)
{
    const QString last = ymdLast.trimmed();
    // "20240315" becomes "2024-03-15"; a blank date gives "--" and returns below without a suffix.
    const QString shown = last.left(4) + QLatin1Char('-') + last.mid(4, 2) + QLatin1Char('-') + last.mid(6, 2);
    QString caption = QStringLiteral("최근내원일:") + shown;
    const QDate d = QDate::fromString(last, QStringLiteral("yyyyMMdd"));
    if (last.size() != 8 || !d.isValid())
        return caption;
    // A last visit on 20240301 gives "/재" on 20240331, 30 days later, and "/초" the day after. A
    // visit equal to the first registration gives "/초" however recent it is.
    const bool first = d.daysTo(today) > 30 || last == ymdStart.trimmed();
    return caption + (first ? QStringLiteral("/초") : QStringLiteral("/재"));
}

bool loadPatient(RegistrationPanel &p, bool keepFamily, const SetupRecord &setup, const QDate &today,
                 AdoConnection &db)
{
    const QString chartNo = p.chartNo();
    clearPanel(p, keepFamily, setup);
    // Stamped before it is read: a change in between is asked about at the
    // save rather than lost.
    const StoredRead read{chartNo, patientStamp(db, chartNo, p.workingDate), Clock::nowHms()};
    Class_W_Rec_Person r;
    if (!r.Find_B(chartNo, p.workingDate, db)) {
        p.inf = newCaption();
        return false;
    }
    p.inf = editCaption();
    // Set only for a patient found, and after clearPanel has emptied it. Together with the edit
    // caption it lets changedSinceRead notice a change stored since this load.
    p.read = read;
    fillFromPerson(p, r, setup);
    // Returns the age and fills `p.sex` on the way.
    p.age = Nai_Calc_T(p.workingDate, r.JuMin_T, p.sex);
    p.lastDay = lastDayCaption(r.YmdLast_T, r.YmdStart_T, today);
    const QList<JoHapCardRow> cards = storedCards(chartNo, p.workingDate, db);
    if (!cards.isEmpty()) {
        // Replaces the cleared rows: two stored cards and five spare rows make a grid of seven.
        p.cards = cards + emptyCards(kJoHapSpareRows);
        if (!keepFamily)
            p.familySw = r.FamilySw_I;
    }
    const int slot = setup.User.UserKwaTabIndex;
    // The setup of the user's department tab chooses between passbook and visit balances; 0 asks
    // for all departments.
    const double misu = setup.Kwa(slot).Jin.Bank_List_Use_B ? balances().Bank_Misu_S(chartNo, 0)
                                                              : balances().Misu_Find_S(chartNo, 0);
    // Zero and negative balances leave the caption bare; others show without decimals, 12500.0 as
    // "12500".
    if (misu > 0)
        p.misu = misuCaption() + QString::number(misu, 'f', 0);
    return true;
}

} // namespace orv::reception
