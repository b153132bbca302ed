/*
 * Reads a print code string once from left to right, adding plain text to the current line and
 * turning slash codes into settings, line breaks or the page number.
 */
#include "app/grid/printcodes.h"

namespace orv::app {

PrintCodeText printCodeText(const QString &codes, int page)
{
    PrintCodeText out;
    QString line;
    for (int i = 0; i < codes.size(); ++i) {
        // A slash at the very end has no code after it and is kept as text.
        if (codes.at(i) != QLatin1Char('/') || i + 1 >= codes.size()) {
            line += codes.at(i);
            continue;
        }
        const QChar code = codes.at(i + 1);
        if (code == QLatin1Char('/')) {
            line += QLatin1Char('/');
            ++i;
        } else if (code == QLatin1Char('n')) {
            out.lines << line;
            line.clear();
            ++i;
        } else if (code == QLatin1Char('c')) {
            out.centred = true;
            ++i;
        } else if (code == QLatin1Char('p')) {
            line += QString::number(page);
            ++i;
        } else if (codes.mid(i + 1, 3) == QLatin1String("fb1")) {
            out.bold = true;
            i += 3;
        } else if (codes.mid(i + 1, 3) == QLatin1String("fz\"")) {
            // For /fz"12" at i = 0 the closing quote is at 6, so the two characters from 4 give 12
            // and reading goes on after the quote.
            const int close = codes.indexOf(QLatin1Char('"'), i + 4);
            if (close < 0) {
                line += codes.mid(i);
                break;
            }
            out.pointSize = codes.mid(i + 4, close - i - 4).toInt();
            i = close;
        } else {
            // An unknown code keeps its slash; the next round reads the following character as
            // text.
            line += codes.at(i);
        }
    }
    // A closing /n adds no empty last line, while empty lines before it are kept.
    if (!line.isEmpty())
        out.lines << line;
    return out;
}

} // namespace orv::app
