#include "app/rules/subfunction_codes.h"

#include "app/rules/zxdim.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

const QString kRightOps = QStringLiteral("+-/*~");
const QString kLeftOps1 = QStringLiteral("+-*/");
const QStringList kLeftOps2 = {QStringLiteral("**"), QStringLiteral("++"), QStringLiteral("//"), QStringLiteral("--"),
                               QStringLiteral("-L"), QStringLiteral("-P"), QStringLiteral("-X")};

// The whole part of a decimal text and its first `digits` decimals as one
// integer (sign kept): "1.125", 3 -> 1125.
qint64 scaledDecimal(const QString &text, int digits)
{
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? text : text.left(point);
    QString decimals = point < 0 ? QString() : text.mid(point + 1, digits);
    decimals = decimals.leftJustified(digits, QLatin1Char('0'));
    const bool negative = whole.startsWith(QLatin1Char('-'));
    const qint64 magnitude = std::llabs(whole.toLongLong()) * qint64(std::pow(10, digits)) + decimals.toLongLong();
    return negative ? -magnitude : magnitude;
}

// Drops the last decimal of a scaled value, adding one unit when it was 5 or more.
qint64 dropDigitHalfUp(qint64 scaled) { return scaled / 10 + (std::llabs(scaled % 10) >= 5 ? 1 : 0); }

} // namespace

namespace Class_W_SubFunction {

QString LeftMediCode(const QString &vdata, int DataLen)
{
    if (DataLen == 1) {
        const QString head = vdata.left(1);
        return !head.isEmpty() && kLeftOps1.contains(head) ? head : QString();
    }
    const QString head = vdata.left(std::max(DataLen, 0)).toUpper();
    return kLeftOps2.contains(head) ? head : QString();
}

QString RightMediCode(const QString &vdata)
{
    const QString tail = vdata.right(1);
    return !tail.isEmpty() && kRightOps.contains(tail) ? tail : QString();
}

bool RightCode_Bi_B(const QString &Text_T) { return !RightMediCode(Text_T).isEmpty(); }

MediCodeParts Split_MediCode(const QString &vdata)
{
    MediCodeParts parts;
    parts.code = vdata;
    parts.right = RightMediCode(parts.code);
    if (!parts.right.isEmpty())
        parts.code.chop(1);
    parts.left = LeftMediCode(parts.code, 2);
    if (parts.left.isEmpty())
        parts.left = LeftMediCode(parts.code, 1);
    parts.code.remove(0, parts.left.size());
    return parts;
}

int SaSa_O_Ip(float KumYek)
{
    QString text = QString::number(double(KumYek), 'g', 7);
    if (text.contains(QLatin1Char('e')))
        text = QString::number(double(KumYek), 'f', 7);
    return int(dropDigitHalfUp(scaledDecimal(text, 1)));
}

float SaSa_O_Ip_Sosu2(float JumSu, short)
{
    const double r = M_DefModule::Round_Half_Up(double(JumSu), 3);
    return float(double(dropDigitHalfUp(scaledDecimal(QString::number(r, 'f', 3), 3))) / 100.0);
}

float JumSu_To_DanGa(float JumSu, short SuGaBun, float UnitValue)
{
    if (SuGaBun != 1 && SuGaBun != 2)
        return JumSu;
    const float product = JumSu * UnitValue;
    const float won = std::trunc(product);
    return float(SaSa_O_Ip(won / 10.0f) * 10);
}

bool MediBun_To_NeWeJuSa_B(short BunBoHumMedi, short BuniLBanBun, short BunNeWon, short ChartBohumBun)
{
    const bool oralOrExternal = (BunBoHumMedi >= 12 && BunBoHumMedi <= 15) || BuniLBanBun == 3 || BuniLBanBun == 4;
    const bool inpatient = (ChartBohumBun >= 6 && ChartBohumBun <= 11) || ChartBohumBun == 13 || ChartBohumBun == 15
                           || ChartBohumBun == 17 || ChartBohumBun == 19;
    return BunNeWon == 0 && oralOrExternal && !inpatient;
}

short Kwa_To_GaNaDa_I(short Kwaindex)
{
    switch (Kwaindex) {
    case 1: case 2: case 11: case 20: case 23:
        return 1;
    case 4: case 5: case 6: case 7: case 8: case 9: case 10:
    case 12: case 13: case 14: case 15: case 21:
        return 2;
    default:
        return 3;
    }
}

} // namespace Class_W_SubFunction

namespace M_DefModule {

double Round_Half_Up(double value, int n)
{
    if (value < 0)
        return -Round_Half_Up(-value, n);
    const double scale = std::pow(10.0, n);
    const double next = std::trunc(value * std::pow(10.0, n + 1));
    const bool up = std::fmod(std::fabs(next), 10.0) >= 5.0;
    return (std::trunc(value * scale) + (up ? 1.0 : 0.0)) / scale;
}

} // namespace M_DefModule
