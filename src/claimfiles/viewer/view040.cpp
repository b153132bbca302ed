/*
 * Finds the claim files of forms 040 and 050 and turns their fixed-position lines into what the
 * viewer shows. statementList040() walks the lines after the first and groups them into
 * statements; the line numbers it collects are what statement040() expects, to build diagnoses and
 * treatment lines. cover040() decodes a cover line, and generalValues040() cuts a general record
 * along the table of generalFields040(). Positions are bytes counted from 1, and short or damaged
 * lines give empty texts or zeros rather than errors.
 */
#include "claimfiles/viewer/view040.h"

#include "claimfiles/edi040/edilayouts.h"
#include "claimfiles/viewer/view060.h"

#include <QDir>
#include <QLocale>
#include <QRegularExpression>

namespace orv::claimfiles::viewer {

namespace {

// Blank, cut-off or non-numeric fields count as 0, so one bad field does not stop a running total.
qint64 numberAt(const QByteArray &line, int first, int last)
{
    const QString text = bytesText(line, first, last).trimmed();
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    return ok ? n : 0;
}

} // namespace

QList<ClaimFile040> claimFiles040(const QString &folder, const FileChoice040 &choice)
{
    // The choices are escaped to count as plain text; then come a "0", any three characters and
    // the point. With year "24", month "05", payer letter "H" and inOut "1", the name
    // "24050123.H01" matches.
    QString pattern = QRegularExpression::escape(choice.prefix + choice.yy + choice.mm) + QStringLiteral("0...\\.");
    if (!choice.payerLetter.isEmpty())
        pattern += QRegularExpression::escape(choice.payerLetter + QLatin1Char('0') + choice.inOut);
    const QRegularExpression match(QRegularExpression::anchoredPattern(pattern),
                                   QRegularExpression::CaseInsensitiveOption);
    QList<ClaimFile040> files;
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &name : names)
        if (match.match(name).hasMatch())
            files << ClaimFile040{name.mid(name.size() - 8, 4), name};
    return files;
}

QString groupedNumber(qint64 value)
{
    if (value == 0)
        return {};
    QLocale c = QLocale::c();
    // The C locale leaves out group separators unless its options are reset; with them 1234567
    // becomes "1,234,567".
    c.setNumberOptions(QLocale::DefaultNumberOptions);
    return c.toString(value);
}

QString StatementList040::caption() const
{
    return QStringLiteral("건수:") + QString::number(rows.size()) + QStringLiteral(" 총진료비:") + groupedNumber(total)
           + QStringLiteral(" 본인부담:") + groupedNumber(share) + QStringLiteral(" 청구액:") + groupedNumber(claimed);
}

StatementList040 statementList040(const EdiFile &file)
{
    StatementList040 list;
    QString previous;
    for (int n = 2; n <= file.lineCount(); ++n) {
        const QByteArray line = file.line(n);
        const QString number = bytesText(line, 19, 23);
        // The first test is needed because `previous` starts empty, just like the number of a line
        // that is too short.
        if (list.rows.isEmpty() || number != previous) {
            list.rows << StatementRow040{bytesText(line, 73, 84), bytesText(line, 931, 931), {n}};
            // Amounts are taken from a statement's first line only, so its further lines do not
            // count twice.
            list.total += numberAt(line, 959, 968);
            list.share += numberAt(line, 969, 978);
            list.claimed += numberAt(line, 979, 988);
        } else {
            list.rows.last().lines << n;
        }
        previous = number;
    }
    return list;
}

// Form 050 has the same fields three bytes later, so one set of 040 positions serves both: at(21,
// 28) reads bytes 24 to 31 of a 050 line. A line of any other form gives no cells.
std::optional<QList<CoverCell040>> cover040(const QByteArray &line)
{
    const QString form = bytesText(line, 1, 3);
    int o = 0;
    if (form == QLatin1String("050"))
        o = 3;
    else if (form != QLatin1String("040"))
        return std::nullopt;
    const auto at = [&](int first, int last) { return bytesText(line, first + o, last + o); };
    QList<CoverCell040> cells = {
        {1, 2, at(21, 28)},   {2, 2, at(29, 29)},   {3, 2, at(4, 13)},    {4, 2, at(18, 18)},
        {5, 2, at(206, 213)}, {6, 2, at(31, 36)},   {2, 5, at(254, 266)}, {3, 5, at(214, 233)},
        {4, 5, at(234, 253)}, {5, 5, at(14, 17) == QLatin1String("H011") ? at(18, 18) : QString()},
        {6, 5, at(20, 20)},
    };
    const int totals[][2] = {{91, 96}, {97, 108}, {109, 120}, {121, 132}, {133, 144}};
    const int byKind[][2] = {{37, 42}, {43, 54}, {55, 66}, {67, 78}, {79, 90}};
    // Byte 19 decides whether the second set of amounts goes to row 10 or row 11. The other row
    // still gets its cells, but empty ones.
    const int chosen = at(19, 19) == QLatin1String("1") ? 10 : 11;
    for (int c = 0; c < 5; ++c) {
        cells << CoverCell040{9, c + 2, at(totals[c][0], totals[c][1])};
        cells << CoverCell040{10, c + 2, chosen == 10 ? at(byKind[c][0], byKind[c][1]) : QString()};
        cells << CoverCell040{11, c + 2, chosen == 11 ? at(byKind[c][0], byKind[c][1]) : QString()};
    }
    // The point is not stored in the line: "15" and "00" become "15.00".
    cells << CoverCell040{12, 2, at(145, 146) + QLatin1Char('.') + at(147, 148)};
    cells << CoverCell040{12, 4, at(153, 153) + QLatin1Char('.') + at(154, 160)};
    cells << CoverCell040{12, 6, at(161, 170)};
    return cells;
}

namespace {

// Six diagnoses of 26 bytes fill bytes 98 to 253.
constexpr int kDiagnosis1 = 98;     // the first diagnosis of the general record
constexpr int kDiagnosisBytes = 26;
// Nine groups of 262 bytes fill bytes 36 to 2393; the 25 memo pieces of 70 bytes start at the same
// byte and end at 1785.
constexpr int kGroup1 = 36;         // the first line group of a treatment-line record
constexpr int kGroupBytes = 262;
constexpr int kMemo1 = 36;
constexpr int kMemoBytes = 70;

// A field read as a number, shown plainly ("000100" → "100"; nothing → "0").
QString plain(const QByteArray &line, int first, int last) { return QString::number(numberAt(line, first, last)); }

// A whole part and its decimals as one number: ("00010000", "5") → "10000.5".
QString withDecimals(const QByteArray &line, int first, int last, int decFirst, int decLast)
{
    // Trailing zeros are dropped, so decimals "50" add ".5" and "00" add nothing, not even the
    // point. Decimals that are blank or hold a non-digit leave the whole part alone.
    QString text = plain(line, first, last);
    QString decimals = bytesText(line, decFirst, decLast).trimmed();
    bool digits = !decimals.isEmpty();
    for (QChar c : decimals)
        digits = digits && c.isDigit();
    if (!digits)
        return text;
    while (decimals.endsWith(u'0'))
        decimals.chop(1);
    return decimals.isEmpty() ? text : text + u'.' + decimals;
}

// Gives a mark only for an eight-character code with a known name and a first letter from L to T.
// The seventh character chooses it: "L1234010" has "1" there and gives "(야간)".
QString markOf(const QString &code, const QString &name)
{
    if (code.size() != 8 || name.isEmpty())
        return {};
    const QChar first = code.at(0).toUpper();
    if (first < u'L' || first > u'T')
        return {};
    switch (code.at(6).unicode()) {
    case '1':
        return QStringLiteral("(야간)");
    case '2':
        return QStringLiteral("(주간응급)");
    case '5':
        return QStringLiteral("(공휴)");
    default:
        return {};
    }
}

} // namespace

// Takes the line numbers of one statement. A line with "001" in bytes 24 to 26 gives visit days
// and diagnoses; for the rest byte 30 decides between prescription, memo and treatment lines.
// `number` runs on through all three kinds, in file order.
Statement040 statement040(const EdiFile &file, const QList<int> &lines, const CodeName040 &codeName,
                          const CodeName040 &diseaseName)
{
    Statement040 s;
    // Made up front, so there are six rows of eleven cells even without a general record.
    for (int d = 0; d < 6; ++d)
        s.diagnoses << QStringList(11);
    const auto nameOf = [&](const QString &code) { return codeName && !code.isEmpty() ? codeName(code) : QString(); };
    int number = 0;
    for (int n : lines) {
        const QByteArray line = file.line(n);
        if (bytesText(line, 24, 26) == QLatin1String("001")) {
            s.visitDays = visitDays(bytesText(line, 900, 930), QStringLiteral("9"));
            for (int d = 0; d < 6; ++d) {
                // The second diagnosis (d = 1) starts at byte 124, and its code takes bytes 124 to
                // 128.
                const int b = kDiagnosis1 + kDiagnosisBytes * d;
                QStringList &row = s.diagnoses[d];
                const int spans[][2] = {{0, 4}, {5, 8}, {9, 9}, {10, 10}, {11, 11}, {12, 13}, {14, 21}};
                for (int c = 0; c < 7; ++c)
                    row[c] = bytesText(line, b + spans[c][0], b + spans[c][1]);
                // The byte at offset 22 is passed over and cell 7 stays empty.
                row[8] = bytesText(line, b + 23, b + 24);
                row[9] = bytesText(line, b + 25, b + 25);
                const QString code = row[0].trimmed();
                if (code.size() > 2 && diseaseName)
                    row[10] = diseaseName(code);
            }
            continue;
        }
        const QString mark = bytesText(line, 30, 30);
        if (mark == QLatin1String("+")) {
            LineRow040 row{LineRow040::Kind::Prescription, QStringList(18)};
            QStringList &c = row.cells;
            c[0] = QString::number(++number);
            c[1] = plain(line, 49, 51);
            c[2] = plain(line, 52, 53);
            c[3] = bytesText(line, 57, 57);
            c[4] = bytesText(line, 58, 66);
            c[5] = plain(line, 54, 56);
            c[6] = withDecimals(line, 67, 71, 72, 73);
            c[7] = plain(line, 74, 75);
            c[8] = plain(line, 76, 78);
            c[10] = bytesText(line, 36, 43) + u'-' + bytesText(line, 44, 48);
            c[13] = QStringLiteral("원외처방전");
            c[17] = nameOf(c[4].trimmed());
            s.lines << row;
        } else if (mark == QLatin1String("*")) {
            for (int j = 0; j < 25; ++j) {
                const int b = kMemo1 + kMemoBytes * j;
                const QString text = bytesText(line, b, b + kMemoBytes - 1);
                // A blank piece gives no row and uses up no number.
                if (text.trimmed().isEmpty())
                    continue;
                LineRow040 row{LineRow040::Kind::Memo, QStringList(18)};
                row.cells[0] = QString::number(++number);
                row.cells[1] = QStringLiteral("메");
                row.cells[2] = QStringLiteral("모");
                row.cells[3] = text;
                s.lines << row;
            }
        } else {
            for (int k = 0; k < 9; ++k) {
                // For the second group (k = 1) g is 297, so its bytes run from 298 to 559.
                const int g = kGroup1 + kGroupBytes * k - 1; // byte i of the group is g + i
                const QString hang = bytesText(line, g + 1, g + 2);
                // Skips only this group; a filled one after it is still read.
                if (hang.isEmpty() || hang == QLatin1String("  "))
                    continue;
                LineRow040 row{LineRow040::Kind::Line, QStringList(18)};
                QStringList &c = row.cells;
                c[1] = hang;
                c[2] = bytesText(line, g + 3, g + 4);
                c[3] = bytesText(line, g + 5, g + 5);
                // A subtotal has no running number, and its bytes 19 to 27 are one whole number,
                // while an ordinary line keeps a decimal in byte 27.
                if (c[3] == QLatin1String("0")) {
                    row.kind = LineRow040::Kind::Subtotal;
                    c[4] = QStringLiteral("소  계");
                    c[6] = plain(line, g + 19, g + 27);
                    c[9] = plain(line, g + 38, g + 45);
                    s.lines << row;
                    continue;
                }
                c[0] = QString::number(++number);
                c[4] = bytesText(line, g + 6, g + 14);
                c[5] = bytesText(line, g + 18, g + 18);
                c[6] = withDecimals(line, g + 19, g + 26, g + 27, g + 27);
                c[7] = withDecimals(line, g + 28, g + 32, g + 33, g + 34);
                c[8] = plain(line, g + 35, g + 37);
                c[9] = plain(line, g + 38, g + 45);
                c[10] = bytesText(line, g + 46, g + 53);
                c[11] = bytesText(line, g + 54, g + 54);
                c[12] = bytesText(line, g + 55, g + 62);
                c[13] = bytesText(line, g + 63, g + 70);
                c[14] = bytesText(line, g + 71, g + 72);
                c[15] = bytesText(line, g + 73, g + 122);
                c[16] = bytesText(line, g + 123, g + 262);
                const QString code = c[4].trimmed();
                QString name = nameOf(code);
                // An unknown code is tried again by its first five and then its first four
                // characters: "AB123010" falls back to "AB123", then "AB12". The mark still comes
                // from the full code.
                if (name.isEmpty() && code.size() > 5)
                    name = nameOf(code.left(5));
                if (name.isEmpty() && code.size() > 4)
                    name = nameOf(code.left(4));
                c[17] = markOf(code, name) + name;
                s.lines << row;
            }
        }
    }
    return s;
}

namespace {

// Gives the bytes a field takes up. A width "8.2" means 8 + 2 = 10, as the point itself is not
// stored.
int widthOf(const QString &width)
{
    const qsizetype point = width.indexOf(u'.');
    if (point < 0)
        return width.trimmed().toInt();
    return width.left(point).trimmed().toInt() + width.mid(point + 1).trimmed().toInt();
}

// The layout lists diagnoses 1 to 12 field by field, ten each, but 13 to 30 as a single block of
// ten. This writes the block out in full, so that adding up the widths leads to the right byte for
// every field after it.
QList<GeneralField040> buildGeneralFields()
{
    using namespace orv::claimfiles::edi040;
    const QList<EdiField> &fields = layout(Layout::General).fields;
    const int first = field::diagnosisGroup(1) - 1;        // index of diagnosis 1's code
    const int grouped = first + 12 * 10;                   // diagnoses 13-30, as one block of ten
    QList<GeneralField040> table;
    for (int i = 0; i < fields.size(); ++i) {
        const EdiField &f = fields.at(i);
        if (i >= first && i < grouped) {
            table << GeneralField040{f.caption, widthOf(f.width), true, (i - first) / 10 + 1};
        } else if (i >= grouped && i < grouped + 10) {
            // The block's first field produces all 18 diagnoses, 180 entries; its other nine must
            // add nothing.
            if (i > grouped)
                continue;
            for (int n = 13; n <= 30; ++n)
                for (int k = 0; k < 10; ++k) {
                    const EdiField &item = fields.at(first + k);
                    // Captions and widths are borrowed from diagnosis 1. The first caption's last
                    // character is replaced by the diagnosis number.
                    QString caption = item.caption;
                    if (k == 0)
                        caption = caption.left(caption.size() - 1) + QString::number(n);
                    table << GeneralField040{caption, widthOf(item.width), true, n};
                }
        } else {
            table << GeneralField040{f.caption, widthOf(f.width), f.caption == QStringLiteral("공란"), 0};
        }
    }
    return table;
}

} // namespace

const QList<GeneralField040> &generalFields040()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const QList<GeneralField040> table = buildGeneralFields();
    return table;
}

// Gives one text per entry of generalFields040(), in the same order, so the two lists can be read
// side by side.
QStringList generalValues040(const QByteArray &line)
{
    QStringList values;
    int start = 1;
    for (const GeneralField040 &f : generalFields040()) {
        // Diagnoses from the seventh on are left blank but keep their entries.
        if (f.diagnosis >= 7)
            values << QString();
        else if (f.caption == QStringLiteral("내원일"))
            values << visitDays(bytesText(line, start, start + f.width - 1), QStringLiteral("9"));
        else
            values << bytesText(line, start, start + f.width - 1);
        // Moves on for blank entries too; otherwise every field after the diagnoses would be read
        // from the wrong bytes.
        start += f.width;
    }
    return values;
}

} // namespace orv::claimfiles::viewer
