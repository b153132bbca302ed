#include "payments/rows/bankstore.h"

#include "payments/paymentsschema.h"

#include "app/db/adorecordset.h"
#include "app/db/class_adoengine.h"
#include "app/db/savepointscope.h"

#include <QSqlQuery>

#include <optional>

using namespace orv::app;

namespace orv::payments {

namespace {

constexpr auto kVisitMaxNo = "SELECT MAX(no_i) AS maxno FROM list_append"
                             " WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ? AND ipwe_i = ?";
constexpr auto kVisitRows = "SELECT * FROM list_append"
                            " WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ? AND ipwe_i = ? AND delete_i = 0"
                            " ORDER BY no_i";
constexpr auto kVisitRowsUpTo = "SELECT * FROM list_append"
                                " WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ? AND ipwe_i = ? AND delete_i = 0"
                                " AND no_i <= ? ORDER BY no_i";
constexpr int kMostKeyConflicts = 50;

// A stored row is found by its key; its deletion marks belong to the desks
// that strike it, and a store leaves them as they are.
const QStringList kPaymentRowKey{"chartno_t", "ymd_t", "kwa_i", "ipwe_i", "No_i"};
const QStringList kStrikeMarks{"delete_i", "delete_nm_t", "delete_time_t", "delete_ymd_t"};

// The texts find takes from the selected row (the columns' widths are the
// table's, paymentRowTable()).
struct BankText {
    const char *column;
    QString Class_W_Bank::*field;
};

const BankText kBankTexts[] = {
    {"Nm_SuNap_T", &Class_W_Bank::Nm_SuNap_T},
    {"Nm_Dr_T", &Class_W_Bank::Nm_Dr_T},
    {"nm_t", &Class_W_Bank::Nm_T},
    {"age_t", &Class_W_Bank::Age_T},
    {"TimeJinRou_T", &Class_W_Bank::TimeJinRou_T},
    {"TimeSuNap_T", &Class_W_Bank::TimeSuNap_T},
    {"CardNm_SuNapHan_CD_T", &Class_W_Bank::CardNm_SuNapHan_CD_T},
    {"CardNm_MiSuIp_CD_T", &Class_W_Bank::CardNm_MiSuIp_CD_T},
    {"CardNm_HanBul_CD_T", &Class_W_Bank::CardNm_HanBul_CD_T},
    {"CardNm_SunSu_CD_T", &Class_W_Bank::CardNm_SunSu_CD_T},
    {"Memo_T", &Class_W_Bank::Memo_T},
};

// How find fills an amount: from the selected row only, or from every row
// read (ending as the last one's); and its AP_ figure: summed over the rows
// before the selected one, or set from each of them.
enum class Take { Selected, Every };
enum class Figure { None, Sum, Last };

struct BankAmount {
    const char *column;
    double Class_W_Bank::*field;
    Take take;
    Figure figure;
    double Class_W_Bank::*ap;
};

const BankAmount kBankAmounts[] = {
    {"Price_S_Tot_S", &Class_W_Bank::Price_S_Tot_S, Take::Every, Figure::Last, &Class_W_Bank::AP_Price_S_Tot_S},
    {"Price_S_SuNapHal_S", &Class_W_Bank::Price_S_SuNapHal_S, Take::Selected, Figure::Sum,
     &Class_W_Bank::AP_Price_S_SuNapHal_S},
    {"Price_S_SuNapHan_S", &Class_W_Bank::Price_S_SuNapHan_S, Take::Selected, Figure::Sum,
     &Class_W_Bank::AP_Price_S_SuNapHan_S},
    {"Price_S_SuNapHan_CH_S", &Class_W_Bank::Price_S_SuNapHan_CH_S, Take::Selected, Figure::Sum,
     &Class_W_Bank::AP_Price_S_SuNapHan_CH_S},
    {"Price_S_SuNapHan_CD_S", &Class_W_Bank::Price_S_SuNapHan_CD_S, Take::Selected, Figure::Sum,
     &Class_W_Bank::AP_Price_S_SuNapHan_CD_S},
    {"Price_S_MiSu_S", &Class_W_Bank::Price_S_MiSu_S, Take::Selected, Figure::Sum, &Class_W_Bank::AP_Price_S_MiSu_S},
    {"Price_S_MiSuIp_S", &Class_W_Bank::Price_S_MiSuIp_S, Take::Selected, Figure::Sum,
     &Class_W_Bank::AP_Price_S_MiSuIp_S},
    {"Price_S_MiSuIp_CH_S", &Class_W_Bank::Price_S_MiSuIp_CH_S, Take::Selected, Figure::Sum,
     &Class_W_Bank::AP_Price_S_MiSuIp_CH_S},
    {"Price_S_MiSuIp_CD_S", &Class_W_Bank::Price_S_MiSuIp_CD_S, Take::Selected, Figure::Sum,
     &Class_W_Bank::AP_Price_S_MiSuIp_CD_S},
    {"Price_S_HanBul_S", &Class_W_Bank::Price_S_HanBul_S, Take::Selected, Figure::Sum,
     &Class_W_Bank::AP_Price_S_HanBul_S},
    {"Price_S_HanBul_CH_S", &Class_W_Bank::Price_S_HanBul_CH_S, Take::Selected, Figure::Sum,
     &Class_W_Bank::AP_Price_S_HanBul_CH_S},
    {"Price_S_HanBul_CD_S", &Class_W_Bank::Price_S_HanBul_CD_S, Take::Selected, Figure::Sum,
     &Class_W_Bank::AP_Price_S_HanBul_CD_S},
    {"Price_S_SunSu_S", &Class_W_Bank::Price_S_SunSu_S, Take::Selected, Figure::Sum,
     &Class_W_Bank::AP_Price_S_SunSu_S},
    {"Price_S_SunSu_CH_S", &Class_W_Bank::Price_S_SunSu_CH_S, Take::Selected, Figure::Sum,
     &Class_W_Bank::AP_Price_S_SunSu_CH_S},
    {"Price_S_SunSu_CD_S", &Class_W_Bank::Price_S_SunSu_CD_S, Take::Selected, Figure::Sum,
     &Class_W_Bank::AP_Price_S_SunSu_CD_S},
    {"Price_S_BoJung_S", &Class_W_Bank::Price_S_BoJung_S, Take::Selected, Figure::Sum,
     &Class_W_Bank::AP_Price_S_BoJung_S},
    {"Price_S_DC_S", &Class_W_Bank::Price_S_DC_S, Take::Selected, Figure::Sum, &Class_W_Bank::AP_Price_S_DC_S},
    {"Price_S_Bi_S", &Class_W_Bank::Price_S_Bi_S, Take::Selected, Figure::Last, &Class_W_Bank::AP_Price_S_Bi_S},
    {"Price_B_Tot_S", &Class_W_Bank::Price_B_Tot_S, Take::Every, Figure::None, nullptr},
    {"Price_B_Cho_S", &Class_W_Bank::Price_B_Cho_S, Take::Every, Figure::None, nullptr},
    {"Price_B_Bu_S", &Class_W_Bank::Price_B_Bu_S, Take::Every, Figure::None, nullptr},
    {"Price_B_Jang_S", &Class_W_Bank::Price_B_Jang_S, Take::Every, Figure::None, nullptr},
    {"Price_B_De_S", &Class_W_Bank::Price_B_De_S, Take::Every, Figure::None, nullptr},
    {"Price_S_DC_SuNap_S", &Class_W_Bank::Price_S_DC_SuNap_S, Take::Selected, Figure::None, nullptr},
};

// Qt binds a null text as NULL, which the NOT NULL columns refuse.
QString storable(const QString &text) { return text.isNull() ? QStringLiteral("") : text; }

QVariantList visitKey(const Class_W_Bank &row)
{
    return {storable(row.ChartNo_T), storable(row.Ymd_t), row.Kwa_I, row.IpWe_I};
}

void takeRow(Class_W_Bank &row, const AdoRecordset &rs, short vNo)
{
    const short no = short(rs.Int(QStringLiteral("no_i")));
    const bool selected = vNo <= 0 || no == vNo;
    const bool earlier = vNo <= 0 || no < vNo;
    if (selected) {
        row.No_I = no;
        row.Sil_I = short(rs.Int(QStringLiteral("sil_i")));
        row.Sw_SuNap_I = short(rs.Int(QStringLiteral("sw_sunap_i")));
        for (const BankText &t : kBankTexts)
            row.*t.field = rs.Text(QString::fromLatin1(t.column));
    }
    for (const BankAmount &a : kBankAmounts) {
        const double value = rs.Num(QString::fromLatin1(a.column));
        if (selected || a.take == Take::Every)
            row.*a.field = value;
        if (earlier && a.figure == Figure::Sum)
            row.*a.ap += value;
        else if (earlier && a.figure == Figure::Last)
            row.*a.ap = value;
    }
}

bool holdsLoadedRow(const Class_W_Bank &row)
{
    return row.Loaded.no > 0 &&
           row.Loaded == Class_W_Bank::LoadedKey{row.ChartNo_T, row.Ymd_t, row.Kwa_I, row.IpWe_I, row.No_I};
}

// 1 updated, 0 the row is gone, -1 error.
int updateLoaded(const Class_W_Bank &row, AdoConnection &db)
{
    SavepointScope sp(db, "bank_update");
    const int n = db.ExecAffected(paymentRowTable().update(row, kPaymentRowKey, kStrikeMarks));
    if (n >= 0)
        sp.release();
    return n < 0 ? -1 : (n > 0 ? 1 : 0);
}

// Numbering a visit's new rows is one writer at a time: the lock is held
// until the writer's transaction ends, so that the highest number it reads
// stays the highest until its row is stored and committed. Without it a
// workstation whose row takes longer to write (inside a chart save, on a busy
// server) loses the next number to the others again and again. On
// PostgreSQL, a transaction's advisory lock on the visit (visits whose keys
// share a hash wait for each other, which costs nothing else); SQLite's
// transaction is the database's only writer already.
constexpr int kRowNumberLock = 0x6c617070; // the advisory locks' first key: payment row numbers

qint32 visitLockKey(const Class_W_Bank &row)
{
    // FNV-1a over the visit's key, the same in every process.
    quint32 h = 2166136261u;
    for (const QVariant &v : visitKey(row)) {
        for (const char c : v.toString().toUtf8() + '\x1f') {
            h ^= quint8(c);
            h *= 16777619u;
        }
    }
    return qint32(h);
}

bool lockVisitNumbers(const Class_W_Bank &row, AdoConnection &db)
{
    if (db.backend() != SqlDialect::Backend::Postgres)
        return true;
    return db.Exec(Sql("SELECT pg_advisory_xact_lock(CAST(? AS integer), CAST(? AS integer))",
                       {kRowNumberLock, visitLockKey(row)}));
}

enum class Attempt { Stored, Taken, Failed };

// Stores `row` under the visit's next number (`number` on success).
Attempt insertNumbered(const Class_W_Bank &row, AdoConnection &db, short &number)
{
    AdoRecordset rs;
    const QueryResult got = rs.Open(db, Sql(kVisitMaxNo, visitKey(row)));
    const int highest = got == QueryResult::Rows ? rs.Int(QStringLiteral("maxno")) : 0;
    rs.Close();
    if (got == QueryResult::Error)
        return Attempt::Failed;
    const int next = std::max<int>(row.No_I, highest + 1);
    if (next > 32767) {
        db.Errors = QStringList{QStringLiteral("수납번호가 32767을 넘었습니다.")};
        return Attempt::Failed;
    }
    SavepointScope sp(db, "bank_insert");
    Class_W_Bank numbered = row;
    numbered.No_I = short(next);
    if (db.Exec(paymentRowTable().insert(numbered))) {
        sp.release();
        number = short(next);
        return Attempt::Stored;
    }
    return SqlDialect::isKeyConflict(db.backend(), db.FirstErrorNumber()) ? Attempt::Taken : Attempt::Failed;
}

// A new row, inside the caller's transaction or, without one, a transaction
// of its own that holds the visit's number lock. Another writer that does
// not take the lock can still store the number first: that number is
// skipped.
Verdict storeNew(Class_W_Bank &row, AdoConnection &db)
{
    std::optional<TransactionScope> own;
    if (!db.InTransaction()) {
        own.emplace(db);
        if (!own->ok())
            return Verdict::dbError(db.Errors);
    }
    if (!lockVisitNumbers(row, db))
        return Verdict::dbError(db.Errors);
    for (int conflicts = 0; conflicts < kMostKeyConflicts; ++conflicts) {
        short number = 0;
        switch (insertNumbered(row, db, number)) {
        case Attempt::Stored:
            if (own && !own->commit())
                return Verdict::dbError(db.Errors);
            row.No_I = number;
            row.Loaded = {row.ChartNo_T, row.Ymd_t, row.Kwa_I, row.IpWe_I, row.No_I};
            return Verdict::done();
        case Attempt::Failed: return Verdict::dbError(db.Errors);
        case Attempt::Taken: break;
        }
    }
    return Verdict::dbError(db.Errors);
}

} // namespace

bool BankStore::find(Class_W_Bank &row, const QString &chartNo, const QString &ymd, short kwa, short ipwe,
                     short vNo)
{
    return find(row, chartNo, ymd, kwa, ipwe, vNo, programDb());
}

bool BankStore::find(Class_W_Bank &row, const QString &chartNo, const QString &ymd, short kwa, short ipwe, short vNo,
                     AdoConnection &db)
{
    row.Clear();
    row.ChartNo_T = chartNo;
    row.Ymd_t = ymd;
    row.Kwa_I = kwa;
    row.IpWe_I = ipwe;
    AdoRecordset rs;
    const QueryResult got = Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(kVisitMaxNo, visitKey(row)));
    if (got == QueryResult::Error)
        return false;
    if (got == QueryResult::Rows && !rs.Fields(QStringLiteral("maxno")).isNull())
        row.MaxNo_I = short(rs.Int(QStringLiteral("maxno")));
    rs.Close();
    QVariantList args = visitKey(row);
    if (vNo >= 1)
        args << vNo;
    if (Class_W_SubFunction::Open_TempRs_I(db, rs, Sql(vNo >= 1 ? kVisitRowsUpTo : kVisitRows, args)) !=
        QueryResult::Rows)
        return false;
    row.Finded_B = -1;
    for (; !rs.Eof(); rs.MoveNext())
        takeRow(row, rs, vNo);
    rs.Close();
    if (row.No_I > 0)
        row.Loaded = {chartNo, ymd, kwa, ipwe, row.No_I};
    return true;
}

Verdict BankStore::insert(Class_W_Bank &row, AdoConnection &db)
{
    if (holdsLoadedRow(row)) {
        const int updated = updateLoaded(row, db);
        if (updated < 0)
            return Verdict::dbError(db.Errors);
        if (updated > 0)
            return Verdict::done();
    }
    return storeNew(row, db);
}

} // namespace orv::payments
