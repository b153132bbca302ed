/*
 * Maps a two-character statement type to what it selects, and an insurance class to its category
 * text. For inpatients the path has two steps: admissionKinds gives the admission kinds of a type,
 * and kindVisits gives the in/out kind and classes of one kind's visit rows. The outpatient
 * functions go from the type to the classes directly. All of them read constant data, so the order
 * of calls does not matter.
 */
#include "claims/targets/targettables.h"

namespace orv::claims {

namespace {

const QString k00 = QStringLiteral("00");
const QString k99 = QStringLiteral("99");

bool isTypeOf(const QString &code, std::initializer_list<const char *> codes)
{
    for (const char *c : codes)
        if (code == QLatin1String(c))
            return true;
    return false;
}

struct Category {
    short bunBoHum;
    const char *admission;
    const char *dialysis;
    const char *other;
};

// One row per insurance class; nullptr where the column has no category.
constexpr Category kCategories[] = {
    {1, nullptr, "22보험외래투석", "23보험외래"},
    {2, nullptr, "41보호1외래투석", "42보호1외래"},
    {3, nullptr, "43보호2외래투석", "44보호2외래"},
    {4, nullptr, "43보호2외래투석", "46보호2외래장애"},
    {5, nullptr, "43보호2외래투석", "46보호2외래장애"},
    {16, "21공상통원", nullptr, "21공상통원"},
    {7, "12보험입원", nullptr, nullptr},
    {19, "12보험입원", nullptr, nullptr},
    {21, "12보험입원", nullptr, nullptr},
    {29, "12보험입원", nullptr, nullptr},
    {8, "31보호1입원", nullptr, nullptr},
    {22, "31보호1입원", nullptr, nullptr},
    {9, "32보호2입원", nullptr, nullptr},
    {23, "32보호2입원", nullptr, nullptr},
    {10, "33보호2입원", nullptr, nullptr},
    {11, "33보호2입원", nullptr, nullptr},
    {24, "33보호2입원", nullptr, nullptr},
    {25, "33보호2입원", nullptr, nullptr},
    {12, "52자보통원", nullptr, nullptr},
    {13, "51자보입원", nullptr, nullptr},
    {26, "51자보입원", nullptr, nullptr},
    {14, "62산재통원", nullptr, nullptr},
    {15, "61산재입원", nullptr, nullptr},
    {27, "61산재입원", nullptr, nullptr},
    {17, "11공상입원", nullptr, nullptr},
    {28, "11공상입원", nullptr, nullptr},
};

} // namespace

bool isInpatientType(const QString &typeCode) { return isTypeOf(typeCode, {"11", "12", "31", "32", "51", "61"}); }

// The two empty-looking results mean opposite things: "00" returns nullopt, no limit on the kind,
// while a type missing from the table, such as "23" or "92", returns a set that matches no
// admission.
std::optional<ClassSet> admissionKinds(const QString &typeCode)
{
    struct TypeKinds {
        const char *type;
        ClassSet kinds;
    };
    static const TypeKinds kTypes[] = {
        {"12", {1}}, {"52", {2}}, {"51", {3}}, {"62", {4}},         {"61", {5}},
        {"21", {6}}, {"11", {7}}, {"31", {8}}, {"32", {9}},         {"88", {10}},
        {"91", {1, 8, 9}},                     {"99", {1, 6, 7, 8, 9}},
    };
    if (typeCode == k00)
        return std::nullopt;
    for (const TypeKinds &t : kTypes)
        if (typeCode == QLatin1String(t.type))
            return t.kinds;
    return ClassSet{};
}

// A class added here also needs a row in kCategories, or its category text comes back empty. Kind
// 9 spans two categories: classes 9 and 23 read "32보호2입원", the other four "33보호2입원".
KindVisits kindVisits(short kind)
{
    switch (kind) {
    case 1:
    case 10: return {2, {7, 19, 21, 29}};
    case 2: return {1, {12}};
    case 3: return {2, {13, 26}};
    case 4: return {1, {14}};
    case 5: return {2, {15, 27}};
    case 6: return {1, {16}};
    case 7: return {2, {17, 28}};
    case 8: return {2, {8, 22}};
    case 9: return {2, {9, 10, 11, 23, 24, 25}};
    default: return {2, {}};
    }
}

bool runsDialysisPart(const QString &typeCode) { return isTypeOf(typeCode, {"00", "99", "22", "41", "43"}); }

ClassSet dialysisClasses(const QString &typeCode)
{
    if (typeCode == k00 || typeCode == k99)
        return {1, 2, 3, 4, 5};
    if (typeCode == QLatin1String("22"))
        return {1};
    if (typeCode == QLatin1String("41"))
        return {2};
    if (typeCode == QLatin1String("43"))
        return {3, 4, 5};
    return {};
}

// The type does not fix the category: "44" selects classes 3, 4 and 5, of which only 3 is labelled
// "44보호2외래"; 4 and 5 get "46보호2외래장애".
ClassSet otherOutpatientClasses(const QString &typeCode, bool withClass16)
{
    if (isTypeOf(typeCode, {"00", "99", "92"}))
        return withClass16 ? ClassSet{1, 2, 3, 4, 5, 16} : ClassSet{1, 2, 3, 4, 5};
    if (typeCode == QLatin1String("23"))
        return {1};
    if (typeCode == QLatin1String("42"))
        return {2};
    if (typeCode == QLatin1String("44"))
        return {3, 4, 5};
    return {};
}

QString claimCategory(TargetSection section, short bunBoHum)
{
    // Each class has one row, so the first match decides. Class 16 gives "21공상통원" for admissions
    // and other outpatients, but its dialysis column is nullptr and gives an empty string.
    for (const Category &c : kCategories) {
        if (c.bunBoHum != bunBoHum)
            continue;
        const char *text = section == TargetSection::Admissions ? c.admission
                           : section == TargetSection::Dialysis ? c.dialysis
                                                                : c.other;
        return text ? QString::fromUtf8(text) : QString();
    }
    return {};
}

} // namespace orv::claims
