#include "app/text/cp949.h"

#include "app/base/regularfile.h"
#include "app/base/savefile.h"
#include "app/text/controlchars.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace {

// One converter each way per thread: a conversion descriptor keeps state
// between calls and cannot be shared by threads converting at once (a save
// on a workstation connection of its own runs in a thread).
class Converter
{
public:
    Converter(const char *to, const char *from) : m_cd(iconv_open(to, from)) {}
    ~Converter()
    {
        if (m_cd != reinterpret_cast<iconv_t>(-1))
            iconv_close(m_cd);
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Converts as much as it can; returns false when it stopped at an
    // invalid or incomplete sequence, leaving `in` at that sequence.
    bool run(char *&in, size_t &inLeft, std::vector<char> &out)
    {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        while (inLeft > 0) {
            char buffer[1024];
            char *outPtr = buffer;
            size_t outLeft = sizeof buffer;
            const size_t rc = iconv(m_cd, &in, &inLeft, &outPtr, &outLeft);
            out.insert(out.end(), buffer, outPtr);
            if (rc == static_cast<size_t>(-1) && errno != E2BIG)
                return false;
        }
        return true;
    }

private:
    iconv_t m_cd;
};

Converter &encoder()
{
    thread_local Converter c("CP949", "UTF-8");
    return c;
}

Converter &decoder()
{
    thread_local Converter c("UTF-8", "CP949");
    return c;
}

} // namespace

namespace orv::app::Cp949 {

QByteArray encode(const QString &text)
{
    if (text.isEmpty())
        return {};
    bool ascii = true;
    for (QChar ch : text)
        if (ch.unicode() >= 0x80) { ascii = false; break; }
    if (ascii)
        return text.toLatin1();

    {
        QByteArray utf8 = text.toUtf8();
        char *in = utf8.data();
        size_t inLeft = static_cast<size_t>(utf8.size());
        std::vector<char> out;
        if (encoder().valid() && encoder().run(in, inLeft, out))
            return QByteArray(out.data(), static_cast<qsizetype>(out.size()));
    }

    // Some character has no CP949 form: convert one character at a time.
    QByteArray result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch.unicode() < 0x80) {
            result.append(static_cast<char>(ch.unicode()));
            continue;
        }
        qsizetype len = (ch.isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        QByteArray utf8 = text.mid(i, len).toUtf8();
        i += len - 1;
        char *in = utf8.data();
        size_t inLeft = static_cast<size_t>(utf8.size());
        std::vector<char> out;
        if (encoder().valid() && encoder().run(in, inLeft, out))
            result.append(out.data(), static_cast<qsizetype>(out.size()));
        else
            result.append('?');
    }
    return result;
}

bool canEncode(const QString &text)
{
    if (std::all_of(text.begin(), text.end(), [](QChar ch) { return ch.unicode() < 0x80; }))
        return true;
    QByteArray utf8 = text.toUtf8();
    char *in = utf8.data();
    size_t inLeft = static_cast<size_t>(utf8.size());
    std::vector<char> out;
    return encoder().valid() && encoder().run(in, inLeft, out);
}

QByteArray encodeLine(const QString &text) { return encode(withoutControlChars(text)); }

QByteArray encodePrinterLine(const QString &text)
{
    constexpr char16_t kHighlight = 0x13;
    constexpr char16_t kWide = 0x0E;
    if (!hasControlChars(text))
        return encode(text);
    QString line;
    line.reserve(text.size());
    for (const QChar c : text)
        if (c == QChar(kHighlight) || c == QChar(kWide) || !isControlChar(c))
            line += c;
    return encode(line);
}

QString decode(const QByteArray &bytes)
{
    QString result;
    result.reserve(bytes.size());
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char b = data[i];
        if (b < 0x80) {
            result.append(QChar(b));
            continue;
        }
        if (!isLeadByte(b) || i + 1 >= n) {
            result.append(QChar(0xFFFD));
            continue;
        }
        char pair[2] = {static_cast<char>(b), static_cast<char>(data[i + 1])};
        char *in = pair;
        size_t inLeft = 2;
        std::vector<char> out;
        if (decoder().valid() && decoder().run(in, inLeft, out) && !out.empty()) {
            result.append(QString::fromUtf8(out.data(), static_cast<qsizetype>(out.size())));
            ++i;
        } else {
            result.append(QChar(0xFFFD));
        }
    }
    return result;
}

QStringList decodeLines(const QByteArray &bytes)
{
    QStringList lines;
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        lines << decode(line);
    }
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList readLines(const QString &path, bool *exists)
{
    const orv::app::RegularFile::Content file = orv::app::RegularFile::read(path);
    const bool opened = file.state == orv::app::RegularFile::State::Read;
    if (exists)
        *exists = opened;
    if (!opened)
        return {};
    return decodeLines(file.bytes);
}

bool writeLines(const QString &path, const QStringList &lines)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    if (!SaveFile::open(f))
        return false;
    bool written = true;
    for (const QString &l : lines)
        written = written && SaveFile::write(f, encodeLine(l) + "\r\n");
    return SaveFile::finish(f, written);
}

} // namespace orv::app::Cp949
