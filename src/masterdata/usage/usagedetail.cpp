/*
 * Builds the table of detail codes once, on first use, and answers lookups in it by number or by
 * key; it also reads and writes the marks that pack an area percentage into two characters. The
 * table comes from families of claim codes and names, numbered in one run from kFirstDetail, so an
 * entry's place in the list fixes its number and key. Both lookups return pointers into that
 * constant table, which callers must not free.
 */
#include "masterdata/usage/usagedetail.h"

#include <QRegularExpression>
#include <QStringList>

#include <vector>

namespace orv::masterdata {

namespace {

// The position of a mark is its tens digit, for areaMark and areaMarkOfPercent alike. Reordering
// the string would change the percentage of codes already stored.
constexpr auto kAreaMarks = "~!@#$%^&*(";

const char *const kFingers = "엄지|검지|중지|약지|시지";

// Gives the comma-separated form families() needs: prefix "C", count 7 and width 2 make "C01,C02"
// up to "C07", while width 1 makes "LF1".
QString numbered(const char *prefix, int count, int width)
{
    QStringList out;
    for (int i = 1; i <= count; ++i)
        out << QString::fromUtf8(prefix) + QStringLiteral("%1").arg(i, width, 10, QLatin1Char('0'));
    return out.join(QLatin1Char(','));
}

QString prefixed(const char *prefix, const char *words)
{
    QStringList out;
    for (const QString &w : QString::fromUtf8(words).split(QLatin1Char('|')))
        out << QString::fromUtf8(prefix) + w;
    return out.join(QLatin1Char('|'));
}

QString vertebrae(const char *name, int count)
{
    QStringList out;
    for (int i = 1; i <= count; ++i)
        out << QString::fromUtf8(name) + QString::number(i) + QStringLiteral("번");
    return out.join(QLatin1Char('|'));
}

// Claim codes (',' between them; empty for the DRG kinds) and names ('|'
// between them) of the entries 41 to 181, family by family in key order.
std::vector<std::pair<QString, QString>> families()
{
    // Add, remove or reorder nothing in the middle: later entries would shift to other keys, and
    // stored codes would change meaning. The families up to the vertebrae hold 54 entries, 41 to
    // 94; three DRG kinds follow as 95 to 97, then 84 more end at 181. Names are parted by "|"
    // because some contain a comma.
    return {
        {QStringLiteral("L,T,U,B,M"), QStringLiteral("수탁검사|수탁진료|편측부위|양측부위|다발성부위")},
        {numbered("LF", 5, 1), prefixed("왼.손가락", kFingers)},
        {numbered("RF", 5, 1), prefixed("오.손가락", kFingers)},
        {numbered("LT", 5, 1), prefixed("왼.발가락", kFingers)},
        {numbered("RT", 5, 1), prefixed("오.발가락", kFingers)},
        {numbered("C", 7, 2), vertebrae("경추", 7)},
        {numbered("T", 12, 2), vertebrae("흉추", 12)},
        {numbered("L", 5, 2), vertebrae("요추", 5)},
        {numbered("S", 5, 2), vertebrae("선추", 5)},
        {QStringLiteral(",,"), QStringLiteral("DRG-B(양측)|DRG-S(소절개)|DRG-L(복강경)")},
        {numbered("B", 2, 2), QStringLiteral("혈액|제대혈")},
        {numbered("D", 11, 2), QStringLiteral("눈의분비물|귀의분비물|비인두분비물|구강분비물|욕창부위|질분비물|창상|"
                                              "요도분비물|결막분비물|자궁경부분비물|항문분비물")},
        {numbered("E", 7, 2), QStringLiteral("골수|카테타팁|수포,낭포|손톱|발톱|뼈|치아")},
        {numbered("F", 16, 2), QStringLiteral("뇌척수액|E-TUBE흡입액|기관흡입액|기관지흡입액|폐흡입액|심낭액|늑막액|담즙|"
                                              "위액|복수액|복막투석액|양수|정액|전립선흡입액|관적액|체액(기타)")},
        {numbered("P", 5, 2), QStringLiteral("농양(개방성)|농양(폐쇠성)|항문농양|간농양|뇌농양")},
        {QStringLiteral("S21,S22"), QStringLiteral("대변|객담")},
        {QStringLiteral("T21,T22,T23,T24,T25,T26,T27,T28,T29"),
         QStringLiteral("생검(조직,피부)|유방결절|간조직|비장조직|신장조직|심낭조직|췌장|폐|난소")},
        {numbered("U", 4, 2), QStringLiteral("소변|소변-치골상부|소변(도뇨)|소변-24시간")},
        {QStringLiteral("ANES,APATH,CPATH,CS,DENT,DERM,DR,EM,ENT,FM,GS,IM,KM,NEURO,NM,NS,OBGY,OM,OPH,OS,PED,PM,"
                        "PS,PSYC,RM,TB,TR,URO"),
         QStringLiteral("마취과|병리과|진단검사의학과|흉부외과|치과|피부과|진단방사선과|응급의학과|이비인후과|가정의학과|"
                        "일반외과|내과|한방|신경과|핵의학과|신경외과|산부인과|산업의학과|안과|정형외과|소아과|"
                        "예방의학과|성형외과|정신과|재활의학과|결핵과|방사선종양학과|비뇨기과")},
    };
}

QString keyOf(int n)
{
    // From 100 on a letter replaces the two leading digits, which keeps keys at two characters:
    // 100 gives "A0", and 181 gives 81, so the ninth letter and 1, "I1".
    if (n < 100)
        return QString::number(n);
    return QChar(QLatin1Char('A').unicode() + (n - 100) / 10) + QString::number((n - 100) % 10);
}

// "key code/ name": one-letter claim codes are followed by three spaces,
// longer ones by one; without a claim code "key name".
QString entryText(const QString &key, const QString &code, const QString &name)
{
    if (code.isEmpty())
        return key + QLatin1Char(' ') + name;
    const QString gap = code.size() == 1 ? QStringLiteral("   ") : QStringLiteral(" ");
    return key + QLatin1Char(' ') + code + QLatin1Char('/') + gap + name;
}

std::vector<DetailEntry> buildEntries()
{
    std::vector<DetailEntry> out;
    int n = kFirstDetail;
    for (const auto &[codes, names] : families()) {
        const QStringList c = codes.split(QLatin1Char(','));
        const QStringList m = names.split(QLatin1Char('|'));
        // The number runs on from one family to the next, and the names set the count. value()
        // gives an empty code where none is listed, so a short code list leaves entries without a
        // claim code instead of failing.
        for (qsizetype i = 0; i < m.size(); ++i, ++n)
            out.push_back({keyOf(n), c.value(i), entryText(keyOf(n), c.value(i), m.at(i))});
    }
    return out;
}

const std::vector<DetailEntry> &entries()
{
    // Never changed after it is built, so the entry pointers handed out stay valid until the
    // program ends.
    static const std::vector<DetailEntry> table = buildEntries();
    return table;
}

} // namespace

const DetailEntry *detailEntry(int n)
{
    if (n < kFirstDetail || n > kLastDetail)
        return nullptr;
    // at() throws if the table is shorter than kLastDetail promises, so the constants and the
    // families must be changed together.
    return &entries().at(static_cast<size_t>(n - kFirstDetail));
}

const DetailEntry *detailEntryOfKey(const QString &key)
{
    // The comparison is exact: "a0" does not find "A0", and callers have to pass upper case.
    for (const DetailEntry &e : entries())
        if (e.key == key)
            return &e;
    return nullptr;
}

double numericValue(const QString &text)
{
    // Anchored at the start and without exponents, so "1e5" reads as 1. Only spaces are skipped,
    // not tabs.
    static const QRegularExpression re(QStringLiteral("^ *([+-]?(?:\\d+(?:\\.\\d*)?|\\.\\d+))"));
    const QRegularExpressionMatch m = re.match(text);
    return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

std::optional<int> areaMark(const QString &part)
{
    if (part.isEmpty())
        return std::nullopt;
    const qsizetype tens = QLatin1String(kAreaMarks).indexOf(part.at(0));
    if (tens < 0)
        return std::nullopt;
    // For "#5" the mark is at position 3, giving 30 plus 5. Text that is not a number adds 0, so a
    // mark alone means the round tens.
    return static_cast<int>(tens) * 10 + static_cast<int>(numericValue(part.mid(1)));
}

QString areaMarkOfPercent(int percent)
{
    // The check also guards the index below: 110 would point past the marks, and -5 would divide
    // to 0 and pass as "~".
    if (percent < 0 || percent > 99)
        return {};
    return QString(QLatin1Char(kAreaMarks[percent / 10]));
}

} // namespace orv::masterdata
