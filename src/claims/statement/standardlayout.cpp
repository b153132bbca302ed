/*
 * Lays the itemised statement out on one grid and copies a short summary of it onto a second. The
 * fixed cells for head, diagnoses, days and item amounts are written first; one ListWriter then
 * carries the running row through prescriptions, item groups and memo. The item amounts must be in
 * place before the groups, because these read their subtotals back from the grid. The summary
 * reads the finished grid, so it has to come after the layout.
 */
#include "claims/statement/standardlayout.h"

#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/rules/subfunction_codes.h"
#include "app/settings/subfunction_kwa.h"
#include "claims/claimtab/statementgrids.h"
#include "masterdata/johap/class_w_rec_johap.h"

#include <algorithm>
#include <initializer_list>

namespace orv::claims::statement {

namespace {

using orv::app::SpreadModel;

bool isMotor(int type) { return type == 51 || type == 52; }

// Type 52 and each type not listed take GI03. The code must stay four characters long, as
// putHeadBlocks spreads it over four cells.
QString formCode(int type)
{
    switch (type) {
    case 11: case 12: case 31: case 32: case 33: case 51: case 61:
        return QStringLiteral("GI02");
    default:
        return QStringLiteral("GI03");
    }
}

QString titleOf(int type)
{
    switch (type) {
    case 11: return QStringLiteral("공 상 입 원 진 료 비 명 세 서");
    case 12: return QStringLiteral("보 험 입 원 진 료 비 명 세 서");
    case 21: return QStringLiteral("공 상 외 래 진 료 비 명 세 서");
    case 22: return QStringLiteral("보험외래투석 진 료 비 명 세 서");
    case 23: return QStringLiteral("보 험 외 래 진 료 비 명 세 서");
    case 31: return QStringLiteral("보호1 입 원 진 료 비 명 세 서");
    case 32: return QStringLiteral("보호2 입 원 진 료 비 명 세 서");
    case 33: return QStringLiteral("보호2장애입원 진 료 비 명 세 서");
    case 41: return QStringLiteral("보호1외래투석 진 료 비 명 세 서");
    case 42: return QStringLiteral("보호1 외 래 진 료 비 명 세 서");
    case 43: return QStringLiteral("보호2외래투석 진 료 비 명 세 서");
    case 44: return QStringLiteral("보호2 외 래 진 료 비 명 세 서");
    case 45: return QStringLiteral("보호2장애투석 진 료 비 명 세 서");
    case 46: return QStringLiteral("보호2 장 애 진 료 비 명 세 서");
    case 51: return QStringLiteral("자 보 입 원 진 료 비 명 세 서");
    case 52: return QStringLiteral("자 보 외 래 진 료 비 명 세 서");
    default: return QStringLiteral("진 료 비 명 세 서");
    }
}

// "YYYYMMDD" as "YYYY-MM-DD"; a text of another length as it is.
QString dashedDate(const QString &ymd)
{
    const QString t = ymd.trimmed();
    if (t.size() != 8)
        return t;
    return t.left(4) + QLatin1Char('-') + t.mid(4, 2) + QLatin1Char('-') + t.mid(6, 2);
}

// A number, or an empty cell for 0.
void putAmount(SpreadModel &g, int row, int col, double v)
{
    // The empty text is written rather than skipped, so an amount the cell held before does not
    // stay behind.
    if (v == 0)
        g.setText(row, col, QString());
    else
        g.setValue(row, col, v);
}

enum class Sum { He, Je, Su };

double sumOf(const Class_W_Rec_Ask_Head &h, Sum which, std::initializer_list<int> rows)
{
    double total = 0;
    for (int r : rows)
        total += which == Sum::He ? h.SoGe_He_S(r) : which == Sum::Je ? h.SoGe_Je_S(r) : h.SoGe_Su_S(r);
    return total;
}

// An item row: the subtotal rows it adds, and whether column 10 shows their
// class II amounts.
struct ItemRow {
    int row;
    std::initializer_list<int> sums;
    bool classTwo;
};

void putItemRows(const Class_W_Rec_Ask_Head &h, int type, SpreadModel &g)
{
    // For example, form row 28 adds subtotal rows 18 and 13, and form row 52 adds 43 to 48.
    // Subtotal row 17 is not in the table because its form row depends on the type.
    static const ItemRow rows[] = {
        {20, {4}, false},       {21, {5, 6}, false},  {22, {7, 8}, false},   {23, {9}, false},
        {24, {10}, false},      {25, {11}, false},    {26, {12}, false},     {27, {14, 15}, false},
        {28, {18, 13}, false},  {30, {16}, false},    {31, {19}, true},      {32, {20}, true},
        {33, {21}, true},       {34, {22}, true},     {35, {23}, true},      {36, {24}, true},
        {37, {25}, true},       {38, {26}, true},     {39, {27}, true},      {40, {28}, true},
        {41, {29}, true},       {42, {30, 31}, true}, {43, {32}, true},      {44, {33}, true},
        {45, {34, 35}, true},   {46, {36, 37}, true}, {47, {38}, true},      {48, {39}, true},
        {49, {40}, true},       {50, {41}, true},     {51, {42}, true},
        {52, {43, 44, 45, 46, 47, 48}, true},
    };
    // Rows 18 and 19 take their counts from the head's consultation counters instead of the
    // subtotal rows, and their column 10 holds night or holiday counts, not won. putGroups relies
    // on this when it adds up the first group.
    putAmount(g, 18, 6, h.ChoJin_I);
    putAmount(g, 18, 8, h.SoGe_Je_S(2));
    putAmount(g, 18, 10, h.ChoJin_SimKong_I);
    putAmount(g, 19, 6, h.JeJin_I);
    putAmount(g, 19, 8, h.SoGe_Je_S(3));
    putAmount(g, 19, 10, h.JeJin_SimKong_I);
    for (const ItemRow &r : rows) {
        putAmount(g, r.row, 6, sumOf(h, Sum::He, r.sums));
        putAmount(g, r.row, 8, sumOf(h, Sum::Je, r.sums));
        if (r.classTwo)
            putAmount(g, r.row, 10, sumOf(h, Sum::Su, r.sums));
    }
    // Motor statements list meals as a group of their own, taken from form row 53; for the other
    // types row 29 lies within the range of group 02.
    const int mealRow = isMotor(type) ? 53 : 29;
    putAmount(g, mealRow, 6, h.SoGe_He_S(17));
    putAmount(g, mealRow, 8, h.SoGe_Je_S(17));

    // The surcharge rate is a percentage and falls on the class II part only: with 100 in class I,
    // 200 in class II and a rate of 15, the cell shows 100 + 200 + 30 = 330.
    const double rate = h.Price_GaSanYul_S / 100;
    putAmount(g, 54, 10, M_DefModule::Round_Half_Up(h.Price_CT_1_S + h.Price_CT_2_S + h.Price_CT_2_S * rate, 0));
    putAmount(g, 55, 10, M_DefModule::Round_Half_Up(h.Price_MRI_1_S + h.Price_MRI_2_S + h.Price_MRI_2_S * rate, 0));
    putAmount(g, 56, 8, h.Price_So_1_S);
    putAmount(g, 56, 10, h.Price_So_2_S);
    putAmount(g, 57, 8, h.Price_GaSanYul_S);
    putAmount(g, 57, 10, h.Price_GaSanKum_S);
    putAmount(g, 58, 10, h.Price_Tot_S);
    putAmount(g, 59, 10, h.Price_BuDam_S);
    putAmount(g, 60, 10, h.Price_Jang_S);
    putAmount(g, 61, 10, h.Price_Dae_S);
    putAmount(g, 62, 10, h.Price_Chong_S);
}

void putHeadBlocks(const ClaimStatement &s, const StatementRow &row, const StatementInstitution &inst, int type,
                   SpreadModel &g)
{
    const Class_W_Rec_Ask_Head &h = s.head;
    g.setText(2, 10, titleOf(type));
    const QString code = formCode(type);
    for (int i = 0; i < 4; ++i)
        g.setText(2, 3 + i, code.mid(i, 1));
    if (isMotor(type)) {
        g.setText(4, 4, row.office.trimmed());
    } else {
        g.setText(3, 4, h.JohapNo_T);
        g.setText(4, 4, inst.insurerName);
        g.setText(5, 4, h.PiName_T);
    }
    g.setText(6, 4, h.Nm_T);
    if (h.Jong_I >= 1)
        g.setText(3, 10, QString::number(h.Jong_I) + QStringLiteral("종"));
    g.setText(4, 10, h.JungNo_T);
    g.setText(5, 10, dashedDate(row.claimStart) + QStringLiteral(" ~ ") + dashedDate(row.claimEnd));
    g.setText(6, 10, h.JuMin_T.left(6) + QLatin1Char('-') + h.JuMin_T.mid(6, 7));

    g.setText(3, 17, isMotor(type) ? inst.numberJaBo : inst.number);
    g.setText(4, 17, inst.name);
    g.setText(5, 17, inst.address);
    g.setText(6, 17, inst.ceo);
    g.setText(6, 20, departmentText(inst.kwa));
}

void putDiagnoses(const ClaimStatement &s, SpreadModel &g)
{
    // The form has six diagnosis rows, 8 to 13; row 14 belongs to putDays. Further diagnoses of
    // the statement are not shown.
    const int shown = std::min<int>(6, int(s.diagnoses.size()));
    for (int d = 0; d < shown; ++d) {
        const Class_W_Rec_Chart_Dis &dis = s.diagnoses.at(d);
        const int r = 8 + d;
        g.setText(r, 2, dis.NmK_T);
        g.setText(r, 10, dis.Code_T);
        if (dis.SuSul_I >= 1)
            g.setValue(r, 11, dis.SuSul_I);
        // A class II amount in subtotal row 31 puts 9 on the first diagnosis, replacing the number
        // just written from SuSul_I, so this test has to come second.
        if (d == 0 && s.head.SoGe_Su_S(31) > 0)
            g.setValue(r, 11, 9);
        if (dis.DisKwa_I >= 1)
            g.setText(r, 12, diagnosisDepartmentText(dis.DisKwa_I));
        g.setText(r, 13, dis.SangHe_T);
        g.setText(r, 14, dis.TukJung_T);
        g.setText(r, 15, QStringLiteral("  ") + dashedDate(dis.DisYmd_T));
    }
    // The first diagnosis alone decides the result. Values 1 to 4 pick their own mark; another
    // value, or a statement without diagnoses, counts as 5. Mark 1 lands in row 8 and mark 5 in
    // row 12.
    const short result = s.diagnoses.isEmpty() ? short(0) : s.diagnoses.first().KulGa_I;
    static const char *const marks[] = {"1.계속", "2.이송", "3.회송", "4.사망", "5.기타"};
    const int at = result >= 1 && result <= 4 ? result : 5;
    g.setText(7 + at, 20, QString::fromUtf8(marks[at - 1]));
}

void putDays(const Class_W_Rec_Ask_Head &h, SpreadModel &g)
{
    g.setText(8, 19, QString::number(std::max(h.TotNeWon_I, h.YouYang_I)) + QStringLiteral("일"));
    g.setText(14, 4, QString::number(h.TotNeWon_I) + QStringLiteral("일"));
    // Only outpatient statements list their days: with 9 stored for days 3, 10 and 17 the cell
    // reads "3,10,17".
    if (h.IpWe_I != 1)
        return;
    QStringList days;
    for (int d = 1; d <= Class_W_Rec_Ask_Head::kDays; ++d)
        if (h.NeWon_I(d) == 9)
            days << QString::number(d);
    g.setText(14, 7, days.join(QLatin1Char(',')));
}

// The list of columns 12-20 running down from row 18; the grid grows as it
// runs.
class ListWriter
{
public:
    explicit ListWriter(SpreadModel &g) : m_g(g) {}
    // Each call uses up a row, so a caller that fills several columns must keep the returned
    // number. The grid has the row by the time it is returned.
    int next()
    {
        ++m_last;
        if (m_last > m_g.MaxRows())
            m_g.setMaxRows(m_last);
        return m_last;
    }
    int last() const { return m_last; }
    SpreadModel &grid() { return m_g; }

private:
    SpreadModel &m_g;
    // One above the first list row, so the first next() returns that row and last() is right even
    // when nothing was written.
    int m_last = claimtab::kMyuFirstLine - 1;
};

void putPrescriptions(const QList<PrescriptionLine> &ps, ListWriter &w)
{
    // Without this return the check number would be written to row 0, as no issue would have set
    // `row`.
    if (ps.isEmpty())
        return;
    SpreadModel &g = w.grid();
    // Each issue holds a pointer to its first drug line, not a copy, so `ps` must outlive
    // `issues`.
    const PrescriptionIssues issues = prescriptionIssues(ps);
    int row = 0;
    for (const PrescriptionIssues::Issue &i : issues.issues) {
        row = w.next();
        if (row == claimtab::kMyuFirstLine)
            g.setText(row, 12, QStringLiteral("처방전교부번호"));
        g.setText(row, 13, i.key);
        g.setText(row, 19, QStringLiteral("처방일"));
        g.setText(row, 20, plainNumber(i.first->psDays));
    }
    // `row` is still the last issue's row, so the check number shares it. Two issues thus fill
    // rows 18 and 19, the dashed rule row 20, and the drugs start at row 21.
    g.setText(row, 15, QStringLiteral("점검번호"));
    g.setText(row, 18, issues.checkNumber);
    g.setText(w.next(), 12, QString(82, QLatin1Char('-')));
    for (const PrescriptionLine &p : ps) {
        const int r = w.next();
        g.setText(r, 12, p.codeY);
        g.setText(r, 13, p.nm);
        g.setText(r, 16, plainNumber(p.tuYak));
        g.setText(r, 18, plainNumber(p.heSu));
        g.setText(r, 19, plainNumber(p.day));
    }
    g.setText(w.next(), 12, QString(82, QLatin1Char('=')));
}

// An item group of the list: the code its lines carry in Hang_T, its title, and the form rows
// whose amounts make up its subtotal.
struct ListGroup {
    const char *code;
    const char *title;
    int firstRow;
    int lastRow;
};

// Decides whether a line is listed in a group. Outside motor insurance the item code must match
// exactly, so meals stay in 02, and CT and MRI have groups of their own. In motor statements a
// line with item 02 and sub-item 09 leaves group 02 for 12, C. joins 10, and M. and MT join 11.
bool belongs(const Class_W_Rec_Ask_Myu &m, const QString &code, bool motor)
{
    const QString hang = m.Hang_T.trimmed();
    const bool meal = hang == QLatin1String("02") && m.Mok_T.trimmed() == QLatin1String("09");
    if (!motor)
        return hang == code;
    if (code == QLatin1String("02"))
        return hang == code && !meal;
    if (code == QLatin1String("10"))
        return hang == code || hang == QLatin1String("C.");
    if (code == QLatin1String("11"))
        return hang == code || hang == QLatin1String("M.") || hang == QLatin1String("MT");
    if (code == QLatin1String("12"))
        return meal;
    return hang == code;
}

void putGroups(const ClaimStatement &s, bool motor, ListWriter &w)
{
    static const ListGroup common[] = {
        {"01", "1.  진    찰    료", 18, 22}, {"02", "2.  입    원    료", 23, 30},
        {"03", "3.  투    약    료", 31, 33}, {"04", "4.  주    사    료", 34, 38},
        {"05", "5.  마    취    료", 39, 39}, {"06", "6.  이 학 요 법 료", 40, 40},
        {"07", "7.  정 신 요 법 료", 41, 41}, {"08", "8.  처치 및 수술료", 42, 44},
        {"09", "9.  검    사    료", 45, 47},
    };
    static const ListGroup others[] = {
        {"10", "10. 방  사  선  료", 48, 49}, {"C.", "C. C          T", 50, 50}, {"M.", "M. M     R     I", 51, 51}};
    // The ranges follow belongs(): row 50 counts towards group 10 because C. lines are listed
    // there, and row 53 is the meal row putItemRows fills for motor types. Change both together.
    static const ListGroup motorGroups[] = {
        {"10", "10. 방  사  선  료", 48, 50}, {"11", "11. 기          타", 51, 52}, {"12", "12. 식          대", 53, 53}};
    QList<ListGroup> groups(std::begin(common), std::end(common));
    if (motor)
        groups.append(QList<ListGroup>(std::begin(motorGroups), std::end(motorGroups)));
    else
        groups.append(QList<ListGroup>(std::begin(others), std::end(others)));

    SpreadModel &g = w.grid();
    for (const ListGroup &grp : groups) {
        // Adds the amounts standing on the form rather than the prices of the lines, so the
        // subtotal agrees with the form's item rows.
        double sum = 0;
        for (int r = grp.firstRow; r <= grp.lastRow; ++r) {
            sum += g.value(r, 8);
            // Column 10 of rows 18 and 19 holds consultation counts, which must not be added to
            // won.
            if (r >= 20)
                sum += g.value(r, 10);
        }
        // A group without an amount is dropped whole, title included, even if it has lines priced
        // at 0.
        if (!(sum > 0))
            continue;
        const QString code = QString::fromLatin1(grp.code);
        g.setText(w.next(), 12, QString::fromUtf8(grp.title));
        for (const Class_W_Rec_Ask_Myu &m : s.lines) {
            if (!belongs(m, code, motor))
                continue;
            const int r = w.next();
            g.setText(r, 12, m.CodeY_T);
            g.setText(r, 13, m.Nm_T);
            g.setText(r, 16, plainNumber(m.DanGa_S));
            g.setText(r, 18, plainNumber(m.DosAsk_S));
            g.setText(r, 19, plainNumber(m.Day_S));
            g.setText(r, 20, plainNumber(m.Price_S));
        }
        const int r = w.next();
        g.setText(r, 12, QString(40, QLatin1Char('-')) + QStringLiteral("소    계"));
        g.setValue(r, 20, sum);
    }
}

void putMemo(const QStringList &memo, ListWriter &w)
{
    if (memo.isEmpty())
        return;
    w.grid().setText(w.next(), 12, QStringLiteral("[ 명세서 메모 ]"));
    for (const QString &line : memo)
        w.grid().setText(w.next(), 12, QStringLiteral("  ") + line);
}

} // namespace

StatementInstitution StatementInstitution::of(short group, const QString &johapNo,
                                              const orv::app::SetupRecord &setup, orv::app::AdoConnection &db)
{
    const Class_W_Setup_Public_Hos &hos = setup.Kwa(Class_W_SubFunction::AskGroup_To_SetupIndex_I(group, setup)).Hos;
    StatementInstitution inst;
    inst.insurerName = Class_W_Rec_JoHap().JoHapName_T(johapNo, db);
    inst.number = hos.NumberYouYang_T;
    inst.numberJaBo = hos.NumberJaBo_T;
    inst.name = hos.NameHospital_T;
    inst.address = hos.Addr1_T;
    inst.ceo = hos.NameCEO_T;
    inst.kwa = hos.Kwa_I;
    return inst;
}

QString diagnosisDepartmentText(short disKwa)
{
    // Position 26 of the diagnosis department list holds the dental
    // department, stored as 26; as a department code 26 is another one.
    return departmentText(disKwa == 26 ? short(55) : disKwa);
}

QString departmentText(short kwa)
{
    // A department code is not a list position: the code is looked up first, and the position
    // found then gives the text.
    return Class_W_Const::Item_Kwa_T(Class_W_Const::Kwa_Position_I(kwa));
}

void layoutStandardStatement(const ClaimStatement &s, const StatementRow &row, const StatementInstitution &inst,
                             SpreadModel &myu)
{
    const int type = s.head.AskSw_I;
    claimtab::ClearStatementGrids(myu, claimtab::kMyuFirstLine);
    putHeadBlocks(s, row, inst, type, myu);
    putDiagnoses(s, myu);
    putDays(s.head, myu);
    putItemRows(s.head, type, myu);

    ListWriter w(myu);
    putPrescriptions(s.prescriptions, w);
    putGroups(s, isMotor(type), w);
    putMemo(s.memo, w);
    myu.setText(0, 0, QString::number(w.last()));
}

void fillStatementSummary(const SpreadModel &myu, const Class_W_Rec_Ask_Head &head, SpreadModel &hot)
{
    struct From {
        int row;
        int col;
    };
    // Entry i fills summary row i + 1: the first, (2, 10), puts the title in row 1 and the last,
    // (62, 10), the claim amount in row 22. The (0, 0) entry only holds the place of row 11, which
    // is written separately. The row count 22 below must change with this table.
    static const From from[] = {{2, 10},  {3, 4},   {4, 10},  {3, 10},  {5, 10},  {8, 10},  {8, 11},  {8, 15},
                                {8, 19},  {14, 4},  {0, 0},   {54, 10}, {55, 10}, {56, 8},  {56, 10}, {57, 8},
                                {57, 10}, {58, 10}, {59, 10}, {60, 10}, {61, 10}, {62, 10}};
    if (hot.MaxRows() < 22)
        hot.setMaxRows(22);
    if (hot.MaxCols() < 2)
        hot.setMaxCols(2);
    for (int i = 0; i < 22; ++i) {
        const int r = i + 1;
        // Either of the first two rate flags makes it a rate statement; YulYek3_I has no part in
        // this.
        if (r == 11)
            hot.setText(r, 2, head.YulYek1_I == 1 || head.YulYek2_I == 1 ? QStringLiteral("정율")
                                                                         : QStringLiteral("정액"));
        else
            hot.setText(r, 2, myu.text(from[i].row, from[i].col));
    }
}

} // namespace orv::claims::statement
