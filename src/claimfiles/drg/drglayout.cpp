/*
 * Holds the field layouts of the DRG records and builds and cuts lines by them. Drg_LayoutDef or
 * Drg_LayoutDef060 must run first: it expands the run tables below into the entries of the one
 * process-wide DrgLayout, and fields() reads them back as a list of types and widths. Drg_MakeSam
 * joins texts into a line by such a list, and cutFields takes a line apart by it. Before a load
 * the lists are empty, and so are the lines and texts made from them.
 */
#include "claimfiles/drg/drglayout.h"

#include "app/text/cp949.h"
#include "claimfiles/format/fixedfield.h"

#include <initializer_list>

using namespace orv::app;

namespace orv::claimfiles::drg {

namespace {

// A run of `count` fields of one type and width.
struct FieldRun {
    char type;
    int width;
    int count = 1;
};
using Runs = std::initializer_list<FieldRun>;

// The lists at this level keep their arrays for the whole program, so load() can pass them on by
// copying only the handle. This one makes 64 fields of 433 bytes.
const Runs kWorkListFields = {
    {'9', 8},     {'9', 5},  {'9', 2}, {'9', 1}, {'X', 8}, {'X', 13}, {'X', 12}, {'X', 12}, {'9', 13}, {'9', 1},
    {'9', 7},     {'9', 5},  {'9', 2}, {'X', 5, 30}, {'X', 1, 5}, {'9', 2},  {'X', 1},
    {'9', 2},     {'X', 1},  {'X', 4}, {'9', 8}, {'9', 3}, {'9', 3}, {'9', 1}, {'9', 10, 3}, {'X', 6}, {'9', 10},
    {'X', 20},    {'X', 98},
};
// Version 2 appends these to the fields above, so the first 433 bytes are cut alike in both
// versions; a line of just that length gives two empty texts here.
const Runs kWorkListFields060 = {{'X', 5}, {'X', 4}};

// 45 fields of 214 bytes. The offsets and the size limit in drggrouper.cpp rest on these widths.
const Runs kGrouperFields = {
    {'9', 8}, {'9', 6}, {'9', 7}, {'9', 8}, {'9', 3}, {'X', 1}, {'X', 5, 30}, {'X', 1, 5}, {'X', 2}, {'X', 6},
    {'X', 8}, {'X', 10},
};

const Runs kHeaderFields = {
    {'X', 3}, {'X', 10}, {'X', 4}, {'X', 1, 3}, {'X', 8}, {'X', 1, 2}, {'X', 6}, {'9', 6}, {'9', 12, 4},
    {'9', 6}, {'9', 12, 4}, {'9', 4, 2}, {'9', 8}, {'9', 10}, {'X', 35}, {'X', 8}, {'X', 20, 2}, {'X', 13},
    {'X', 2}, {'X', 5}, {'X', 250, 7},
};
// The last field is as long as the seven 250-byte fields that end the version 1 header together: 7
// x 250 = 1750.
const Runs kHeaderFields060 = {
    {'X', 3, 2}, {'X', 10}, {'X', 4}, {'X', 8}, {'X', 1, 7}, {'X', 6}, {'9', 6}, {'9', 12, 5}, {'9', 4, 2},
    {'9', 8}, {'9', 12}, {'X', 8}, {'X', 20, 2}, {'X', 13}, {'X', 35}, {'X', 5}, {'X', 1750},
};

const Runs kGeneralFields = {
    {'X', 10}, {'9', 5}, {'X', 4}, {'X', 8, 2}, {'X', 1, 2}, {'X', 20, 2}, {'X', 13}, {'X', 20, 2}, {'X', 1},
    {'9', 3, 2}, {'9', 10, 6}, {'X', 1, 2}, {'X', 6}, {'X', 5}, {'X', 1}, {'X', 7}, {'X', 5}, {'X', 2},
    {'X', 250, 7},
};
const Runs kGeneralFields060 = {
    {'X', 10}, {'9', 5}, {'X', 4}, {'X', 8, 2}, {'X', 1, 3}, {'X', 7}, {'X', 5}, {'X', 2}, {'X', 20, 3},
    {'X', 13}, {'X', 1}, {'9', 3, 2}, {'X', 1, 2}, {'X', 6}, {'X', 5}, {'9', 10, 5}, {'X', 10, 2},
};

const Runs kDiagnosisFields = {
    {'X', 10}, {'9', 5}, {'X', 5}, {'X', 1}, {'X', 8}, {'X', 2}, {'X', 1}, {'X', 4}, {'X', 5, 9},
};
const Runs kDiagnosisFields060 = {{'X', 10}, {'9', 5}, {'X', 5}, {'X', 8}, {'X', 2}, {'X', 5, 10}};

const Runs kTreatmentFields = {{'X', 10}, {'9', 5}, {'X', 2}, {'9', 3}, {'X', 9}};
// The number field is one byte wider than in version 1, so a line has 30 bytes instead of 29 and
// the last field starts one byte later.
const Runs kTreatmentFields060 = {{'X', 10}, {'9', 5}, {'X', 2}, {'9', 4}, {'X', 9}};

const Runs kDetailFields060 = {{'X', 10}, {'X', 5}, {'X', 1}, {'X', 4}, {'X', 5}, {'X', 700}};

// A text's place in this list is its number in Drg_ResultText, counted from 0, so the order must
// stay.
const char *const kResultTexts[] = {
    "시범사업 대상 DRG",         "상병명 Error",          "분류 불가능",
    "시범 사업 참여 요양기관이 아님", "시범 기간 이전 입원 환자", "진료결과 Error",
    "주상병에 적합치 않은 수술",   "시범사업 대상 DRG가 아님", "재원일수 하단열외군",
    "재원일수 상단열외군",
};

QByteArray numberBytes(const QString &padded, int width)
{
    // A number field holds digits; anything else still keeps the line's width.
    return format::fitBytes(Cp949::encode(padded), width);
}

} // namespace

QString DrgLayout::entry(int kind, int field) const
{
    // Slot 0 of each kind is never filled, as fields count from 1; the table has one slot more
    // than kMaxFields for that.
    if (kind < kFirstKind || kind > kLastKind || field < 1 || field > kMaxFields)
        return {};
    return m_entries[std::size_t(kind)][std::size_t(field)];
}

QList<DrgField> DrgLayout::fields(int kind) const
{
    QList<DrgField> out;
    for (int f = 1; f <= kMaxFields; ++f) {
        const QString e = entry(kind, f);
        // The first empty entry ends the record, so a gap would drop the fields behind it.
        if (e.isEmpty())
            break;
        const qsizetype comma = e.indexOf(QLatin1Char(','));
        out.append({e.at(0).toLatin1(), e.mid(comma + 1).toInt()});
    }
    return out;
}

int DrgLayout::lineLength(int kind) const
{
    int n = 0;
    for (const DrgField &f : fields(kind))
        n += f.width;
    return n;
}

void DrgLayout::load(int version)
{
    // Any number but 2 loads version 1.
    m_version = version == 2 ? 2 : 1;
    const bool v2 = m_version == 2;
    const int lastKind = v2 ? kDetailKind : kTreatmentKind;
    // Entries left from a longer layout would be read as further fields: the general record has 36
    // fields in version 1 but 29 in version 2. Version 1 does not touch kind 10, which keeps what
    // an earlier load put there.
    for (int k = kFirstKind; k <= lastKind; ++k)
        for (QString &e : m_entries[std::size_t(k)])
            e.clear();
    // The field number runs on from one part to the next and is not checked against kMaxFields;
    // the longest record, the version 2 work list, takes 66 of the 100. A run {'X', 5, 30} becomes
    // thirty entries "X,5".
    const auto fill = [this](int kind, std::initializer_list<Runs> parts) {
        int field = 1;
        for (const Runs &runs : parts)
            for (const FieldRun &r : runs)
                for (int i = 0; i < r.count; ++i)
                    m_entries[std::size_t(kind)][std::size_t(field++)] =
                        QStringLiteral("%1,%2").arg(QLatin1Char(r.type)).arg(r.width);
    };
    if (v2)
        fill(kWorkListKind, {kWorkListFields, kWorkListFields060});
    else
        fill(kWorkListKind, {kWorkListFields});
    fill(kGrouperKind, {kGrouperFields});
    fill(kHeaderKind, {v2 ? kHeaderFields060 : kHeaderFields});
    fill(kGeneralKind, {v2 ? kGeneralFields060 : kGeneralFields});
    fill(kDiagnosisKind, {v2 ? kDiagnosisFields060 : kDiagnosisFields});
    fill(kTreatmentKind, {v2 ? kTreatmentFields060 : kTreatmentFields});
    if (v2)
        fill(kDetailKind, {kDetailFields060});
}

DrgLayout &Drg_Layout()
{
    // Callers share this one object, so a load changes the layout for whoever holds the reference;
    // lists already taken from fields() are copies and stay as they were.
    static DrgLayout layout;
    return layout;
}

QStringList &Drg_ResultText()
{
    static QStringList texts;
    return texts;
}

namespace {

void loadResultTexts()
{
    QStringList &texts = Drg_ResultText();
    // Without this a second load would append the ten texts again.
    texts.clear();
    for (const char *t : kResultTexts)
        texts << QString::fromUtf8(t);
}

} // namespace

void Drg_LayoutDef()
{
    Drg_Layout().load(1);
    loadResultTexts();
}

void Drg_LayoutDef060()
{
    Drg_Layout().load(2);
    loadResultTexts();
}

void resetDrgLayout()
{
    // A fresh table also empties kind 10 and sets the version back to 0, which no load does.
    Drg_Layout() = DrgLayout();
    Drg_ResultText().clear();
}

DrgLine Drg_MakeSam(const QList<DrgField> &fields, const QStringList &texts)
{
    DrgLine out;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const DrgField &f = fields.at(i);
        const QString text = format::fieldText(i < texts.size() ? texts.at(i) : QString());
        if (f.type == '9') {
            // The width counts characters here: "12" in 9,5 becomes "0000012" and then "00012".
            const QString padded = (QString(f.width, QLatin1Char('0')) + text).right(f.width);
            out.padded << padded;
            out.line += numberBytes(padded, f.width);
        } else {
            const QByteArray bytes = format::fitBytes(Cp949::encode(text), f.width);
            // Decoded from the bytes just built, so the caller sees the text as the line carries
            // it, with its blanks and any cut.
            out.padded << Cp949::decode(bytes);
            out.line += bytes;
        }
    }
    return out;
}

QList<int> Drg_SpDef(const DrgLayout &layout, int kind)
{
    // The leading 0 lets a field number serve as index: version 1 treatments give 0, 10, 5, 2, 3,
    // 9.
    QList<int> widths{0};
    for (const DrgField &f : layout.fields(kind))
        widths << f.width;
    return widths;
}

QStringList cutFields(const QList<DrgField> &fields, const QByteArray &line)
{
    QStringList out;
    qsizetype at = 0;
    for (const DrgField &f : fields) {
        // The line is cut as bytes and each piece decoded by itself, since a Korean character
        // takes two bytes and positions in a decoded line would shift. A 10-byte line cut by the
        // grouper layout gives 8 bytes, then 2, then empty texts.
        out << (at < line.size() ? Cp949::decode(line.mid(at, f.width)) : QString());
        at += f.width;
    }
    return out;
}

} // namespace orv::claimfiles::drg
