/*
 * Saves, loads, clears and deletes one screening, keyed by chart number and date. A load empties
 * the screen, stamps the stored rows and then reads them; it keeps the chart number, date and
 * stamp, and a later save is checked against these. A save hands saveOverRead three callbacks: one
 * stamps the rows, one writes them and one asks the user before stored data is replaced. The write
 * covers the head, three detail tables, the waiting entry and the visit row, and stops at the
 * first failure. Values are matched to columns by position throughout.
 */
#include "screening/catalogue/totlabscreen.h"

#include "app/db/adorecordset.h"
#include "app/db/storedstamp.h"
#include "app/rules/subfunction_dates.h"
#include "app/text/hangultext.h"
#include "app/text/trimspaces.h"
#include "reception/records/class_w_rec_person.h"
#include "screening/catalogue/setupscreen.h"
#include "screening/judge/judgement.h"
#include "screening/records/recordtables.h"

#include <QFileInfo>
#include <QImageReader>

#include <array>
#include <optional>

using namespace orv::app;

namespace orv::screening {

namespace {

// The `ipwe_i` value that marks a screening's row in `list`. The statements in writeVisit and
// TotLab_DeleteRecord spell out 25 themselves, so a change here has to be made there too.
constexpr short kChartTotLab = 25;
// The tables a screening's stamp reads, in its order.
constexpr std::array<const char *, 4> kStampedTables{"totlab_head", "totlab_add", "totlab_list", "totlab_pic"};

QStringList namesOf(const QList<Schema::Column> &columns)
{
    QStringList names;
    for (const Schema::Column &c : columns)
        names << QLatin1String(c.name);
    return names;
}

// `values` as a writer stores them in `columns`.
QVariantList storedValues(const QList<Schema::Column> &columns, const QVariantList &values)
{
    // Value i takes the type and width of column i, so there may be fewer values than columns but
    // not more.
    QVariantList out;
    for (qsizetype i = 0; i < values.size(); ++i)
        out << Schema::stored(columns.at(i), values.at(i));
    return out;
}

// The names are cut to the number of values, so trailing columns without a value are left out of
// the statement.
Sql insertInto(const QString &table, const QList<Schema::Column> &columns, const QVariantList &values)
{
    return Sql::insert(table, namesOf(columns).mid(0, values.size()), storedValues(columns, values));
}

// The WHERE clause ends the text, which lets callers append a further AND condition or an ORDER
// BY. Arguments for an appended condition go after the chart number and date.
Sql byScreening(const QString &statement, const QString &chartNo, const QString &ymd)
{
    return Sql(statement + QStringLiteral(" WHERE chartno_t = ? AND ymd_t = ?"), {chartNo, ymd});
}

// Replaces a detail table's rows of the screening by `rows`, inside the
// caller's transaction; false with the database's text in db.Errors.
bool replaceDetail(const QString &table, const QList<Schema::Column> &columns, const QList<QVariantList> &rows,
                   const QString &chartNo, const QString &ymd, AdoConnection &db)
{
    // Old rows go first because the new ones may reuse their `row_i`. After a failure the loop
    // stops, and undoing the delete is left to the caller's transaction.
    bool ok = db.Exec(byScreening(QStringLiteral("DELETE FROM ") + table, chartNo, ymd));
    for (qsizetype i = 0; ok && i < rows.size(); ++i)
        ok = db.Exec(insertInto(table, columns, QVariantList{chartNo, ymd} + rows.at(i)));
    return ok;
}

// Whether a row of the screening exists in `table`; nullopt when the read failed.
std::optional<bool> exists(const QString &table, const QString &extra, const QVariantList &extraArgs, const QString &chartNo,
                           const QString &ymd, AdoConnection &db)
{
    AdoRecordset rs;
    Sql q = byScreening(QStringLiteral("SELECT count(*) FROM ") + table, chartNo, ymd);
    q.text += extra;
    q.args += extraArgs;
    // A count gives one row even when nothing matches, so the field can be read whenever the query
    // did not fail.
    if (rs.Open(db, q) == QueryResult::Error)
        return std::nullopt;
    return rs.Fields(0).toInt() > 0;
}

// The resident number without its hyphen, as the head keeps it.
QString storedJuMin(const QString &panel)
{
    // Drops the character at position 6, where the hyphen is expected: "123456-1234567" becomes
    // "1234561234567". A text of 6 characters or fewer comes back as it was, untrimmed.
    const QString t = trimSpaces(panel);
    return t.size() > 6 ? t.left(6) + t.mid(7) : panel;
}

// The resident number as the panel shows it: "######-#######" for a number
// of more than 6 characters.
QString shownJuMin(const QString &stored)
{
    // The last 7 characters go behind the hyphen, so 13 characters split into 6 and 7. Shorter
    // entries of up to 6 are shown unchanged.
    const QString t = trimSpaces(stored);
    if (t.size() <= 6)
        return stored;
    return t.left(std::max<qsizetype>(0, t.size() - 7)) + u'-' + t.right(7);
}

// With 15 significant digits an amount such as 1234567 stays "1234567"; the default of 6 would
// turn it into "1.23457e+06", which is no use in a price box.
QString plain(double v) { return QString::number(v, 'g', 15); }

// Text that is not such a date gives an invalid QDate, which formats as an empty string.
QDate dateOf(const QString &ymd) { return QDate::fromString(trimSpaces(ymd), QStringLiteral("yyyyMMdd")); }

// This background is more than decoration: listRows reads it to decide whether a row without a
// result is stored, and the load paints it on each row it reads.
const QColor &markColor()
{
    static const QColor c = WinColor_To_QColor(Class_W_Const::Color_Yellow);
    return c;
}

const QColor &whiteColor()
{
    static const QColor c = WinColor_To_QColor(Class_W_Const::Color_White);
    return c;
}

// The head row's insert (a new screening, marked `sunapsw_i` 1) or update.
Sql headWrite(const TotLabScreen &s, const QString &c, const QString &d, bool stored)
{
    // The values follow headColumns one by one: nine leading columns, the 41 boxes, two check
    // marks and the memo, 53 in all.
    QVariantList head{c, d, storedJuMin(s.Panel_W_Inf[1]), s.Panel_W_Inf[0], s.Text_W_Person[0], s.Text_W_Person[1],
                      screeningPrice(s.Text_W_Person[2]).value, s.packageIndex, s.DateCombo_W_Next.toString(QStringLiteral("yyyyMMdd"))};
    for (int i = 0; i < kHeadDefBoxes; ++i)
        head << s.Text_W_Def[size_t(i)];
    head << short(s.Check_W_Def[0] ? 1 : 0) << short(s.Check_W_Def[1] ? 1 : 0) << s.Text_W_Memo;
    const QList<Schema::Column> &columns = headColumns();
    // Only the insert supplies the 54th column, `sunapsw_i`; an update does not name it, so its
    // stored value survives later saves.
    if (!stored)
        return insertInto(QStringLiteral("totlab_head"), columns, head + QVariantList{short(1)});
    QStringList sets;
    // Starts at 2 to leave the key columns out of the SET list. The arguments drop the same two
    // values with mid(2) and add them again at the end for the WHERE clause, giving 51 assignments
    // and 2 key values.
    for (qsizetype i = 2; i < head.size(); ++i)
        sets << QLatin1String(columns.at(i).name) + QStringLiteral(" = ?");
    return Sql(QStringLiteral("UPDATE totlab_head SET %1 WHERE chartno_t = ? AND ymd_t = ?").arg(sets.join(QStringLiteral(", "))),
               storedValues(columns, head).mid(2) + QVariantList{c, d});
}

// The additional findings' rows: each grid row with a finding.
QList<QVariantList> addRows(const TotLabScreen &s)
{
    // The grid row number is stored as `row_i`, gaps included: a finding in row 5 is stored as 5
    // even if rows 1 to 4 are blank, and the load puts it back in row 5.
    const SpreadModel &g = s.Sp_W_LabSetup_Add;
    QList<QVariantList> rows;
    for (int r = 1; r <= g.MaxRows(); ++r)
        if (!trimSpaces(g.text(r, kDeskAddResult)).isEmpty())
            rows.append({short(r), g.text(r, 0), g.text(r, kDeskAddResult), g.text(r, kDeskAddGroup),
                         g.text(r, kDeskAddOrder), g.text(r, kDeskAddCode)});
    return rows;
}

// The detailed tests' rows: each grid row with a result or a judgement, or
// marked; the reference values of the screenee's sex.
QList<QVariantList> listRows(const TotLabScreen &s)
{
    // The grid holds a range for each sex but the table has room for one, so the pair to store is
    // picked here.
    const bool man = s.male();
    const SpreadModel &g = s.Sp_W_LabSetup_List;
    QList<QVariantList> rows;
    for (int r = 1; r <= g.MaxRows(); ++r) {
        // A row is left out only if all three signs are missing. The mark is looked up on the
        // disease cell alone.
        if (trimSpaces(g.text(r, kDeskListResult)).isEmpty() && trimSpaces(g.text(r, kDeskListJudge)).isEmpty() &&
            g.cell(r, kDeskListDisease).back != markColor())
            continue;
        rows.append({short(r), g.text(r, kDeskListGroup), g.text(r, kDeskListOrder), g.text(r, kDeskListCode),
                     g.text(r, kDeskListName), g.text(r, man ? kDeskListMin1 : kDeskListMin2),
                     g.text(r, man ? kDeskListMax1 : kDeskListMax2), g.text(r, kDeskListUnit), g.text(r, kDeskListDisease),
                     g.text(r, kDeskListResult), g.text(r, kDeskListJudge)});
    }
    return rows;
}

// The image slots in use (rows 0 to 8), then the ticked extras (1000 + row).
QList<QVariantList> picRows(const TotLabScreen &s)
{
    QList<QVariantList> rows;
    for (int slot = 0; slot < 9; ++slot) {
        // The image boxes follow the 41 head boxes in pairs of title and path: slot 0 uses 41 and
        // 42, slot 8 uses 57 and 58.
        const QString &title = s.Text_W_Def[size_t(41 + 2 * slot)];
        const QString &path = s.Text_W_Def[size_t(42 + 2 * slot)];
        const bool print = s.Check_W_Print[size_t(slot)];
        if (!trimSpaces(title).isEmpty() || !trimSpaces(path).isEmpty() || print)
            rows.append({short(slot), title, path, short(print ? 1 : 0)});
    }
    const SpreadModel &g = s.Sp_W_LabPrice;
    // The offset keeps extras apart from image slots in the same table: grid row 3 is stored as
    // 1003, and the load subtracts 1000 again.
    for (int r = 1; r <= g.MaxRows(); ++r)
        if (g.value(r, kItemMark) != 0)
            rows.append({short(1000 + r), g.text(r, kItemKind), g.text(r, kItemName), short(1)});
    return rows;
}

// The waiting entry marked screened; a new one gets its reception time.
bool writeWaiting(const TotLabScreen &s, const QString &c, const QString &d, const QString &nowHms, AdoConnection &db)
{
    // The statements below are written by hand and do not pass through storedValues, so the name
    // is put through StringOverCheck here.
    const QString name = Class_W_SubFunction::StringOverCheck(s.Panel_W_Inf[0], 15);
    const double price = screeningPrice(s.Text_W_Person[2]).value;
    const double age = Val(s.Panel_W_Inf[3]);
    // A failed read must stay distinct from "no entry", or an insert would be tried over an entry
    // that may exist.
    const std::optional<bool> waiting = exists(QStringLiteral("totlab_degi"), {}, {}, c, d, db);
    if (!waiting)
        return false;
    // The update leaves `time_jub_t` and `sw_sunap_i` alone, so a reception time already entered
    // is kept; the insert uses the save time for both start and end.
    if (*waiting)
        return db.Exec(Sql("UPDATE totlab_degi SET nm_t = ?, price_s = ?, time_end_t = ?, age_s = ?, sw_degi_i = 9 "
                           "WHERE chartno_t = ? AND ymd_t = ?",
                           {name, price, nowHms, age, c, d}));
    return db.Exec(Sql("INSERT INTO totlab_degi (chartno_t, ymd_t, nm_t, price_s, time_jub_t, time_end_t, age_s, sw_degi_i, "
                       "sw_sunap_i) VALUES (?, ?, ?, ?, ?, ?, ?, 9, 0)",
                       {c, d, name, price, nowHms, nowHms, age}));
}

// The screening's visit row with its fee; an existing row keeps its discount.
bool writeVisit(const TotLabScreen &s, const QString &c, const QString &d, const QString &userName, const QString &nowHms,
                AdoConnection &db)
{
    const QString name = Class_W_SubFunction::StringOverCheck(s.Panel_W_Inf[0], 15);
    const double price = screeningPrice(s.Text_W_Person[2]).value;
    const QString doctor = Class_W_SubFunction::StringOverCheck(userName, 20);
    const QString ageText = Class_W_SubFunction::StringOverCheck(s.Panel_W_Inf[3], 8);
    const double package = double(s.packagePrice), extras = double(s.extrasPrice);
    // A chart may have other rows in `list` on the same date; `kwa_i` 0 together with `ipwe_i` 25
    // picks out the screening's own.
    const std::optional<bool> visit =
        exists(QStringLiteral("list"), QStringLiteral(" AND kwa_i = 0 AND ipwe_i = ?"), {kChartTotLab}, c, d, db);
    if (!visit)
        return false;
    // The amount due is worked out in the database from the discount already on the row: a price
    // of 50000 with a discount of 5000 gives 45000. The price is therefore passed twice, once as
    // the total and once for this subtraction. The insert has no earlier discount to take off and
    // stores the full price.
    if (*visit)
        return db.Exec(Sql("UPDATE list SET bunjubsu_i = 25, sw_degi_i = 9, nm_dr_t = ?, timejinrou_t = ?, nm_t = ?, age_t = ?, "
                           "price_s_tot_s = ?, price_b_bu_s = ?, price_s_bi_s = ?, price_s_sunap_s = ? - price_s_dc_s "
                           "WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = 0 AND ipwe_i = 25",
                           {doctor, nowHms, name, ageText, price, package, extras, price, c, d}));
    return db.Exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, bunjubsu_i, sw_degi_i, nm_dr_t, timejinrou_t, nm_t, "
                       "age_t, price_s_tot_s, price_b_bu_s, price_s_bi_s, price_s_sunap_s) "
                       "VALUES (?, ?, 0, 25, 25, 9, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {c, d, doctor, nowHms, name, ageText, price, package, extras, price}));
}

// Why a save wrote nothing: the chart number in the box (`typed`) is not the
// one read into the screen (`loaded`, shown as `loadedName`).
QString notReadText(const QString &typed, const QString &loaded, const QString &loadedName)
{
    QString text = typed.isEmpty() ? QStringLiteral("챠트번호가 없습니다.")
                                   : QStringLiteral("챠트번호 %1 의 검진을 불러오지 않았습니다.").arg(typed);
    // The second part appears only if a screening is loaded, so that the user can see whose data
    // is on the screen.
    if (!loaded.isEmpty())
        text += QStringLiteral("\r\n\r\n화면의 검진은 챠트번호 %1 %2 의 검진입니다.").arg(loaded, trimSpaces(loadedName));
    return text + QStringLiteral("\r\n\r\n검진을 저장하지 않았습니다. 챠트번호 칸에서 Enter로 불러온 뒤 입력하고 저장하십시오.");
}

// "20240305" is shown as "2024-03-05".
QString shownYmd(const QString &ymd) { return dateOf(ymd).toString(QStringLiteral("yyyy-MM-dd")); }

// The question before the screening of `c` stored on `d` (the screenee
// `storedName`) is written over by a screen read on another date; true for Yes.
bool askReplace(const QString &c, const QString &d, const QString &loadedYmd, const QString &storedName)
{
    // The four arguments are filled in together, so %2, which stands in the text twice, gets the
    // same date in both places, and a "%" in the name is not taken for a placeholder.
    const QString text = QStringLiteral("챠트번호 : %1\r\n\r\n검진일 %2 에 저장된 검진이 있습니다 : %3\r\n\r\n"
                                        "화면은 검진일 %4 로 불러온 검진입니다.\r\n\r\n"
                                        "%2 의 검진을 화면의 검진으로 바꿀까요?")
                             .arg(c, shownYmd(d), storedName, shownYmd(loadedYmd));
    // The second button, No, is the default, so pressing Enter by habit does not replace the
    // stored screening.
    return Msg::service().show(text, Msg::YesNo | Msg::Question | Msg::DefaultButton2, QStringLiteral("같은 검진일 존재"))
           == Msg::Yes;
}

// The question before the screening the screen read is written over after
// it was stored elsewhere (at `savedAt`, "HH:MM:SS"; empty unknown); true
// for Yes.
bool askOverChanged(const QString &c, const QString &d, const QString &savedAt)
{
    QStringList facts{QStringLiteral("챠트번호 : ") + c, QStringLiteral("검진일 : ") + shownYmd(d)};
    if (!savedAt.isEmpty())
        facts << QStringLiteral("다른 곳에서 저장한 시각 : ") + savedAt;
    return askSaveOverChanged({QStringLiteral("검진이"), facts, QStringLiteral("이 화면의 검진으로"),
                               QStringLiteral("이 화면의 검진을"), QStringLiteral("저장된 검진을 다시 불러옵니다"),
                               QStringLiteral("다른 곳에서 바뀐 검진")});
}

// The name on the head of the screening stored for `c` on `d`, nullopt when
// none is stored; false when the read failed.
bool storedHead(const QString &c, const QString &d, std::optional<QString> &name, AdoConnection &db)
{
    // A head with a blank name gives an empty string, not nullopt; writeScreening relies on this,
    // as it takes a value to mean that the head exists.
    AdoRecordset rs;
    const QueryResult r = rs.Open(db, byScreening(QStringLiteral("SELECT name_t FROM totlab_head"), c, d));
    if (r == QueryResult::Error)
        return false;
    // Cleared first so that a name the caller passed in cannot pass for a stored one.
    name.reset();
    if (r == QueryResult::Rows)
        name = trimSpaces(rs.Fields(0).toString());
    return true;
}

// The time the screening's last save wrote into its waiting entry; empty
// when there is none.
QString savedAt(const QString &c, const QString &d, AdoConnection &db)
{
    // A failed read also gives an empty text. The time is just a detail in the question, which
    // then leaves that line out.
    AdoRecordset rs;
    if (rs.Open(db, byScreening(QStringLiteral("SELECT time_end_t FROM totlab_degi"), c, d)) != QueryResult::Rows)
        return QString();
    return trimSpaces(rs.Fields(0).toString());
}

// Fixed once at the start of a save, so that each table written gets the same key, user and time.
// The date `d` is in the form yyyyMMdd.
struct SaveKey {
    QString c, d, userName, nowHms;
};

// Writes the screen's screening on `k`, inside the caller's transaction:
// the head, each detail table, the waiting entry and the visit row. False
// with the database's text in db.Errors.
bool writeScreening(const TotLabScreen &s, const SaveKey &k, AdoConnection &db)
{
    // The head is looked up first because the result chooses between insert and update. The chain
    // stops at the first failure, so the later writes are not tried and db.Errors is not
    // overwritten by them.
    std::optional<QString> stored;
    return storedHead(k.c, k.d, stored, db) && db.Exec(headWrite(s, k.c, k.d, stored.has_value()))
           && replaceDetail(QStringLiteral("totlab_add"), addColumns(), addRows(s), k.c, k.d, db)
           && replaceDetail(QStringLiteral("totlab_list"), listColumns(), listRows(s), k.c, k.d, db)
           && replaceDetail(QStringLiteral("totlab_pic"), picColumns(), picRows(s), k.c, k.d, db)
           && writeWaiting(s, k.c, k.d, k.nowHms, db) && writeVisit(s, k.c, k.d, k.userName, k.nowHms, db);
}

// The question before a save on `k` writes over a screening it found
// stored: on the date the screen read, the one stored elsewhere since; on
// another date, the one stored there, named. True for Yes; true without a
// question when the other date holds no head (nothing to name: the save
// writes there as on a date never stored).
bool askOverStored(const QString &readYmd, const SaveKey &k, AdoConnection &db)
{
    // The same date means the stored rows no longer match the stamp taken at the load, so the
    // question is about a change made elsewhere.
    if (k.d == readYmd)
        return askOverChanged(k.c, k.d, savedAt(k.c, k.d, db));
    std::optional<QString> name;
    // If the read fails the question is still asked, with an empty name, rather than taking the
    // failure to mean that nothing is stored.
    const bool read = storedHead(k.c, k.d, name, db);
    if (read && !name)
        return true;
    return askReplace(k.c, k.d, readYmd, name.value_or(QString()));
}

} // namespace

// Condenses the stored rows of the four tables into one value that can be compared later. The
// waiting entry and the visit row are not included, so a change to those alone does not lead to a
// question at the save.
std::optional<QByteArray> screeningStamp(const QString &chartNo, const QString &ymd, AdoConnection &db)
{
    QList<Sql> reads;
    for (const char *table : kStampedTables)
        reads << byScreening(QStringLiteral("SELECT * FROM ") + QLatin1String(table), chartNo, ymd);
    // Rows need a fixed order, or the same data could give another stamp. The loop begins at 1
    // because the head comes first in kStampedTables and has no `row_i`.
    for (qsizetype i = 1; i < reads.size(); ++i)
        reads[i].text += QStringLiteral(" ORDER BY row_i");
    return storedStamp(db, reads);
}

// Row 2 loses only the texts in columns 3, 6 and 9, while row 3 is emptied from column 3 on; what
// else stands in the first four rows is kept.
void TotLabScreen::TotLab_ClearPayGrid()
{
    Sp_W_JangBu.setMaxRows(4);
    for (int c : {3, 6, 9})
        Sp_W_JangBu.setText(2, c, QString());
    for (int c = 3; c <= Sp_W_JangBu.MaxCols(); ++c)
        Sp_W_JangBu.setText(3, c, QString());
}

void TotLabScreen::TotLab_ClearScreen(const QDate &today, AdoConnection &db)
{
    // With no loaded chart number TotLab_SaveRecord refuses to write, so an emptied screen cannot
    // be stored over a screening. Mask_W_In is not touched, and the typed number stays in its box.
    loadedChartNo.clear();
    loaded = {};
    DateCombo_W_YMD = today;
    DateCombo_W_Next = today;
    Panel_W_Inf.fill(QString());
    Text_W_Def.fill(QString());
    defBack.fill(Class_W_Const::Color_White);
    Check_W_Def.fill(false);
    Check_W_Print.fill(false);
    Lead_W_Padient.fill(QImage());
    Sp_W_LabSetup_Add.setMaxCols(kDeskAddCols);
    for (int r = 1; r <= Sp_W_LabSetup_Add.MaxRows(); ++r) {
        Sp_W_LabSetup_Add.setText(r, kDeskAddResult, QString());
        Sp_W_LabSetup_Add.setBackColor(r, kDeskAddResult, whiteColor());
    }
    Sp_W_LabSetup_List.setMaxCols(kDeskListCols);
    for (int r = 1; r <= Sp_W_LabSetup_List.MaxRows(); ++r) {
        Sp_W_LabSetup_List.setText(r, kDeskListResult, QString());
        Sp_W_LabSetup_List.setText(r, kDeskListJudge, QString());
        // Yellow left over from the previous screening would make listRows store these rows for
        // the next one, so the whole row is turned white and not just its texts cleared.
        for (int c = 1; c <= kDeskListCols; ++c)
            Sp_W_LabSetup_List.setBackColor(r, c, whiteColor());
    }
    Text_W_Memo.clear();
    Text_W_Person[0] = QStringLiteral("사업체명");
    Text_W_Person[1] = QStringLiteral("부 서 명");
    for (int r = 1; r <= Sp_W_LabPrice.MaxRows(); ++r)
        Sp_W_LabPrice.setText(r, kItemMark, QString());
    choosePackage(0, db);
    // Set after choosePackage so that the box ends up with this caption whatever that call leaves
    // in it. screeningPrice reads the caption as 0.
    Text_W_Person[2] = QStringLiteral("가격");
    TotLab_ClearPayGrid();
}

// Reads the price box for the check before a save and for each writer. The untouched caption
// counts as a valid 0; other text is read as a decimal up to kLargestAmount and may come back as
// not ok.
TypedNumber screeningPrice(const QString &box)
{
    if (trimSpaces(box) == QStringLiteral("가격"))
        return {0, true, false, {}};
    NumberField price = decimalField(QStringLiteral("가격"), kLargestAmount);
    price.unitWord = true;
    return readTypedNumber(box, price);
}

Verdict TotLabScreen::TotLab_SaveRecord(const QString &userName, const QString &nowHms, AdoConnection &db)
{
    const QString c = trimSpaces(Mask_W_In);
    const QString d = DateCombo_W_YMD.toString(QStringLiteral("yyyyMMdd"));
    reopenAsked = false;
    // The number in the box can be retyped without a load, and the screen would then hold another
    // screenee's data, so the two must agree.
    if (c.isEmpty() || c != loadedChartNo)
        return Verdict::refused(notReadText(c, loadedChartNo, Panel_W_Inf[0]), QStringLiteral("검진 저장"), Msg::Exclamation);
    // Checked before anything is written, because headWrite, writeWaiting and writeVisit take the
    // value without asking whether it is ok.
    if (const TypedNumber price = screeningPrice(Text_W_Person[2]); !price.ok())
        return price.verdict();
    const SaveKey k{c, d, userName, nowHms};
    const bool readHere = d == loaded.key;
    // Held against every save and delete of a screening until the commit.
    ReadRecord screening(tableWriteLock(QStringLiteral("totlab_head")));
    // The callbacks capture locals by reference, which holds because saveOverRead is called while
    // they are still in scope. The stamp and the write use the connection they are given.
    screening.stamp = [&](AdoConnection &on) { return screeningStamp(c, d, on); };
    screening.write = [&](AdoConnection &on) { return writeScreening(*this, k, on); };
    screening.ask = [&] { return askOverStored(loaded.key, k, db); };
    // Another date was not read: anything stored there is asked about.
    const std::optional<QByteArray> read = readHere ? loaded.stamp : noRowsStamp(int(kStampedTables.size()));
    const ReadRecordSave saved = saveOverRead(db, read, screening);
    // Declining on the date that was read sets `reopenAsked`, matching the question's offer to
    // load the stored screening again. On another date the screen simply stays as it is.
    if (saved.outcome == ReadRecordSave::Declined) {
        reopenAsked = readHere;
        return Verdict::failed();
    }
    if (saved.outcome == ReadRecordSave::Failed)
        return Verdict::dbError(saved.errors);
    // The stamp of what was just written becomes the new baseline, so a second save from this
    // screen does not ask about its own first one. It also moves the loaded date to the one saved
    // on.
    loaded = {d, saved.written, {}};
    return Verdict::done();
}

Verdict TotLabScreen::TotLab_LoadRecord(const QDate &today, AdoConnection &db)
{
    // Both parts of the key are read before TotLab_ClearScreen, which sets the date box back to
    // today.
    const QString c = trimSpaces(Mask_W_In);
    const QString d = DateCombo_W_YMD.toString(QStringLiteral("yyyyMMdd"));
    TotLab_ClearScreen(today, db);
    if (c.isEmpty())
        return Verdict::done();
    // Stamped before it is read: a change in between is asked about at the
    // save rather than lost.
    const std::optional<QByteArray> stamp = screeningStamp(c, d, db);
    const QList<Schema::Column> &columns = headColumns();
    AdoRecordset head;
    const QueryResult found = head.Open(
        db, byScreening(QStringLiteral("SELECT %1 FROM totlab_head").arg(namesOf(columns).join(QStringLiteral(", "))), c, d));
    // Returning here leaves `loadedChartNo` empty from the clear, so a save stays refused after a
    // failed read.
    if (found == QueryResult::Error)
        return Verdict::dbError(db.Errors);
    // Set even if no head is found: a new screening has to be loaded before it can be saved too,
    // and its stamp then describes whatever little or nothing is stored.
    loadedChartNo = c;
    loaded = {d, stamp, {}};
    QString sex;
    if (found == QueryResult::NoRows) {
        Class_W_Rec_Person &person = PersonRec();
        // Without a stored head, name, number, age and sex come from the person record. Nai_Calc_T
        // returns the age and fills `sex`, so it must run before the sex is shown.
        if (person.Find_B(c, d, db)) {
            Panel_W_Inf[0] = person.Nm_T;
            Panel_W_Inf[1] = shownJuMin(person.JuMin_T);
            Panel_W_Inf[3] = Class_W_SubFunction::Nai_Calc_T(d, person.JuMin_T, sex);
            Panel_W_Inf[2] = sex;
            TotLab_SetReferenceRanges();
        }
        return Verdict::done();
    }
    const QStringList names = namesOf(columns);
    // The lookup is case-sensitive and needs the spelling used in headColumns, such as "Ymd_t"; a
    // name that is not found gives -1 as the field index.
    const auto field = [&](const char *name) { return trimSpaces(head.Fields(int(names.indexOf(QLatin1String(name)))).toString()); };
    Text_W_Person[0] = field("office_t");
    Text_W_Person[1] = field("officepart_t");
    // Fields 6 and 7 are `Price_S` and `totlabno_i`. Both are kept in locals because they are put
    // to use at the very end, after the head has been closed.
    const QString price = plain(head.Fields(6).toDouble());
    const int package = head.Fields(7).toInt();
    DateCombo_W_YMD = dateOf(field("Ymd_t"));
    DateCombo_W_Next = dateOf(field("NextYmd_T"));
    Panel_W_Inf[0] = field("Name_T");
    const QString juMin = field("JuMin_T");
    Panel_W_Inf[1] = shownJuMin(juMin);
    Panel_W_Inf[3] = Class_W_SubFunction::Nai_Calc_T(d, juMin, sex);
    Panel_W_Inf[2] = sex;
    for (int i = 0; i < kHeadDefBoxes; ++i)
        Text_W_Def[size_t(i)] = field(kDefColumns[size_t(i)].name);
    // Nine leading columns plus 41 boxes put the two check marks at 50 and 51 and the memo at 52.
    Check_W_Def[0] = head.Fields(9 + kHeadDefBoxes).toInt() != 0;
    Check_W_Def[1] = head.Fields(10 + kHeadDefBoxes).toInt() != 0;
    // Unlike the other texts the memo keeps its outer spaces and line breaks; one made up of
    // blanks alone becomes empty.
    const QString memo = head.Fields(11 + kHeadDefBoxes).toString();
    Text_W_Memo = trimSpaces(memo).isEmpty() ? QString() : memo;
    head.Close();

    AdoRecordset rs;
    if (rs.Open(db, byScreening(QStringLiteral("SELECT row_i, nm_t, text_t, g_t, n_t, code_t FROM totlab_add"), c, d)) !=
        QueryResult::Error)
        for (; !rs.Eof(); rs.MoveNext()) {
            const int row = rs.Fields(0).toInt();
            // The grid grows when a screening was stored with more rows than it has now.
            if (row > Sp_W_LabSetup_Add.MaxRows())
                Sp_W_LabSetup_Add.setMaxRows(row);
            // Grid column 0 is the name and column 1 the finding, so column n takes field n + 1 of
            // the SELECT, whose order must follow the grid.
            for (int col = 0; col <= kDeskAddCode; ++col)
                Sp_W_LabSetup_Add.setText(row, col, trimSpaces(rs.Fields(col + 1).toString()));
        }
    rs.Close();

    const QColor headingColor = WinColor_To_QColor(Class_W_Const::Color_BlackBlue);
    const QColor nameColor = WinColor_To_QColor(Class_W_Const::Color_Black);
    if (rs.Open(db, byScreening(QStringLiteral("SELECT row_i, g_t, n_t, code_t, min_t, max_t, nm_t, kulka_t, panjung_t, unit_t, "
                                               "disname_t FROM totlab_list"),
                                c, d)) != QueryResult::Error)
        for (; !rs.Eof(); rs.MoveNext()) {
            const int row = rs.Fields(0).toInt();
            const auto text = [&](int i) { return trimSpaces(rs.Fields(i).toString()); };
            SpreadModel &g = Sp_W_LabSetup_List;
            if (row > g.MaxRows())
                g.setMaxRows(row);
            const QString name = text(6), judgement = text(8), lo = text(4), hi = text(5);
            // A name that begins with "[" is a heading and is shown bold in its own colour.
            const bool heading = name.startsWith(u'[');
            // One text for each grid column from 1 on. The single stored range fills the pairs of
            // both sexes, so a later save finds it whichever pair it picks. The shown range is "10
            // ~ 20" for 10 and 20, or the minimum alone if there is no maximum.
            const QString texts[kDeskListCols] = {text(1), text(2), text(3), lo, hi, lo, hi, listedName(name), text(7), judgement,
                                                  hi.isEmpty() ? lo : lo + QStringLiteral(" ~ ") + hi, text(9), text(10)};
            for (int col = 1; col <= kDeskListCols; ++col) {
                g.setText(row, col, texts[col - 1]);
                // Painting the row marks it as stored, so the next save keeps it even if its
                // result and judgement have been emptied.
                g.setBackColor(row, col, markColor());
            }
            g.setForeColor(row, kDeskListName, heading ? headingColor : nameColor);
            g.setBold(row, kDeskListName, heading);
            g.setForeColor(row, kDeskListJudge, WinColor_To_QColor(judgementColor(judgement)));
        }
    rs.Close();

    if (rs.Open(db, byScreening(QStringLiteral("SELECT row_i, pic_title_t, pic_file_t, pic_chk_i FROM totlab_pic"), c, d)) !=
        QueryResult::Error)
        for (; !rs.Eof(); rs.MoveNext()) {
            const int row = rs.Fields(0).toInt();
            // Numbers above 1000 are ticked extras: 1003 ticks row 3 of the price grid.
            if (row > 1000) {
                Sp_W_LabPrice.setText(row - 1000, kItemMark, QStringLiteral("1"));
                continue;
            }
            // Keeps the array indexes below within the nine image slots.
            if (row < 0 || row > 8)
                continue;
            Check_W_Print[size_t(row)] = rs.Fields(3).toInt() != 0;
            Text_W_Def[size_t(41 + 2 * row)] = trimSpaces(rs.Fields(1).toString());
            const QString path = trimSpaces(rs.Fields(2).toString());
            Text_W_Def[size_t(42 + 2 * row)] = path;
            // If the file cannot be found the slot shows no picture, but its path stays in the box
            // and is stored again by the next save.
            if (!path.isEmpty() && QFileInfo::exists(path))
                Lead_W_Padient[size_t(row)] = QImageReader(path).read();
        }
    rs.Close();

    PersonRec().Find_B(c, d, db);
    choosePackage(package, db);
    // The stored price goes in last, so it stands whatever choosePackage put into the box.
    Text_W_Person[2] = price;
    return Verdict::done();
}

Verdict TotLabScreen::TotLab_DeleteRecord(AdoConnection &db)
{
    const QString c = trimSpaces(Mask_W_In);
    const QString d = DateCombo_W_YMD.toString(QStringLiteral("yyyyMMdd"));
    // With no chart number there is nothing to delete, and this counts as done.
    if (c.isEmpty())
        return Verdict::done();
    {
        TransactionScope tx(db);
        bool ok = tx.ok();
        // The waiting entry goes along with the four screening tables. Once a delete fails, `ok`
        // keeps the remaining ones from running.
        for (const char *table : {"totlab_head", "totlab_add", "totlab_list", "totlab_pic", "totlab_degi"})
            ok = ok && db.Exec(byScreening(QStringLiteral("DELETE FROM ") + QLatin1String(table), c, d));
        // Limited to the screening's own visit row, so other visits of that date remain.
        ok = ok && db.Exec(Sql("DELETE FROM list WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = 0 AND ipwe_i = 25", {c, d}));
        // Success is reported only after the commit; a failed delete or commit leaves the block
        // and ends in the error below.
        if (ok && tx.commit())
            return Verdict::done();
    }
    return Verdict::dbError(db.Errors);
}

} // namespace orv::screening
