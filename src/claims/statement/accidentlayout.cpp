/*
 * Lays out an accident claim on two grids. `layoutAccidentHead` writes worker data, diagnoses and
 * amounts to fixed cells, so its three steps do not depend on each other's position.
 * `layoutAccidentDetails` builds a running list instead: one `SlipWriter` passes through
 * prescriptions, categories and memo, and each block starts on the row after the previous one. The
 * item lines are sorted into categories through the sum column that `HangMok_To_SoGeRow_I` gives.
 * Cells are addressed by row, then column.
 */
#include "claims/statement/accidentlayout.h"

#include "app/grid/spreadmodel.h"
#include "app/text/numbertext.h"
#include "claims/rules/claimitemrules.h"

#include <QDate>

#include <algorithm>

namespace orv::claims::statement {

namespace {

using orv::app::SpreadModel;

// "YYYYMMDD" as "YYYY-MM-DD"; an empty text keeps only the dashes.
QString accidentDate(const QString &ymd)
{
    const QString t = ymd.trimmed();
    return t.left(4) + QLatin1Char('-') + t.mid(4, 2) + QLatin1Char('-') + t.mid(6, 2);
}

// Expects the number without a dash: 13 digits become six, a dash and seven.
QString residentNumber(const QString &juMin) { return juMin.left(6) + QLatin1Char('-') + juMin.mid(6, 7); }

void putSanWorker(const ClaimStatement &s, const StatementRow &row, SpreadModel &g)
{
    const Class_W_Rec_Ask_Head &h = s.head;
    const int type = h.AskSw_I;
    g.setText(3, 5, h.Nm_T);
    g.setText(3, 9, row.office.trimmed());
    g.setText(4, 5, residentNumber(h.JuMin_T));
    g.setText(5, 4, accidentDate(row.accident));
    g.setText(5, 6, accidentDate(row.claimStart) + QStringLiteral(" ~ ") + accidentDate(row.claimEnd));
    const QDate from = QDate::fromString(row.claimStart.trimmed(), QStringLiteral("yyyyMMdd"));
    const QDate to = QDate::fromString(row.claimEnd.trimmed(), QStringLiteral("yyyyMMdd"));
    // Both end days count, so 1 to 10 March is 9 days apart and gives 10. If either date cannot be
    // read, the number stays empty and just the unit is written.
    const QString days = from.isValid() && to.isValid() ? QString::number(from.daysTo(to) + 1) : QString();
    g.setText(5, 10, days + QStringLiteral(" 일간"));
    g.setText(6, 4, accidentDate(row.firstTreatment));
    g.setText(6, 7, type == 61 ? QStringLiteral("1") : QStringLiteral("2"));
    g.setText(6, 10, QString::number(h.TotNeWon_I) + QStringLiteral(" )일"));
    g.setText(7, 4, QStringLiteral("( ") + row.course + QStringLiteral(" )"));
    // The discharge days are filled in for type 61; other types get an empty number in front of
    // the unit.
    g.setText(7, 10, (type == 61 ? s.dischargeDays : QString()) + QStringLiteral(" )일"));
}

void putSanDiagnoses(const ClaimStatement &s, SpreadModel &g)
{
    for (int d = 0; d < 6; ++d) {
        // Slots beyond the list take an empty record, so text left in the cell from an earlier
        // statement is overwritten.
        const Class_W_Rec_Chart_Dis dis = d < s.diagnoses.size() ? s.diagnoses.at(d) : Class_W_Rec_Chart_Dis();
        // Padding to seven characters keeps the diagnosis names at the same offset behind codes of
        // different length.
        const QString code = dis.Code_T.left(7).leftJustified(7, QLatin1Char(' '));
        // Two slots share a row: slot 0 goes to row 8, column 4, slot 1 to row 8, column 8, and
        // slot 5 to row 10, column 8.
        g.setText(8 + d / 2, d % 2 == 0 ? 4 : 8, code + dis.NmK_T);
    }
}

// Both ends are included, as in `sanSu`, which does the same for the other set of sums.
double sanJe(const Class_W_Rec_Ask_Head &h, int from, int to)
{
    double sum = 0;
    for (int r = from; r <= to; ++r)
        sum += h.SoGe_Je_S(r);
    return sum;
}

double sanSu(const Class_W_Rec_Ask_Head &h, int from, int to)
{
    double sum = 0;
    for (int r = from; r <= to; ++r)
        sum += h.SoGe_Su_S(r);
    return sum;
}

// An entry's place in each array fixes its grid row, so adding one means changing the loop count
// and the rows of the totals below it. Sum 17 is taken out of the range 9 to 18 because it has a
// row of its own as the first entry of `other`.
void putSanAmounts(const Class_W_Rec_Ask_Head &h, SpreadModel &g)
{
    // Left column 4, rows 12-30.
    const double left[] = {
        h.SoGe_Je_S(2), h.SoGe_Je_S(3), h.SoGe_Je_S(4), h.SoGe_Je_S(5), sanJe(h, 9, 18) - h.SoGe_Je_S(17),
    };
    double firstSum = 0;
    for (int i = 0; i < 5; ++i) {
        g.setValue(12 + i, 4, left[i]);
        firstSum += left[i];
    }
    g.setValue(17, 4, firstSum);
    const double drugs = sanJe(h, 19, 26);
    g.setValue(18, 4, drugs);
    const double other[] = {
        h.SoGe_Je_S(17), h.SoGe_Je_S(43), sanJe(h, 27, 41) + h.SoGe_Je_S(50), h.SoGe_Je_S(47), h.SoGe_Je_S(32),
        h.SoGe_Je_S(42), h.SoGe_Je_S(49), h.SoGe_Je_S(45), h.SoGe_Je_S(46), h.SoGe_Je_S(44) + h.SoGe_Je_S(48),
    };
    double otherSum = 0;
    for (int i = 0; i < 10; ++i) {
        g.setValue(19 + i, 4, other[i]);
        otherSum += other[i];
    }
    g.setValue(29, 4, otherSum);
    // Adds the subtotals of rows 17, 18 and 29.
    g.setValue(30, 4, firstSum + drugs + otherSum);

    // Right column 9, rows 12-29.
    const double right[] = {
        sanSu(h, 34, 38), sanSu(h, 39, 40), h.SoGe_Su_S(41), sanSu(h, 19, 21), sanSu(h, 22, 26), h.SoGe_Su_S(27),
        h.SoGe_Su_S(28), h.SoGe_Su_S(29), sanSu(h, 30, 31), h.SoGe_Su_S(33), h.SoGe_Su_S(50), sanSu(h, 42, 49),
    };
    double procedures = 0;
    for (int i = 0; i < 12; ++i) {
        g.setValue(12 + i, 9, right[i]);
        procedures += right[i];
    }
    g.setValue(24, 9, procedures);
    g.setValue(25, 9, h.Price_GaSanKum_S);
    g.setText(26, 8, orv::app::shortestText(float(h.Price_GaSanYul_S)) + QStringLiteral(" )%"));
    g.setValue(27, 9, procedures + h.Price_GaSanKum_S);
    // Taken from the claim head as it stands, not computed from the totals written above.
    g.setValue(29, 9, h.Price_Tot_S);
}

// In `cells` the character after "#" chooses the sums, "1" for `SoGe_Je_S` and otherwise
// `SoGe_Su_S`, and the text from the fourth character on lists the sum rows. "#1-09,10" thus reads
// rows 9 and 10 of the first set. Row numbers need two digits, because item lines are matched
// against this text.
struct SanCategory {
    const char *title;
    const char *cells;
};

// The order here is the order in the printed list.
const SanCategory kSanCategories[] = {
    {"1-1. 초  진  료", "#1-02"},
    {"1-2. 재  진  료", "#1-03"},
    {"1-3. 의약품관리료", "#1-04"},
    {"1-4. 응급/회송료", "#1-05"},
    {"1-5. 입  원  료", "#1-09,10,11,12,13,14,15,16,18"},
    {"2-1. 약    가", "#1-19,20,21,22,23,24,25,26"},
    {"3-1. 식    대", "#1-17"},
    {"3-2. 의지/보조기", "#1-43"},
    {"3-3. 재  료  대", "#1-27,28,29,30,31,32,33,34,35,36,37,38,39,40,41,50"},
    {"3-4. 이  송  료", "#1-47"},
    {"3-5. 혈액/혈액재", "#1-32"},
    {"3-6. M.R.I 촬영", "#1-42"},
    {"3-7. 초음파검사", "#1-49"},
    {"3-8. 치과보철료", "#1-45"},
    {"3-9. 확인수수료", "#1-46"},
    {"3-10. 기    타", "#1-44,48,"},
    {"4-1. 검  사  료", "#2-34,35,36,37,38"},
    {"4-2. 방 사 선 료", "#2-39,40"},
    {"4-3. C.T 촬영", "#2-41"},
    {"4-4. 처방/조제료", "#2-19,20,21"},
    {"4-5. 주  사  료", "#2-22,23,24,25,26"},
    {"4-6. 마  취  료", "#2-27"},
    {"4-7. 재활/물리치료", "#2-28"},
    {"4-8. 정신요법료", "#2-29"},
    {"4-9. 처치/수술료", "#2-30,31"},
    {"4-10. 캐스트료", "#2-33"},
    {"4-11. 보행훈련료", "#2-50"},
    {"4-12. 기    타", "#2-42,43,44,45,46,47,48,49"},
};

// The details' row counter: rows past the grid's last are counted but not
// written.
class SlipWriter
{
public:
    explicit SlipWriter(SpreadModel &g) : m_g(g) {}
    int next() { return ++m_row; }
    // The counter can run past the grid, so the result is capped at the grid's last row.
    int last() const { return std::min(m_row, m_g.MaxRows()); }
    SpreadModel &grid() { return m_g; }

private:
    // A reference, so the grid must outlive the writer.
    SpreadModel &m_g;
    // The first call of `next` gives row 4; the rows above it are left alone.
    int m_row = 3;
};

void putSanPrescriptions(const QList<PrescriptionLine> &ps, SlipWriter &w)
{
    if (ps.isEmpty())
        return;
    SpreadModel &g = w.grid();
    const PrescriptionIssues issues = prescriptionIssues(ps);
    int row = 0;
    for (const PrescriptionIssues::Issue &i : issues.issues) {
        row = w.next();
        // The label goes beside the first issue alone. The test relies on this block being the
        // first one written, since that is when its first row is 4.
        if (row == 4)
            g.setText(row, 2, QStringLiteral("처방전교부번호"));
        g.setText(row, 3, i.key);
        g.setText(row, 8, QStringLiteral("처방일"));
        g.setText(row, 9, plainNumber(i.first->psDays));
    }
    // `row` still holds the last issue's row, so the check number stands beside that issue.
    g.setText(row, 4, QStringLiteral("점검번호"));
    g.setText(row, 5, issues.checkNumber);
    row = w.next();
    g.setText(row, 2, QString(82, QLatin1Char('-')));
    g.setText(row, 5, QStringLiteral("1회투약"));
    g.setText(row, 6, QStringLiteral("1일투여"));
    g.setText(row, 7, QStringLiteral("투약일수"));
    for (const PrescriptionLine &p : ps) {
        const int r = w.next();
        g.setText(r, 2, p.codeY);
        g.setText(r, 3, p.nm);
        g.setText(r, 5, plainNumber(p.tuYak));
        g.setText(r, 6, plainNumber(p.heSu));
        g.setText(r, 7, plainNumber(p.day));
    }
    g.setText(w.next(), 2, QString(82, QLatin1Char('=')));
}

// Drops the century: "20240305" becomes "240305".
QString shortDate(const QString &ymd) { return ymd.trimmed().mid(2); }

void putSanCategories(const ClaimStatement &s, SlipWriter &w)
{
    SpreadModel &g = w.grid();
    for (const SanCategory &c : kSanCategories) {
        const QString cells = QString::fromLatin1(c.cells);
        const QChar classDigit = cells.at(1);
        const QString rows = cells.mid(3);
        double total = 0;
        bool shown = false;
        for (const QString &element : rows.split(QLatin1Char(','))) {
            const int r = element.toInt(); // an empty element reads as row 0
            const double amount = classDigit == QLatin1Char('1') ? s.head.SoGe_Je_S(r) : s.head.SoGe_Su_S(r);
            // Zero and negative sums are left out of the total. A category without a positive sum
            // is skipped together with its item lines.
            if (amount > 0) {
                shown = true;
                total += amount;
            }
        }
        if (!shown)
            continue;
        int r = w.next();
        g.setText(r, 3, QString::fromUtf8(c.title) + QString(100, QLatin1Char('-')));
        g.setValue(r, 9, total);
        for (const Class_W_Rec_Ask_Myu &m : s.lines) {
            const short row = M_DefModule::HangMok_To_SoGeRow_I(m.Hang_T.trimmed(), m.Mok_T.trimmed());
            // Padding to two digits makes the text search exact: sum row 2 looks for "02", where a
            // bare "2" would also be found in "12". Memo lines of item "MO" give row 1, and no
            // category lists "01", so they are left to `putSanMemo`.
            if (!rows.contains(QStringLiteral("%1").arg(row, 2, 10, QLatin1Char('0'))))
                continue;
            // The same row can stand in two categories: 19 is in both 2-1 and 4-4, and this digit
            // decides which of them shows the line.
            if (QString::number(m.I_II_I) != classDigit)
                continue;
            r = w.next();
            g.setText(r, 2, m.CodeY_T);
            g.setText(r, 3, m.Nm_T);
            g.setText(r, 4, shortDate(m.Ymd_St_T) + QLatin1Char('~') + shortDate(m.Ymd_Ed_T));
            g.setText(r, 5, plainNumber(m.Day_S));
            g.setText(r, 6, plainNumber(m.DosAsk_S));
            g.setText(r, 8, plainNumber(m.DanGa_S));
            g.setText(r, 9, plainNumber(m.Price_S));
        }
    }
}

void putSanMemo(const ClaimStatement &s, SlipWriter &w)
{
    bool first = true;
    for (const Class_W_Rec_Ask_Myu &m : s.lines) {
        if (m.Hang_T.trimmed() != QLatin1String("MO"))
            continue;
        // The heading waits for the first memo line, so a statement without memos gets none.
        if (first)
            w.grid().setText(w.next(), 3, QStringLiteral("※ 명세서 메모") + QString(100, QLatin1Char('-')));
        first = false;
        w.grid().setText(w.next(), 3, m.Nm_T);
    }
}

} // namespace

void layoutAccidentHead(const ClaimStatement &s, const StatementRow &row, SpreadModel &head)
{
    putSanWorker(s, row, head);
    putSanDiagnoses(s, head);
    putSanAmounts(s.head, head);
}

void layoutAccidentDetails(const ClaimStatement &s, SpreadModel &slip)
{
    // Clears before the resize, while the old row count still covers everything written last time.
    // Rows 0 to 3 are kept. Unlike `setText`, this call takes columns before rows.
    if (slip.MaxRows() >= 4)
        slip.clearText(0, 4, slip.MaxCols(), slip.MaxRows());
    slip.setMaxRows(kSanSlipRows);
    SlipWriter w(slip);
    putSanPrescriptions(s.prescriptions, w);
    putSanCategories(s, w);
    putSanMemo(s, w);
    // Cell 0, 0 carries the number of the last row in use, so it has to be set after all three
    // blocks.
    slip.setText(0, 0, QString::number(w.last()));
}

} // namespace orv::claims::statement
