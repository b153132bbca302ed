/*
 * Finds the claim files of one month, kind and generation in a folder by the pattern of their
 * names and turns each into a list item. claimFileItems builds the pattern from kindPrefix and the
 * choice, filters the folder's names and pads the text that fileDescription makes. itemFileName
 * later cuts the name out of the item again, so the padding and kDescriptionWidth must stay in
 * step.
 */
#include "claimfiles/edilists/filelist.h"

#include <QDir>
#include <QRegularExpression>

namespace orv::claimfiles::edilists {

namespace {
// The description stops before this column of an item.
constexpr int kDescriptionWidth = 39;
} // namespace

QString kindPrefix(int kindPosition)
{
    switch (kindPosition) {
    case 1:
        return QStringLiteral("RE");
    case 2:
        return QStringLiteral("AD");
    case 3:
        return QStringLiteral("DR");
    default:
        return QString();
    }
}

QString fileDescription(const QString &fileName, int prefixLength, bool form060)
{
    const QString ext = fileName.right(3).toUpper();
    QString text;
    if (ext.startsWith(QLatin1Char('B')))
        text = QStringLiteral("건강보험");
    else if (ext.startsWith(QLatin1Char('C')))
        text = QStringLiteral("의료보호");
    const QChar last = ext.isEmpty() ? QChar() : ext.back();
    if (last == (form060 ? QLatin1Char('0') : QLatin1Char('1')))
        text += QStringLiteral(" 입원");
    else if (last == (form060 ? QLatin1Char('1') : QLatin1Char('2')))
        text += QStringLiteral(" 외래");
    // Skips the prefix and the four year-month digits, in form 060 the week digit too:
    // "RE05080001.B01" with prefix length 2 gives "0001".
    text += QStringLiteral(" : ") + fileName.mid(prefixLength + (form060 ? 5 : 4), 4);
    return text.left(kDescriptionWidth);
}

QStringList claimFileItems(const QString &folder, const FileListChoice &choice)
{
    const QString prefix = kindPrefix(choice.kindPosition);
    const QString yymm = choice.year.mid(2, 2) + choice.month.left(2);
    QString pattern = QRegularExpression::escape(prefix + yymm);
    if (choice.form060)
        pattern += QRegularExpression::escape(choice.weekItem.left(1)) + QStringLiteral("....\\....");
    else
        pattern += QStringLiteral("....\\..*");
    const QRegularExpression match(QRegularExpression::anchoredPattern(pattern),
                                   QRegularExpression::CaseInsensitiveOption);
    QStringList items;
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &name : names) {
        if (!match.match(name).hasMatch())
            continue;
        // An empty week item shortens the pattern to 12 characters; this length test then lets no
        // file through.
        if (choice.form060 && name.size() - prefix.size() != 13)
            continue;
        if (!choice.form060 && name.endsWith(QLatin1Char('0')))
            continue;
        // A description has 3 to 39 characters, so after the 38 blanks the name starts at index 41
        // or later, behind the cut at 39 in itemFileName.
        items << fileDescription(name, int(prefix.size()), choice.form060) + QString(38, QLatin1Char(' ')) + name;
    }
    return items;
}

QString itemFileName(const QString &item) { return item.mid(kDescriptionWidth).trimmed(); }

} // namespace orv::claimfiles::edilists
