/*
 * Reads the statements of one claim master from the database, lists them in one grid and sums them
 * by class into another. openMaster runs the whole path: it blanks both grids, reads every row
 * into memory, then writes the rows while ClassTotals gathers the amounts, and writes the totals
 * last. The two shape functions set the grid sizes and headers; openMaster blanks only the totals
 * cells that exist, so the totals grid is to be shaped first. The small text functions turn stored
 * numbers into cell texts and query arguments.
 */
#include "claimfiles/edilists/statementlist.h"

#include "app/db/directquery.h"
#include "app/grid/spreadmodel.h"
#include "chart/services/claimservices.h"

#include <cmath>

using namespace orv::app;

namespace orv::claimfiles::edilists {

namespace {

struct TypeName {
    int askSw;
    const char *name;
};
// Each name begins with a blank because typeText joins it directly to the number.
const TypeName kTypeNames[] = {
    {11, " 공상입원"},     {12, " 보험입원"},     {21, " 공상외래"},         {22, " 보험외래투석"},
    {23, " 보험외래"},     {31, " 보호1입원"},    {32, " 보호2입원"},        {33, " 보호2입원장애"},
    {41, " 보호1외래투석"}, {42, " 보호1외래"},    {43, " 보호2외래투석"},    {44, " 보호2외래"},
    {45, " 보호2외래장애투석"}, {46, " 보호2외래장애"}, {51, " 자보입원"}, {52, " 자보통원"},
    {61, " 산재입원"},     {62, " 산재통원"},
};

const char *const kListHeaders[] = {"챠트번호", "환자성명", "청구그릅", "입/외",     "율액1",    "율액2",
                                    "정액노인", "조합기호", "조합증번호", "내원일", "시작일",   "끝일",
                                    "청구시작일", "청구끝일", "Sort Key"};
const char *const kSumRows[] = {"건수", "요양급여비용총액", "본인일부부담금", "청구액", "장애인의료비"};
const char *const kSumCols[] = {"보험보호합", "보험보호입원", "보험보호외래", "보험합", "보험입원",
                                "보험외래",   "보호합",       "보호입원",     "보호외래"};
// The classes each column of the totals sums.
const std::array<std::initializer_list<int>, 9> kSumClasses = {{{1, 2, 3, 4}, {1, 3}, {2, 4}, {1, 2}, {1}, {2},
                                                                {3, 4}, {3}, {4}}};

// The first decimal digit of a type is its class: 12 gives 1, 46 gives 4. A negative type gives -1
// from its sign, which ClassTotals::add drops.
int firstDigit(int askSw)
{
    const QString t = QString::number(askSw);
    return t.isEmpty() ? 0 : t.at(0).digitValue();
}

} // namespace

// Joins the digits as text instead of adding them: group 1 and kind 2 give 12, group 10 and kind 2
// give 102.
int masterBun(short group, short kind) { return QString::number(group).append(QString::number(kind)).toInt(); }

int weekDigit(const QString &weekItem)
{
    const int d = weekItem.isEmpty() ? -1 : weekItem.at(0).digitValue();
    return d < 0 ? 0 : d;
}

QString typeText(int askSw)
{
    for (const TypeName &t : kTypeNames)
        if (t.askSw == askSw)
            return QString::number(askSw) + QString::fromUtf8(t.name);
    return QString();
}

QString visitDaysText(const std::array<int, 31> &marks, bool form060)
{
    QStringList days;
    for (int d = 1; d <= 31; ++d)
        if (marks[std::size_t(d - 1)] != 0)
            days << (form060 ? QStringLiteral("%1").arg(d, 2) : QString::number(d));
    return days.join(QLatin1Char(','));
}

// Types that begin with 5 or 6, such as 51 or 61, appear in the list but are in no total. Index 0
// of a row is the count, so amount m is kept at m + 1, where column() looks for it.
void ClassTotals::add(int askSw, const std::array<double, 4> &amounts)
{
    const int c = firstDigit(askSw);
    if (c < 1 || c > 4)
        return;
    auto &row = byClass[std::size_t(c)];
    row[0] += 1;
    // Amounts are whole won; the running sum stays whole (halves to even).
    for (std::size_t m = 0; m < 4; ++m)
        row[m + 1] = std::llrint(double(row[m + 1]) + amounts[m]);
}

// Neither argument is checked, so the ranges in the header are a precondition. Column 4 adds
// classes 1 and 2, column 7 classes 3 and 4.
qint64 ClassTotals::column(int col, int measure) const
{
    qint64 sum = 0;
    for (int c : kSumClasses[std::size_t(col - 1)])
        sum += byClass[std::size_t(c)][std::size_t(measure)];
    return sum;
}

void shapeStatementGrid(SpreadModel &list)
{
    list.setMaxCols(15);
    for (int c = 1; c <= 15; ++c)
        list.setText(0, c, QString::fromUtf8(kListHeaders[c - 1]));
}

void shapeTotalsGrid(SpreadModel &sums)
{
    sums.setMaxRows(5);
    sums.setMaxCols(9);
    for (int r = 1; r <= 5; ++r)
        sums.setText(r, 0, QString::fromUtf8(kSumRows[r - 1]));
    for (int c = 1; c <= 9; ++c)
        sums.setText(0, c, QString::fromUtf8(kSumCols[c - 1]));
}

Verdict openMaster(SpreadModel &list, SpreadModel &sums, chart::ClaimRunContext &run, const MasterChoice &choice,
                   AdoConnection &db)
{
    list.setMaxRows(0);
    for (int r = 1; r <= sums.MaxRows(); ++r)
        for (int c = 1; c <= sums.MaxCols(); ++c)
            sums.setText(r, c, QString());

    // The results are read by position, so a change in this column order must be carried into
    // every index below: asksw_i is 3, the four prices are 12 to 15 and the 31 day marks start at
    // 16.
    QString text = QStringLiteral(
        "SELECT chartno_t, nm_t, masterbun_i, asksw_i, yulyek1_i, yulyek2_i, yulyek3_i, johapno_t, jungno_t, "
        "askstartymd_t, askendymd_t, myuno_l, price_tot_s, price_budam_s, price_chong_s, price_jang_s");
    for (int d = 1; d <= 31; ++d)
        text += QStringLiteral(", newon%1_i").arg(d);
    text += QStringLiteral(" FROM ask_head WHERE ym_t = ?");
    // The arguments must follow the order of the question marks: month, then the week in form 060
    // only, then the master number.
    QVariantList args{choice.ym};
    if (choice.form060) {
        text += QStringLiteral(" AND askweek_i = ?");
        args << weekDigit(choice.weekItem);
    }
    text += QStringLiteral(" AND masterbun_i = ? ORDER BY asksw_i, myuno_l");
    args << masterBun(choice.group, choice.kind);

    struct Statement {
        QStringList cells;
        int askSw = 0;
        std::array<double, 4> amounts{};
    };
    QList<Statement> rows;
    {
        // The query object lives only in this block, so it is gone before the grid is filled and
        // run.yield() is called.
        DirectQuery q(db);
        const QueryResult r = q.Open(Sql(text, args));
        if (r == QueryResult::Error)
            return Verdict::failed();
        for (; !q.Eof(); q.MoveNext()) {
            Statement s;
            s.askSw = q.Int(3);
            std::array<int, 31> marks{};
            for (int d = 0; d < 31; ++d)
                marks[std::size_t(d)] = q.Int(16 + d);
            // The 15 cells follow kListHeaders. Columns 11 and 12 stay empty; the two claim dates
            // go to columns 13 and 14 and the statement number to column 15, the sort key.
            s.cells = {q.Text(0),  q.Text(1),  q.Text(2),  typeText(s.askSw),
                       q.Text(4),  q.Text(5),  q.Text(6),  q.Text(7),
                       q.Text(8),  visitDaysText(marks, choice.form060), QString(), QString(),
                       q.Text(9),  q.Text(10), q.Text(11)};
            s.amounts = {q.Num(12), q.Num(13), q.Num(14), q.Num(15)};
            rows << s;
        }
    }
    // Without statements the totals stay blank rather than showing zeros, and n below is never 0
    // as a divisor.
    if (rows.isEmpty())
        return Verdict::done();

    ClassTotals totals;
    const qsizetype n = rows.size();
    for (qsizetype i = 0; i < n; ++i) {
        const Statement &s = rows.at(i);
        const int row = list.MaxRows() + 1;
        list.setMaxRows(row);
        for (int c = 1; c <= 15; ++c)
            list.setText(row, c, s.cells.at(c - 1));
        totals.add(s.askSw, s.amounts);
        // The whole-number division rounds down: row 3 of 8 gives 37, and the last row always
        // gives 100.
        run.setPercent(int((i + 1) * 100 / n));
        run.yield();
    }
    for (int m = 0; m < 5; ++m)
        for (int c = 1; c <= 9; ++c)
            sums.setText(m + 1, c, QString::number(totals.column(c, m)));
    return Verdict::done();
}

} // namespace orv::claimfiles::edilists
