/*
 * Shows a patient's identity and insurance cards in the chart window's panel and writes the cards
 * back together with the card in force in the person row. readCards stamps the stored cards up to
 * the chart date, and Person_JoHap_Save compares that stamp under the patient's lock before it
 * replaces them. The grid is turned into a list of cards and back by insuranceRows and
 * showInsuranceRows, which must agree on the column order; sorting, checking and saving go through
 * that list.
 */
#include "chart/panels/insurancepanel.h"

#include "app/base/clockservice.h"
#include "app/db/class_adoengine.h"
#include "app/db/storedstamp.h"
#include "chart/records/rowwriter.h"
#include "app/rules/subfunction_dates.h"
#include "app/text/trimspaces.h"
#include "chart/records/chartrec.h"
#include "chart/screen/chartscreen.h"
#include "reception/registration/patientsave.h"

#include <QDate>

using namespace orv::app;
using orv::reception::JoHapCardRow;

namespace orv::chart {

namespace {

constexpr auto kInsuredPatient =
    "SELECT nm_t, jumin_t, telhome_t, teloffice_t, telhp_t, bunbohum_i, bunjinrou_i, bunnewon_i"
    " FROM person WHERE chartno_t = ?";
constexpr auto kCardsUpTo =
    "SELECT ymdjohap_t, johapno_t, johapnm_t, jungno_t, piname_t, pijumin_t, family_i, johapbun_i"
    " FROM personjohap WHERE chartno_t = ? AND ymdjohap_t <= ? ORDER BY ymdjohap_t DESC";
// The last condition lets the last visit move forward only: a stored day equal to or later than
// the given one stays.
constexpr auto kRaiseLastVisit = "UPDATE person SET ymdlast_t = ? WHERE chartno_t = ? AND ymdlast_t < ?";
// The placeholders fix the order of inForceValues: the count first, the eight values of the card
// next, the chart number last. Here pijumin_t comes before piname_t, the reverse of the grid's
// columns.
constexpr auto kCardInForce =
    "UPDATE person SET johapcount_i = ?, ymdjohap_t = ?, johapno_t = ?, johapnm_t = ?, jungno_t = ?,"
    " pijumin_t = ?, piname_t = ?, johapbun_i = ?, family_i = ? WHERE chartno_t = ?";

constexpr int kCardCols = 8;

QString cardNo(const ChartScreen &s) { return trimSpaces(s.Mask_W_In.at(0)); }

void showPatient(ChartScreen &s, const AdoRecordset &rs)
{
    const QString jumin = rs.Text(QStringLiteral("jumin_t"));
    s.Panel_W_Inf.at(0) = rs.Text(QStringLiteral("nm_t"));
    s.Panel_W_Inf.at(1) = jumin;
    QString sex;
    // The call also fills the sex, so slot 2 can be set only after slot 3.
    s.Panel_W_Inf.at(3) = Class_W_SubFunction::Nai_Calc_T(s.Mask_W_In.at(1), trimSpaces(jumin), sex);
    s.Panel_W_Inf.at(2) = sex;
    s.Combo_W_Slip.at(2) = rs.Int(QStringLiteral("bunbohum_i"));
    s.Combo_W_Slip.at(3) = rs.Int(QStringLiteral("bunjinrou_i"));
    s.Combo_W_Slip.at(4) = rs.Int(QStringLiteral("bunnewon_i"));
}

JoHapCardRow storedCard(const AdoRecordset &rs)
{
    JoHapCardRow r;
    r.ymd = rs.Text(QStringLiteral("ymdjohap_t"));
    r.code = rs.Text(QStringLiteral("johapno_t"));
    r.name = rs.Text(QStringLiteral("johapnm_t"));
    r.jungNo = rs.Text(QStringLiteral("jungno_t"));
    r.piName = rs.Text(QStringLiteral("piname_t"));
    r.piJuMin = rs.Text(QStringLiteral("pijumin_t"));
    r.family = rs.Text(QStringLiteral("family_i"));
    r.bun = rs.Text(QStringLiteral("johapbun_i"));
    return r;
}

// The cards up to the chart date into the grid, the screen remembering what
// it read; stamped before they are read, so that a change in between is
// asked about at the save rather than lost.
void readCards(ChartScreen &s, AdoConnection &db)
{
    const QString ymd = s.Mask_W_In.at(1);
    // The note is kept even when no card is found, so that cards added elsewhere are noticed at
    // the save. The date goes with it because the stamp covers the cards up to that day only.
    s.readCards = {{cardNo(s), orv::reception::cardsStamp(db, cardNo(s), ymd), Clock::nowHms()}, ymd};
    QList<JoHapCardRow> cards;
    AdoRecordset rs;
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(kCardsUpTo, {cardNo(s), s.Mask_W_In.at(1)})) == QueryResult::Rows)
        for (; !rs.Eof(); rs.MoveNext())
            cards << storedCard(rs);
    // No cards, or a failed query, leaves the grid as it was; a caller that wants it empty clears
    // it first, as LoadInsuranceCards does.
    if (cards.isEmpty())
        return;
    SpreadModel &g = s.Sp_W_JoHap;
    // Keeps at least one row free below the cards and never shrinks the grid: 12 cards make a grid
    // of 10 rows 13 long, and one of 20 stays at 20.
    g.setMaxRows(std::max<int>(g.MaxRows(), int(cards.size()) + 1));
    showInsuranceRows(g, cards);
}

QVariantList inForceValues(const JoHapCardRow *card, qsizetype count, const QString &chartNo)
{
    return QVariantList{int(count)} + orv::reception::cardInForceValues(card) + QVariantList{chartNo};
}

qsizetype datedCount(const QList<JoHapCardRow> &rows)
{
    // The list holds blank grid rows too, so only rows with a date of eight characters count:
    // three dated cards in a grid of 20 rows give 3.
    return std::count_if(rows.begin(), rows.end(), [](const JoHapCardRow &r) { return r.ymd.trimmed().size() == 8; });
}

// The panel's cards written: the cards up to the chart date replaced, the
// card in force into the patient's row (`patient`: a row took it) and the
// last visit raised.
bool writeCards(const ChartScreen &s, const QString &today, bool &patient, AdoConnection &db)
{
    // Runs as the write step of saveOverRead; a false from any of its statements makes the save
    // fail.
    const QString chartNo = cardNo(s);
    const QString ymd = s.Mask_W_In.at(1);
    const QList<JoHapCardRow> rows = insuranceRows(s.Sp_W_JoHap);
    if (!orv::reception::replaceJoHapCards(db, chartNo, rows, ymd))
        return false;
    const int updated = db.ExecAffected(
        Sql(kCardInForce, inForceValues(orv::reception::cardInForce(rows, ymd), datedCount(rows), chartNo)));
    // A negative count is a failed statement, while 0 means that no person row has this chart
    // number. The latter still lets the cards be stored and is reported through `patient`.
    patient = updated > 0;
    return updated >= 0 && db.Exec(Sql(kRaiseLastVisit, {today, chartNo, today}));
}

} // namespace

QList<JoHapCardRow> insuranceRows(const SpreadModel &g)
{
    // Blank rows are included, so entry r - 1 always belongs to grid row r. InsuranceRows_Check_B
    // relies on that when it writes back.
    QList<JoHapCardRow> rows;
    for (int r = 1; r <= g.MaxRows(); ++r)
        rows << JoHapCardRow{g.text(r, 1), g.text(r, 2), g.text(r, 3), g.text(r, 4),
                             g.text(r, 5), g.text(r, 6), g.text(r, 7), g.text(r, 8)};
    return rows;
}

void showInsuranceRows(SpreadModel &g, const QList<JoHapCardRow> &rows)
{
    g.setMaxCols(std::max(g.MaxCols(), kCardCols));
    // Cleared first, so that a shorter list leaves no old cards below it. Cards beyond the last
    // grid row are not shown, so the grid must be long enough beforehand, as readCards makes it.
    g.clearText(1, 1, kCardCols, -1);
    for (int r = 1; r <= rows.size() && r <= g.MaxRows(); ++r) {
        const JoHapCardRow &c = rows.at(r - 1);
        int col = 1;
        for (const QString *t : {&c.ymd, &c.code, &c.name, &c.jungNo, &c.piName, &c.piJuMin, &c.family, &c.bun})
            g.setText(r, col++, *t);
    }
}

QStringList LoadPatientInsurance(ChartScreen &s, AdoConnection &db)
{
    // Returned in the order home, office, mobile; the list stays empty when the patient is not
    // found.
    QStringList phones;
    bool found = false;
    AdoRecordset rs;
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(kInsuredPatient, {cardNo(s)})) == QueryResult::Rows) {
        found = true;
        showPatient(s, rs);
        for (const char *field : {"telhome_t", "teloffice_t", "telhp_t"})
            phones << rs.Text(QLatin1String(field));
    }
    // For an unknown patient the card grid and the note of the last read stay untouched.
    if (found)
        readCards(s, db);
    return phones;
}

void LoadInsuranceCards(ChartScreen &s, AdoConnection &db)
{
    // Emptied and set back to its standard length first, because readCards only lengthens the grid
    // and returns early when there are no cards.
    emptyGrid(s.Sp_W_JoHap);
    s.Sp_W_JoHap.setMaxRows(ChartScreen::kJoHapRows);
    readCards(s, db);
}

void InsuranceGrid_Sort(SpreadModel &g)
{
    QList<JoHapCardRow> rows = insuranceRows(g);
    orv::reception::sortJoHapCards(rows);
    showInsuranceRows(g, rows);
    g.setActiveCell(kCardCols, g.MaxRows());
}

bool InsuranceRows_Check_B(SpreadModel &g)
{
    // Sorted before the rows are read, so that the list checked and the grid written below have
    // the same order.
    InsuranceGrid_Sort(g);
    QList<JoHapCardRow> rows = insuranceRows(g);
    const bool go = orv::reception::checkJoHapCards(rows);
    // The check works on a copy, so its eighth field is carried back to the grid here, for dated
    // rows only and even when the check refuses.
    for (int r = 1; r <= rows.size(); ++r)
        if (rows.at(r - 1).ymd.trimmed().size() == 8)
            g.setText(r, kCardCols, rows.at(r - 1).bun);
    return go;
}

InsuranceSave Person_JoHap_Save(ChartScreen &s, const QString &today, ChartRecord &rec, AdoConnection &db)
{
    InsuranceSave out;
    // Without a name and a number in the panel no patient is shown, and the save ends without
    // touching the grid or the database.
    if (trimSpaces(s.Panel_W_Inf.at(0)).isEmpty() || trimSpaces(s.Panel_W_Inf.at(1)).isEmpty())
        return out;
    if (!InsuranceRows_Check_B(s.Sp_W_JoHap))
        return out;
    const QString chartNo = cardNo(s);
    const QString ymd = s.Mask_W_In.at(1);
    // The cards are stamped up to the date the panel read them to.
    const QString readTo = s.readCards.key == chartNo ? s.readCards.ymd : ymd;
    // Set by writeCards inside the transaction and read after it. The steps below capture these
    // locals by reference, so they are valid only while this method runs.
    bool patient = false;
    ReadRecord cards([&chartNo](AdoConnection &c) { return lockPatientRow(c, chartNo); });
    cards.stamp = [&](AdoConnection &c) { return orv::reception::cardsStamp(c, chartNo, readTo); };
    cards.write = [&](AdoConnection &c) { return writeCards(s, today, patient, c); };
    cards.ask = [&] {
        return orv::reception::askSaveOverChangedPatient(chartNo, trimSpaces(s.Panel_W_Inf.at(0)), s.readCards.time);
    };
    const ReadRecordSave saved = saveOverRead(db, s.readCards.of(chartNo), cards);
    // Set only when the user declined to save over cards changed elsewhere.
    out.reopen = saved.outcome == ReadRecordSave::Declined;
    // The error text is always handed on in dbError. The general message is added only when that
    // text does not say enough by itself.
    if (saved.outcome == ReadRecordSave::Failed) {
        out.dbError = failureOn(db).text;
        out.verdict = AdoConnection::tellsItAll(out.dbError)
                          ? Verdict::failed()
                          : Verdict::refused(QStringLiteral("저장하지 못하였습니다."), QStringLiteral("저장 에러"),
                                             Msg::Information);
    }
    if (saved.outcome != ReadRecordSave::Saved)
        return out;
    // The written stamp becomes the one read, so that a second save does not ask about the first.
    // It keeps readTo, the day up to which it was taken.
    s.readCards = {{chartNo, saved.written, Clock::nowHms()}, readTo};
    // No person row took the card in force, so no success is announced.
    if (!patient)
        return out;
    out.verdict = Verdict::told(QStringLiteral("신상저장 완료"));
    // The record is looked up again only for a real calendar day.
    if (QDate::fromString(ymd, QStringLiteral("yyyyMMdd")).isValid())
        rec.Person.Find_B(chartNo, ymd);
    return out;
}

} // namespace orv::chart
