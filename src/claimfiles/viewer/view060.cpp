/*
 * Lays out a form-060 claim file for viewing: tables of byte ranges describe the cover, the
 * general record and the four record grids, and the functions below cut lines by them. Reading
 * goes from choosing a file to the list of its statements, then to one statement picked by its
 * serial. Nothing is kept between calls; the fixed tables are all that the functions share. Byte
 * positions count from 1 and include both ends.
 */
#include "claimfiles/viewer/view060.h"

#include <QDir>
#include <QRegularExpression>

namespace orv::claimfiles::viewer {

namespace {

// The order here is the order of the cells in Statement060::cover, not strictly that of the bytes:
// 대행청구단체 (232-236) comes before 검사승인번호 (197-231).
constexpr PlacedField kCover[] = {
    {2, 1, "청구서서식", 1, 3},        {2, 2, "명세서서식", 4, 6},
    {2, 3, "청구번호", 7, 16},         {2, 4, "서식번호", 17, 20},
    {2, 5, "요양기관기호", 21, 28},    {2, 6, "수신기관", 29, 29},
    {2, 7, "보험자종별", 30, 30},      {4, 1, "청구구분", 31, 31},
    {4, 2, "청구단위", 32, 32},        {4, 3, "진료구분", 33, 33},
    {4, 4, "진료분야", 34, 34},        {4, 5, "진료형태", 35, 35},
    {4, 6, "진료년월", 36, 41},        {6, 1, "건수", 42, 47},
    {6, 2, "요양급여비용총액", 48, 59}, {6, 3, "본인일부부담금", 60, 71},
    {6, 4, "본인부담상한초과금", 72, 83}, {6, 5, "청구액", 84, 95},
    {6, 6, "장애인의료비", 96, 107},   {8, 1, "진료일수", 108, 111},
    {8, 2, "의사수", 112, 115},        {8, 3, "차등지수", 116, 123},
    {8, 4, "차등수가청구액", 124, 135}, {10, 1, "청구일자", 136, 143},
    {10, 2, "청구인", 144, 163},       {10, 3, "작성자", 164, 183},
    {10, 4, "작성자주민번호", 184, 196}, {10, 5, "대행청구단체", 232, 236},
    {10, 6, "검사승인번호", 197, 231}, {11, 2, "참조란", 237, 1986},
};

// A first byte of 0 marks a field without a range of its own: 내원일 is worked out from the day map
// in bytes 142-172, which is why the ranges jump from 141 to 173.
constexpr PlacedField kGeneral[] = {
    {2, 1, "서식번호", 17, 20},       {2, 2, "요양기관기호", 21, 28},
    {2, 3, "사업장기호", 29, 36},     {2, 4, "의료급여종별", 37, 37},
    {2, 5, "공상등구분", 38, 38},     {2, 6, "정액.정율구분", 39, 39},
    {4, 1, "구분코드", 40, 40},       {4, 2, "접수번호", 41, 47},
    {4, 3, "명일련번호", 48, 52},     {4, 4, "사유코드", 53, 54},
    {4, 5, "입원개시일", 55, 62},     {6, 1, "가입자성명", 63, 82},
    {6, 2, "증번호", 83, 102},        {6, 3, "수진자성명", 103, 122},
    {6, 4, "수진자주민번호", 123, 135}, {8, 1, "요양급여일수", 136, 138},
    {8, 2, "입.내원일수", 139, 141},  {8, 3, "내원일", 0, 0},
    {8, 4, "도착경로", 173, 174},     {8, 5, "진료결과", 175, 175},
    {10, 1, "총진료비", 176, 185},    {10, 2, "본인부담금", 186, 195},
    {10, 3, "상한액초과금", 196, 205}, {10, 4, "청구액", 206, 215},
    {10, 5, "장애인의료비", 216, 225}, {10, 6, "대불금", 226, 235},
};

// Record columns start at byte 17, since bytes 11-15 hold the serial and byte 16 the kind letter.
constexpr RecordColumn kDiagnoses[] = {
    {"상병분류기호", 17, 21}, {"진료과목", 22, 23}, {"요양개시일", 24, 31}, {"치식-우상", 32, 39},
    {"좌상", 40, 47},         {"우하", 48, 55},     {"좌하", 56, 63},
};

// The 코드 range must stay equal to what codeBytes060 gives for grid 3, or names would be looked up
// from other bytes than the code shown. 단가 joins 35-42 and 43-44 around a point, so "00001234" and
// "50" show as "00001234.50".
constexpr RecordColumn kLines[] = {
    {"항", 17, 18},
    {"목", 19, 20},
    {"줄번호", 21, 24},
    {"구분", 25, 25},
    {"코드", 26, 34},
    {"명칭", 0, 0, 0, 0, true},
    {"단가", 35, 42, 43, 44},
    {"1일투약량", 45, 49, 50, 51},
    {"총투약일수", 52, 54},
    {"금액", 55, 64},
    {"변경일", 65, 72},
    {"치식-우상", 73, 80},
    {"좌상", 81, 88},
    {"우하", 89, 96},
    {"좌하", 97, 104},
};

// As with the lines, 코드 (40-48) must agree with codeBytes060, here for grid 4.
constexpr RecordColumn kPrescriptions[] = {
    {"처방전교부번호", 17, 29},
    {"처방일수", 30, 32},
    {"반복조제", 33, 34},
    {"줄번호", 35, 38},
    {"구분", 39, 39},
    {"코드", 40, 48},
    {"명칭", 0, 0, 0, 0, true},
    {"1회투약량", 49, 53, 54, 55},
    {"1일투여횟수", 56, 57},
    {"총투약일수", 58, 60},
};

constexpr RecordColumn kDetails[] = {
    {"발생단위구분", 17, 17},
    {"줄번호", 18, 21},
    {"특정내역구분", 22, 26},
    {"특정내역", 27, 726},
};

// Bytes 11-15: the statement serial.
QString serialOf(const QByteArray &line) { return bytesText(line, 11, 15); }

// 31 bytes, one for each day of the month; the first stands for day 1.
QString dayMapOf(const QByteArray &line) { return bytesText(line, 142, 172); }

} // namespace

std::pair<int, int> titleCell(const PlacedField &f)
{
    // Row 10 already holds cover values, so the title of row 11 cannot go above its value.
    // Elsewhere a value at (4, 3) has its title at (3, 3).
    if (f.row == 11)
        return {11, 1};
    return {f.row - 1, f.col};
}

std::span<const PlacedField> coverFields060() { return kCover; }
std::span<const PlacedField> generalFields060() { return kGeneral; }

std::span<const RecordColumn> recordColumns060(int grid)
{
    switch (grid) {
    case 2:
        return kDiagnoses;
    case 3:
        return kLines;
    case 4:
        return kPrescriptions;
    case 5:
        return kDetails;
    default:
        // The empty span makes a loop over the columns of an unknown grid do nothing.
        return {};
    }
}

std::pair<int, int> codeBytes060(int grid)
{
    if (grid == 3)
        return {26, 34};
    if (grid == 4)
        return {40, 48};
    // Grids without a name column have no code to look up, so statement060 does not ask for their
    // range.
    return {0, 0};
}

QString visitDays(const QString &dayMap, const QString &marks)
{
    QStringList days;
    // The size check lets a map shorter than 31 characters through. With marks "19" the map
    // "0100900" gives "2,5".
    for (int j = 1; j <= 31 && j <= dayMap.size(); ++j)
        if (marks.contains(dayMap.at(j - 1)))
            days << QString::number(j);
    return days.join(QLatin1Char(','));
}

int firstDay(const QString &dayMap, QChar mark)
{
    const qsizetype at = dayMap.indexOf(mark);
    return at < 0 ? 0 : int(at) + 1;
}

QList<StatementRow060> statementList060(const EdiFile &file)
{
    QList<StatementRow060> rows;
    long current = 0;
    for (int n = 2; n <= file.lineCount(); ++n) {
        const QByteArray line = file.line(n);
        bool ok = false;
        const long number = serialOf(line).trimmed().toLong(&ok);
        // Serials are compared as numbers with the last one accepted: 00001, 00001, 00002 gives
        // two rows. Lines without a number are passed over and leave `current` alone, and a serial
        // of zero equals its starting value, so it opens no row at the top.
        if (!ok || number == current)
            continue;
        current = number;
        // The ranges are those of the general record, so the row relies on a statement's first
        // line being its "A" record.
        rows << StatementRow060{serialOf(line), bytesText(line, 103, 122), bytesText(line, 123, 135),
                                firstDay(dayMapOf(line), QLatin1Char('1')), bytesText(line, 39, 39)};
    }
    return rows;
}

Statement060 statement060(const EdiFile &file, const QString &serial, const ItemName &itemName)
{
    Statement060 s;
    const QByteArray cover = file.line(1);
    for (const PlacedField &f : kCover)
        s.cover << Statement060::Cell{f.row, f.col, bytesText(cover, f.first, f.last)};

    const QString key = serial.trimmed();
    const char kinds[] = {'A', 'B', 'C', 'D', 'E'};
    for (int k = 0; k < 5; ++k) {
        bool matched = false;
        for (int n = 1; n <= file.lineCount(); ++n) {
            const QByteArray line = file.line(n);
            // Index 15 is byte 16, the kind letter; the size test comes first so that a short line
            // is never read past its end.
            const bool match = line.size() >= 16 && line.at(15) == kinds[k] && serialOf(line) == key;
            if (!match) {
                // Records of one kind must stand together: with B, B, C, B under one serial, the
                // last B is not shown.
                if (matched)
                    break;
                continue;
            }
            matched = true;
            if (k == 0) {
                // Clearing first means that of several "A" lines in a run the last one is shown,
                // rather than their cells piling up.
                s.general.clear();
                for (const PlacedField &f : kGeneral) {
                    const QString text = f.first == 0 ? visitDays(dayMapOf(line), QStringLiteral("19"))
                                                      : bytesText(line, f.first, f.last);
                    s.general << Statement060::Cell{f.row, f.col, text};
                }
                continue;
            }
            const int grid = k + 1;
            QStringList row;
            for (const RecordColumn &c : recordColumns060(grid)) {
                // Tested before the byte ranges, because a name column has none. Without a lookup
                // function or with a blank code the cell stays empty, which keeps the columns in
                // step.
                if (c.name) {
                    const auto [first, last] = codeBytes060(grid);
                    const QString code = bytesText(line, first, last).trimmed();
                    row << (itemName && !code.isEmpty() ? itemName(code) : QString());
                } else if (c.fracFirst) {
                    row << bytesText(line, c.first, c.last) + QLatin1Char('.') + bytesText(line, c.fracFirst, c.fracLast);
                } else {
                    row << bytesText(line, c.first, c.last);
                }
            }
            // Kind "B" is k = 1, grid 2 and records[0]; "E" is k = 4, grid 5 and records[3].
            s.records[std::size_t(k - 1)] << row;
        }
    }
    return s;
}

QStringList fileItems060(const QString &folder, const FileChoice060 &choice)
{
    // The choice's parts are escaped so that they match literally; only the four dots stand for
    // free characters.
    const QString pattern = QRegularExpression::escape(choice.prefix + choice.yy + choice.mm + choice.week)
                            + QStringLiteral("....\\.") + QRegularExpression::escape(choice.extension);
    const QRegularExpression match(QRegularExpression::anchoredPattern(pattern),
                                   QRegularExpression::CaseInsensitiveOption);
    // Year, month and week digit take five characters after the prefix. In "RE050800012.B01" the
    // claim number starts at index 7 and is "0012".
    const int skip = int(choice.prefix.size()) + 5;
    QStringList items;
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &name : names) {
        if (!match.match(name).hasMatch() || name.size() - choice.prefix.size() != 13)
            continue;
        // Four characters and 46 blanks put the name at index 50, where itemFile060 cuts; change
        // both together.
        items << name.mid(skip, 4) + QString(46, QLatin1Char(' ')) + name;
    }
    return items;
}

QString itemFile060(const QString &item) { return item.mid(50).trimmed(); }

int nextMatch(const std::function<QString(int row)> &textOf, int first, int last, int after, const QString &needle)
{
    const QString wanted = needle.trimmed();
    // With rows 1 to 5 and `after` 3, only rows 4 and 5 are tried. A result of `first` can mean a
    // match there or no match at all, so the caller has to check that row's text if it matters.
    for (int r = qMax(first, after + 1); r <= last; ++r)
        if (textOf(r).trimmed() == wanted)
            return r;
    return first;
}

} // namespace orv::claimfiles::viewer
