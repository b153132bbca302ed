/*
 * Builds the texts of the claims desk's combos and the month it starts from, without touching any
 * widget. claimGroupItems folds the department slots of the settings into one item per claim
 * group; the other functions depend on their arguments alone or return fixed lists.
 */
#include "claims/desk/desksetup.h"

#include "app/rules/class_w_const.h"

namespace orv::claims::desk {

QStringList claimGroupItems(const orv::app::SetupRecord &setup)
{
    constexpr int kMaxGroups = 9;
    // groups and items run in parallel: the group at one index owns the text at the same index, so
    // both must grow together.
    QList<short> groups;
    QStringList items;
    for (short slot = 1; slot <= setup.User.AskKwaSu_I && slot <= orv::app::SetupRecord::kSlots; ++slot) {
        const short group = setup.Kwa(slot).Ask.AskGroup_I;
        const QString kwaText = Class_W_Const::Item_Kwa_T(Class_W_Const::Kwa_Position_I(setup.Kwa(slot).Hos.Kwa_I));
        const qsizetype at = groups.indexOf(group);
        if (at >= 0) {
            // Slots with groups 1, 2, 1 and texts A, B, C give "1 A,C" and "2 B". A group already
            // held still takes further texts once nine groups exist; only a tenth new group is
            // dropped.
            items[at] += QLatin1Char(',') + kwaText;
        } else if (groups.size() < kMaxGroups) {
            groups << group;
            items << QString::number(group) + QLatin1Char(' ') + kwaText;
        }
    }
    return items;
}

QDate previousMonth(const QDate &today)
{
    // Stepping back from the first of the month keeps the month's length out of it: 31 March goes
    // to 1 March, then 1 February. January leads to December of the year before.
    const QDate first(today.year(), today.month(), 1);
    return first.addMonths(-1);
}

QStringList yearItems(int center, const QString &suffix)
{
    QStringList items;
    for (int y = center - 10; y <= center + 10; ++y)
        items << QString::number(y) + suffix;
    return items;
}

QStringList monthItems(const QString &suffix)
{
    QStringList items;
    // Padded to two digits, so 3 becomes "03" and the texts sort in calendar order.
    for (int m = 1; m <= 12; ++m)
        items << QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')) + suffix;
    return items;
}

QStringList statementTypeItems()
{
    return {QStringLiteral("00.모두"),       QStringLiteral("11.보험입원공상"), QStringLiteral("12.보험입원"),
            QStringLiteral("21.보험외래공상"), QStringLiteral("22.보험외래투석"), QStringLiteral("23.보험외래"),
            QStringLiteral("31.보호1입원"),   QStringLiteral("32.보호2입원"),    QStringLiteral("41.보호1외래투석"),
            QStringLiteral("42.보호1외래"),   QStringLiteral("43.보호2외래투석"), QStringLiteral("44.보호2외래"),
            QStringLiteral("51.자보입원"),    QStringLiteral("52.자보통원"),     QStringLiteral("61.산재입원"),
            QStringLiteral("62.산재통원"),    QStringLiteral("88.DRG"),          QStringLiteral("91.보험.보호입원"),
            QStringLiteral("92.보험.보호외래"), QStringLiteral("99.보험모두")};
}

QStringList claimKindItems()
{
    return {QStringLiteral("0.일반청구"), QStringLiteral("1.보완청구"), QStringLiteral("2.추가청구"),
            QStringLiteral("3.누락청구")};
}

} // namespace orv::claims::desk
