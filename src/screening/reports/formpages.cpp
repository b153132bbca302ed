/*
 * Prints the desk's values onto a form by walking the placement grid: each row names a page, a
 * position and a field, and the field's kind decides which box or grid supplies the text. A field
 * that is not found prints as empty text instead of stopping the page. The last function turns the
 * typed start page into a zero-based entry.
 */
#include "screening/reports/formpages.h"

#include "app/grid/spreadmodel.h"
#include "app/text/numbertext.h"
#include "screening/catalogue/layout.h"
#include "screening/catalogue/totlabscreen.h"
#include "screening/reports/charsurface.h"

#include <cmath>

using namespace orv::app;

namespace orv::screening {

namespace {

// Kinds with a single value fill only `text`; the other members then stay empty.
struct FieldTexts {
    QString text, caption, reference, unit, diseases;
};

QString formDate(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy년 MM월 dd일")) : QString();
}

// A box still holding its placeholder counts as not filled in.
QString unlessPlaceholder(const QString &text, const QString &placeholder)
{
    return text == placeholder ? QString() : text;
}

QString personField(const TotLabScreen &s, int order, const Class_W_Setup_Public_Hos &h)
{
    switch (order) {
    case 0:
    case 1:
        return h.NameHospital_T;
    case 2:
        return h.NumberPost_T;
    case 3:
        return h.Addr1_T + u' ' + h.Addr2_T;
    case 4:
        return QStringLiteral("Tel. ") + h.NumberTel_T;
    case 5:
        return QStringLiteral("Fax. ") + h.NumberFax_T;
    case 6:
        return h.NumberOffice_T;
    case 7:
        return h.NameCEO_T;
    case 8:
        return h.NumberYouYang_T;
    case 9: {
        const QString chart = s.Mask_W_In.trimmed();
        // More than 7 characters are cut to six, a hyphen and the seventh, with the rest masked:
        // "1234567890123" prints as "123456-7XXXXXX". Shorter numbers print unchanged.
        return chart.size() > 7 ? chart.left(6) + u'-' + chart.mid(6, 1) + QStringLiteral("XXXXXX") : chart;
    }
    case 10:
        return s.Panel_W_Inf[0];
    case 11: {
        const QString rrn = s.Panel_W_Inf[1];
        // Eight characters are kept here because the hyphen is already part of the text.
        return rrn.size() > 8 ? rrn.left(8) + QStringLiteral("XXXXXX") : rrn;
    }
    case 12:
        return s.Panel_W_Inf[2];
    case 13:
        return s.Panel_W_Inf[3];
    case 14:
        return formDate(s.DateCombo_W_YMD);
    case 15:
        return formDate(s.DateCombo_W_Next);
    case 16:
        return unlessPlaceholder(s.Text_W_Person[0], QStringLiteral("사업체명"));
    case 17:
        return unlessPlaceholder(s.Text_W_Person[1], QStringLiteral("부 서 명"));
    case 18:
        return unlessPlaceholder(s.Text_W_Person[2], QStringLiteral("가격"));
    default:
        return {};
    }
}

// The first row of `grid` whose upper-cased group "_" order is `key`; 0 when none.
int matchingRow(const SpreadModel &grid, int groupCol, int orderCol, const QString &key)
{
    // Only the grid side is upper-cased here, so `key` must arrive in upper case. Rows count from
    // 1, which leaves 0 free to mean no match.
    for (int r = 1; r <= grid.MaxRows(); ++r)
        if ((grid.text(r, groupCol) + u'_' + grid.text(r, orderCol)).toUpper() == key)
            return r;
    return 0;
}

FieldTexts fieldTexts(const TotLabScreen &s, const SpreadModel &xy, int row, const Class_W_Setup_Public_Hos &h)
{
    const QString kind = xy.text(row, kPlaceKind);
    const QString group = xy.text(row, kPlaceGroup);
    const QString order = xy.text(row, kPlaceOrder);
    // Group "a1" and order "02" give "A1_02", the form matchingRow compares with.
    const QString key = (group + u'_' + order).toUpper();
    FieldTexts f;
    if (kind == QLatin1String("00")) {
        // The order is truncated to an index. For the numbered boxes it is also compared with the
        // untruncated number, so "2.5" selects no box rather than box 2, and the range test keeps
        // the array access in bounds.
        const int n = int(leadingNumber(order));
        if (group == QLatin1String("000"))
            f.text = personField(s, n, h);
        else if (n >= 0 && n < kDefBoxes && leadingNumber(order) == n)
            f.text = s.Text_W_Def[size_t(n)];
    } else if (kind == QLatin1String("01")) {
        const SpreadModel &add = s.Sp_W_LabSetup_Add;
        if (const int r = matchingRow(add, kDeskAddGroup, kDeskAddOrder, key)) {
            f.text = add.text(r, kDeskAddResult);
            f.caption = add.text(r, 0);
        }
    } else if (kind == QLatin1String("02")) {
        const SpreadModel &list = s.Sp_W_LabSetup_List;
        if (const int r = matchingRow(list, kDeskListGroup, kDeskListOrder, key)) {
            // Column 14 replaces the usual result column only when the placement asks for it and
            // the grid is that wide; a narrower grid falls back to the usual column.
            const bool earlier = xy.value(row, kPlacePrevNo) != 0 && list.MaxCols() >= 14;
            f.text = list.text(r, earlier ? 14 : kDeskListResult);
            f.caption = list.text(r, kDeskListName);
            f.reference = list.text(r, kDeskListReference);
            f.unit = list.text(r, kDeskListUnit);
            f.diseases = list.text(r, kDeskListDisease);
        }
    } else if (kind == QLatin1String("99")) {
        f.text = s.Text_W_Memo;
    }
    return f;
}

} // namespace

bool formPageHasFields(const TotLabScreen &screen, int page)
{
    const SpreadModel &xy = screen.Sp_W_PageXY;
    for (int r = 1; r <= xy.MaxRows(); ++r)
        if (xy.value(r, kPlacePage) == page)
            return true;
    return false;
}

void TotLab_PrintFormPage(CharSurface &page, const TotLabScreen &screen, int pageNo,
                          const Class_W_Setup_Public_Hos &clinic)
{
    const SpreadModel &xy = screen.Sp_W_PageXY;
    for (int r = 1; r <= xy.MaxRows(); ++r) {
        if (xy.value(r, kPlacePage) != pageNo)
            continue;
        const double x = xy.value(r, kPlaceX);
        const double y = xy.value(r, kPlaceY);
        const FieldTexts f = fieldTexts(screen, xy, r, clinic);
        // An empty value still splits into one empty line, so the surface gets a call for it. Line
        // i goes to y + i: two lines placed at Y 10 print at 10 and 11, while the caption and
        // reference texts stay at Y 10.
        const QStringList lines = f.text.split(QStringLiteral("\r\n"));
        for (int i = 0; i < lines.size(); ++i)
            page.text(x, y + i, lines.at(i));
        if (xy.value(r, kPlaceCaptionSw) != 0)
            page.text(x - 20, y, f.caption);
        if (xy.value(r, kPlaceRefSw) != 0) {
            page.text(x + 18, y, f.reference);
            page.text(x + 28, y, f.unit);
            page.text(x + 40, y, f.diseases);
        }
    }
}

std::optional<int> formStartEntry(const std::optional<QString> &answer, Verdict *refused)
{
    // Cancel becomes a default TypedNumber and passes through the same checks as an answer.
    const TypedNumber typed =
        answer ? readTypedNumber(*answer, decimalField(QStringLiteral("시작페이지"), kPageCount)) : TypedNumber{};
    if (!typed.ok()) {
        if (refused)
            *refused = typed.verdict();
        return std::nullopt;
    }
    const double n = typed.value;
    // The upper limit is tested before rounding, so the largest page, 30, gives entry 29.
    if (n == 0 || n > kPageCount)
        return std::nullopt;
    // Under the default rounding mode 2.5 becomes 1.5 and then 2, while 3.5 becomes 2.5 and also
    // 2. An answer of 0.4 rounds to -1 and is turned away below.
    const double entry = std::nearbyint(n - 1);
    if (entry < 0)
        return std::nullopt;
    return int(entry);
}

} // namespace orv::screening
