/*
 * Translates the review-group list into sets of insurance classes and tells which rules a class is
 * subject to. The review picks its visits by the full text of a group item, while the deletion of
 * old findings goes by the item's number; both read the same table, so a group covers the same
 * classes in either step. An answer of nullopt means that the caller adds no class condition.
 */
#include "claims/review/reviewgroups.h"

#include "app/grid/spreadmodel.h"

namespace orv::claims {

namespace {

// Both ends are included: range(2, 5) gives 2, 3, 4 and 5.
ClassSet range(short from, short to)
{
    ClassSet out;
    for (short c = from; c <= to; ++c)
        out << c;
    return out;
}

struct Group {
    const char *text;
    ClassSet classes;
};

// The groups 1 to 22 of the review-group list with their classes; "00.All"
// reviews every class but 0 and 6 and deletes every class, so it is not a
// row of its own.
const QList<Group> &groups()
{
    // The two digits in front are the group's number for deletedClasses, so they must stay unique;
    // 10 is not used.
    static const QList<Group> g{
        {"01.공단외래", {1}},
        {"02.공단입원", {7}},
        {"03.공단모두", {1, 7}},
        {"04.보호외래", range(2, 5)},
        {"05.보호입원", range(8, 11)},
        {"06.보호모두", range(2, 5) + range(8, 11)},
        {"07.보험외래", range(1, 5)},
        {"08.보험입원", range(7, 11)},
        {"09.보험모두", range(1, 5) + range(7, 11)},
        {"11.자보외래", {12}},
        {"12.자보입원", {13, 26}},
        {"13.자보모두", {12, 13, 26}},
        {"14.산재외래", {14}},
        {"15.산재입원", {15, 27}},
        {"16.산재모두", {14, 15, 27}},
        {"17.공상외래", {16}},
        {"18.공상입원", {17, 28}},
        {"19.공상모두", {16, 17, 28}},
        {"20.협진외래", {18}},
        {"21.협진입원", {19, 29}},
        {"22.협진모두", {18, 19, 29}},
    };
    return g;
}

const QString kAll = QStringLiteral("00.All");

} // namespace

bool isAdmissionRuleClass(short c) { return (c >= 7 && c <= 15) || c == 17 || c == 19 || (c >= 20 && c <= 29); }

bool isFullyReviewedClass(short c)
{
    return (c >= 1 && c <= 5) || (c >= 7 && c <= 11) || c == 16 || c == 17 || (c >= 21 && c <= 25) || c == 28;
}

// "07.보험외래" gives 7 and "00.All" gives 0, which the callers take as no restriction.
short itemNumber(const QString &item) { return short(orv::app::leadingNumber(item.left(2))); }

std::optional<ClassSet> reviewedClasses(const QString &groupText)
{
    if (groupText == kAll)
        return ClassSet{range(1, 5) + range(7, 29)};
    for (const Group &g : groups())
        if (groupText == QString::fromUtf8(g.text))
            return g.classes;
    return std::nullopt;
}

std::optional<ClassSet> deletedClasses(short group)
{
    // Number 0 matches no row, so "00.All" deletes findings of classes 0 and 6 too, although the
    // review leaves them out.
    for (const Group &g : groups())
        if (itemNumber(QString::fromUtf8(g.text)) == group)
            return g.classes;
    return std::nullopt;
}

void addClassCondition(orv::app::Sql &q, const char *column, const ClassSet &classes)
{
    q.andIn(QLatin1String(column), QVariantList(classes.cbegin(), classes.cend()));
}

} // namespace orv::claims
