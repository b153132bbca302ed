#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

// A written claim file read back as it stands: its lines as bytes of code
// page 949 and fields cut by byte position. Nothing here repairs a line: a
// short line gives shortened or empty fields, a broken byte decodes as the
// replacement character.
namespace orv::claimfiles::viewer {

// Bytes `first` to `last` (counted from 1) of `line`, decoded; the part the
// line holds when it is shorter, empty when it ends before `first`.
QString bytesText(const QByteArray &line, int first, int last);

class EdiFile
{
public:
    enum class Read { Missing, Failed, Done };
    // Reads `path` into its lines (CR LF or LF ends a line; a last line
    // without an end counts). `progress` hears the share read so far in
    // percent after each line. A failed read leaves no lines.
    Read read(const QString &path, const std::function<void(int percent)> &progress = {});
    // Line n, counted from 1; empty out of range.
    QByteArray line(int n) const;
    int lineCount() const { return int(m_lines.size()); }
    const QList<QByteArray> &lines() const { return m_lines; }
    void setLines(QList<QByteArray> lines) { m_lines = std::move(lines); }

private:
    QList<QByteArray> m_lines;
};

// Splits a file's bytes into its lines as EdiFile::read does.
QList<QByteArray> splitLines(const QByteArray &bytes);

} // namespace orv::claimfiles::viewer
