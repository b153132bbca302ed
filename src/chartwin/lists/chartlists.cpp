/*
 * Builds the texts and starting selections of the chart windows' lists and menus, partly from
 * fixed tables and partly from the setup record or a date passed in. The functions keep no state
 * and return fresh values. Several results belong together by position: a starting selection is an
 * index into a list built by another function here, so adding or reordering entries means changing
 * both.
 */
#include "chartwin/lists/chartlists.h"

#include "app/rules/class_w_const.h"

using namespace orv::app;

namespace orv::chartwin::ChartLists {

namespace {

QStringList fromUtf8(std::initializer_list<const char *> items)
{
    QStringList l;
    for (const char *i : items)
        l << QString::fromUtf8(i);
    return l;
}

QString departmentOfSlot(const SetupRecord &rec, int slot)
{
    // The slot stores a department code, which has to be turned into a position before the name
    // can be looked up.
    return Class_W_Const::Item_Kwa_T(Class_W_Const::Kwa_Position_I(rec.Kwa(slot).Hos.Kwa_I));
}

const SetupKwaSlot &userSlot(const SetupRecord &rec) { return rec.Kwa(rec.User.UserKwaTabIndex); }

} // namespace

QStringList claimInsuranceClasses()
{
    return fromUtf8({"00.All", "11.보험입원공상", "12.보험입원", "21.보험외래공상", "22.보험외래투석", "23.보험외래",
                     "31.보호1입원", "32.보호2입원", "41.보호1외래투석", "42.보호1외래", "43.보호2외래투석",
                     "44.보호2외래", "51.자보입원", "52.자보통원", "61.산재입원", "62.산재통원", "88.DRG",
                     "91.보험.보호입원", "92.보험.보호외래", "99.보험모두"});
}

QStringList claimErrorClasses()
{
    return fromUtf8({"00.All", "01.공단외래", "02.공단입원", "03.공단모두", "04.보호외래", "05.보호입원",
                     "06.보호모두", "07.보험외래", "08.보험입원", "09.보험모두", "11.자보외래", "12.자보입원",
                     "13.자보모두", "14.산재외래", "15.산재입원", "16.산재모두", "17.공상외래", "18.공상입원",
                     "19.공상모두", "20.협진외래", "21.협진입원", "22.협진모두"});
}

QStringList previousChartPeriods() { return fromUtf8({"0.1개월", "1.2개월", "2.6개월", "3.1년", "4.전부"}); }

int previousChartPeriodStart(orv::chart::ChartVariant v, const SetupRecord &rec)
{
    // The result is a position in previousChartPeriods(): 1 selects "1.2개월", two months.
    return v == orv::chart::ChartVariant::Doctor ? rec.User.OldSlip_SearchKiKan_I : 1;
}

QStringList roomFilters()
{
    QStringList l{QStringLiteral("0.All")};
    for (int n = 1; n <= 9; ++n)
        l << QStringLiteral("%1.제%1진료실").arg(n);
    return l;
}

QStringList departments(const SetupRecord &rec)
{
    // A count of 0 still yields slot 1, so the list is never empty.
    const int slotCount = std::max<int>(1, rec.User.AskKwaSu_I);
    QStringList l;
    for (int n = 1; n <= slotCount; ++n)
        l << departmentOfSlot(rec, n);
    return l;
}

QStringList departmentFilters(const SetupRecord &rec) { return QStringList{QStringLiteral("00.All")} + departments(rec); }

// Makes one item per claim group, in order of first appearance. Departments A, B and C in groups
// 1, 2 and 1 give "1 A,C" and "2 B".
QStringList claimGroups(const SetupRecord &rec)
{
    constexpr int kMaxGroups = 9;
    QList<short> groups;
    QStringList items;
    for (int n = 1; n <= rec.User.AskKwaSu_I; ++n) {
        const short group = rec.Kwa(n).Ask.AskGroup_I;
        const QString dept = departmentOfSlot(rec, n);
        // groups and items grow together, so an index found in one is valid in the other.
        const qsizetype at = groups.indexOf(group);
        if (at >= 0) {
            items[at] += QLatin1Char(',') + dept;
        } else if (groups.size() < kMaxGroups) {
            // Once nine groups exist, a department of a new group is left out, while one of a
            // listed group still joins its item.
            groups << group;
            items << QString::number(group) + QLatin1Char(' ') + dept;
        }
    }
    return items;
}

QStringList claimYears(const QDate &today)
{
    QStringList l;
    // Eleven years with the current one at position 5: for 2024 the list runs from 2019 to 2029.
    // claimMonthDefault() relies on this.
    for (int y = today.year() - 5; y <= today.year() + 5; ++y)
        l << QStringLiteral("%1 년").arg(y);
    return l;
}

QStringList claimMonths()
{
    QStringList l;
    for (int m = 1; m <= 12; ++m)
        l << QStringLiteral("%1 월").arg(m, 2, 10, QLatin1Char('0'));
    return l;
}

ClaimMonthDefault claimMonthDefault(const QDate &today)
{
    // January falls back to December of the year before: position 4 in claimYears() and 11 in
    // claimMonths().
    if (today.month() == 1)
        return {4, 11};
    // Month positions start at 0, so the previous month is at month - 2: March gives 1, which is
    // "02 월".
    return {5, today.month() - 2};
}

FilterStart filterStart(const SetupRecord &rec)
{
    if (!rec.User.User_BonKwaDegi_B)
        return {};
    // The slot number serves directly as a position in departmentFilters(), because "00.All" takes
    // position 0 there.
    return {rec.User.UserKwaTabIndex, rec.User.User_JinRouSil_I};
}

std::array<MenuCaption, 10> bodySiteCaptions(const SetupRecord &rec)
{
    const Class_W_Setup_User &u = rec.User;
    const QString names[10] = {u.Dis_BuYee01_T, u.Dis_BuYee02_T, u.Dis_BuYee03_T, u.Dis_BuYee04_T,
                               u.Dis_BuYee05_T, u.Dis_BuYee06_T, u.Dis_BuYee07_T, u.Dis_BuYee08_T,
                               u.Dis_BuYee09_T, u.Dis_BuYee10_T};
    std::array<MenuCaption, 10> captions;
    // Blank names are flagged, not dropped, so position i keeps belonging to name i + 1.
    for (int i = 0; i < 10; ++i) {
        const QString c = QLatin1Char('(') + names[i] + QLatin1Char(')');
        // A blank name (empty or only blanks) hides its entry, as "()" would.
        captions.at(std::size_t(i)) = {c, !names[i].trimmed().isEmpty()};
    }
    return captions;
}

QStringList defLabHeaders(const SetupRecord &rec)
{
    QStringList l;
    // Setup entries count from 1 and blank ones are kept, so header i is at position i - 1.
    for (short i = 1; i <= Class_W_Setup_Public_Hang::kEntries; ++i)
        l << userSlot(rec).Hang.DefLab(i).trimmed();
    return l;
}

QStringList eyeLabHeaders(const SetupRecord &rec)
{
    QStringList l;
    for (short i = 1; i <= Class_W_Setup_Public_Hang::kEntries; ++i)
        l << userSlot(rec).Hang.EyeLab(i).trimmed();
    return l;
}

QStringList smallPictures(const SetupRecord &rec)
{
    const Class_W_Setup_User &u = rec.User;
    if (!u.Etc_SmallPicture_B)
        return {};
    QStringList l;
    for (const QString &p : {u.Etc_SmallPicture01_T, u.Etc_SmallPicture02_T, u.Etc_SmallPicture03_T,
                             u.Etc_SmallPicture04_T, u.Etc_SmallPicture05_T, u.Etc_SmallPicture06_T,
                             u.Etc_SmallPicture07_T, u.Etc_SmallPicture08_T, u.Etc_SmallPicture09_T,
                             u.Etc_SmallPicture10_T})
        if (!p.trimmed().isEmpty())
            l << p;
    return l;
}

SilSetting silComboSetting(const SetupRecord &rec)
{
    SilSetting s;
    // Each of the 20 captions first gets a numbered default such as "01.제 1진료실"; the loop below
    // overwrites those with a doctor's name.
    for (int n = 1; n <= 20; ++n)
        s.menuCaptions.at(std::size_t(n - 1)) = QStringLiteral("%1.제 %2진료실").arg(n, 2, 10, QLatin1Char('0')).arg(n);
    // The blank item takes position 0, so room n is at position n.
    s.silItems << QStringLiteral(" ");
    for (short n = 1; n <= 20; ++n) {
        const QString name = userSlot(rec).Hang.DrName(n).trimmed();
        // Stopping at the first blank name keeps position and room number equal. With names for 1,
        // 2 and 4, the items are the blank, 01 and 02, and caption 4 keeps its default.
        if (name.isEmpty())
            break;
        const QString item = QStringLiteral("%1.").arg(n, 2, 10, QLatin1Char('0')) + name;
        s.silItems << item;
        s.menuCaptions.at(std::size_t(n - 1)) = item;
    }
    return s;
}

} // namespace orv::chartwin::ChartLists
