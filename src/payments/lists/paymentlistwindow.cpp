/*
 * Builds the strings behind the payment list window from the settings record, the staff list or
 * plain arguments, without reading the database. Several functions come in pairs that must change
 * together: outpatientClassIndex counts into insuranceClassItems, and collectorOfItem cuts apart
 * what collectorItems padded. In departmentTabs the three lists run in parallel, so one tab index
 * serves caption, code and rooms. Both report headers go through paymentReportHeader and differ
 * only in title.
 */
#include "payments/lists/paymentlistwindow.h"

#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/settings/setup_rec.h"
#include "app/settings/subfunction_kwa.h"

#include <algorithm>

using namespace orv::app;

namespace orv::payments {

namespace {

// "20240305" becomes "2024년 03월 05일"; text of any other length, an empty date included, passes
// through unchanged.
QString reportDate(const QString &ymd)
{
    if (ymd.size() != 8)
        return ymd;
    return ymd.left(4) + QStringLiteral("년 ") + ymd.mid(4, 2) + QStringLiteral("월 ") + ymd.mid(6, 2) +
           QStringLiteral("일");
}

QString slotDepartmentItem(const SetupRecord &rec, int slot)
{
    return Class_W_Const::Item_Kwa_T(Class_W_Const::Kwa_Position_I(rec.Kwa(slot).Hos.Kwa_I));
}

} // namespace

QStringList insuranceClassItems()
{
    QStringList items;
    const int last = Class_W_Const::Item_PersonBoHumBun_T(-1).toInt();
    for (short i = 0; i <= last; ++i)
        items << Class_W_Const::Item_PersonBoHumBun_T(i);
    const char *const extra[] = {".외래+입원", ".종합검진만", ".외래만", ".입원만"};
    for (int i = 0; i < 4; ++i)
        items << QString::number(last + 1 + i) + QString::fromUtf8(extra[i]);
    return items;
}

// List indexes equal class codes, so the extras start at last + 1 and the third of them sits at
// last + 3: with a last code of 29, index 32.
int outpatientClassIndex() { return Class_W_Const::Item_PersonBoHumBun_T(-1).toInt() + 3; }

QStringList collectorItems(const SpreadModel &userList)
{
    QStringList items{QStringLiteral("모두")};
    for (int r = 1; r <= userList.MaxRows(); ++r)
        items << userList.text(r, 2).leftJustified(30, QLatin1Char(' '))
                     + userList.text(r, 1).leftJustified(30, QLatin1Char(' '));
    return items;
}

QString collectorOfItem(const QString &item)
{
    if (item == QStringLiteral("모두"))
        return {};
    // The name field is padded to 30 characters, so the first 20 never reach the user id; a name
    // longer than 20 comes back cut.
    return item.left(20).trimmed();
}

QStringList receiptDepartmentItems(const SetupRecord &rec)
{
    if (rec.User.AskKwaSu_I < 2)
        return {slotDepartmentItem(rec, 1)};
    return Class_W_SubFunction::Kwa_Items_Configured(QStringLiteral("00. 모든과"), rec);
}

QString doctorRoomCaption(const QString &drName, int n)
{
    const QString name = drName.trimmed();
    if (name.isEmpty())
        return QString::number(n) + QStringLiteral("진료");
    // A slash at index 0 is left alone, because cutting there would give an empty caption.
    const int slash = name.indexOf(QLatin1Char('/'));
    return slash >= 1 ? name.left(slash) : name;
}

DepartmentTabs departmentTabs(const SetupRecord &rec)
{
    DepartmentTabs tabs;
    tabs.departments << QStringLiteral("모든과");
    tabs.codes << 0;
    // Placeholder that keeps the three lists the same length; it is filled after the loop, once
    // the largest slot is known.
    tabs.rooms << QStringList();
    int widest = 1;
    const int slotCount = std::clamp<int>(rec.User.AskKwaSu_I, 0, SetupRecord::kSlots);
    for (int d = 1; d <= slotCount; ++d) {
        const QString item = slotDepartmentItem(rec, d);
        const QString caption = item.left(2) + item.mid(3, 2);
        tabs.departments << caption;
        tabs.codes << short(caption.left(2).toInt());
        QStringList rooms{QStringLiteral("모든실")};
        for (int n = 1; n <= rec.Kwa(d).Hos.JinRouSilSu_I; ++n)
            rooms << QString::number(n) + QStringLiteral("진료실");
        widest = std::max<int>(widest, int(rooms.size()));
        tabs.rooms << rooms;
    }
    QStringList all{QStringLiteral("모든실")};
    // widest already counts the "모든실" entry: slots with 2 and 3 rooms give 4, so n runs from 1 to
    // 3.
    for (int n = 1; n < widest; ++n)
        all << doctorRoomCaption(rec.Kwa(1).Hang.DrName(short(n)), n);
    tabs.rooms[0] = all;
    return tabs;
}

namespace {
QString paymentReportHeader(const QString &title, const QString &collector, const QString &d0, const QString &d1,
                            const QDate &today)
{
    const QString who = collector.isEmpty() ? QString() : QStringLiteral("수납자: ") + collector + QLatin1Char(' ');
    // The title brings the opening parenthesis that is closed here, and "/n" is a literal slash
    // and letter, not a newline character.
    return who + title + reportDate(d0) + QStringLiteral(" ~ ") + reportDate(d1) + QStringLiteral(")   작성일자 : ") +
           reportDate(today.toString(QStringLiteral("yyyyMMdd"))) + QStringLiteral("/n");
}

} // namespace

QString listReportHeader(bool registerReport, const QString &collector, const QString &d0, const QString &d1,
                         const QDate &today)
{
    return paymentReportHeader(registerReport ? QStringLiteral("수납대장현황표 (") : QStringLiteral("수납장부현황표 ("),
                        collector, d0, d1, today);
}

QString totalsReportHeader(const QString &collector, const QString &d0, const QString &d1, const QDate &today)
{
    return paymentReportHeader(QStringLiteral("수납집계현황표 ("), collector, d0, d1, today);
}

QString listReportFooter(int pages) { return QStringLiteral("/fz\"10\"/fb1/c/p//") + QString::number(pages); }

} // namespace orv::payments
