/*
 * Places, colours, moves and clears the lines of the order grid, and copies them to an order
 * sheet. Row 1 is the head row, so line searches start at row 2, and SlipSpread_LastRow_I and
 * SlipSpread_NotInRow_I decide where a new line goes. The class numbers in columns 20 and 23 steer
 * the colours, the clearing of a whole class and the form of a dose on the sheet. Work that
 * belongs to entering a code is left to the enter callbacks; a caller writes the cell first, then
 * calls enter, and recolours last.
 */
#include "chart/grids/slipgrid.h"

#include "app/rules/subfunction_codes.h"
#include "chart/grids/chartgridlayout.h"
#include "chart/grids/slipnumbers.h"
#include "chart/save/chartsave.h"
#include "masterdata/usage/class_w_yb.h"

namespace orv::chart {

using orv::app::SpreadModel;
using orv::app::WinColor;

namespace {

// Column 20 holds the insurance class and column 23 the general class, as in the header table of
// the grid layout.
constexpr int kCatCol = 20;
constexpr int kIlBanCol = 23;

bool slipRowInUse(const SpreadModel &slip, int row)
{
    return !slip.text(row, 1).trimmed().isEmpty() || !slip.text(row, 2).trimmed().isEmpty();
}

// Searches by code when there is one, otherwise by name, ignoring case and outer spaces. The
// caller makes sure that one of them is not blank, as a blank key would match an empty row.
int slipDuplicateRow(const SpreadModel &slip, const QString &code, const QString &name)
{
    const bool byCode = !code.trimmed().isEmpty();
    const QString key = (byCode ? code : name).trimmed().toUpper();
    const int col = byCode ? 1 : 2;
    for (int r = 2; r <= slip.MaxRows(); ++r)
        if (slip.text(r, col).trimmed().toUpper() == key)
            return r;
    return 0;
}

} // namespace

int SlipSpread_LastRow_I(const SpreadModel &slip)
{
    for (int r = slip.MaxRows(); r >= 2; --r)
        if (slipRowInUse(slip, r))
            return r;
    // With no lines the head row is the last one, so that adding 1 gives row 2, the first line.
    return 1;
}

int SlipSpread_NotInRow_I(SpreadModel &slip, ChartVariant v, const QString &MediCode, bool SamSamCheck,
                          const QString &MediName, bool Cho_DuplicateCheck_B)
{
    // The doctor's chart skips the duplicate search when Cho_DuplicateCheck_B is set; the flag has
    // no effect in the administration chart.
    const bool search = SamSamCheck && !(v == ChartVariant::Doctor && Cho_DuplicateCheck_B);
    if (search && !(MediCode.trimmed().isEmpty() && MediName.trimmed().isEmpty())) {
        // A duplicate sends the doctor's chart to the line that exists already, while the
        // administration chart gets 0 and adds nothing.
        if (const int found = slipDuplicateRow(slip, MediCode, MediName))
            return v == ChartVariant::Doctor ? found : 0;
    }
    const int row = SlipSpread_LastRow_I(slip) + 1;
    // 0 also means that the grid is full: with row 201 in use the next row would be 202. Callers
    // must test for 0 before they write, because row 0 is the header.
    if (row > kSlipMaxRows)
        return 0;
    if (row > slip.MaxRows())
        slip.setMaxRows(row);
    return row;
}

void SlipSpread_Row_Clear(SpreadModel &slip, int Row) { slip.clear(1, Row, -1, Row); }

WinColor slipCategoryColor(int c)
{
    if (c == 0 || c == 1 || c == 42 || (c >= 46 && c <= 49))
        return Class_W_Const::Color_Red;
    if ((c >= 2 && c <= 11) || c == 40 || c == 41)
        return Class_W_Const::Color_Blue;
    if (c >= 16 && c <= 22)
        return Class_W_Const::Color_BlackYellow;
    if (c >= 26 && c <= 29)
        return Class_W_Const::Color_Green;
    if (c >= 32 && c <= 38)
        return Class_W_Const::Color_BlackWhiteBlack;
    // Classes outside the ranges above, such as 12 to 15, 23 to 25 or 39, are black.
    return Class_W_Const::Color_Black;
}

void SlipSpread_Color_Set(SpreadModel &slip)
{
    for (int r = 2; r <= slip.MaxRows(); ++r) {
        // A line without a code or without a name keeps the colour it has.
        if (slip.text(r, 1).trimmed().isEmpty() || slip.text(r, 2).trimmed().isEmpty())
            continue;
        const QColor fore = orv::app::WinColor_To_QColor(slipCategoryColor(int(slip.value(r, kCatCol))));
        for (int c = 1; c <= slip.MaxCols(); ++c)
            slip.setForeColor(r, c, fore);
    }
}

SlipHeadColors slipHeadColors(int k)
{
    if (isInpatientClass(short(k)))
        return {Class_W_Const::Color_Blue, Class_W_Const::Color_White};
    return {Class_W_Const::Color_BlackWhite, Class_W_Const::Color_Black};
}

void SlipHead_Color_Set(SpreadModel &slip, int insuranceClass)
{
    const SlipHeadColors c = slipHeadColors(insuranceClass);
    for (int col = 1; col <= 6; ++col) {
        slip.setBackColor(1, col, orv::app::WinColor_To_QColor(c.back));
        slip.setForeColor(1, col, orv::app::WinColor_To_QColor(c.fore));
    }
}

DoctorName DrName_From_Sil_T(const QString &silText, const QString &userDrName, const QString &userDrMunHer)
{
    const QString sil = silText.trimmed();
    // The first three characters are a prefix, and a text with nothing behind it falls back to the
    // user's own two values. "01.AB/123" gives "AB" and "123"; without a slash the second part is
    // empty.
    if (sil.size() <= 3)
        return {userDrName, userDrMunHer};
    const QString rest = sil.mid(3);
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return {rest, QString()};
    return {rest.left(slash), rest.mid(slash + 1)};
}

const QStringList &slipToolCaptions()
{
    static const QStringList items = [] {
        QStringList l;
        // The first five captions must stay in the order of the operators in slipToolOperator,
        // which is called with the same index; the other four have no operator.
        for (const char *s : {"비급여 처리(+)[일반가]", "비급여 처리(-)[감추기] ", "비급여 처리(/)[보험가]",
                              "비급여 처리(*)[본인부담100%]", "서비스 처리(~)[무료서비스]", "한라인 삭제",
                              "같은 분류 모두 삭제", "한라인 아래로 내리기", "급여 처리"})
            l << QString::fromUtf8(s);
        return l;
    }();
    return items;
}

QString slipToolOperator(int index)
{
    static const char *const ops[] = {"+", "-", "/", "*", "~"};
    return index >= 0 && index < 5 ? QString::fromLatin1(ops[index]) : QString();
}

void slipApplyOperator(SpreadModel &slip, int row, const QString &op)
{
    QString code = slip.text(row, 1).trimmed();
    if (code.isEmpty() || code.endsWith(op))
        return;
    // An operator already at the end is taken off first, so a code carries one at a time: "+"
    // changed to "*" does not become "+*".
    if (Class_W_SubFunction::RightCode_Bi_B(code))
        code.chop(1);
    slip.setText(row, 1, code + op);
}

void slipRemoveOperator(SpreadModel &slip, int row)
{
    QString code = slip.text(row, 1).trimmed();
    if (code.isEmpty() || !Class_W_SubFunction::RightCode_Bi_B(code))
        return;
    code.chop(1);
    slip.setText(row, 1, code);
}

void slipDeleteLine(SpreadModel &slip, int row)
{
    // Row 1 is refused, which protects the head row.
    if (row >= 2 && row <= slip.MaxRows())
        slip.deleteRowAt(row);
}

void slipMarkRow(SpreadModel &slip, int row, WinColor back)
{
    for (int c = 1; c <= 7; ++c)
        slip.setBackColor(row, c, orv::app::WinColor_To_QColor(back));
}

bool slipMoveLineDown(SpreadModel &slip, int row)
{
    if (row < 2 || row > slip.MaxRows())
        return false;
    if (slip.MaxRows() >= kSlipMaxRows) {
        // At the row limit the insertion pushes the last row out. It is allowed only when that row
        // is empty and is not the line being moved, so that no order is lost.
        if (slipRowInUse(slip, slip.MaxRows()) || row == slip.MaxRows())
            return false;
        slip.insertRowAt(row);
        // Brings the grid back to the limit by cutting off the empty row that was pushed past it.
        slip.setMaxRows(slip.MaxRows() - 1);
    } else {
        slip.insertRowAt(row);
    }
    // The line now stands one row lower and brought its background along, so the marking is
    // removed there.
    slipMarkRow(slip, row + 1, Class_W_Const::Color_White);
    return true;
}

void slipClearSameClass(SpreadModel &slip, int row, const SlipEnter &enter)
{
    if (slip.text(row, 1).trimmed().isEmpty())
        return;
    // Both classes are read before the loop, because the chosen line is cleared in it as well and
    // its own cells may then no longer hold them.
    const double cat = slip.value(row, kCatCol);
    const double ilBan = slip.value(row, kIlBanCol);
    // The end is fixed beforehand, since clearing lines can change which row is the last one in
    // use.
    const int last = SlipSpread_LastRow_I(slip) + 1;
    for (int r = 2; r <= std::min(last, slip.MaxRows()); ++r) {
        if (slip.value(r, kCatCol) != cat || slip.value(r, kIlBanCol) != ilBan)
            continue;
        slip.setText(r, 1, QString());
        // The emptied cell is made active before the callback runs, so that enter finds the cursor
        // on the row it handles.
        slip.setActiveCell(1, r);
        enter(r, 1);
    }
}

const QStringList &slipDaysCaptions()
{
    static const QStringList items = [] {
        QStringList l;
        for (int d = 1; d <= 21; ++d)
            l << QStringLiteral("%1").arg(d, 2) + QString::fromUtf8("일");
        for (int d : {28, 30, 31, 60})
            l << QString::number(d) + QString::fromUtf8("일");
        return l;
    }();
    return items;
}

QString slipDaysValue(const QString &caption) { return caption.left(2).trimmed(); }

int slipIngredientLine(SpreadModel &slip, ChartVariant v, const QString &code, const QString &name)
{
    // The duplicate search is switched off, so an ingredient that is already listed gets a further
    // line.
    const int row = SlipSpread_NotInRow_I(slip, v, code, false, QString(), false);
    if (row == 0)
        return 0;
    slip.setText(row, 1, code + QLatin1Char('#'));
    slip.setText(row, 2, name);
    // The line starts with a daily total of 1 for 1 day and with the prescription box ticked.
    slip.setValue(row, 3, 1);
    slip.setValue(row, 4, 1);
    slip.setChecked(row, 6, true);
    return row;
}

int slipDropCatalogueItem(SpreadModel &slip, ChartVariant v, const QString &memoCode, const QString &label,
                          const SlipCodeEnter &enter)
{
    if (memoCode.trimmed().isEmpty())
        return 0;
    const int row = SlipSpread_NotInRow_I(slip, v, memoCode, false, QString(), false);
    if (row == 0)
        return 0;
    slip.setText(row, 1, memoCode);
    if (enter)
        enter(row, memoCode, 0, 0, QString(), 0, label, 0);
    // Colouring comes after enter because it reads the class in column 20, which must be in place
    // by then.
    SlipSpread_Color_Set(slip);
    return row;
}

int slipClearReturnedCode(SpreadModel &slip, const QString &code, const SlipCodeEnter &enter)
{
    const QString key = code.trimmed().toUpper();
    // A blank code would match the first empty line, so it ends here.
    if (key.isEmpty())
        return 0;
    for (int r = 2; r <= slip.MaxRows(); ++r) {
        if (slip.text(r, 1).trimmed().toUpper() != key)
            continue;
        // The callback gets an empty code for the row. Only the first matching line is handled; a
        // second line with the same code stays.
        if (enter)
            enter(r, QString(), 0, 0, QString(), 0, QString(), 0);
        SlipSpread_Color_Set(slip);
        return r;
    }
    return 0;
}

SlipPopup slipRightClickPopup(ChartVariant v, int col)
{
    const bool doctor = v == ChartVariant::Doctor;
    switch (col) {
    case 1:
        return SlipPopup::Tools;
    // Column 2 is the one column where the windows differ.
    case 2:
        return doctor ? SlipPopup::Usage : SlipPopup::Tools;
    case 4:
        return SlipPopup::Days;
    case 5:
        return SlipPopup::Usage;
    default:
        return SlipPopup::None;
    }
}

UsageLookup programUsageLookup()
{
    return {[](const QString &yb, short bun, short ilBan) { return Yb().Yb_To_Text_T(yb, bun, ilBan, false); },
            [](const QString &yb) {
                // The first character of the usage code picks the row of the usage table, and the
                // leading number of that row's first entry is the number of doses a day.
                const short row = Class_W_Yb::Text_To_Row_I(yb.left(1));
                return orv::app::leadingNumber(Yb().Ps_Yb_T(row, 1));
            }};
}

OrderSheetSource programOrderSheetSource(const QString &chartDrName, const orv::app::SetupRecord &setup)
{
    return {chartDrName, setup.Kwa(setup.User.UserKwaTabIndex).Hos.NameCEO_T, setup.User.User_DrName_T};
}

OrderSheetAppender::OrderSheetAppender(SpreadModel &sheet, const OrderSheetSource &src, const UsageLookup &usage)
    : m_sheet(sheet), m_usage(usage), m_user(src.userDrName)
{
    // Looks upwards for the last row with a code or a name and stops as soon as m_last is set; new
    // lines go below it, and an empty sheet starts at row 1.
    for (int r = sheet.MaxRows(); r >= 1 && m_last == 0; --r)
        if (!sheet.text(r, 1).trimmed().isEmpty() || !sheet.text(r, 2).trimmed().isEmpty())
            m_last = r;
    // A chart without a doctor's name is signed with the name from the department's settings.
    m_doctor = src.chartDrName.trimmed().isEmpty() ? src.nameCEO : src.chartDrName;
}

void OrderSheetAppender::append(const OrderSheetLine &line)
{
    const int out = ++m_last;
    if (out > m_sheet.MaxRows())
        m_sheet.setMaxRows(out);
    const QString yb = line.yb.trimmed();
    m_sheet.setText(out, 1, line.code);
    m_sheet.setText(out, 2, line.name);
    // A dose of 0 is shown as a blank cell.
    m_sheet.setText(out, 3, line.dose == 0 ? QString() : line.doseText.trimmed());
    m_sheet.setText(out, 5, yb);
    const short cat = line.bunBoHum, ilBan = line.bunIlBan;
    // Only lines of these classes get a usage text and a dose per intake; for others column 3
    // keeps the daily total and columns 4 and 6 are not written.
    if ((cat >= 12 && cat <= 22) || (ilBan >= 3 && ilBan <= 5)) {
        m_sheet.setText(out, 6, m_usage.text(yb, cat, ilBan));
        const double times = yb.isEmpty() ? 0 : m_usage.timesPerDay(yb);
        // Both must be above zero, which also prevents a division by zero. A daily total of 3
        // taken 3 times becomes 1 in column 3 and 3 in column 4.
        if (times > 0 && line.dose > 0) {
            // The single dose is a two-decimal figure; its shortest text keeps the float's noise out.
            m_sheet.setText(out, 3,
                            QString::number(double(Class_W_SubFunction::SaSa_O_Ip_Sosu2(float(line.dose / times))), 'g', 7));
            m_sheet.setValue(out, 4, times);
        }
    }
    m_sheet.setText(out, 8, m_doctor);
    m_sheet.setText(out, 9, m_user);
}

void Slip_To_OrderSheet(const SpreadModel &slip, SpreadModel &sheet, const OrderSheetSource &src,
                        const UsageLookup &usage)
{
    OrderSheetAppender sheetRows(sheet, src, usage);
    const int last = SlipSpread_LastRow_I(slip);
    for (int r = 2; r <= last; ++r)
        if (slipRowInUse(slip, r))
            sheetRows.append({slip.text(r, 1), slip.text(r, 2), slip.text(r, 3), slipNumber(slip, r, 3), slip.text(r, 5),
                              short(slip.value(r, kCatCol)), short(slip.value(r, kIlBanCol))});
}

} // namespace orv::chart
