#include "app/text/hangultext.h"

#include "app/text/cp949.h"
#include "app/text/trimspaces.h"

#include <algorithm>
#include <climits>

using namespace orv::app;

namespace {
// Bytes of one character (one code point) in the code page.
int charWidth(const QString &ch)
{
    return ch.size() == 1 && ch.at(0).unicode() < 0x80 ? 1 : static_cast<int>(Cp949::encode(ch).size());
}

// Byte counts are 16-bit: a count past 32,767 gives 32,767.
short saturated(qsizetype bytes) { return static_cast<short>(std::min<qsizetype>(bytes, SHRT_MAX)); }
} // namespace

namespace Class_W_SubFunction {

short HLen_I(const QString &tString)
{
    return saturated(Cp949::encode(tString).size());
}

QString HLeft_T(const QString &tString, int lLength)
{
    if (lLength <= 0)
        return {};
    return Cp949::decode(Cp949::encode(tString).left(lLength));
}

QString HRight_T(const QString &tString, int lLength)
{
    if (lLength <= 0)
        return {};
    return Cp949::decode(Cp949::encode(tString).right(lLength));
}

QString HMid_T(const QString &tString, int lStart, int lLength)
{
    const QByteArray bytes = Cp949::encode(tString);
    if (lStart < 1 || lStart > bytes.size() || lLength < 0)
        return {};
    return Cp949::decode(lLength == 0 ? bytes.mid(lStart - 1) : bytes.mid(lStart - 1, lLength));
}

QString HCut_T(const QString &text, int bytes)
{
    if (HLen_I(text) <= bytes)
        return text;
    QString out;
    int used = 0;
    for (const QChar c : text) {
        const int w = c.unicode() < 0x80 ? 1 : 2;
        if (used + w > bytes)
            break;
        out += c;
        used += w;
    }
    return used < bytes ? out + QString(bytes - used, u' ') : out;
}

QString HFit_T(const QString &text, int bytes)
{
    const QString cut = HCut_T(text, bytes);
    const int w = HLen_I(cut);
    return w < bytes ? cut + QString(bytes - w, u' ') : cut;
}

QString StringOverCheck(const QString &vdata, long MaxLen, bool /*LeftSpace*/)
{
    const QString text = trimSpaces(vdata);
    if (text.isEmpty())
        return QStringLiteral(" ");
    const int limit = static_cast<short>(MaxLen & 0xFFFF);
    // A character takes one or two bytes of the code page.
    if (text.size() * 2 <= limit || Cp949::encode(text).size() <= limit)
        return text;
    if (limit <= 0)
        return {};
    // The cut walks the characters, so that every character kept stays as it
    // is, one the code page lacks too (it counts as the '?' it is written as).
    int used = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype len = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const int width = charWidth(text.mid(i, len));
        if (used + width > limit) {
            // Byte `limit` opens a double-byte character: the bytes before it as they stand.
            if (width == 2 && used + 1 == limit)
                return text.left(i);
            break;
        }
        used += width;
        i += len;
    }
    return trimSpaces(text.left(i));
}

} // namespace Class_W_SubFunction

namespace M_DefModule {

short Text_To_Bytes_I(const QString &text, QByteArray &buffer, int start)
{
    const QByteArray bytes = Cp949::encode(text);
    if (bytes.isEmpty() || start < 0)
        return 0;
    if (buffer.size() < start + bytes.size())
        buffer.resize(start + bytes.size(), '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i)
        buffer[start + i] = bytes.at(i);
    return saturated(bytes.size());
}

} // namespace M_DefModule
