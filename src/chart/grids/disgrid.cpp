/*
 * Implements entry and editing of diagnoses directly on the grid model, where the cells are the
 * only state. Sp_W_Dis_Enter reads column 1, looks the code up through DisServices and lets
 * fillRow write the other columns; OldDis_Auto_Copy runs each carried diagnosis through the same
 * path. A site is kept twice, as a mark at the end of the code and as a bracketed text before the
 * name, and the two must change together. The look-up and the picker are passed in as functions,
 * so the entry rules do not depend on the program's global records.
 */
#include "chart/grids/disgrid.h"

#include "app/settings/setup_rec.h"
#include "chart/grids/chartgridlayout.h"
#include "masterdata/dis/class_w_rec_dis.h"

#include <utility>

namespace orv::chart {

using orv::app::SpreadModel;
using orv::app::WinColor;

namespace {

bool isSiteMark(QChar c) { return c == u'*' || c == u'-' || c == u'+'; }

QColor qc(WinColor c) { return orv::app::WinColor_To_QColor(c); }

// With colours the cell objects change places whole; without them only the texts move and each row
// keeps its own colours.
void swapCells(SpreadModel &dis, int a, int b, bool withColours)
{
    for (int c = 1; c <= dis.MaxCols(); ++c) {
        if (withColours) {
            std::swap(dis.cellRef(a, c), dis.cellRef(b, c));
        } else {
            const QString t = dis.text(a, c);
            dis.setText(a, c, dis.text(b, c));
            dis.setText(b, c, t);
        }
    }
    // The swap through cellRef goes past the model's setters, so the views are told here that the
    // cells changed. Model indexes count from 0, cells from 1.
    emit dis.dataChanged(dis.index(0, 0), dis.index(dis.MaxRows() - 1, dis.MaxCols() - 1));
}

// Cuts the site text off a name: "(좌측)X" becomes "X", and a text without a closing bracket comes
// back unchanged.
QString stripSite(const QString &text)
{
    const qsizetype close = text.indexOf(u')');
    return close < 0 ? text : text.mid(close + 1);
}

// Setting 1 or 2 takes one of the user's two departments; with another value the disease record's
// own department counts. The result is a list position, or -1 when the list does not have it.
int departmentFor(const DisEntrySettings &set, const Class_W_Rec_Dis &found)
{
    if (set.Dis_KwaCalc_I == 1)
        return disDepartmentPosition(set.User_Kwa_Ask_I);
    if (set.Dis_KwaCalc_I == 2)
        return disDepartmentPosition(set.User_Kwa_I);
    return disDepartmentPosition(found.Kwa_I);
}

void fillRow(SpreadModel &dis, ChartVariant v, int row, const QString &typed, QChar mark, const QString &chartYmd,
             const DisEntrySettings &set, const Class_W_Rec_Dis &found)
{
    const QString site = disSiteText(mark);
    QString name = set.Dis_KorName_B ? found.NmK_T : found.NmE_T;
    // When the master has no name in the chosen language, the name in the other language is shown
    // instead of a blank.
    if (name.trimmed().isEmpty())
        name = set.Dis_KorName_B ? found.NmE_T : found.NmK_T;
    // Rule 3 keeps the code as it was typed; otherwise the master's spelling replaces it. The site
    // mark was taken off for the look-up and is put back here.
    QString code = set.Dis_KwaRule_I == 3 ? typed : found.Code_T;
    if (!mark.isNull())
        code += mark;
    dis.setText(row, 1, code);
    dis.setText(row, 2, site + name);
    dis.setText(row, 3, chartYmd);
    const int kwa = departmentFor(set, found);
    // Column 5 stays blank for a department outside the list, since -1 is not a position.
    if (kwa >= 0)
        dis.setValue(row, 5, kwa);
    // These are positions in the outcome list: "1.계속" in the doctor's chart, "5.기타" in the
    // administration chart.
    dis.setValue(row, 6, v == ChartVariant::Doctor ? 1 : 5);
    dis.setText(row, 12, v == ChartVariant::Doctor ? site + found.NmK_T : found.NmK_T);
    // The master's code is kept here without the mark, whatever form column 1 shows.
    dis.setText(row, 13, found.Code_T);
    dis.setValue(row, 14, found.Mansung_I);
    if (found.Mansung_I != 0)
        for (int c = 1; c <= dis.MaxCols(); ++c)
            dis.setForeColor(row, c, qc(Class_W_Const::Color_Red));
}

} // namespace

DisEntrySettings programDisSettings()
{
    const auto &u = Setup_Rec().User;
    // The values are matched to the fields of DisEntrySettings by position. Reordering the struct
    // would mix up the short values without a compile error.
    return {u.Dis_KorName_B, u.Dis_KwaRule_I, u.Dis_KwaCalc_I, u.User_Kwa_Ask_I, u.User_Kwa_I};
}

DisServices programDisServices(std::function<QString()> pick)
{
    return {[](const QString &text, Class_W_Rec_Dis &found) { return found.Find_B(text, false); }, std::move(pick)};
}

QString disSiteText(QChar mark)
{
    if (mark == u'-')
        return QString::fromUtf8("(좌측)");
    if (mark == u'+')
        return QString::fromUtf8("(우측)");
    if (mark == u'*')
        return QString::fromUtf8("(양측)");
    return {};
}

DisEnterEnd Sp_W_Dis_Enter(SpreadModel &dis, ChartVariant v, int row, const QString &chartYmd,
                           const DisEntrySettings &set, const DisServices &svc)
{
    QString text = dis.text(row, 1).trimmed();
    QChar mark;
    // Only one trailing mark is taken off. A mark typed alone leaves an empty text, which counts
    // as a blank entry: the row is cleared and the cursor moves on.
    if (!text.isEmpty() && isSiteMark(text.back())) {
        mark = text.back();
        text.chop(1);
    }
    // The code and mark must be read before this, because clearing the row also empties column 1.
    // It also removes what an earlier diagnosis left in columns that fillRow may skip.
    dis.clear(1, row, -1, row);
    if (!text.isEmpty()) {
        if (text == QLatin1String("?")) {
            // A mark typed after the question mark survives the picker: "?-" puts "-" behind the
            // code that is chosen. Without a picker the entry ends as if it had been cancelled.
            text = svc.pick ? svc.pick().trimmed() : QString();
            if (text.isEmpty())
                return DisEnterEnd::Stay;
        }
        Class_W_Rec_Dis found;
        if (!svc.find(text, found)) {
            // Not looked up (the failure is reported): the row keeps the code.
            if (found.ReadFailed_B)
                dis.setText(row, 1, mark.isNull() ? text : text + mark);
            return DisEnterEnd::Stay;
        }
        fillRow(dis, v, row, text, mark, chartYmd, set, found);
    }
    // From row 12 on there is no next diagnosis row, so the caller is told to go to the order grid
    // and the active cell is not moved here.
    if (row >= kDisGridRows)
        return DisEnterEnd::OrderGrid;
    dis.setActiveCell(1, row + 1);
    return DisEnterEnd::NextRow;
}

QStringList disSiteCaptions(const QStringList &userSites)
{
    QStringList out;
    for (const char *s : {"병명부위 삭제", "(좌측)", "(우측)", "(양측)"})
        out << QString::fromUtf8(s);
    for (int i = 0; i < 10; ++i)
        out << u'(' + userSites.value(i) + u')';
    return out;
}

void disApplySite(SpreadModel &dis, int row, int index, const QString &caption)
{
    QString code = dis.text(row, 1).trimmed();
    if (code.isEmpty() || dis.text(row, 2).trimmed().isEmpty() || index < 0 || index > 13)
        return;
    // The old mark goes first, so that marks replace each other and do not pile up. Entry 2 on
    // "S52.5-" with "(좌측)X" gives "S52.5+" and "(우측)X".
    if (isSiteMark(code.back()))
        code.chop(1);
    static const char marks[] = {'-', '+', '*'};
    QString site;
    if (index >= 1 && index <= 3) {
        code += QLatin1Char(marks[index - 1]);
        site = disSiteText(QLatin1Char(marks[index - 1]));
    } else if (index >= 4) {
        site = caption;
    }
    dis.setText(row, 1, code);
    dis.setText(row, 2, site + stripSite(dis.text(row, 2)));
    dis.setText(row, 12, site + stripSite(dis.text(row, 12)));
}

void disMakeMain(SpreadModel &dis, ChartVariant v, int row)
{
    if (row <= 1 || row > dis.MaxRows() || dis.text(row, 1).trimmed().isEmpty() ||
        dis.text(row, 2).trimmed().isEmpty())
        return;
    if (v == ChartVariant::Doctor) {
        swapCells(dis, row, 1, true);
        // The row may arrive with the background disMarkRow gave it while the menu was open; row 1
        // is painted white to remove it.
        for (int c = 1; c <= dis.MaxCols(); ++c)
            dis.setBackColor(1, c, qc(Class_W_Const::Color_White));
    } else {
        swapCells(dis, row, 1, false);
    }
}

void disNameRightClick(SpreadModel &dis, ChartVariant v, int row)
{
    if (row < 1 || row > dis.MaxRows() || dis.text(row, 1).trimmed().isEmpty())
        return;
    if (v == ChartVariant::Administration) {
        if (row > 1)
            swapCells(dis, row, 1, true);
        return;
    }
    QList<QStringList> order;
    auto rowTexts = [&dis](int r) {
        QStringList t;
        for (int c = 1; c <= dis.MaxCols(); ++c)
            t << dis.text(r, c);
        return t;
    };
    // All texts are collected before the grid is cleared. Rows without a code are left out, so
    // gaps close up: with A, B, blank, C, a click on C gives C, A, B.
    order << rowTexts(row);
    for (int r = 1; r <= dis.MaxRows(); ++r)
        if (r != row && !dis.text(r, 1).trimmed().isEmpty())
            order << rowTexts(r);
    dis.clearText(1, 1, -1, -1);
    for (int i = 0; i < order.size(); ++i)
        for (int c = 1; c <= dis.MaxCols(); ++c)
            dis.setText(i + 1, c, order.at(i).at(c - 1));
}

void disLineUp(SpreadModel &dis, int row)
{
    if (row > 1 && row <= dis.MaxRows() && !dis.text(row, 1).trimmed().isEmpty())
        swapCells(dis, row, row - 1, true);
}

void disLineDown(SpreadModel &dis, int row)
{
    // Row 1 is refused, so the main diagnosis cannot be moved down from its own row; the last row
    // has no neighbour below it.
    if (row > 1 && row < dis.MaxRows() && !dis.text(row, 1).trimmed().isEmpty())
        swapCells(dis, row, row + 1, true);
}

void disLineDelete(SpreadModel &dis, int row)
{
    if (row < 1 || row > dis.MaxRows())
        return;
    dis.deleteRowAt(row);
    // Restores the fixed height, whatever row count the deletion or an earlier disLineInsert left.
    dis.setMaxRows(kDisGridRows);
    dis.setActiveCell(1, std::min(row, kDisGridRows));
}

void disLineInsert(SpreadModel &dis, int row)
{
    if (row >= 1 && row <= dis.MaxRows())
        dis.insertRowAt(row);
}

void disToggleFlatRate(SpreadModel &dis, int row)
{
    // Fewer than 15 columns means the administration chart, which has no flat-rate column to write
    // to.
    if (dis.text(row, 1).trimmed().isEmpty() || dis.MaxCols() < 15)
        return;
    const bool set = dis.text(row, 15).trimmed() != QLatin1String("1");
    dis.setText(row, 15, set ? QStringLiteral("1") : QString());
    const QColor fore = set ? qc(Class_W_Const::Color_Blue) : QColor(Qt::black);
    for (int c = 1; c <= dis.MaxCols(); ++c)
        dis.setForeColor(row, c, fore);
}

void disMarkRow(SpreadModel &dis, int row, WinColor back)
{
    for (int c = 1; c <= 7; ++c)
        dis.setBackColor(row, c, qc(back));
}

int DisSpread_NotInRow_I(const SpreadModel &dis, ChartVariant v, const QString &Code, short Dis_KwaRule_I)
{
    QString code = Code.trimmed();
    // The doctor's chart compares codes with the point in place: "S525" becomes "S52.5", while
    // "S52" and "S52.5" stay as they are.
    if (v == ChartVariant::Doctor && Dis_KwaRule_I != 3 && code.size() > 3 && code.at(3) != u'.')
        code.insert(3, u'.');
    code = code.toUpper();
    const int rows = std::min(dis.MaxRows(), kDisGridRows);
    // All rows are checked for a duplicate before a blank one is chosen, because the same code may
    // stand below a gap. An empty code matches a blank row and so also gives 0.
    for (int r = 1; r <= rows; ++r)
        if (dis.text(r, 1).trimmed().toUpper() == code)
            return 0;
    for (int r = 1; r <= rows; ++r)
        if (dis.text(r, 1).trimmed().isEmpty())
            return r;
    return 0;
}

namespace {

struct CarryRow {
    QString code;
    QString name;
};

QList<CarryRow> carryRows(const SpreadModel &old, const QString &key, const QStringList &kwas)
{
    QList<CarryRow> out;
    for (int r = 1; r <= old.MaxRows(); ++r) {
        // Only the unbroken run of rows from the top whose column 11 starts with "1" is read; the
        // first other row ends the search.
        if (!old.text(r, 11).startsWith(u'1'))
            break;
        const QString code = old.text(r, 1);
        if (code.startsWith(u'('))
            continue;
        const QString c9 = old.text(r, 9);
        // Column 9 matches either by its first three characters, the in/outpatient digit and the
        // department (for example "105"), or by its last two, a department from the user's list.
        if (c9.left(3) == key || kwas.contains(c9.right(2)))
            out << CarryRow{code, old.text(r, 2)};
    }
    return out;
}

} // namespace

int OldDis_Auto_Copy(SpreadModel &dis, ChartVariant v, const SpreadModel &slipOld, const DisCarryOver &in,
                     const DisEntrySettings &set, const DisServices &svc)
{
    if (slipOld.MaxRows() < 1 || in.chartHasDiagnoses)
        return 0;
    QStringList kwas;
    // At most ten departments are used, padded to two digits to compare with column 9: "5, 12"
    // gives "05" and "12". In the administration chart the list stays empty and only the key can
    // match.
    if (v == ChartVariant::Doctor)
        for (const QString &k : in.autoChojeKwa.split(u',', Qt::SkipEmptyParts).mid(0, 10))
            kwas << k.trimmed().rightJustified(2, u'0');
    const QString kwa = in.kwaPanel.left(2);
    QList<CarryRow> rows = carryRows(slipOld, QString::number(in.ipWe) + kwa, kwas);
    if (rows.isEmpty())
        rows = carryRows(slipOld, QString::number(in.ipWe == 1 ? 2 : 1) + kwa, kwas);
    // The department list was already tried without regard to the digit, so this second pass can
    // only add rows that match the changed key.
    const int n = std::min<int>(int(rows.size()), kDisGridRows);
    for (int i = 0; i < n; ++i) {
        const int row = i + 1;
        dis.setText(row, 1, rows.at(i).code);
        dis.setActiveCell(1, row);
        Sp_W_Dis_Enter(dis, v, row, in.chartYmd, set, svc);
        // Name and date must be written after the Enter rule, which clears the row and fills in
        // the master's name.
        dis.setText(row, 2, rows.at(i).name);
        dis.setText(row, 3, in.chartYmd);
    }
    if (n > 0)
        dis.setActiveCell(1, 1);
    return n;
}

} // namespace orv::chart
