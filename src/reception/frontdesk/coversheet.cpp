/*
 * Builds the text placed on a pre-printed chart cover and keeps its layout in a settings file.
 * Labels, values, settings rows and file lines are matched by position alone, so a change to the
 * order of one must be made in all. Layout parts stay as text from file to window and back, and
 * become numbers only in coverTexts, which pairs each row with its value.
 */
#include "reception/frontdesk/coversheet.h"

#include "app/base/orvpaths.h"
#include "app/grid/spreadmodel.h"
#include "app/text/cp949.h"
#include "reception/frontdesk/receptionslip.h"
#include "reception/registration/registrationpanel.h"

using namespace orv::app;

namespace orv::reception {

const QStringList &coverLabels()
{
    static const QStringList labels = [] {
        QStringList l = slipLabels().mid(0, kSlipItems);
        l << QStringLiteral("나    이") << QStringLiteral("성    별") << QStringLiteral("초진일자");
        return l;
    }();
    return labels;
}

QStringList coverValues(const RegistrationPanel &panel, const QStringList &comboItems, const QDate &today)
{
    QStringList v = slipValues(panel, comboItems);
    v << panel.age << panel.sex;
    // "20240305" becomes "2024-03-05"; text that is no valid date is passed on trimmed, and only a
    // blank one gives way to today.
    const QDate first = QDate::fromString(panel.ymdStart.trimmed(), QStringLiteral("yyyyMMdd"));
    if (!panel.ymdStart.trimmed().isEmpty())
        v << (first.isValid() ? first.toString(QStringLiteral("yyyy-MM-dd")) : panel.ymdStart.trimmed());
    else
        v << today.toString(QStringLiteral("yyyy-MM-dd"));
    return v;
}

QString coverSettingsFile() { return OrvPaths::programPath(QStringLiteral("ini/진료기록부설정.ini")); }

QList<CoverRow> readCoverSettings(bool *exists)
{
    bool there = false;
    const QStringList lines = Cp949::readLines(coverSettingsFile(), &there);
    if (exists)
        *exists = there;
    QList<CoverRow> rows(kCoverRows);
    if (!there)
        return rows;
    // Lines past kCoverRows are ignored, and rows without a line keep their defaults.
    for (int i = 0; i < kCoverRows && i < lines.size(); ++i) {
        QStringList parts = lines.at(i).split(u',');
        for (QString &p : parts)
            p = p.trimmed();
        CoverRow &r = rows[i];
        r.y = parts.value(0);
        r.x = parts.value(1);
        if (leadingNumber(parts.value(2)) > 0)
            r.size = parts.value(2);
        r.bold = parts.value(3);
    }
    return rows;
}

bool writeCoverSettings(const QList<CoverRow> &rows)
{
    QStringList lines;
    for (const CoverRow &r : rows)
        lines << u' ' + r.y.trimmed() + QStringLiteral(", ") + r.x.trimmed() + QStringLiteral(", ") + r.size.trimmed() +
                     QStringLiteral(", ") + r.bold.trimmed();
    return Cp949::writeLines(coverSettingsFile(), lines);
}

QList<CoverText> coverTexts(const QList<CoverRow> &rows, const QStringList &values)
{
    QList<CoverText> out;
    for (int i = 0; i < rows.size(); ++i) {
        const CoverRow &r = rows.at(i);
        CoverText t;
        t.y = leadingNumber(r.y);
        t.x = leadingNumber(r.x);
        // Skipped rows leave no gap, so an index into the result is not a row number.
        if (t.x <= 0 || t.y <= 0)
            continue;
        const double size = leadingNumber(r.size);
        // Rows need not come from readCoverSettings, so the default size is applied here too.
        t.size = size > 0 ? size : kCoverDefaultSize;
        t.bold = leadingNumber(r.bold) == 1;
        t.text = values.value(i).trimmed();
        out << t;
    }
    return out;
}

} // namespace orv::reception
