/*
 * Builds the disease tree as a flat list of nodes, each carrying its key, text and parent key. The
 * fixed chapters come first, then blocks read from a CP949 file: its lines are split into fields,
 * the fields are grouped by nine, and the number in a group's first field selects the chapter.
 * installDisDir puts the built-in copy of that file in place when none exists, so it has to run
 * before disChapterTree for the blocks to appear on a fresh installation.
 */
#include "dischaptertree.h"

#include "app/text/cp949.h"
#include "app/text/trimspaces.h"
#include "app/base/orvpaths.h"
#include "app/base/savefile.h"
#include "app/grid/spreadmodel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace orv::app;

namespace orv::masterdata {

namespace {

constexpr int kFieldsPerBlock = 9;
constexpr auto kOwnFile = ":/masterdata/dis_dir.ini";

struct ChapterRange {
    int first;
    int last;
    const char *key;
};

// The ranges include both ends and follow on without gaps from 1 to 267. Their keys must exist in
// the chapter table, or blocks would name a parent that is not in the tree.
const ChapterRange kRanges[] = {
    {1, 21, "AA"},     {22, 39, "AB"},    {40, 45, "BA"},    {46, 53, "BB"},    {54, 64, "CA"},
    {65, 74, "CB"},    {75, 85, "CC"},    {86, 89, "CD"},    {90, 99, "CE"},    {100, 109, "CF"},
    {110, 119, "CG"},  {120, 127, "CH"},  {128, 146, "CI"},  {147, 157, "CJ"},  {158, 165, "DA"},
    {166, 175, "DB"},  {176, 186, "DC"},  {187, 199, "EA"},  {200, 222, "EB"},  {223, 260, "FA"},
    {261, 267, "FB"},
};

// The fields of one line.
void lineFields(const QString &line, QStringList &out)
{
    qsizetype pos = 0;
    const qsizetype n = line.size();
    while (true) {
        while (pos < n && line.at(pos) == QLatin1Char(' '))
            ++pos;
        QString field;
        if (pos < n && line.at(pos) == QLatin1Char('"')) {
            const qsizetype close = line.indexOf(QLatin1Char('"'), pos + 1);
            // Without a closing quote the field runs to the end of the line.
            field = line.mid(pos + 1, close < 0 ? -1 : close - pos - 1);
            pos = close < 0 ? n : close + 1;
            // Text between the closing quote and the next comma is dropped.
            const qsizetype comma = line.indexOf(QLatin1Char(','), pos);
            pos = comma < 0 ? n : comma;
        } else {
            const qsizetype comma = line.indexOf(QLatin1Char(','), pos);
            field = trimSpaces(line.mid(pos, comma < 0 ? -1 : comma - pos));
            pos = comma < 0 ? n : comma;
        }
        out << field;
        if (pos >= n)
            return;
        ++pos; // past the comma: a field follows, empty at the line's end
    }
}

} // namespace

const QList<DisTreeNode> &disChapterNodes()
{
    // The list is built on the first call and shared afterwards; callers get a reference to it.
    static const QList<DisTreeNode> nodes = [] {
        const char *const table[][3] = {
            {"A", "전신을 침해한 질환군", ""},
            {"B", "전신병적 질환군", ""},
            {"C", "인체 해부학적 계통별 질환군", ""},
            {"D", "분만.기형.신생아 질환", ""},
            {"E", "기타 병태", ""},
            {"F", "기타 분류", ""},
            {"AA", "특정 감염성 및 기생충 질환", "A"},
            {"AB", "신생물", "A"},
            {"BA", "혈액 및 조혈기관의 질환과 면역기전을 침범한 특정 장애", "B"},
            {"BB", "내분비,영양 및 대사 질환", "B"},
            {"CA", "정신 및 행동 장애", "C"},
            {"CB", "신경계의 질환", "C"},
            {"CC", "눈 및 눈부속기의 질환", "C"},
            {"CD", "귀 및 유양돌기의 질환", "C"},
            {"CE", "순환기계의 질환", "C"},
            {"CF", "호흡기계의 질환", "C"},
            {"CG", "소화기계의 질환", "C"},
            {"CH", "피부 및 피부조직의 질환", "C"},
            {"CI", "근골격계 및 결합조직의 질환", "C"},
            {"CJ", "비뇨생식기계의 질환", "C"},
            {"DA", "임신,출산 및 산욕", "D"},
            {"DB", "주산기에 기원한 특정 병태", "D"},
            {"DC", "선천성 기형,변형 및 염색체 이상", "D"},
            {"EA", "달리 분류되지 않은 증상,징후 임상 및 검사의 이상 소견", "E"},
            {"EB", "손상,중독 및 외인에 의한 특정 기타 결과", "E"},
            {"FA", "질병이환 및 사망의 원인", "F"},
            {"FB", "건강 상태 및 보건서비스 접촉에 영향을 주는 요인", "F"},
            {"FC", "신생물의 형태학적 분류", "F"},
        };
        QList<DisTreeNode> out;
        // Main chapters stand before their subchapters in the table, so a parent precedes its
        // children when nodes are added in order.
        for (const auto &row : table)
            out.append({QString::fromUtf8(row[0]), QString::fromUtf8(row[1]), QString::fromUtf8(row[2])});
        return out;
    }();
    return nodes;
}

QString disChapterOfBlock(const QString &blockField)
{
    const double number = orv::app::leadingNumber(blockField);
    for (const ChapterRange &r : kRanges)
        if (number >= r.first && number <= r.last)
            return QLatin1String(r.key);
    // Numbers outside the ranges land here, such as 268, and so does a fraction between two
    // ranges, such as 21.5.
    return QStringLiteral("FC");
}

QStringList disDirFields(const QStringList &lines)
{
    QStringList fields;
    // Fields of all lines run into one list, so line ends carry no meaning for the grouping. Blank
    // lines are skipped because they would add an empty field and shift the groups after them.
    for (const QString &line : lines)
        if (!trimSpaces(line).isEmpty())
            lineFields(line, fields);
    return fields;
}

QList<DisTreeNode> disBlockNodes(const QStringList &fields)
{
    QList<DisTreeNode> nodes;
    // With 20 fields the loop stops at 9 and 18, giving two nodes; the two left over do not fill a
    // block and are ignored.
    for (qsizetype end = kFieldsPerBlock; end <= fields.size(); end += kFieldsPerBlock) {
        const qsizetype at = end - kFieldsPerBlock;
        const QString chapter = disChapterOfBlock(fields.at(at));
        // The end position makes the key unique within a chapter: if the first two blocks both
        // belong to AA, they become AA9 and AA18.
        nodes.append({chapter + QString::number(end),
                      trimSpaces(fields.at(at + 1)) + QLatin1Char('[') + trimSpaces(fields.at(at + 2))
                          + QStringLiteral("] <") + trimSpaces(fields.at(at + 4)) + QLatin1Char('>'),
                      chapter});
    }
    return nodes;
}

QString disDirPath() { return OrvPaths::map(QStringLiteral("\\ini\\dis_dir.ini")); }

QList<DisTreeNode> disChapterTree(const QString &path)
{
    QList<DisTreeNode> nodes = disChapterNodes();
    // Without the file the tree still has its chapters, just no blocks.
    if (QFileInfo::exists(path))
        nodes += disBlockNodes(disDirFields(Cp949::readLines(path)));
    return nodes;
}

bool installDisDir()
{
    const QString path = disDirPath();
    // An existing file is kept as it is, so local changes to it survive.
    if (QFileInfo::exists(path))
        return true;
    QFile own(QString::fromLatin1(kOwnFile));
    if (!own.open(QIODevice::ReadOnly))
        return false;
    QString text = QString::fromUtf8(own.readAll());
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The built-in text is UTF-8 but is written as CP949, the encoding disChapterTree reads.
    return SaveFile::save(path, Cp949::encode(text));
}

} // namespace orv::masterdata
