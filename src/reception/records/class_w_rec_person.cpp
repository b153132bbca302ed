/*
 * Loads a patient and the insurance card valid on a given date, and looks up patients by resident
 * number or chart number. Find_B reads in two stages: the `person` row fills the record, including
 * its own copy of the insurer fields, and a matching `personjohap` row then overwrites that copy
 * through the same readCard. The results of Find_JuMin_B live in the same record but survive
 * Clear, so a duplicate test and a patient load can follow each other in either order.
 */
#include "class_w_rec_person.h"

#include "app/db/class_adoengine.h"
#include "app/text/hangultext.h"
#include "app/text/trimspaces.h"

using namespace orv::app;

namespace {

constexpr auto kPerson = "SELECT * FROM person WHERE chartno_t = ?";
// Dates are fixed-width "YYYYMMDD" texts, so comparing them as text follows the calendar. With
// cards of 20230101, 20240301 and 20250101 and the date 20240615, the rows are 20240301 and
// 20230101: the first is the valid card and the count is 2.
constexpr auto kCardsUpTo =
    "SELECT ymdjohap_t, johapno_t, johapnm_t, jungno_t, piname_t, pijumin_t, family_i, johapbun_i"
    " FROM personjohap WHERE chartno_t = ? AND ymdjohap_t <= ? ORDER BY ymdjohap_t DESC";
constexpr auto kSameResidentNumber =
    "SELECT chartno_t, nm_t FROM person WHERE jumin_t = ? AND chartno_t <> ? ORDER BY chartno_t";
constexpr auto kName = "SELECT nm_t FROM person WHERE chartno_t = ?";

QString text(const AdoRecordset &rs, const char *column) { return trimSpaces(rs.Text(QLatin1String(column))); }
short small(const AdoRecordset &rs, const char *column) { return short(rs.Int(QLatin1String(column))); }

} // namespace

// One shared record, built on the first call. Each caller gets the same object, so a Find_B
// through one reference replaces what the others see.
Class_W_Rec_Person &PersonRec()
{
    static Class_W_Rec_Person p;
    return p;
}

void Class_W_Rec_Person::Clear()
{
    // Set aside because the assignment below resets the whole record, and Find_B calls Clear for
    // each patient it loads.
    const QString juMinChartNo = JuMin_ChartNo_T;
    const QString juMinName = JuMin_Name_T;
    *this = Class_W_Rec_Person();
    JuMin_ChartNo_T = juMinChartNo;
    JuMin_Name_T = juMinName;
}

// Serves both tables because they name these eight columns alike. It overwrites all eight, so
// fields of two cards never mix.
void Class_W_Rec_Person::readCard(const AdoRecordset &rs)
{
    YmdJohap_T = text(rs, "ymdjohap_t");
    JohapNo_T = text(rs, "johapno_t");
    JohapNm_T = text(rs, "johapnm_t");
    JungNo_T = text(rs, "jungno_t");
    PiName_T = text(rs, "piname_t");
    PiJuMin_T = text(rs, "pijumin_t");
    Family_I = small(rs, "family_i");
    JohapBun_I = small(rs, "johapbun_i");
}

bool Class_W_Rec_Person::Find_B(const QString &ChartNo, const QString &Ymd, AdoConnection &db)
{
    using Class_W_SubFunction::Open_TempRs_I;
    // Empties the record before the query, so ChartNo must not refer to this record's own
    // ChartNo_T.
    Clear();
    AdoRecordset rs;
    if (Open_TempRs_I(db, rs, Sql(kPerson, {ChartNo})) != QueryResult::Rows)
        return false;
    ChartNo_T = text(rs, "chartno_t");
    ChartNo_S = rs.Num(QStringLiteral("chartno_s"));
    Nm_T = text(rs, "nm_t");
    JuMin_T = text(rs, "jumin_t");
    TelHome_T = text(rs, "telhome_t");
    TelOffice_T = text(rs, "teloffice_t");
    TelHp_T = text(rs, "telhp_t");
    Post_T = text(rs, "post_t");
    Addr1_T = text(rs, "addr1_t");
    Addr2_T = text(rs, "addr2_t");
    BunBoHum_I = small(rs, "bunbohum_i");
    BunJubSu_I = small(rs, "bunjubsu_i");
    BunJinRou_I = small(rs, "bunjinrou_i");
    BunNeWon_I = small(rs, "bunnewon_i");
    Kwa_I = small(rs, "kwa_i");
    Sil_I = small(rs, "sil_i");
    MemoSend_T = text(rs, "memosend_t");
    Memo_T = text(rs, "memo_t");
    EMail_T = text(rs, "email_t");
    Age_T = text(rs, "age_t");
    YmdStart_T = text(rs, "ymdstart_t");
    YmdLast_T = text(rs, "ymdlast_t");
    JoHapCount_I = small(rs, "johapcount_i");
    // Must come before the card query: these values remain when no card is dated up to Ymd or that
    // read fails.
    readCard(rs);
    FamilySw_I = small(rs, "familysw_i");
    Finded_B = true;

    AdoRecordset cards;
    if (Open_TempRs_I(db, cards, Sql(kCardsUpTo, {ChartNo, Ymd})) == QueryResult::Rows) {
        // Has to run before the counting loop, while the record set still stands on its first row,
        // the latest card. The loop leaves it at the end.
        readCard(cards);
        short count = 0;
        for (; !cards.Eof(); cards.MoveNext())
            ++count;
        JoHapCount_I = count;
    }
    return true;
}

bool Class_W_Rec_Person::Find_JuMin_B(const QString &JuMinNo_T, const QString &ChtNo_T, AdoConnection &db)
{
    // Drops the result of an earlier test, so that no match or a failed read leaves both empty.
    JuMin_ChartNo_T.clear();
    JuMin_Name_T.clear();
    AdoRecordset rs;
    const Sql q(kSameResidentNumber, {JuMinNo_T, ChtNo_T});
    const bool found = Class_W_SubFunction::Open_TempRs_I(db, rs, q) == QueryResult::Rows;
    if (found) {
        JuMin_ChartNo_T = text(rs, "chartno_t");
        JuMin_Name_T = text(rs, "nm_t");
    }
    return found;
}

// Uses a record set of its own and changes no field, so it can be called while a loaded patient is
// in use.
QString Class_W_Rec_Person::Find_PersonName_T(const QString &ChartNo, AdoConnection &db)
{
    AdoRecordset rs;
    return Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(kName, {ChartNo})) == QueryResult::Rows ? text(rs, "nm_t")
                                                                                                 : QString();
}
