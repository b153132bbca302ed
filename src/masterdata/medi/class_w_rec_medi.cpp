/*
 * Reads and writes dated versions of an item in `medi`, with its numbers in `medisutakkwa` and its
 * bands in `mediagewt`. A look-up lists its SELECTs in a Lookup, sends them together through a
 * ReadPipeline and takes the results by position: the version first, then, if the item matches,
 * the numbers and bands. A save checks the key, asks before replacing a version stored under
 * another insurance code, and writes the three tables in one transaction. Reading and writing
 * `medi` both rely on the column order of kSavedColumns. Dates are compared as text, so they need
 * the same eight-character form.
 */
#include "class_w_rec_medi.h"

#include "app/db/class_adoengine.h"
#include "app/db/readpipeline.h"
#include "app/text/hangultext.h"
#include "app/text/trimspaces.h"
#include "app/base/msgservice.h"

using namespace orv::app;

namespace {

using Class_W_SubFunction::StringOverCheck;

// The conditions of a version's read (versionRead).
constexpr auto kValidAt = "CI_EQ(code_t, ?) AND ymd_t <= ? ORDER BY ymd_t DESC LIMIT ?";
constexpr auto kExactlyAt = "CI_EQ(code_t, ?) AND ymd_t = ? ORDER BY code_t LIMIT ?";
// Several item codes may share an insurance code; code_t breaks the tie between versions of the
// same date, so repeated reads pick the same row.
constexpr auto kInsuranceValidAt = "CI_EQ(codey_t, ?) AND ymd_t <= ? ORDER BY ymd_t DESC, code_t LIMIT ?";
// The consignment numbers of every version of an item: read with the
// version itself, before its date is known.
constexpr auto kSuTakOfItem = "SELECT ymd_t, kwa_i, sutakhosno_t FROM medisutakkwa WHERE CI_EQ(code_t, ?)";
// Bands come in ascending bound, with row_i deciding between equal bounds, so band 1 is the
// lowest.
constexpr auto kBandsOfItem =
    "SELECT agewt_s, dos_s, day_s, yb_t, wonnewe_i FROM mediagewt WHERE CI_EQ(code_t, ?)"
    " ORDER BY agewt_s ASC, row_i ASC LIMIT ?";
constexpr auto kAnyVersion = "SELECT code_t FROM medi WHERE CI_EQ(code_t, ?) LIMIT ?";
constexpr auto kNameValidAt =
    "SELECT nmk_t, nme_t FROM medi WHERE CI_EQ(code_t, ?) AND ymd_t <= ? ORDER BY ymd_t DESC LIMIT ?";
constexpr auto kNameExactlyAt = "SELECT nmk_t, nme_t FROM medi WHERE CI_EQ(code_t, ?) AND ymd_t = ? LIMIT ?";
constexpr auto kNameByInsuranceValidAt =
    "SELECT nmk_t, nme_t FROM medi WHERE CI_EQ(codey_t, ?) AND ymd_t <= ? ORDER BY ymd_t DESC, code_t LIMIT ?";
constexpr auto kNameByInsuranceExactlyAt =
    "SELECT nmk_t, nme_t FROM medi WHERE CI_EQ(codey_t, ?) AND ymd_t = ? ORDER BY code_t LIMIT ?";
constexpr auto kVersionRow = "SELECT code_t, codey_t, nmk_t FROM medi WHERE CI_EQ(code_t, ?) AND ymd_t = ?";
// Takes the code before the date, like kVersionRow and kDeleteSuTak, so that one key list serves
// the three statements.
constexpr auto kVersionKey = "CI_EQ(code_t, ?) AND ymd_t = ?";
constexpr auto kDeleteSuTak = "DELETE FROM medisutakkwa WHERE CI_EQ(code_t, ?) AND ymd_t = ?";
constexpr auto kInsertSuTak = "INSERT INTO medisutakkwa (ymd_t, code_t, kwa_i, sutakhosno_t) VALUES (?, ?, ?, ?)";
constexpr auto kDeleteBands = "DELETE FROM mediagewt WHERE CI_EQ(code_t, ?)";
constexpr auto kInsertBand =
    "INSERT INTO mediagewt (code_t, row_i, agewt_s, dos_s, day_s, yb_t, wonnewe_i) VALUES (?, ?, ?, ?, ?, ?, ?)";
constexpr int kOneVersion = 1;
constexpr int kSuTakWidth = 20;

// The columns a save writes, in the order of rowValues(); `agewt_i` last so
// that a save without the basis leaves it out.
const QStringList kSavedColumns{
    "ymd_t",          "code_t",        "codey_t",       "nmk_t",          "nme_t",          "bunhounung_i",
    "bunsungbun_t",   "nmoffice_t",    "unitmeyak_t",   "unitjoje_t",     "jogunjoje_t",    "jogunchonggu_t",
    "jegojukjungsu_s", "deche_i",      "junmun_i",      "mymedi_i",       "bunbohum_i",     "bunhakjang_i",
    "bunwonnewe_i",   "bunchonggu_i",  "bunilban_i",    "bunmayak_i",     "priceje_s",      "priceheng_s",
    "priceil_s",      "pricesan_s",    "priceja_s",     "pricegan_s",     "codemediadd1_t", "codemediadd2_t",
    "codemediadd3_t", "codedisadd1_t", "codedisadd2_t", "askgigan_s",     "askweek_s",      "askmonth_s",
    "agewtcount_i",   "dursw_t",       "durage_i",      "duragesw_i",     "agewt_i"};

// Lists the values in the exact order of kSavedColumns, since columns and values are matched by
// position: a new field goes to the same place in both, before agewt_i. The widths given to cut()
// are those of the columns in `medi`. The date and code come from the caller, already trimmed, not
// from the record's own fields. A null DurSw_T is sent as an empty text, because Qt binds a null
// string as SQL NULL.
QVariantList rowValues(const Class_W_Rec_Medi &r, const QString &ymd, const QString &code)
{
    auto cut = [](const QString &s, int width) { return StringOverCheck(s, width); };
    return {ymd,
            code,
            cut(r.CodeY_T.toUpper(), 10),
            cut(r.NmK_T, 100),
            cut(r.NmE_T, 100),
            r.BunHouNung_I,
            cut(r.BunSungBun_T, 10),
            cut(r.NmOffice_T, 30),
            cut(r.UnitMeYak_T, 15),
            cut(r.UnitJoJe_T, 15),
            cut(r.JoGunJoJe_T, 10),
            cut(r.JoGunChongGu_T, 10),
            r.JeGoJukJungSu_S,
            r.DeChe_I,
            r.JunMun_I,
            r.MyMedi_I,
            r.BunBoHum_I,
            r.BunHakJang_I,
            r.BunWonNeWe_I,
            r.BunChongGu_I,
            r.BunILBan_I,
            r.BunMaYak_I,
            r.PriceJe_S,
            r.PriceHeng_S,
            r.PriceIL_S,
            r.PriceSan_S,
            r.PriceJa_S,
            r.PriceGan_S,
            cut(r.CodeMediAdd1_T, 10),
            cut(r.CodeMediAdd2_T, 10),
            cut(r.CodeMediAdd3_T, 10),
            cut(r.CodeDisAdd1_T.toUpper(), 10),
            cut(r.CodeDisAdd2_T.toUpper(), 10),
            r.AskGiGan_S,
            r.AskWeek_S,
            r.AskMonth_S,
            r.AgeWtCount_I,
            r.DurSw_T.isNull() ? QStringLiteral("") : r.DurSw_T,
            r.DurAge_I,
            r.DurAgeSw_I,
            r.AgeWt_I};
}

Sql insertRow(const QStringList &columns, const QVariantList &values)
{
    return Sql::insert(QStringLiteral("medi"), columns, values);
}

// Opens `q` on `db` in `rs`; a failure is left for the windows' reporter.
QueryResult openRs(AdoConnection &db, AdoRecordset &rs, const Sql &q)
{
    return Class_W_SubFunction::Open_TempRs_I(db, rs, q);
}

// The read of one version: every column a save writes, in that order.
QString versionRead(const char *condition)
{
    // Selecting kSavedColumns itself is what lets loadVersion() find a column's position by its
    // name in that list.
    return QStringLiteral("SELECT ") + kSavedColumns.join(QStringLiteral(", ")) + QStringLiteral(" FROM medi WHERE ")
           + QLatin1String(condition);
}

// Read `n` of `reads`, sent together; a failure is left for the windows'
// reporter, as a read alone leaves it.
QueryResult openRead(ReadPipeline &reads, std::size_t n, const Sql &q, DirectQuery &rs, AdoConnection &db)
{
    const QueryResult r = reads.open(n, rs);
    if (r == QueryResult::Error)
        DbFailures::record({db.Errors.value(0), q.text});
    return r;
}

} // namespace

// What one look-up asks, and where its reads stand among those sent
// together: its version (by its item code, or by the insurance code given),
// the version by insurance code should its item code find none, the
// consignment numbers of every version of the item and its bands (none:
// not read).
struct Class_W_Rec_Medi::Lookup {
    // The first four members are filled by position in Find_B() and Find_Each(), so their order
    // matters.
    QString item;
    QString ycode;
    bool notYmdFindSw = true;
    bool notAgeSw = true;
    static constexpr std::size_t kNone = std::size_t(-1);
    std::size_t version = kNone;
    std::size_t byInsurance = kNone;
    std::size_t suTak = kNone;
    std::size_t bands = kNone;

    // Appends this look-up's SELECTs to a list that may already hold those of others, and
    // remembers the position of each. Without bands and insurance code a look-up adds three, so
    // two items occupy 0 to 2 and 3 to 5. The list is complete before a result is known, so the
    // read by insurance code is sent even when the item code will match.
    void addReads(const QString &Ymd, std::vector<Sql> &reads)
    {
        auto add = [&](Sql q) {
            reads.push_back(std::move(q));
            return reads.size() - 1;
        };
        if (!ycode.isEmpty())
            version = add(Sql(versionRead(kInsuranceValidAt), {ycode, Ymd, kOneVersion}));
        else
            version = add(Sql(versionRead(notYmdFindSw ? kValidAt : kExactlyAt), {item, Ymd, kOneVersion}));
        // The item text is tried as an insurance code, by the newest version up to the day
        // whatever notYmdFindSw says.
        if (ycode.isEmpty())
            byInsurance = add(Sql(versionRead(kInsuranceValidAt), {item, Ymd, kOneVersion}));
        suTak = add(Sql(kSuTakOfItem, {item}));
        if (!notAgeSw)
            bands = add(Sql(kBandsOfItem, {item, kBands}));
    }
};

// One record shared by the whole process, created at the first call; a look-up through it
// overwrites what the previous caller found.
Class_W_Rec_Medi &MediRec()
{
    static Class_W_Rec_Medi rec;
    return rec;
}

// The band accessors share one rule: where band(n) yields no band, reading gives 0 or an empty
// text and writing does nothing.
double Class_W_Rec_Medi::AgeWt_S(int n) const { return band(n) ? band(n)->bound : 0; }
void Class_W_Rec_Medi::setAgeWt_S(int n, double v)
{
    if (Band *b = band(n))
        b->bound = v;
}
double Class_W_Rec_Medi::Dos_S(int n) const { return band(n) ? band(n)->dos : 0; }
void Class_W_Rec_Medi::setDos_S(int n, double v)
{
    if (Band *b = band(n))
        b->dos = v;
}
double Class_W_Rec_Medi::Day_S(int n) const { return band(n) ? band(n)->day : 0; }
void Class_W_Rec_Medi::setDay_S(int n, double v)
{
    if (Band *b = band(n))
        b->day = v;
}
QString Class_W_Rec_Medi::YB_T(int n) const { return band(n) ? trimSpaces(band(n)->yb) : QString(); }
void Class_W_Rec_Medi::setYB_T(int n, const QString &v)
{
    if (Band *b = band(n))
        b->yb = trimSpaces(v);
}
short Class_W_Rec_Medi::WonNeWe_I(int n) const { return band(n) ? band(n)->wonNeWe : short(0); }
void Class_W_Rec_Medi::setWonNeWe_I(int n, short v)
{
    if (Band *b = band(n))
        b->wonNeWe = v;
}

// Positions count from 1, so position 1 is m_suTak[0]; outside 1 to kKwaSlots the result is an
// empty text.
QString Class_W_Rec_Medi::SuTakHosNo_T(int position) const
{
    return position >= 1 && position <= kKwaSlots ? trimSpaces(m_suTak[position - 1]) : QString();
}

void Class_W_Rec_Medi::setSuTakHosNo_T(int position, const QString &v)
{
    if (position >= 1 && position <= kKwaSlots)
        m_suTak[position - 1] = trimSpaces(v);
}

void Class_W_Rec_Medi::Clear() { *this = Class_W_Rec_Medi(); }

// Looks each column name up in kSavedColumns, whose order the SELECT follows, and uses that index
// on the row; a name missing from the list would give -1. Ymd_t is kept untrimmed, as loadSuTak()
// compares it with the raw date of the number rows.
void Class_W_Rec_Medi::loadVersion(const DirectQuery &rs)
{
    auto at = [](const char *c) { return int(kSavedColumns.indexOf(QLatin1String(c))); };
    auto text = [&](const char *c) { return trimSpaces(rs.Text(at(c))); };
    auto i16 = [&](const char *c) { return static_cast<short>(rs.Int(at(c))); };
    auto num = [&](const char *c) { return rs.Num(at(c)); };
    Ymd_t = rs.Text(at("ymd_t"));
    Code_T = text("code_t");
    // Upper case as in rowValues(), so a loaded code has the form in which it is saved.
    CodeY_T = text("codey_t").toUpper();
    NmK_T = text("nmk_t");
    NmE_T = text("nme_t");
    BunHouNung_I = i16("bunhounung_i");
    BunSungBun_T = text("bunsungbun_t");
    NmOffice_T = text("nmoffice_t");
    UnitMeYak_T = text("unitmeyak_t");
    UnitJoJe_T = text("unitjoje_t");
    JoGunJoJe_T = text("jogunjoje_t");
    JoGunChongGu_T = text("jogunchonggu_t");
    JeGoJukJungSu_S = num("jegojukjungsu_s");
    DeChe_I = i16("deche_i");
    JunMun_I = i16("junmun_i");
    MyMedi_I = i16("mymedi_i");
    BunBoHum_I = i16("bunbohum_i");
    BunHakJang_I = i16("bunhakjang_i");
    BunWonNeWe_I = i16("bunwonnewe_i");
    BunChongGu_I = i16("bunchonggu_i");
    BunILBan_I = i16("bunilban_i");
    BunMaYak_I = i16("bunmayak_i");
    PriceJe_S = num("priceje_s");
    PriceHeng_S = num("priceheng_s");
    PriceIL_S = num("priceil_s");
    PriceSan_S = num("pricesan_s");
    PriceJa_S = num("priceja_s");
    PriceGan_S = num("pricegan_s");
    CodeMediAdd1_T = text("codemediadd1_t");
    CodeMediAdd2_T = text("codemediadd2_t");
    CodeMediAdd3_T = text("codemediadd3_t");
    CodeDisAdd1_T = text("codedisadd1_t");
    CodeDisAdd2_T = text("codedisadd2_t");
    AskGiGan_S = num("askgigan_s");
    AskWeek_S = num("askweek_s");
    AskMonth_S = num("askmonth_s");
    AgeWt_I = i16("agewt_i");
    AgeWtCount_I = i16("agewtcount_i");
    DurSw_T = rs.Text(at("dursw_t"));
    DurAge_I = i16("durage_i");
    DurAgeSw_I = i16("duragesw_i");
}

// Needs the Ymd_t set by loadVersion(), which must have run first. For version 20230101 the
// numbers of 20200101 are passed over.
void Class_W_Rec_Medi::loadSuTak(DirectQuery &rs)
{
    // The version's own, among those of every version.
    for (; !rs.Eof(); rs.MoveNext()) {
        const int position = rs.Int(1);
        if (rs.Text(0) == Ymd_t && position >= 1 && position <= kKwaPositions)
            setSuTakHosNo_T(position, rs.Text(2));
    }
}

void Class_W_Rec_Medi::loadBands(DirectQuery &rs)
{
    int n = 0;
    for (; !rs.Eof() && n < kBands; rs.MoveNext()) {
        Band &b = m_bands[n++];
        b.bound = rs.Num(0);
        b.dos = rs.Num(1);
        b.day = rs.Num(2);
        b.yb = trimSpaces(rs.Text(3));
        b.wonNeWe = static_cast<short>(rs.Int(4));
    }
    // The number of rows read replaces the agewtcount_i loaded with the version; when no band is
    // read, the stored count stays.
    AgeWtCount_I = static_cast<short>(n);
}

// Turns the results of the reads sent for `l` into this record. Clearing first means that a failed
// look-up leaves an empty record, not the previous item. Returns true once a version is loaded;
// false covers both no row and a database error, and ReadFailed_B tells the two apart.
bool Class_W_Rec_Medi::take(ReadPipeline &reads, const std::vector<Sql> &sent, const Lookup &l, AdoConnection &db)
{
    Clear();
    DirectQuery rs(db);
    QueryResult found = openRead(reads, l.version, sent[l.version], rs, db);
    // NoRows alone leads to the second attempt; after an error the look-up ends, so a failure is
    // not hidden by another item's row.
    if (found == QueryResult::NoRows && l.byInsurance != Lookup::kNone)
        found = openRead(reads, l.byInsurance, sent[l.byInsurance], rs, db);
    ReadFailed_B = found == QueryResult::Error;
    if (found != QueryResult::Rows)
        return false;
    loadVersion(rs);
    Finded_B = true;
    // The numbers and bands belong to the item that was asked for: an item
    // found through its insurance code under another item code has none.
    if (Code_T.compare(l.item, Qt::CaseInsensitive) != 0)
        return true;
    // From here on the version counts as found: a failed read is recorded by openRead() but does
    // not change the result.
    if (openRead(reads, l.suTak, sent[l.suTak], rs, db) == QueryResult::Rows)
        loadSuTak(rs);
    if (l.bands != Lookup::kNone && openRead(reads, l.bands, sent[l.bands], rs, db) == QueryResult::Rows)
        loadBands(rs);
    return true;
}

// Looks up one version, by Ycode if it is given and otherwise by FindItem. NotYmdFindSw true
// accepts the newest version on or before Ymd, false asks for that very date of the item code;
// NotAgeSw true leaves the bands unread. With versions 20200101 and 20230101, the day 20221231
// gives the first when the switch is true.
bool Class_W_Rec_Medi::Find_B(const QString &Ymd, const QString &FindItem, bool NotYmdFindSw, bool NotAgeSw,
                              const QString &Ycode, AdoConnection &db)
{
    Lookup l{trimSpaces(FindItem), trimSpaces(Ycode), NotYmdFindSw, NotAgeSw};
    std::vector<Sql> sent;
    l.addReads(Ymd, sent);
    ReadPipeline reads(db, ReadPipeline::Statements::OneOff);
    reads.start(sent);
    return take(reads, sent, l, db);
}

// Sends the reads of the whole list at once and returns one record per item, in the same order and
// with duplicates kept. An item that was not found keeps its place as a cleared record, so callers
// tell it by Finded_B. Bands are not read here.
std::vector<Class_W_Rec_Medi> Class_W_Rec_Medi::Find_Each(const QString &Ymd, const QStringList &items,
                                                          bool NotYmdFindSw, AdoConnection &db)
{
    std::vector<Lookup> lookups;
    std::vector<Sql> sent;
    for (const QString &item : items) {
        lookups.push_back({trimSpaces(item), QString(), NotYmdFindSw, true});
        lookups.back().addReads(Ymd, sent);
    }
    ReadPipeline reads(db, ReadPipeline::Statements::OneOff);
    reads.start(sent);
    std::vector<Class_W_Rec_Medi> found(lookups.size());
    for (std::size_t i = 0; i < lookups.size(); ++i)
        found[i].take(reads, sent, lookups[i], db);
    return found;
}

// Tells whether some version of the code exists, whatever its date. A blank code asks nothing, and
// a database error also gives false.
bool Class_W_Rec_Medi::Find_Is_B(const QString &FindItem, AdoConnection &db) const
{
    const QString item = trimSpaces(FindItem);
    if (item.isEmpty())
        return false;
    AdoRecordset rs;
    return openRs(db, rs, Sql(kAnyVersion, {item, kOneVersion})) == QueryResult::Rows;
}

// Reads just the two names and leaves the record untouched. NmkSw chooses nmk_t or nme_t, and the
// other stands in when the chosen one is blank: with nmk_t blank and nme_t "ABC", both settings
// return "ABC". A blank code, no row and an error give an empty text alike.
QString Class_W_Rec_Medi::Find_MediName_T(const QString &Ymd, const QString &FindItem, bool NmkSw,
                                          bool NotYmdFindSw, bool YcodeFind_B, AdoConnection &db) const
{
    const QString item = trimSpaces(FindItem);
    if (item.isEmpty())
        return {};
    const char *sql = YcodeFind_B ? (NotYmdFindSw ? kNameByInsuranceValidAt : kNameByInsuranceExactlyAt)
                                  : (NotYmdFindSw ? kNameValidAt : kNameExactlyAt);
    AdoRecordset rs;
    if (openRs(db, rs, Sql(sql, {item, Ymd, kOneVersion})) != QueryResult::Rows)
        return {};
    const QString nmk = trimSpaces(rs.Text(QStringLiteral("nmk_t")));
    const QString nme = trimSpaces(rs.Text(QStringLiteral("nme_t")));
    return NmkSw ? (nmk.isEmpty() ? nme : nmk) : (nme.isEmpty() ? nmk : nme);
}

// Asks before a save replaces the version `code`/`ymd` stored under
// another insurance code. Done when the save may go on; failed() when the
// question was cancelled; the database's error when the version could not be
// read.
orv::app::Verdict Class_W_Rec_Medi::confirmReplacing(const QString &code, const QString &ymd, AdoConnection &db) const
{
    AdoRecordset rs;
    const QueryResult existing = rs.Open(db, Sql(kVersionRow, {code, ymd}));
    if (existing == QueryResult::Error)
        return orv::app::Verdict::dbError(db.Errors);
    if (existing == QueryResult::NoRows)
        return orv::app::Verdict::done();
    const QString storedY = trimSpaces(rs.Text(QStringLiteral("codey_t"))).toUpper();
    // Cut and upper-cased like the value rowValues() will write, so "a12" against a stored "A12"
    // raises no question.
    const QString newY = trimSpaces(StringOverCheck(CodeY_T.toUpper(), 10));
    const QString question = QStringLiteral("수가코드 ") + trimSpaces(rs.Text(QStringLiteral("code_t")))
                             + QStringLiteral("에 ") + trimSpaces(rs.Text(QStringLiteral("nmk_t")))
                             + QStringLiteral(" 자료가 있습니다.") + QLatin1Char('\n') + QStringLiteral("저장하시겠습니까?");
    rs.Close();
    if (storedY != newY && MsgBox(question, Msg::OKCancel, QStringLiteral("확인")) != Msg::OK)
        return orv::app::Verdict::failed();
    return orv::app::Verdict::done();
}

// Saves the record as version Ymd_t of Code_T, updating the row or inserting it. A date not eight
// characters long or a blank code is refused before the database is touched. With AgeWtInsert
// false, an existing version keeps its agewt_i and the item keeps its bands. AgeWtCount_I is
// recounted in the record itself, even if the save fails later.
orv::app::Verdict Class_W_Rec_Medi::Insert_B(bool AgeWtInsert, AdoConnection &db)
{
    const QString ymd = trimSpaces(Ymd_t);
    // Every row of the version is found and written by the code as stored.
    const QString code = trimSpaces(StringOverCheck(Code_T, kCodeBytes));
    if (ymd.size() != 8 || code.isEmpty())
        return orv::app::Verdict::failed();
    // The count must be set before rowValues() puts it into the row. Bounds 10, 0 and 30 count as
    // two.
    short count = 0;
    for (const Band &b : m_bands)
        count += b.bound > 0 ? 1 : 0;
    AgeWtCount_I = count;

    if (!db.IsOpen())
        return DbFailures::takeVerdict();
    // Asked before the transaction starts, so none is held open while the user decides.
    if (const orv::app::Verdict go = confirmReplacing(code, ymd, db); !go.ok)
        return go;

    QStringList columns = kSavedColumns;
    QVariantList values = rowValues(*this, ymd, code);
    // agewt_i is last in both lists, so dropping the tail of each keeps columns and values paired.
    if (!AgeWtInsert) {
        columns.removeLast();
        values.removeLast();
    }
    const QVariantList key{code, ymd};
    return orv::masterdata::writeInOneTransaction([&](AdoConnection &db) {
        if (!orv::masterdata::updateOrInsert(db, Sql(kVersionRow, key),
                                        orv::masterdata::updateRow(QStringLiteral("medi"), columns, values,
                                                              QLatin1String(kVersionKey), key),
                                        insertRow(columns, values)))
            return false;
        // Old numbers go first: one cleared in the record would otherwise remain, and a kept one
        // would collide with the key (code_t, ymd_t, kwa_i).
        if (!db.Exec(Sql(kDeleteSuTak, key)))
            return false;
        for (int position = 1; position <= kKwaPositions; ++position) {
            const QString number = SuTakHosNo_T(position);
            if (!number.isEmpty()
                && !db.Exec(Sql(kInsertSuTak, {ymd, code, position,
                                               StringOverCheck(number, kSuTakWidth)})))
                return false;
        }
        if (!AgeWtInsert)
            return true;
        if (!db.Exec(Sql(kDeleteBands, {code})))
            return false;
        int row = 0;
        for (const Band &b : m_bands) {
            // The bound is tested first, so ++row runs just for bands that are written: bounds 10,
            // 0 and 30 become rows 1 and 2.
            if (b.bound > 0
                && !db.Exec(Sql(kInsertBand, {code, ++row, b.bound, b.dos, b.day,
                                              StringOverCheck(b.yb, 10), b.wonNeWe})))
                return false;
        }
        return true;
    }, db);
}
