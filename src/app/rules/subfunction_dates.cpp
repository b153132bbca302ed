#include "app/rules/subfunction_dates.h"

#include "app/base/clockservice.h"
#include "app/grid/spreadmodel.h"
#include "app/text/trimspaces.h"

using namespace orv::app;

namespace {

const QString kNotComputable = QStringLiteral("계산불능");
const QString kMale = QStringLiteral("남");
const QString kFemale = QStringLiteral("여");

// The seventh character as a digit; missing or non-digit counts 0.
int seventhDigit(const QString &jumin)
{
    if (jumin.size() < 7 || !jumin.at(6).isDigit())
        return 0;
    return jumin.at(6).digitValue();
}

bool allDigits(const QString &text)
{
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

struct CenturySex {
    int century;
    QString sex;
};

// Century and sex by the seventh digit, as the age operations read it.
CenturySex centuryOf(const QString &jumin, const QString &refYmd)
{
    const int d = seventhDigit(jumin);
    const bool female = d == 2 || d == 4 || d == 6 || d == 8 || d == 9;
    int century = 18;
    if (d == 1 || d == 2)
        century = 19;
    else if (d == 3 || d == 4)
        century = 20;
    else if (d >= 5 && d <= 8)
        century = jumin.left(6) <= refYmd.mid(2, 6) ? 20 : 19;
    return {century, female ? kFemale : kMale};
}

// The age text "years.months" from the two dates: calendar months, whole
// years by the YYYYMMDD numbers (11 months when they disagree).
QString ageText(const QString &birthYmd, const QString &refYmd)
{
    const int birth = birthYmd.toInt();
    const int ref = refYmd.toInt();
    const int months = (ref / 10000 - birth / 10000) * 12 + (ref / 100 % 100 - birth / 100 % 100);
    const int years = (ref - birth) / 10000;
    if (months / 12 == years)
        return QStringLiteral("%1.%2").arg(years).arg(months % 12, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1.11").arg(years);
}

QString referenceOrToday(const QString &date)
{
    const QString ymd = ymdText(date);
    return ymd.isEmpty() ? Clock::todayYmd() : ymd;
}

int checkDigit(const QString &jumin)
{
    static const int kWeights[12] = {2, 3, 4, 5, 6, 7, 8, 9, 2, 3, 4, 5};
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += jumin.at(i).digitValue() * kWeights[i];
    return (11 - sum % 11) % 10;
}

// Nai_Calc_T2 for a resident number: century and sex by the seventh digit.
QString ageFromJumin2(const QString &jumin, const QString &refYmd, QString &Sex)
{
    const int d = seventhDigit(jumin);
    const QString yy = jumin.left(2);
    int century = 0;
    if (d == 0 || d == 9)
        century = 18;
    else if (d == 1 || d == 2)
        century = 19;
    else if (d == 3 || d == 4)
        century = 20;
    else if (d == 7 || d == 8)
        century = yy.toInt() < 11 ? 20 : 19;
    else
        century = yy.toInt() < 30 ? 20 : 19; // two-digit year read as dates read it
    const QString birth = QString::number(century) + jumin.left(6);
    if (!allDigits(jumin.left(6)) || !ymdDate(birth).isValid() || !ymdDate(refYmd).isValid())
        return kNotComputable;
    if (d == 5 || d == 6)
        Sex.clear();
    else
        Sex = (d == 2 || d == 4 || d == 8 || d == 9) ? kFemale : kMale;
    return ageText(birth, refYmd);
}

} // namespace

namespace orv::app {

QString ymdText(const QString &date)
{
    QString t = trimSpaces(date);
    t.remove(QLatin1Char('-'));
    return t;
}

QString dashedYmd(const QString &ymd)
{
    if (ymd.size() != 8)
        return ymd;
    return ymd.left(4) + QLatin1Char('-') + ymd.mid(4, 2) + QLatin1Char('-') + ymd.mid(6, 2);
}

QDate ymdDate(const QString &ymd)
{
    if (ymd.size() != 8 || !allDigits(ymd))
        return {};
    return QDate::fromString(ymd, QStringLiteral("yyyyMMdd"));
}

QString residentBirthYmd(const QString &jumin, const QString &refYmd)
{
    QString number = trimSpaces(jumin);
    number.remove(QLatin1Char('-'));
    if (number.size() < 7)
        return {};
    const QString ymd = QString::number(centuryOf(number, ymdText(refYmd)).century) + number.left(6);
    return ymdDate(ymd).isValid() ? ymd : QString();
}

QString residentNumberShown(const QString &jumin)
{
    QString digits = trimSpaces(jumin);
    digits.remove(QLatin1Char('-'));
    return digits.size() > 6 ? digits.left(6) + QLatin1Char('-') + digits.mid(6, 7) : digits;
}

QString pregnancyWeekText(qint64 left)
{
    if (left > 280)
        return {};
    const qint64 days = 280 - left;
    return QStringLiteral("%1주 %2일").arg(days / 7).arg(days % 7);
}

} // namespace orv::app

namespace Class_W_SubFunction {

QString Nai_Calc_T(const QString &HDate, const QString &JuminNo, QString &Sex)
{
    const QString ref = referenceOrToday(HDate);
    const CenturySex cs = centuryOf(JuminNo, ref);
    Sex = cs.sex;
    const QString birth = QString::number(cs.century) + JuminNo.left(6);
    if (!ymdDate(birth).isValid())
        return kNotComputable;
    return ageText(birth, ref);
}

QString Nai_Calc_T2(const QString &CurDate, const QString &BirYmd, QString &Sex)
{
    QString ref = CurDate;
    if (ref.size() == 10)
        ref = ymdText(ref);
    else if (ref.size() != 8)
        ref = Clock::todayYmd();
    const QString bir = trimSpaces(BirYmd);
    const int len = int(bir.size());
    if (len == 8) {
        if (!ymdDate(bir).isValid() || !ymdDate(ref).isValid())
            return kNotComputable;
        Sex.clear();
        return ageText(bir, ref);
    }
    if (len == 7 || (len >= 9 && len <= 13))
        return ageFromJumin2(bir, ref, Sex);
    Sex.clear();
    if (len != 6)
        return kNotComputable;
    const bool recent = bir.left(2).toInt() < 10 && Clock::today().year() / 100 > 19;
    const QString birth = (recent ? QStringLiteral("20") : QStringLiteral("19")) + bir;
    if (!allDigits(bir) || !ymdDate(birth).isValid() || !ymdDate(ref).isValid())
        return kNotComputable;
    return ageText(birth, ref);
}

int Nai_Calc_ilSu_L(const QString &HDate, const QString &JuminNo)
{
    if (leadingNumber(JuminNo) == 0)
        return 0;
    const QString ref = ymdText(HDate);
    const QDate birth = ymdDate(QString::number(centuryOf(JuminNo, ref).century) + JuminNo.left(6));
    if (!birth.isValid())
        return 0;
    return int(birth.daysTo(ymdDate(ref)));
}

short JuminCheck(const QString &strJuminNum)
{
    if (strJuminNum.size() == 7)
        return 0;
    if (strJuminNum.size() != 13 || !allDigits(strJuminNum))
        return 9;
    if (strJuminNum.mid(2, 2).toInt() > 12 || strJuminNum.mid(4, 2).toInt() > 31 || seventhDigit(strJuminNum) > 4)
        return 9;
    return checkDigit(strJuminNum) == strJuminNum.at(12).digitValue() ? 1 : 9;
}

short JuMinCheck2(const QString &JM)
{
    const QString jm = trimSpaces(JM);
    if (jm.size() == 7)
        return 0;
    if (jm.size() != 13 || !allDigits(jm))
        return 9;
    const int d = seventhDigit(jm);
    if (d == 3 || d == 4)
        return 0;
    if (d != 1 && d != 2)
        return 9;
    if (!ymdDate(QStringLiteral("19") + jm.left(6)).isValid())
        return 9;
    return checkDigit(jm) == jm.at(12).digitValue() ? 1 : 9;
}

QString YMD_WeekDay_T(const QDate &vdate)
{
    static const char *const kNames[7] = {"일요일", "월요일", "화요일", "수요일", "목요일", "금요일", "토요일"};
    if (!vdate.isValid())
        return {};
    return vdate.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ')
           + QString::fromUtf8(kNames[vdate.dayOfWeek() % 7]);
}

QString LMP_To_EDC(const QString &lmpdate)
{
    const QDate lmp = ymdDate(ymdText(lmpdate));
    if (!lmp.isValid())
        return {};
    return lmp.addDays(280).toString(QStringLiteral("yyyyMMdd"));
}

int TimeToSecond(const QString &Tm)
{
    const auto part = [](const QString &t) { return int(leadingNumber(t)); };
    return part(Tm.mid(0, 2)) * 3600 + part(Tm.mid(3, 2)) * 60 + part(Tm.right(2));
}

int TimeToSecond_L(const QString &Tm) { return TimeToSecond(Tm); }

} // namespace Class_W_SubFunction
