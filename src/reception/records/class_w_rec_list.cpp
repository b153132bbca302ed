/*
 * Reads one visit row of `list` into a record and lets other code walk over that record column by
 * column. The table kFields pairs each column name with a pointer to the record's member, and
 * loading, value lookup and comparison all go through it, so a new column needs one entry there
 * and no further code. Find_B clears the record, queries by the four-part key and hands the
 * current row to fill, which picks the read by the member's type. The functions in orv::reception
 * work on records already in memory and touch no database.
 */
#include "class_w_rec_list.h"

#include "app/db/class_adoengine.h"
#include "app/text/hangultext.h"
#include "app/text/trimspaces.h"

#include <type_traits>

using namespace orv::app;

namespace {

// The placeholders are bound by position, so the order here must match the argument list in
// Find_B.
constexpr auto kVisit = "SELECT * FROM list WHERE chartno_t = ? AND ymd_t = ? AND kwa_i = ? AND ipwe_i = ?";

using R = Class_W_Rec_List;

// Named only to make the table readable. Entries without it take the default false, and only text
// fields look at the flag.
constexpr bool kTrimmed = true;

// The four key columns must stay first, because fill skips them by count and not by name. The
// order of the rest decides the order in which differingColumns reports.
const orv::reception::ListField kFields[] = {
    {"ChartNo_T", &R::ChartNo_T},         {"Ymd_t", &R::Ymd_t},
    {"Kwa_I", &R::Kwa_I},                 {"IpWe_I", &R::IpWe_I},
    {"BunBoHum_I", &R::BunBoHum_I},       {"BunJubSu_I", &R::BunJubSu_I},
    {"BunJinRou_I", &R::BunJinRou_I},     {"BunNeWon_I", &R::BunNeWon_I},
    {"Sil_I", &R::Sil_I},                 {"BunChoJeJin_I", &R::BunChoJeJin_I},
    {"TooYakilSu_I", &R::TooYakilSu_I},   {"YulYek_I", &R::YulYek_I},
    {"Number_Order_I", &R::Number_Order_I}, {"Number_PS_I", &R::Number_PS_I},
    {"Count_PS_I", &R::Count_PS_I},       {"Nm_Nurse_T", &R::Nm_Nurse_T, kTrimmed},
    {"Nm_Dr_T", &R::Nm_Dr_T, kTrimmed},   {"Nm_T", &R::Nm_T, kTrimmed},
    {"Age_T", &R::Age_T, kTrimmed},       {"JohapNo_T", &R::JohapNo_T, kTrimmed},
    {"JohapNm_T", &R::JohapNm_T, kTrimmed}, {"JungNo_T", &R::JungNo_T, kTrimmed},
    {"JohapBun_I", &R::JohapBun_I},       {"TimeJubSu_T", &R::TimeJubSu_T, kTrimmed},
    {"TimeJinRou_T", &R::TimeJinRou_T, kTrimmed}, {"New_I", &R::New_I},
    {"SW_Degi_I", &R::SW_Degi_I},         {"SW_Lab_I", &R::SW_Lab_I},
    {"SW_Xray_I", &R::SW_Xray_I},         {"SW_Physic_I", &R::SW_Physic_I},
    {"SW_Etc1_I", &R::SW_Etc1_I},         {"SW_Etc2_I", &R::SW_Etc2_I},
    {"SW_Etc3_I", &R::SW_Etc3_I},         {"SW_Etc4_I", &R::SW_Etc4_I},
    {"SW_Etc5_I", &R::SW_Etc5_I},         {"Sw_SuNap_I", &R::Sw_SuNap_I},
    {"Sw_LabTel_I", &R::Sw_LabTel_I},     {"Sw_ilBan_I", &R::Sw_ilBan_I},
    {"Price_S_Tot_S", &R::Price_S_Tot_S}, {"Price_S_SuNap_S", &R::Price_S_SuNap_S},
    {"Price_S_SuNaped_S", &R::Price_S_SuNaped_S}, {"Price_S_SuNapII_S", &R::Price_S_SuNapII_S},
    {"Price_S_SuNapedII_S", &R::Price_S_SuNapedII_S}, {"Price_S_MiSu_S", &R::Price_S_MiSu_S},
    {"Price_S_MiSuIp_S", &R::Price_S_MiSuIp_S}, {"Price_S_HanBul_S", &R::Price_S_HanBul_S},
    {"Price_S_BoJung_S", &R::Price_S_BoJung_S}, {"Price_S_DC_S", &R::Price_S_DC_S},
    {"Price_S_Bi_S", &R::Price_S_Bi_S},   {"Price_S_HunMiSu_S", &R::Price_S_HunMiSu_S},
    {"Price_B_Tot_S", &R::Price_B_Tot_S}, {"Price_B_Cho_S", &R::Price_B_Cho_S},
    {"Price_B_Bu_S", &R::Price_B_Bu_S},   {"Price_B_Jang_S", &R::Price_B_Jang_S},
    {"Price_B_De_S", &R::Price_B_De_S},   {"Price_S_SunSu_S", &R::Price_S_SunSu_S},
    {"Price_S_SunSuBojung_S", &R::Price_S_SunSuBojung_S}, {"Price_S_HunChal_S", &R::Price_S_HunChal_S},
    {"TimeSuNap_T", &R::TimeSuNap_T},     {"Nm_SuNap_T", &R::Nm_SuNap_T},
    {"Jangbu_I", &R::Jangbu_I},           {"YsPrint_I", &R::YsPrint_I},
    {"YouYangilSu_I", &R::YouYangilSu_I}, {"Price_S_MiSuIpCD_S", &R::Price_S_MiSuIpCD_S},
    {"CardName_T", &R::CardName_T},       {"TooYakNebok_I", &R::TooYakNebok_I},
    {"TooYakJoosa_I", &R::TooYakJoosa_I},
};
// Must equal the number of key entries at the head of kFields: with 3, fill would also read IpWe_I
// from the row; with 5, BunBoHum_I would stay 0.
constexpr int kKeyColumns = 4;

// The columns after the key from the record set's current row.
void fill(Class_W_Rec_List &v, const AdoRecordset &rs)
{
    // The key fields are left out because Find_B sets them from its arguments.
    for (const orv::reception::ListField &f : std::span(kFields).subspan(kKeyColumns)) {
        const QString column = QLatin1String(f.column);
        std::visit(
            [&](auto member) {
                using T = std::remove_reference_t<decltype(v.*member)>;
                // The member's type is known at compile time in each instantiation, so only the
                // matching read is compiled. The last branch serves the 16-bit fields, the one
                // remaining type of the variant.
                if constexpr (std::is_same_v<T, QString>)
                    v.*member = f.trimmed ? trimSpaces(rs.Text(column)) : rs.Text(column);
                else if constexpr (std::is_same_v<T, double>)
                    v.*member = rs.Num(column);
                else
                    v.*member = short(rs.Int(column));
            },
            f.field);
    }
}

} // namespace

// Assigning a fresh record resets each member to its initializer, so a field added later is
// covered without a change here.
void Class_W_Rec_List::Clear() { *this = Class_W_Rec_List(); }

bool Class_W_Rec_List::Find_B(const QString &ChartNo, const QString &Ymd, short Kwa, short IpWe, AdoConnection &db)
{
    // Clearing first keeps values of an earlier visit from surviving a miss or a failed read.
    // ChartNo and Ymd are references, so they must not be this record's own ChartNo_T or Ymd_t,
    // which are emptied here before the query uses them.
    Clear();
    AdoRecordset rs;
    const Sql q(kVisit, {ChartNo, Ymd, int(Kwa), int(IpWe)});
    const bool found = Class_W_SubFunction::Open_TempRs_I(db, rs, q) == QueryResult::Rows;
    if (found) {
        Finded_B = true;
        ChartNo_T = ChartNo;
        Ymd_t = Ymd;
        Kwa_I = Kwa;
        IpWe_I = IpWe;
        fill(*this, rs);
    }
    return found;
}

namespace orv::reception {

std::span<const ListField> listFields() { return kFields; }

// Compares member pointers, not values: &Class_W_Rec_List::Sil_I gives "Sil_I". A 16-bit member
// without an entry in kFields gives an empty string.
QString listColumnOf(short Class_W_Rec_List::*field)
{
    for (const ListField &f : kFields)
        if (const auto *member = std::get_if<short Class_W_Rec_List::*>(&f.field); member && *member == field)
            return QLatin1String(f.column);
    return {};
}

QVariant listValue(const Class_W_Rec_List &v, const ListField &f)
{
    // Both branches return a QVariant because std::visit needs one return type for all
    // alternatives.
    return std::visit(
        [&v](auto member) {
            using T = std::remove_reference_t<decltype(v.*member)>;
            if constexpr (std::is_same_v<T, short>)
                return QVariant(int(v.*member));
            else
                return QVariant(v.*member);
        },
        f.field);
}

// Compares the fields listed in kFields, key included. Finded_B and Age_ilSu_L have no entry, so
// two records that differ only in Age_ilSu_L give an empty list. Amounts are compared exactly,
// without a tolerance, and a null text equals an empty one.
QStringList differingColumns(const Class_W_Rec_List &a, const Class_W_Rec_List &b)
{
    QStringList out;
    for (const ListField &f : kFields)
        if (std::visit([&](auto member) { return a.*member != b.*member; }, f.field))
            out << QLatin1String(f.column);
    return out;
}

} // namespace orv::reception
