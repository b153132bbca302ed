/*
 * Defines the field tables of the six record forms and turns a list of values into the bytes of
 * one record. layout builds the tables once; ediText then walks fields and values side by side, so
 * the place of a field in its table is the number under which the record writer sets it. Type and
 * width decide how a value is cut and padded. Some treatment fields hold two forms in one text,
 * and the "코드구분" of a line group selects the form for the fields after it.
 */
#include "claimfiles/edi040/edilayouts.h"

#include "app/grid/spreadmodel.h"
#include "app/text/cp949.h"
#include "claimfiles/format/fixedfield.h"

using namespace orv::app;

namespace orv::claimfiles::edi040 {

namespace {

// A width such as "5.2" means five whole and two decimal digits, seven bytes in all, because the
// point itself is not written. Two-form entries separate the subtotal and line variants with a
// bar.
struct FieldText {
    const char *caption;
    const char *type;
    const char *width;
};

void add(QList<EdiField> &to, std::initializer_list<FieldText> fields)
{
    for (const FieldText &f : fields)
        to << EdiField{QString::fromUtf8(f.caption), QString::fromUtf8(f.type), QString::fromUtf8(f.width)};
}

// The 35 bytes every record but the cover begins with, up to "확장번호".
void addHead(QList<EdiField> &to)
{
    add(to, {{"공란", "X", "10"}, {"요양기관기호", "X", "8"}, {"명세서일련번호", "9", "5"}, {"확장번호", "9", "3"}});
}

EdiLayout cover(bool form050)
{
    EdiLayout l;
    l.heading = form050 ? QStringLiteral("청구서(050)") : QStringLiteral("청구서");
    add(l.fields, {{"서식버젼", "X", "3"}});
    // This extra field moves all later ones up by one, and the agent field below moves the
    // reference fields once more. coverRecord computes its field numbers from exactly these two
    // shifts.
    if (form050)
        add(l.fields, {{"명세서서식번호", "X", "3"}});
    add(l.fields, {{"청구번호", "X", "10"},          {"서식번호", "X", "4"},
                   {"보험자종별,보호구분", "X", "1"}, {"진료형태", "X", "1"},
                   {"청구구분", "X", "1"},          {"요양기관기호", "X", "8"},
                   {"수신기관", "X", "1"},          {"진료구분", "X", "1"},
                   {"진료년월", "X", "6"},          {"건수", "9", "6"},
                   {"요양급여비용총액", "9", "12"},   {"본인일부부담금", "9", "12"},
                   {"청구액", "9", "12"},           {"장애인의료비", "9", "12"},
                   {"건수계", "9", "6"},            {"요양급여비용총액계", "9", "12"},
                   {"본인일부부담금계", "9", "12"},   {"청구액계", "9", "12"},
                   {"장애인의료비계", "9", "12"},     {"진료일수", "9", "2.2"},
                   {"의사수", "9", "2.2"},          {"차등지수", "9", "1.7"},
                   {"차등수가청구액", "9", "10"},     {"검사승인번호", "X", "35"},
                   {"청구일자", "X", "8"},          {"청구인성명", "X", "20"},
                   {"작성자성명", "X", "20"},        {"작성자주민번호", "X", "13"},
                   {"진료분야구분", "X", "2"}});
    if (form050)
        add(l.fields, {{"대행청구단체", "X", "5"}});
    // The five reference texts take 1750 bytes of the cover. coverRecord leaves them unset.
    for (int i = 1; i <= 5; ++i)
        l.fields << EdiField{QStringLiteral("참조란%1").arg(i), QStringLiteral("X"), QStringLiteral("350")};
    return l;
}

// The ten items of a diagnosis, with their widths.
constexpr FieldText kDiagnosisItems[] = {
    {"상병분류기호", "X", "5"}, {"특정기호", "X", "4"}, {"상해외인분류기호", "X", "1"}, {"공란", "X", "1"},
    {"수술여부", "9", "1"},    {"진료과목", "9", "2"}, {"당월요양개시일", "X", "8"},   {"공란", "X", "1"},
    {"입원경로", "9", "2"},    {"진료결과", "9", "1"},
};

EdiLayout general()
{
    EdiLayout l;
    l.heading = QStringLiteral("일반내역");
    addHead(l.fields);
    add(l.fields, {{"공란", "X", "1"},
                   {"공란", "X", "2"},
                   {"공란", "X", "6"},
                   {"사업장기호", "X", "8"},
                   {"공란", "X", "1"},
                   {"공란", "X", "2"},
                   {"공란", "X", "1"},
                   {"증번호", "X", "13"},
                   {"가입자성명", "X", "12"},
                   {"수진자성명", "X", "12"},
                   {"수진자주민등록번호", "Y", "13"}});
    // Twelve groups of ten fields, 26 bytes each, laid out diagnosis by diagnosis. The order of
    // the items is what the offsets in fillDiagnoses count on.
    for (int n = 1; n <= 12; ++n)
        for (const FieldText &item : kDiagnosisItems) {
            QString caption = QString::fromUtf8(item.caption);
            // Only the first item of a group gets the number in its caption. The test compares
            // addresses, so the loop has to take the items by reference; a copy would not match.
            if (&item == &kDiagnosisItems[0])
                caption += QString::number(n);
            l.fields << EdiField{caption, QString::fromUtf8(item.type), QString::fromUtf8(item.width)};
        }
    // Diagnoses 13 to 30: each item as one text of 18 times its width.
    for (const FieldText &item : kDiagnosisItems) {
        QString caption = QString::fromUtf8(item.caption);
        if (&item == &kDiagnosisItems[0])
            caption += QStringLiteral("13");
        // These ten fields run item by item instead: 18 codes of 5 bytes form one text of 90, then
        // 18 marks of 4 bytes one of 72. The width is read as a plain integer, so an item with
        // decimals could not be used here.
        l.fields << EdiField{caption, QStringLiteral("X"), QString::number(18 * QByteArray(item.width).toInt())};
    }
    // These fields start at number 145 plus 1, after 15 leading fields, 120 for the twelve groups
    // and 10 for the rest. generalRecord addresses them by fixed numbers, so inserting a field
    // here shifts its numbers.
    add(l.fields, {{"공란", "X", "10"},
                   {"마취과전문의자격번호", "X", "6"},
                   {"입원일수또는총내원일수", "9", "3"},
                   {"당월요양일수", "9", "3"},
                   {"내원일", "X", "31"},
                   {"정액정율구분", "9", "1"},
                   {"기본진료.약제및치료재료소계", "9", "8"},
                   {"진료행위소계", "9", "8"},
                   {"가산율", "9", "3"},
                   {"가산금액", "9", "8"},
                   {"요양급여비용총액", "9", "10"},
                   {"본인일부부담금", "9", "10"},
                   {"청구액", "9", "10"},
                   {"공란", "X", "1"},
                   {"공상등구분", "9", "1"},
                   {"소명자료구분", "9", "1"},
                   {"초진횟수", "9", "1"},
                   {"야간공휴횟수", "9", "1"},
                   {"재진횟수", "9", "2"},
                   {"야간공휴횟수", "9", "2"},
                   {"처방횟수", "9", "2"},
                   {"CT총액", "9", "8"},
                   {"MRI총액", "9", "8"},
                   {"공란", "X", "2"},
                   {"의료보호종별구분", "9", "2"},
                   {"공란", "X", "3"},
                   {"장애인의료비또는대불신청금", "9", "8"},
                   {"공란", "X", "28"},
                   {"서식번호", "X", "4"},
                   {"청구번호", "X", "10"},
                   {"마취과전문의성명", "X", "12"},
                   {"마취과전문의주민등록번호", "X", "13"},
                   {"청구구분코드", "X", "1"},
                   {"접수번호", "9", "7"},
                   {"명세서일련번호", "9", "5"},
                   {"사유코드", "X", "2"},
                   {"확장번호", "9", "3"}});
    return l;
}

EdiLayout treatmentLine()
{
    EdiLayout l;
    l.heading = QStringLiteral("진료내역");
    // Tells ediText to watch the "코드구분" fields. Without it the bar texts would all be read in the
    // line form.
    l.twoForms = true;
    addHead(l.fields);
    add(l.fields, {{"공란", "X", "1"}, {"공란", "X", "2"}, {"공란", "X", "6"}});
    // The 17 fields of a group match the 17 positions of the array the record writer fills. Both
    // forms of a field take the same number of bytes, such as 9 against 8.1 and 7 against 5.2, so
    // a group has 262 bytes either way and the record length stays fixed.
    for (int k = 1; k <= field::kLineGroups; ++k) {
        l.fields << EdiField{QStringLiteral("항번호%1").arg(k), QStringLiteral("X"), QStringLiteral("2")};
        add(l.fields, {{"목번호", "X", "2"},
                       {"코드구분", "X", "1"},
                       {"공란|코드", "X|X", "9|9"},
                       {"공란|공란", "X|X", "3|3"},
                       {"공란|(I)(II)구분", "X|X", "1|1"},
                       {"금액(I)|단가", "9|9", "9|8.1"},
                       {"공란|일투", "X|9", "7|5.2"},
                       {"공란|총투", "X|9", "3|3"},
                       {"금액(II)|금액", "9|9", "8|8"},
                       {"공란|변경일", "X|X", "8|8"},
                       {"위탁검사구분", "X", "1"},
                       {"검사의뢰일", "X", "8"},
                       {"수탁기관기호", "X", "8"},
                       {"예외구분", "X", "2"},
                       {"확인코드", "X", "50"},
                       {"준용명", "X", "140"}});
    }
    add(l.fields, {{"청구번호", "X", "10"}, {"NEXT확장번호", "9", "3"}});
    return l;
}

EdiLayout prescription()
{
    EdiLayout l;
    l.heading = QStringLiteral("처방내역");
    addHead(l.fields);
    add(l.fields, {{"공란", "X", "3"},
                   {"처방전구분", "X", "1"},
                   {"공란", "X", "5"},
                   {"처방전교부번호", "X", "13"},
                   {"처방일수", "9", "3"},
                   {"반복조제횟수", "9", "2"},
                   {"줄번호", "9", "3"},
                   {"코드구분", "X", "1"},
                   {"코드", "X", "9"},
                   {"1회투약량", "9", "5.2"},
                   {"1일투여횟수", "9", "2"},
                   {"총투약일수", "9", "3"},
                   {"공란", "X", "8"},
                   {"NEXT확장번호", "9", "3"}});
    return l;
}

EdiLayout memo()
{
    EdiLayout l;
    l.heading = QStringLiteral("메모내역");
    addHead(l.fields);
    add(l.fields, {{"공란", "X", "3"}, {"메모구분", "X", "1"}, {"공란", "X", "5"}});
    for (int j = 1; j <= field::kMemoLines; ++j)
        l.fields << EdiField{QStringLiteral("메모%1").arg(j), QStringLiteral("X"), QStringLiteral("70")};
    add(l.fields, {{"공란", "X", "8"}, {"NEXT확장번호", "9", "3"}});
    return l;
}

// The part of a two-form text the switch selects: before "|" when on.
QString formOf(const QString &text, bool subtotal)
{
    const qsizetype bar = text.indexOf(u'|');
    // A text without a bar applies to both forms. That is why most fields can pass through here
    // unchanged.
    if (bar < 0)
        return text;
    return subtotal ? text.left(bar) : text.mid(bar + 1);
}

// "n.m" as n and m; no point gives m = 0.
std::pair<int, int> widthParts(const QString &width)
{
    const qsizetype point = width.indexOf(u'.');
    // "8.1" gives 8 and 1, "9" gives 9 and 0. A part that is no number counts as 0.
    if (point < 0)
        return {width.trimmed().toInt(), 0};
    return {width.left(point).trimmed().toInt(), width.mid(point + 1).trimmed().toInt()};
}

QByteArray zerosLeft(const QByteArray &bytes, int n)
{
    if (n <= 0)
        return {};
    // A value that is too long loses its leading digits: 12345 in three bytes becomes 345. The
    // result has exactly n bytes in either case, which keeps the later fields in place.
    return bytes.size() >= n ? bytes.right(n) : QByteArray(n - bytes.size(), '0') + bytes;
}

QByteArray zerosRight(const QByteArray &bytes, int n)
{
    if (n <= 0)
        return {};
    // The mirror image for decimals: 5 in two places becomes 50, and 345 is cut to 34 without
    // rounding.
    return bytes.size() >= n ? bytes.left(n) : bytes + QByteArray(n - bytes.size(), '0');
}

// Whether field `number` (from 1) of a two-form layout is a "코드구분".
bool isCodeKind(int number)
{
    // The kind is the third field of a group and returns every kLineGroupFields fields. The bounds
    // keep out the fields before the first group and after the last.
    return number >= field::lineGroup(1) + 2 && number <= field::lineGroup(field::kLineGroups) + 2
           && (number - field::lineGroup(1) - 2) % field::kLineGroupFields == 0;
}

} // namespace

const EdiLayout &layout(Layout kind)
{
    // The first call builds all six tables, and they live until the program ends, so callers may
    // keep the reference.
    static const EdiLayout cover040 = cover(false);
    static const EdiLayout cover050 = cover(true);
    static const EdiLayout generalRecord = general();
    static const EdiLayout treatmentRecord = treatmentLine();
    static const EdiLayout prescriptionRecord = prescription();
    static const EdiLayout memoRecord = memo();
    switch (kind) {
    case Layout::Cover040: return cover040;
    case Layout::Cover050: return cover050;
    case Layout::General: return generalRecord;
    case Layout::TreatmentLine: return treatmentRecord;
    case Layout::Prescription: return prescriptionRecord;
    case Layout::Memo: return memoRecord;
    }
    return cover040;
}

EdiLine ediText(const EdiLayout &layout, const QStringList &values)
{
    EdiLine line;
    // Holds from one "코드구분" to the next. The item and sub-item at the head of the next group are
    // still read under the old value, which does no harm because they have a single form.
    bool subtotal = false;
    for (qsizetype i = 0; i < layout.fields.size(); ++i) {
        const EdiField &f = layout.fields.at(i);
        // A list shorter than the layout gives empty values for the missing fields, so the record
        // still gets its full length.
        const QString value = format::fieldText(values.value(i));
        if (layout.twoForms && isCodeKind(int(i) + 1))
            subtotal = value == QLatin1String("0");
        const QString type = formOf(f.type, subtotal);
        const auto [n, m] = widthParts(formOf(f.width, subtotal));
        // An empty type ends the record at this field; nothing after it is written.
        if (type.isEmpty())
            break;
        // Widths count bytes of the code page, not characters. A Hangul syllable takes two, so a
        // 12-byte name holds six of them.
        const QByteArray bytes = Cp949::encode(value);
        // The field is still written from the encoded bytes; the caption only lets the caller name
        // the field that lost a character.
        if (!Cp949::canEncode(value))
            line.unwritable << f.caption;
        QByteArray out;
        if (type == QLatin1String("9")) {
            // Splits at the point and drops it: 1.5 in a field of 5.2 becomes 0000150. Extra
            // decimals are cut, and with no decimal places 3.5 in three bytes becomes 003. Without
            // a point the decimals are zeros, and an empty value fills the field with zeros.
            const qsizetype point = bytes.indexOf('.');
            if (point >= 0)
                out = zerosLeft(bytes.left(point), n) + zerosRight(bytes.mid(point + 1), m);
            else
                out = zerosLeft(bytes, n) + QByteArray(m, '0');
        } else if (type == QLatin1String("X")) {
            out = format::fitBytes(bytes, n + m);
        } else if (type == QLatin1String("Y")) {
            // Left-aligned with zeros behind, unlike type 9: a resident number known by its first
            // six digits keeps them at the front of the 13 bytes.
            out = zerosRight(bytes, n);
        } else if (type == QLatin1String("Z")) {
            // Like a whole number of type 9, except that an empty value stays blank instead of
            // turning into zeros.
            out = value.isEmpty() ? QByteArray(n, ' ') : zerosLeft(bytes, n);
        } else {
            // An unknown type adds no bytes, but its empty entry keeps `formatted` aligned with
            // the field numbers.
            line.formatted << QString();
            continue;
        }
        // Decoded from the finished bytes, so it shows the padding and cuts exactly as the record
        // has them.
        line.formatted << Cp949::decode(out);
        line.bytes += out;
    }
    return line;
}

int lineBytes(const EdiLayout &layout)
{
    int bytes = 0;
    for (const EdiField &f : layout.fields) {
        // Measuring the line form alone is enough, as the subtotal form is equally long. Types Y
        // and Z leave out the decimals just as ediText does.
        const auto [n, m] = widthParts(formOf(f.width, false));
        const QString type = formOf(f.type, false);
        bytes += type == QLatin1String("Y") || type == QLatin1String("Z") ? n : n + m;
    }
    return bytes;
}

void Spread_ClearBlock(SpreadModel &grid, int col1, int col2, int row1, int row2)
{
    // A 0 in any of the four bounds is passed on as -1. The order changes as well: this function
    // takes both columns first, the grid takes column and row of one corner, then of the other.
    grid.clearText(col1 == 0 ? -1 : col1, row1 == 0 ? -1 : row1, col2 == 0 ? -1 : col2, row2 == 0 ? -1 : row2);
}

} // namespace orv::claimfiles::edi040
