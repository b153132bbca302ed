#pragma once
#include "app/db/directquery.h"
#include "claims/master/statementlines.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>


// What the statements of a master build read, read for many statements at
// once: their cards, memos, visits, order lines, diagnoses and the price
// versions of their codes. Used by the statement builder in claims/master/.
namespace orv::claims::master {

struct BuildRow;
struct StatementType;

// A map keyed by short texts.
template <typename T>
using ShortTextMap = std::unordered_map<QString, T, orv::app::TextHash>;

// The columns of a visit (`list`) that a statement picks its visits and
// their order lines by.
struct VisitColumns {
    QString ymd; // as stored
    short group = 0;
    short bunBoHum = 0;
    short bunJinRou = 0;
    short ipwe = 0;
    QString johapNo;
    QString jungNo;
};

// Whether statement `row` can take any visit: a null text among the
// values it picks by (chart and card numbers, claim period) matches
// nothing, as a NULL bound in a query would.
bool readsVisits(const BuildRow &row);
// Whether statement `row` of type `t` takes the visit: its visit group and
// card numbers, blanks around either side not counted (a visit without a
// card keeps its columns' blank, the row's cells are trimmed); a date
// among its listed days, or within its claim period for a type that has
// one; and, for a type with classes, one of them, the type's dialysis test
// and in/out kind. The one test of the statement's visits and of its order
// lines.
bool takesVisit(const VisitColumns &v, const BuildRow &row, const StatementType &t);
// The first and last date ("YYYYMMDD") a visit of statement `row` can
// have: its claim period, or its first and last listed day.
std::pair<QString, QString> visitSpan(const BuildRow &row);

// A visit of a statement's chart: its `list` row with its chart head.
struct VisitRow {
    VisitColumns columns;
    short kwa = 0;
    short bunChoJeJin = 0;
    int numberPs = 0;
    int countPs = 0;
    int youYang = 0;
    int oralDays = 0;
    int injectionDays = 0;
    double share = 0;
    double discount = 0;
    double nonCovered = 0;
    QString defDay;
    QString xrayName;
    QString xrayMunHer;
    QString xrayJunMoonYe;
    QString xrayJuMin;
    QString maChiName;
    QString maChiMunHer;
    QString maChiJunMoonYe;
    QString maChiJuMin;
    // An additional claim's visit holds one of its picked codes.
    bool picked = true;
};

// A claim memo of a chart (`ask_memo`), as the memo steps keep it.
struct MemoRow {
    QString ymd;
    short kwa = 0;
    short ipwe = 0;
    short row = 0;
    short slipRow = 0;
    QString code;
};

// The insured person of a card and the patient's resident number.
struct CardRow {
    QString piName;
    QString jumin;
};

class StatementReads
{
public:
    // Of claim month `ym`; `hospitalClass` decides the visits of type 46;
    // `codes` are the picked codes of an additional claim (none: every
    // line).
    StatementReads(orv::app::AdoConnection &db, const QString &ym, short hospitalClass, const QStringList &codes)
        : m_db(db), m_ym(ym), m_hospitalClass(hospitalClass), m_codes(codes)
    {
    }

    // The statements to read for: `rows` are read for when a statement of
    // them first asks for a kind of row; the rows read before are dropped,
    // the price versions kept. The rows stay where they are until the
    // next start.
    void start(const QList<const BuildRow *> &rows);
    // The statements whose memos to read: those of `rows` (of the
    // statements read for) from `from` to `to` ("YYYYMMDD"). The memos
    // change as a build writes; the rest do not.
    void startMemos(const QList<const BuildRow *> &rows, const QString &from, const QString &to);

    // Each read below is false when its read failed (error() holds the
    // database's error) and stays so for the batch.

    // The memos of the chart from `from` to `to` of startMemos().
    bool memos(const QString &chartNo, QList<MemoRow> *out);
    // The card of statement `row`: the chart's newest card from before its
    // claim end; `*found` false without one. The resident number is the
    // patient's own (`person`), with a card or without.
    bool card(const BuildRow &row, CardRow *out, bool *found);
    // The visits of statement `row`'s chart in its span (visitSpan), by
    // date, department and in/out kind, of which takesVisit picks the
    // statement's own; with picked codes only those that hold one.
    bool visits(const BuildRow &row, QList<const VisitRow *> *out);
    // The order lines of statement `row`, in the order they are merged in
    // (item, subitem, claim code, outsourcing, reason, price, dose, date,
    // row; then department and in/out): those of its chart and visit group
    // on its listed days or in its claim period, of its type's visits and
    // of its card numbers, without cancelled, separately paid or unpriced
    // lines; with picked codes, only theirs and the items "MA", "ME" and
    // "MO". The lines stay where they are until the next lines() or
    // start.
    bool lines(const BuildRow &row, QList<const OrderLine *> *out);
    // The special code of the chart's first diagnosis of month `ym`,
    // department and in/out kind ("" without one).
    bool firstSpecialCode(const QString &chartNo, const QString &ym, short kwa, short ipwe, QString *out);
    // The departments of those diagnoses, ascending, without 0.
    bool departments(const QString &chartNo, const QString &ym, short kwa, short ipwe, QList<int> *out);
    // The date of the price version of `code` in force on `ymd` ("" without
    // one).
    bool priceVersion(const QString &code, const QString &ymd, QString *out);

    // The database's error of the last read that failed.
    const QString &error() const { return m_error; }
    // Whether the order lines are read straight from the database's handle
    // (orv::app::NativeRows) where it is at hand, as by default; else, as
    // where it is not, through DirectQuery. The lines are the same.
    void readNatively(bool on) { m_native = on; }

private:
    // An order line as read, compact: its texts as their numbers in
    // m_texts, its amounts as stored, its visit (which stays where it is
    // until the next start). The OrderLine of a statement is made of it
    // when the statement takes it.
    struct Line {
        const VisitRow *visit = nullptr;
        double danGa = 0;
        double dosAsk = 0;
        float day = 0;
        float jumSu = 0;
        int code = 0;
        int nm = 0;
        int yb = 0;
        int hang = 0;
        int mok = 0;
        int codeY = 0;
        int suTakHosNo = 0;
        int hakInCode = 0;
        int ymd = 0; // trimmed
        short row = 0;
        short kwa = 0;
        short ipwe = 0;
        short sw = 0;
        short bunChongGu = 0;
        short i_ii = 0;
        short wonNeSaYou = 0;
        // The places of its texts (and of its visit's date) in the
        // database's order (rankTexts).
        int hangRank = 0;
        int mokRank = 0;
        int codeYRank = 0;
        int suTakHosNoRank = 0;
        int ymdRank = 0;
    };
    // The number of text `t` of a line read in column `column` of the
    // read: 0 for a null text; the column's last text again without a
    // look-up.
    int textNumber(int column, const QString &t);
    // The same for a text of UTF-8 `bytes`, read in place.
    int textNumber(int column, std::string_view bytes);
    // The number of non-null text `t`, given when it is new.
    int numberOf(const QString &t);
    void fillLine(OrderLine &l, const Line &b) const;
    // The rows of a read, their texts numbered (textNumber): read through
    // DirectQuery or straight from the database's handle
    // (orv::app::NativeRows).
    class DirectRows;
    class HandleRows;
    // Runs `q` and takes its rows with `take(rows)`: from the handle where
    // it is at hand. False with m_error when the read failed.
    template <typename Take>
    bool readRows(const orv::app::Sql &q, Take take);
    // The rows of a read of order lines, taken into m_allLines and m_lines;
    // of visits, into m_visits.
    template <typename Rows>
    void takeLineRows(Rows &rows);
    template <typename Rows>
    void takeVisitRows(Rows &rows);
    // The place of each of `texts` in the order the database sorts them;
    // false when the read failed.
    bool rankTexts(const QSet<QString> &texts, QHash<QString, int> *ranks);

    enum Kind { Memos, Cards, Visits, Lines, Diagnoses, Versions, Kinds };
    bool need(Kind k);
    bool open(orv::app::DirectQuery &rs, const orv::app::Sql &q);
    // `charts` split into the batches that one read each takes.
    QList<QStringList> chartBatches(const QStringList &charts) const;
    // " AND `column` IN (`list`)" of charts; false with error() when it
    // cannot be made.
    bool chartsIn(orv::app::Sql &q, QLatin1String column, const QStringList &list);
    // The charts of the batch's statements; `visiting`: of those that read
    // visits, with the first and last date they read.
    static QStringList charts(const QList<const BuildRow *> &rows);
    QStringList visitingCharts(QString *first, QString *last) const;
    void readMemos();
    void readCards();
    bool readResidents(const QStringList &charts);
    void readVisits();
    bool readVisits(const QStringList &charts, const QString &first, const QString &last);
    void readLines();
    bool readLines(const QStringList &charts, const QString &first, const QString &last);
    void readDiagnoses();
    void readVersions();

    struct Diagnosis {
        QString ym;
        short kwa = 0;
        short ipwe = 0;
        short row = 0;
        int department = 0;
        QString special;
    };
    struct Card {
        QString ymd;
        QString piName;
    };

    orv::app::AdoConnection &m_db;
    QString m_ym;
    short m_hospitalClass = 0;
    QStringList m_codes;
    bool m_native = true;
    QList<const BuildRow *> m_rows;
    QList<const BuildRow *> m_memoRows;
    orv::app::TextPool m_pool;
    bool m_read[Kinds] = {};
    // The database's errors of the kinds whose read failed.
    QString m_errors[Kinds];
    QString m_error;
    QString m_memoFrom;
    QString m_memoTo;
    ShortTextMap<QList<MemoRow>> m_memos;
    ShortTextMap<QList<Card>> m_cards;
    // Resident numbers by chart number, read with the cards.
    ShortTextMap<QString> m_residents;
    ShortTextMap<QList<VisitRow>> m_visits;
    // The lines read, where they stay until the next start, and those of
    // each chart in the order they are merged in.
    std::deque<Line> m_allLines;
    ShortTextMap<std::vector<const Line *>> m_lines;
    // The texts of the lines read, each once (number 0 the null text), and
    // the last text of each column read with its number.
    std::vector<QString> m_texts;
    std::unordered_map<QString, int, orv::app::TextHash> m_textNumbers;
    std::vector<std::pair<QString, int>> m_lastTexts;
    // The UTF-8 texts read in place and their numbers.
    orv::app::ByteTable<int> m_byteNumbers;
    // The OrderLines of the last lines().
    std::vector<OrderLine> m_taken;
    ShortTextMap<QList<Diagnosis>> m_diagnoses;
    // Code: the dates of its versions, ascending; kept for the build.
    ShortTextMap<QStringList> m_versions;
    // The codes of the last batch's lines, read or not.
    QSet<QString> m_lineCodes;
};

} // namespace orv::claims::master
