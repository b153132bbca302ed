/*
 * Reads and writes the workstation's small settings and text files below the program folder.
 * Parsing and formatting work on plain strings and lists, and the read and write functions add the
 * file access around them. Reads decode CP949 and turn a missing file into nullopt or an empty
 * result; writes go through writeFile, whose result the button, printer and reference-value
 * writers drop.
 */
#include "chartwin/shell/chartfiles.h"

#include "app/base/regularfile.h"
#include "app/base/orvpaths.h"
#include "app/base/savefile.h"
#include "app/grid/spreadmodel.h"
#include "app/text/cp949.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

using namespace orv::app;

namespace orv::chartwin::ChartFiles {

namespace {

// `exists` is true only for a completed read, so a file that is there but cannot be read counts as
// missing.
QString fileText(const QString &path, bool *exists)
{
    const RegularFile::Content f = RegularFile::read(path);
    *exists = f.state == RegularFile::State::Read;
    return *exists ? Cp949::decode(f.bytes) : QString();
}

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

} // namespace

QString buttonFile() { return OrvPaths::programPath(QStringLiteral("ini/chart_button.ini")); }
QString xrayPrintFile() { return OrvPaths::programPath(QStringLiteral("ini/Xray_Print.ini")); }
QString labStdFile() { return OrvPaths::programPath(QStringLiteral("ini/labstd.ini")); }
QString chartListFile() { return OrvPaths::programPath(QStringLiteral("ini/chartlist.ini")); }
QString splitterFile() { return OrvPaths::programPath(QStringLiteral("ini/chartsplt.slf")); }
QString degiGridFile() { return OrvPaths::programPath(QStringLiteral("form/sp_w_degi.ss3")); }
QString suNapGridFile() { return OrvPaths::programPath(QStringLiteral("form/sp_w_sunap.ss3")); }
QString ybAddFile() { return OrvPaths::programPath(QStringLiteral("ini/용법추가사항.txt")); }
QString chamJoFile() { return OrvPaths::programPath(QStringLiteral("ini/조제시참고.txt")); }

bool writeFile(const QString &path, const QByteArray &bytes)
{
    // The folder has to exist before the save; mkpath also succeeds when it is already there.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    return SaveFile::save(path, bytes);
}

// The text "03 1,xx,05 0" sets entry 3 to true, sets it again for "xx", then sets entry 5 to
// false. Fields before the first readable one are dropped, as `entry` is still -1.
QList<std::optional<bool>> parseButtons(const QString &text, int entries)
{
    QList<std::optional<bool>> checked(entries);
    int entry = -1;
    bool flag = false;
    static const QRegularExpression fieldEnd(QStringLiteral("[,\r\n]"));
    const QStringList fields = text.split(fieldEnd, Qt::SkipEmptyParts);
    for (const QString &field : fields) {
        const QString f = field.trimmed();
        // A two-character field passes as well: in "01" the last digit doubles as the flag, giving
        // entry 1 checked.
        if (f.size() >= 2 && isDigit(f.at(0)) && isDigit(f.at(1)) && isDigit(f.back())) {
            entry = f.left(2).toInt();
            flag = f.back() != QLatin1Char('0');
        }
        if (entry >= 0 && entry < entries)
            checked[entry] = flag;
    }
    return checked;
}

QString formatButtons(const QList<bool> &checked)
{
    QString text;
    // Entry 3 checked gives "03 1" and CR LF, the form parseButtons reads back. Two digits suffice
    // up to entry 99.
    for (int i = 0; i < checked.size(); ++i)
        text += QStringLiteral("%1 %2\r\n").arg(i, 2, 10, QLatin1Char('0')).arg(checked.at(i) ? 1 : 0);
    return text;
}

QList<std::optional<bool>> readButtons(int entries)
{
    bool exists = false;
    const QString text = fileText(buttonFile(), &exists);
    // A missing file arrives as empty text and yields nullopt for each entry.
    return parseButtons(text, entries);
}

void writeButtons(const QList<bool> &checked) { writeFile(buttonFile(), formatButtons(checked).toLatin1()); }

QList<int> parsePrinterPositions(const QString &text, int boxes)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    // The piece after the final line end is removed, or one number followed by a line end would
    // yield two positions. Blank lines further up still count, since a line's place decides its
    // box.
    if (!lines.isEmpty() && lines.back().trimmed().isEmpty())
        lines.removeLast();
    QList<int> positions;
    for (const QString &line : lines) {
        if (positions.size() >= boxes)
            break;
        positions << int(leadingNumber(line));
    }
    return positions;
}

QList<int> readPrinterPositions(int boxes)
{
    bool exists = false;
    const QString text = fileText(xrayPrintFile(), &exists);
    return exists ? parsePrinterPositions(text, boxes) : QList<int>();
}

void writePrinterPositions(const QList<int> &positions)
{
    QString text;
    for (int p : positions)
        text += QString::number(p) + QStringLiteral("\r\n");
    writeFile(xrayPrintFile(), text.toLatin1());
}

std::optional<int> readNumberFile(const QString &path)
{
    bool exists = false;
    const QString text = fileText(path, &exists);
    if (!exists)
        return std::nullopt;
    return int(leadingNumber(text.section(QLatin1Char('\n'), 0, 0)));
}

bool writeNumberFile(const QString &path, int value) { return writeFile(path, QByteArray::number(value) + "\r\n"); }

std::optional<int> readLabStd() { return readNumberFile(labStdFile()); }

void writeLabStd(int value) { writeNumberFile(labStdFile(), value); }

QString joinTextLines(const QStringList &lines)
{
    qsizetype first = 0;
    // Only leading empty lines go: "", "a", "", "b" becomes "a", a blank line and "b". With
    // nothing but empty lines the result is empty.
    while (first < lines.size() && lines.at(first).isEmpty())
        ++first;
    return lines.mid(first).join(QStringLiteral("\r\n"));
}

QString readJoinedText(const QString &path)
{
    bool exists = false;
    const QStringList lines = Cp949::readLines(path, &exists);
    return exists ? joinTextLines(lines) : QString();
}

} // namespace orv::chartwin::ChartFiles
