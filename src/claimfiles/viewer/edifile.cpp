/*
 * Loads a claim file whole, splits it into byte lines and cuts fields out of them by position.
 * Bytes are decoded only at the last step, in bytesText(), so positions keep their meaning in
 * lines with two-byte characters.
 */
#include "claimfiles/viewer/edifile.h"

#include "app/text/cp949.h"

#include <QFile>
#include <QFileInfo>

namespace orv::claimfiles::viewer {

// For the line "ABCDE", bytes 4 to 8 give "DE" and bytes 6 to 8 give nothing.
QString bytesText(const QByteArray &line, int first, int last)
{
    if (first < 1 || last < first || first > line.size())
        return {};
    return orv::app::Cp949::decode(line.mid(first - 1, last - first + 1));
}

QList<QByteArray> splitLines(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        const bool ended = end >= 0;
        if (!ended)
            end = bytes.size();
        QByteArray line = bytes.mid(start, end - start);
        // A CR goes only when an LF followed it; one at the very end of the file stays in the
        // line.
        if (ended && line.endsWith('\r'))
            line.chop(1);
        lines << line;
        // Steps over the LF, so a file ending in one gets no extra empty line.
        start = end + 1;
    }
    return lines;
}

EdiFile::Read EdiFile::read(const QString &path, const std::function<void(int)> &progress)
{
    m_lines.clear();
    QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return Read::Missing;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return Read::Failed;
    const qint64 length = f.size();
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return Read::Failed;
    QList<QByteArray> lines = splitLines(bytes);
    if (progress) {
        qint64 done = 0;
        for (const QByteArray &l : lines) {
            // The 2 stands for CR LF. Files with bare LF are overcounted, hence the cap at 100.
            done += l.size() + 2;
            progress(length > 0 ? int(qMin<qint64>(100, done * 100 / length)) : 100);
        }
        progress(100);
    }
    m_lines = std::move(lines);
    return Read::Done;
}

QByteArray EdiFile::line(int n) const
{
    return n >= 1 && n <= m_lines.size() ? m_lines.at(n - 1) : QByteArray();
}

} // namespace orv::claimfiles::viewer
