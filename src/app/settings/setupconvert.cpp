#include "app/settings/setupconvert.h"

#include "app/rules/class_w_const.h"
#include "app/text/numbertext.h"
#include "app/text/trimspaces.h"
#include "app/text/typedtime.h"

#include <algorithm>

namespace orv::app::SetupConvert {
namespace {

using SetupCatalogue::FieldRef;
using SetupCatalogue::ListRef;

constexpr short kMaxDepartments = 10;
constexpr int kTabCaptionChars = 5;
constexpr int kLastDepartmentIndex = 36;
constexpr short kFirstDentalCode = 50;
constexpr short kLastDentalCode = 59;
constexpr short kLastMedicalCode = 26;

bool inList(int value, const QStringList &items) { return value >= 0 && value < items.size(); }

// The item equal to `name` without regard to case and surrounding blanks;
// -1 for a blank name or one that is no item.
int printerIndex(const QStringList &items, const QString &name)
{
    const QString wanted = trimSpaces(name);
    if (wanted.isEmpty())
        return -1;
    const auto it = std::find_if(items.begin(), items.end(), [&wanted](const QString &item) {
        return trimSpaces(item).compare(wanted, Qt::CaseInsensitive) == 0;
    });
    return it == items.end() ? -1 : int(it - items.begin());
}

// A list's choice: the selected item, else -1, except that a stored value
// that the list cannot show stays.
short listChoice(int index, short stored, bool storedShown)
{
    if (index >= 0)
        return static_cast<short>(index);
    return storedShown || stored == -1 ? short(-1) : stored;
}

ControlState showShort(Kind kind, short v, const QStringList &items)
{
    switch (kind) {
    case Kind::List:
        return {{}, inList(v, items) ? int(v) : -1};
    case Kind::Department:
        return {{}, departmentIndex(v)};
    case Kind::Check:
        return {{}, -1, v != 0};
    default:
        return {QString::number(v)};
    }
}

// A typed number of a numeric kind, read through its field named `caption`;
// a strict kind refuses a blank text too.
TypedNumber typedNumber(Kind kind, const QString &text, const QString &caption, Bounds bounds)
{
    TypedNumber n = readTypedNumber(text, numberField(kind, caption, bounds));
    if (n.ok() && n.blank && (kind == Kind::StrictWhole || kind == Kind::StrictDecimal))
        n.refusal = QStringLiteral("'%1'에는 숫자를 입력하십시오.").arg(caption);
    return n;
}

Verdict gatherShort(Kind kind, const ControlState &s, short &v, const QStringList &items, const QString &caption,
                    Bounds bounds)
{
    switch (kind) {
    case Kind::List:
        v = listChoice(s.index, v, inList(v, items));
        return Verdict::done();
    case Kind::Department:
        v = s.index >= 0 ? departmentCode(s.index) : listChoice(-1, v, departmentIndex(v) >= 0);
        return Verdict::done();
    case Kind::Check:
        v = s.checked ? -1 : 0;
        return Verdict::done();
    default:
        break;
    }
    const TypedNumber n = typedNumber(kind, s.text, caption, bounds);
    if (!n.ok())
        return n.verdict();
    v = SetupCatalogue::roundToShort(n.value);
    if (kind == Kind::WholeAtLeastOne && v == 0)
        v = 1;
    return Verdict::done();
}

Verdict gatherFloat(Kind kind, const ControlState &s, float &v, const QString &caption, Bounds bounds)
{
    const TypedNumber n = typedNumber(kind, s.text, caption, bounds);
    if (n.ok())
        v = static_cast<float>(n.value);
    return n.verdict();
}

// The count field's text read by the rule of typed numbers, a sign, decimals
// and a unit word allowed ("3개"); 0 when blank or refused.
double countNumber(const QString &text)
{
    const NumberField count{QStringLiteral("처방전 발행 과수"), -kLargestAmount, kLargestAmount, true, true};
    return readTypedNumber(text, count).value;
}

Verdict gatherText(Kind kind, const ControlState &s, QString &v, const QStringList &items, const QString &caption)
{
    if (kind == Kind::Time) {
        const TypedTime t = readTypedTime(s.text, caption);
        if (t.ok())
            v = t.blank ? QString(QLatin1String("")) : t.time.toString(QStringLiteral("HH:mm"));
        return t.verdict();
    }
    if (kind == Kind::Printer)
        v = inList(s.index, items) ? items.at(s.index) : QString(QLatin1String(""));
    else
        v = s.text;
    return Verdict::done();
}

} // namespace

NumberField numberField(Kind kind, const QString &caption, Bounds bounds)
{
    constexpr double kShortLow = -32768;
    const bool whole = kind == Kind::Whole || kind == Kind::WholeAtLeastOne || kind == Kind::StrictWhole;
    const bool strict = kind == Kind::StrictWhole || kind == Kind::StrictDecimal;
    const double lowest = whole ? kShortLow : -kLargestAmount;
    const double highest = whole ? kLargestShort : kLargestAmount;
    // Whole members take decimals and round them, halves to even.
    return {caption, std::max(bounds.smallest, lowest), std::min(bounds.largest, highest), true, !strict};
}

ControlState show(Kind kind, const FieldRef &member, const QStringList &items)
{
    struct Shower {
        Kind kind;
        const QStringList &items;
        ControlState operator()(QString *t) const
        {
            if (kind == Kind::Printer)
                return {{}, printerIndex(items, *t)};
            return {*t};
        }
        ControlState operator()(short *n) const { return showShort(kind, *n, items); }
        ControlState operator()(bool *b) const { return {{}, -1, *b}; }
        ControlState operator()(float *a) const { return {shortestText(*a)}; }
        ControlState operator()(const ListRef &l) const { return {l.hang->Get(l.list, l.index)}; }
    };
    return std::visit(Shower{kind, items}, member);
}

Verdict gather(Kind kind, const ControlState &state, const FieldRef &member, const QStringList &items,
               const QString &caption, Bounds bounds)
{
    struct Gatherer {
        Kind kind;
        const ControlState &s;
        const QStringList &items;
        const QString &caption;
        Bounds bounds;
        Verdict operator()(QString *t) const { return gatherText(kind, s, *t, items, caption); }
        Verdict operator()(short *n) const { return gatherShort(kind, s, *n, items, caption, bounds); }
        Verdict operator()(bool *b) const
        {
            *b = s.checked;
            return Verdict::done();
        }
        Verdict operator()(float *a) const { return gatherFloat(kind, s, *a, caption, bounds); }
        Verdict operator()(const ListRef &l) const
        {
            l.hang->Set(l.list, l.index, s.text);
            return Verdict::done();
        }
    };
    return std::visit(Gatherer{kind, state, items, caption, bounds}, member);
}

int departmentIndex(short code)
{
    const bool medical = code >= 0 && code <= kLastMedicalCode;
    const bool dental = code >= kFirstDentalCode && code <= kLastDentalCode;
    return medical || dental ? Class_W_Const::Kwa_Position_I(code) : -1;
}

short departmentCode(int index)
{
    if (index < 0 || index > kLastDepartmentIndex)
        return -1;
    return static_cast<short>(index <= kLastMedicalCode ? index : index - kLastMedicalCode - 1 + kFirstDentalCode);
}

QString departmentTabCaption(short code)
{
    const int index = departmentIndex(code);
    return index < 0 ? QString() : Class_W_Const::Item_Kwa_T(static_cast<short>(index)).left(kTabCaptionChars);
}

short countValue(const QString &text)
{
    return std::clamp(SetupCatalogue::roundToShort(countNumber(text)), short(1), kMaxDepartments);
}

std::optional<QString> countCorrection(const QString &text)
{
    const double n = countNumber(text);
    if (n > kMaxDepartments)
        return QString::number(kMaxDepartments);
    if (n == 0)
        return QStringLiteral("1");
    return std::nullopt;
}

int tabCount(const QString &text) { return std::max<int>(1, SetupCatalogue::roundToShort(countNumber(text))); }

QStringList sunapJulsaItems(short askSwVer)
{
    if (askSwVer != 0)
        return {QStringLiteral("0.조건없음."), QStringLiteral("1. 10원 단위 절사"), QStringLiteral("2.100원 단위 절사")};
    return {QStringLiteral("0.조건없음."),          QStringLiteral("1.100원 단위 절하"),
            QStringLiteral("2.100원 단위 절상."),   QStringLiteral("3.100원 단위 반올림."),
            QStringLiteral("4. 10원 단위 절하"),    QStringLiteral("5. 10원 단위 절상."),
            QStringLiteral("6. 10원 단위 반올림.")};
}

} // namespace orv::app::SetupConvert
