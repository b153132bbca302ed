#include "chart/orders/slipkeys.h"

#include "app/base/msgservice.h"
#include "app/grid/spreadmodel.h"
#include "app/text/trimspaces.h"
#include "chart/grids/chartgridlayout.h"
#include "chart/grids/slipgrid.h"
#include "chart/grids/slipnumbers.h"
#include "chart/screen/chartscreen.h"

#include <QStringList>

#include <algorithm>
#include <optional>

using namespace orv::app;

namespace orv::chart {

namespace slipkeys {

bool doctorChart(const ChartScreen &s) { return s.variant == ChartVariant::Doctor; }

bool blankCell(const SpreadModel &g, int row, int col) { return trimSpaces(g.text(row, col)).isEmpty(); }

// The last row an entry may use: the grid's last row, at most 200 lines.
int lastUsableRow(const SpreadModel &slip) { return std::min(slip.MaxRows(), kSlipMaxRows); }

// Cursor to `col` of the next row; nothing on the grid's last row.
void nextRow(SpreadModel &slip, int row, int col)
{
    if (row < slip.MaxRows())
        slip.setActiveCell(col, row + 1);
}

void recolour(ChartScreen &s)
{
    if (doctorChart(s))
        SlipSpread_Color_Set(s.Sp_W_Slip);
}

// An oral-drug line, the target of the bulk edits: insurance category 12 or
// 14 or general category 3; the doctor's chart leaves out drugs for tests
// and surgery (column 22 = 11).
bool oralDrugLine(const ChartScreen &s, int row)
{
    const SpreadModel &g = s.Sp_W_Slip;
    const int bun = int(g.value(row, 20));
    if (bun != 12 && bun != 14 && int(g.value(row, 23)) != 3)
        return false;
    return !doctorChart(s) || int(g.value(row, 22)) != 11;
}

void setNumber(SpreadModel &g, int row, int col, float v)
{
    g.setValue(row, col, QString::number(double(v), 'g', 7).toDouble());
}

// A bulk edit's operator (+ - * or /, null for a plain number) and number.
struct BulkEntry {
    QChar op;
    float n = 0;
};

// The bulk edit of `text` (trimmed) typed into a dose or days cell: on an
// empty row below row 2, a number above 0 after an optional operator, read
// through the column's field; nullopt for any other text or row.
std::optional<BulkEntry> bulkEntry(const SpreadModel &g, int row, int col, const QString &text)
{
    if (!blankCell(g, row, 1) || row <= 2 || text.isEmpty())
        return std::nullopt;
    const QChar op = text.at(0);
    const bool arithmetic = op == u'+' || op == u'-' || op == u'*' || op == u'/';
    const TypedNumber typed = readTypedNumber(arithmetic ? text.mid(1) : text, *slipNumberField(col));
    if (!typed.ok() || float(typed.value) <= 0)
        return std::nullopt;
    return BulkEntry{arithmetic ? op : QChar(), float(typed.value)};
}

// A dose or days typed on an empty row below row 2 sets the same cell of
// every oral-drug line above (or, after + - * or /, changes it by the
// number); true when it did, and the entry needs nothing more. The number
// is read through the column's field: a text it refuses is no bulk edit.
bool bulkEdit(ChartScreen &s, int row, int col, const QString &text)
{
    SpreadModel &g = s.Sp_W_Slip;
    const std::optional<BulkEntry> bulk = bulkEntry(g, row, col, text);
    if (!bulk)
        return false;
    const QChar op = bulk->op;
    const bool arithmetic = !op.isNull();
    const float n = bulk->n;
    for (int r = 2; r < row; ++r) {
        if (!oralDrugLine(s, r))
            continue;
        if (!arithmetic) {
            g.setText(r, col, text);
            continue;
        }
        const float v = float(slipNumber(g, r, col));
        float result = op == u'+' ? v + n : op == u'-' ? v - n : op == u'*' ? v * n : v / n;
        if (doctorChart(s) && result <= 0)
            result = 1;
        setNumber(g, r, col, result);
    }
    g.setText(row, col, QString());
    g.setActiveCell(col + 1, row);
    return true;
}

Verdict digitWarning(const char *text) { return Verdict::told(QString::fromUtf8(text), {}, Msg::OKOnly); }

// The doctor's digit checks in certification mode.
bool doseDigitsTooMany(const QString &dose)
{
    const qsizetype point = dose.indexOf(QLatin1Char('.'));
    if (point < 0)
        return dose.size() > 3;
    return point > 3 || dose.size() - point - 1 > 2;
}

// The cursor's next place after a dose or days entry; the digits warning
// of the certification mode, for the window to show. A text the column's
// field refuses is told instead: the cursor stays on the cell as typed and
// nothing is priced.
QList<Verdict> doseDays(ChartScreen &s, int row, int col, const QString &text, const SlipKeyServices &svc,
                        const SetupRecord &setup)
{
    QList<Verdict> notices;
    if (bulkEdit(s, row, col, text))
        return notices;
    SpreadModel &g = s.Sp_W_Slip;
    if (const TypedNumber typed = readTypedNumber(g.text(row, col), *slipNumberField(col)); !typed.ok()) {
        g.setActiveCell(col, row);
        return {typed.verdict()};
    }
    const bool checks = doctorChart(s) && setup.Kwa(setup.User.UserKwaTabIndex).Hos.AskSwVer_I == -1;
    if (col == 3) {
        if (checks && doseDigitsTooMany(text))
            notices << digitWarning("일투의 기본 자리수는 정수 3자리 소수점 2자리 입니다");
        g.setActiveCell(4, row);
    } else if (!setup.User.Cho_YbSkip_B || row != g.MaxRows()) {
        if (checks && text.size() > 3)
            notices << digitWarning("일일 총투여량의 기본 자리수는 정수 3자리입니다");
        if (setup.User.Cho_YbSkip_B)
            g.setActiveCell(1, row + 1);
        else
            g.setActiveCell(5, row);
    }
    if (setup.User.SuNap_AutoCalc_B && svc.entry.reprice)
        svc.entry.reprice(s);
    return notices;
}

void usage(ChartScreen &s, int row, const QString &text)
{
    SpreadModel &g = s.Sp_W_Slip;
    if (!blankCell(g, row, 1) || text.isEmpty() || row <= 2) {
        nextRow(g, row, 1);
        return;
    }
    for (int r = 2; r < row; ++r)
        if (oralDrugLine(s, r))
            g.setText(r, 5, text);
    g.setText(row, 5, QString());
    g.setActiveCell(1, row);
}

// "*" + code in a code cell.
SlipKeyEffect standing(ChartScreen &s, int row, const QString &text, const SlipKeyServices &svc)
{
    SpreadModel &g = s.Sp_W_Slip;
    SlipSpread_Row_Clear(g, row);
    const QString code = trimSpaces(text.mid(1)).toUpper();
    const StandingPick pick =
        svc.standingPrescription && !code.isEmpty() ? svc.standingPrescription(s, code) : StandingPick::NoTree;
    if (pick == StandingPick::NoTree) {
        recolour(s);
        return {};
    }
    if (pick == StandingPick::NotFound)
        nextRow(g, row, 1);
    recolour(s);
    return {false, true, false, {}};
}

// "+" + DD, MMDD or YYYYMMDD in a code cell.
SlipKeyEffect previousVisit(ChartScreen &s, int row, const QString &text, const SlipKeyServices &svc)
{
    SlipSpread_Row_Clear(s.Sp_W_Slip, row);
    const QString digits = text.mid(1).toUpper();
    const QString ymd = s.chartYmd();
    QString date;
    if (digits.size() == 2)
        date = ymd.left(6) + digits;
    else if (digits.size() == 4)
        date = ymd.left(4) + digits;
    else if (digits.size() == 8)
        date = digits;
    else
        return {false, true, false, {}};
    const SpreadModel &old = s.Sp_W_SlipOld;
    if (old.MaxRows() < 1)
        return {};
    for (int r = 1; r <= old.MaxRows(); ++r)
        if (old.text(r, 11).startsWith(QLatin1Char('2')) && trimSpaces(old.text(r, 8)) == date) {
            if (svc.previousVisit)
                svc.previousVisit(s, r);
            break;
        }
    recolour(s);
    return {false, true, false, {}};
}

SlipKeyEffect codeCell(ChartScreen &s, int row, QString text, const SlipKeyServices &svc, const SetupRecord &setup)
{
    if (text.startsWith(QLatin1Char('*')))
        return standing(s, row, text, svc);
    if (text.startsWith(QLatin1Char('+')))
        return previousVisit(s, row, text, svc);
    if (text.startsWith(QLatin1Char('?'))) {
        const QString picked = svc.searchMedi ? trimSpaces(svc.searchMedi()) : QString();
        if (picked.isEmpty()) {
            recolour(s);
            return {};
        }
        s.Sp_W_Slip.setText(row, 1, picked);
        text = picked;
    }
    const OrderResult r = Slip_Code_Enter(s, row, text, OrderArgs{}, svc.entry, setup);
    recolour(s);
    return {false, false, false, r.notices};
}

// The common end of both windows' name-cell entries: several codes, or a
// diagnosis code typed among the orders. The notices of the codes entered.
QList<Verdict> codesOrDiagnosis(ChartScreen &s, int row, const QString &text, const SlipKeyServices &svc,
                                const SetupRecord &setup)
{
    SpreadModel &g = s.Sp_W_Slip;
    const bool doctor = doctorChart(s);
    if (text.contains(QLatin1Char('/'))) {
        QList<Verdict> notices;
        const int next = doctor ? Slip_MultiCode_Enter(s, text, row, svc.entry, setup, &notices)
                                : SlipMultiCode_Enter_I(s, text, row, svc.entry, setup, &notices);
        if (doctor && (next == 0 || next == row))
            nextRow(g, row, 2);
        return notices;
    }
    if (doctor && text.contains(QLatin1Char('\''))) {
        nextRow(g, row, 2);
        return {};
    }
    if (slipCodeToDiagnosis(s, text, svc.entry.dis, setup) > 0) {
        SlipSpread_Row_Clear(g, row);
        g.setActiveCell(2, row);
        return {};
    }
    nextRow(g, row, 2);
    return {};
}

// The end of both windows' name-cell entries: an expanded text replaces the
// row, anything else is codes or a diagnosis. The notices of the codes entered.
QList<Verdict> expandedOrCodes(ChartScreen &s, int row, const QString &text, const QString &expanded,
                               const SlipKeyServices &svc, const SetupRecord &setup)
{
    SpreadModel &g = s.Sp_W_Slip;
    if (expanded != text) {
        SlipSpread_Row_Clear(g, row);
        g.setText(row, 2, expanded);
        nextRow(g, row, 2);
        return {};
    }
    return codesOrDiagnosis(s, row, text, svc, setup);
}

struct MultiCode {
    QStringList codes;
    float dos = 1;
    float day = 1;
    QString yb;
};

// The codes and the dose, days and usage of a multi-code text; no codes
// when the text has no "/" or no blank before its last word, nor when the
// order grid's fields refuse its dose or days (the refusal goes to
// `notices`).
MultiCode parseMultiCode(const QString &text, QList<Verdict> *notices)
{
    MultiCode mc;
    const qsizetype first = text.indexOf(QLatin1Char('/'));
    if (trimSpaces(text).isEmpty() || first < 0)
        return mc;
    // Dose, days and usage come from the last word typed, the codes from the
    // words before it ("/" typed among the codes is no dose).
    const QString last = text.section(QLatin1Char(' '), -1);
    const qsizetype lastSlash = last.indexOf(QLatin1Char('/'));
    const QStringList slashes =
        (lastSlash >= 0 ? last.mid(lastSlash + 1) : text.mid(first + 1)).split(QLatin1Char('/'));
    TypedNumbers typed;
    if (slashes.size() >= 1)
        mc.dos = float(typed.read(slashes.at(0), *slipNumberField(3)));
    if (slashes.size() >= 2)
        mc.day = float(typed.read(slashes.at(1), *slipNumberField(4)));
    if (!typed.ok()) {
        if (notices)
            *notices << typed.verdict();
        return mc;
    }
    if (slashes.size() >= 3)
        mc.yb = slashes.mid(2).join(QLatin1Char('/'));
    QStringList parts = text.toUpper().split(QLatin1Char(' '));
    parts.removeLast();
    mc.codes = parts;
    return mc;
}

bool skippedCode(const QString &code)
{
    return code.isEmpty() || code == QLatin1String("/") || code.contains(QLatin1Char('\''));
}

int enterCodes(ChartScreen &s, const MultiCode &mc, int row, const OrderEntryServices &svc, const SetupRecord &setup,
               QList<Verdict> *notices)
{
    int next = row;
    bool entered = false;
    for (const QString &code : mc.codes) {
        if (skippedCode(code))
            continue;
        if (next > lastUsableRow(s.Sp_W_Slip))
            break;
        OrderArgs args;
        args.dos = mc.dos;
        args.day = mc.day;
        args.yb = mc.yb;
        args.ps = -1;
        const OrderResult r = Slip_Code_Enter(s, next, code, args, svc, setup);
        if (notices)
            *notices << r.notices;
        next = std::max(next + 1, r.lastRow + 1);
        entered = true;
    }
    return entered ? next : 0;
}

} // namespace slipkeys

bool slipCodeCellShortcut(const QString &text)
{
    const QString t = trimSpaces(text);
    return t.startsWith(QLatin1Char('*')) || t.startsWith(QLatin1Char('+')) || t.startsWith(QLatin1Char('?'));
}

bool slipInsertLine(SpreadModel &slip, int row)
{
    if (slip.MaxRows() >= kSlipMaxRows && !(slipkeys::blankCell(slip, slip.MaxRows(), 1)
                                            && slipkeys::blankCell(slip, slip.MaxRows(), 2)))
        return false;
    slip.insertRowAt(row);
    if (slip.MaxRows() > kSlipMaxRows)
        slip.setMaxRows(kSlipMaxRows);
    return true;
}

SlipKeyEffect Sp_W_Slip_KeyDown(ChartScreen &s, SlipKey key, const SlipKeyServices &svc, const SetupRecord &setup)
{
    using namespace slipkeys;
    SpreadModel &g = s.Sp_W_Slip;
    const int row = g.activeRow();
    const int col = g.activeCol();
    if (row == 1 && col == 1) {
        if (key == SlipKey::Down || key == SlipKey::Enter)
            g.setActiveCell(1, 2);
        else if (key == SlipKey::Right)
            g.setActiveCell(2, 1);
        else if (key != SlipKey::Up && key != SlipKey::Left)
            return {};
        return {true, false, false, {}};
    }
    if (key == SlipKey::CtrlEnter) {
        slipInsertLine(g, row);
        return {};
    }
    if (key != SlipKey::Enter || row < 2)
        return {};
    const QString text = trimSpaces(g.text(row, col));
    switch (col) {
    case 1:
        return codeCell(s, row, text, svc, setup);
    case 2:
        return doctorChart(s) ? Slip_Text_Enter(s, row, text, svc, setup) : SlipName_Enter(s, row, text, svc, setup);
    case 3:
    case 4:
        return {false, false, false, doseDays(s, row, col, text, svc, setup)};
    case 5:
        usage(s, row, text);
        return {};
    default:
        return {};
    }
}

Verdict slipTypedNumberCheck(const SpreadModel &slip, int row, int col, const QString &text)
{
    if ((col != 3 && col != 4) || row < 2 || slipkeys::bulkEntry(slip, row, col, trimSpaces(text)))
        return Verdict::done();
    return readTypedNumber(text, *slipNumberField(col)).verdict();
}

QString historyAppended(const QString &note, const QString &line)
{
    if (trimSpaces(note).isEmpty())
        return note + line;
    return note.endsWith(QLatin1Char('\n')) ? note + line : note + QStringLiteral("\r\n") + line;
}

SlipKeyEffect Slip_Text_Enter(ChartScreen &s, int row, const QString &text, const SlipKeyServices &svc,
                              const SetupRecord &setup)
{
    using namespace slipkeys;
    SpreadModel &g = s.Sp_W_Slip;
    if (!blankCell(g, row, 1))
        return {};
    if (text.startsWith(QLatin1Char('/'))) {
        SlipSpread_Row_Clear(g, row);
        s.Text_W_History = historyAppended(s.Text_W_History, text.mid(1));
        if (svc.saveHistory)
            svc.saveHistory(s);
        return {false, false, true, {}};
    }
    return {false, false, false,
            expandedOrCodes(s, row, text, svc.expandPhrases ? svc.expandPhrases(s, text) : text, svc, setup)};
}

SlipKeyEffect SlipName_Enter(ChartScreen &s, int row, const QString &text, const SlipKeyServices &svc,
                             const SetupRecord &setup)
{
    using namespace slipkeys;
    SpreadModel &g = s.Sp_W_Slip;
    if (!blankCell(g, row, 1))
        return {};
    if (text.startsWith(QLatin1Char('/'))) {
        SlipSpread_Row_Clear(g, row);
        return {};
    }
    return {false, false, false,
            expandedOrCodes(s, row, text, SelectText_Expand_T(s.Sp_W_SelectList.at(1), text, setup.User.User_Kwa_Ask_I),
                            svc, setup)};
}

QString SelectText_Expand_T(const SpreadModel &phrases, const QString &text, short kwa)
{
    if (phrases.MaxRows() < 1)
        return text;
    if (trimSpaces(text).isEmpty())
        return trimSpaces(text);
    QStringList out;
    for (const QString &word : text.split(QLatin1Char(' '))) {
        const QString key = trimSpaces(word).toUpper();
        QString piece = word;
        int rowKwa = 0;
        for (int r = 1; r <= phrases.MaxRows() && !key.isEmpty(); ++r) {
            if (!slipkeys::blankCell(phrases, r, 1))
                rowKwa = int(phrases.value(r, 1));
            if (rowKwa == kwa && trimSpaces(phrases.text(r, 3).left(6)).toUpper() == key) {
                piece = trimSpaces(phrases.text(r, 4));
                break;
            }
        }
        out << piece;
    }
    return trimSpaces(out.join(QLatin1Char(' ')));
}

int Slip_MultiCode_Enter(ChartScreen &s, const QString &text, int row, const OrderEntryServices &svc,
                         const SetupRecord &setup, QList<Verdict> *notices)
{
    using namespace slipkeys;
    const MultiCode mc = parseMultiCode(text, notices);
    for (const QString &code : mc.codes)
        if (!skippedCode(code) && !(svc.exists && svc.exists(code)))
            return 0;
    return enterCodes(s, mc, row, svc, setup, notices);
}

int SlipMultiCode_Enter_I(ChartScreen &s, const QString &text, int row, const OrderEntryServices &svc,
                          const SetupRecord &setup, QList<Verdict> *notices)
{
    const slipkeys::MultiCode mc = slipkeys::parseMultiCode(text, notices);
    return slipkeys::enterCodes(s, mc, row, svc, setup, notices);
}

} // namespace orv::chart
