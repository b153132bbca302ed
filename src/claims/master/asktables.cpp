#include "claims/master/asktables.h"

#include <algorithm>
#include <type_traits>

using namespace orv::app;
using orv::app::Schema::Column;

namespace orv::claims {

namespace {

using namespace Schema;
using Head = Class_W_Rec_Ask_Head;
using Myu = Class_W_Rec_Ask_Myu;

constexpr int kName = 20;     // names and licence numbers
constexpr int kResident = 15; // resident registration numbers
constexpr int kLineText = 60; // texts taken from an order line's name

// How a batch puts a member of a Row, as the value a writer stores
// (RowTable::values), into RowValues typed: the member and its kind, read
// without a call through a function object.
template <typename Row>
struct Put {
    enum class Kind : unsigned char { Text, Real, Single, Small, Whole, DayMark };
    Kind kind = Kind::Whole;
    Column column{}; // of a text
    QString Row::*text = nullptr;
    double Row::*real = nullptr;
    float Row::*single = nullptr;
    short Row::*small = nullptr;
    int Row::*whole = nullptr;
    int day = 0;
};

// A column of a row: how the table reads and writes it, and how a batch
// puts its value; a column of an ask_slip row's line puts the line's
// member.
template <typename Row>
struct AskColumn {
    RowColumn<Row> column;
    Put<Row> put;
    bool inLine = false;
    Put<Class_W_Rec_Ask_Myu> line;
};

// A text as a writer stores it in `column` (Schema::stored), without its
// copies and its look at the code page where the text shows it: a text or
// memo of blanks only is stored as one blank; a memo otherwise as it is; a
// text without its blanks at either end, which is stored as it is when it
// fits its width even at two bytes a character, or is ASCII and fits.
QString storedText(const Column &column, const QString &text)
{
    const bool textOrMemo = (column.kind == Schema::Kind::Text || column.kind == Schema::Kind::Memo)
                            && !column.emptyDefault;
    if (!textOrMemo)
        return Schema::stored(column, QVariant(text)).toString();
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && text.at(b) == QLatin1Char(' '))
        ++b;
    while (e > b && text.at(e - 1) == QLatin1Char(' '))
        --e;
    if (b == e)
        return QStringLiteral(" ");
    if (column.kind == Schema::Kind::Memo)
        return text;
    const qsizetype width = short(column.width & 0xFFFF);
    // A character takes at most two bytes of the code page, one of ASCII
    // one byte.
    if ((e - b) * 2 > width
        && ((e - b) > width
            || !std::all_of(text.cbegin() + b, text.cbegin() + e, [](QChar c) { return c.unicode() < 0x80; })))
        return Schema::stored(column, QVariant(text)).toString();
    return b == 0 && e == text.size() ? text : text.mid(b, e - b);
}

// `member` of Row in `column`, as orv::app::bind binds it.
template <typename Row, typename T>
AskColumn<Row> field(Column column, T Row::*member)
{
    using Kind = typename Put<Row>::Kind;
    Put<Row> put;
    if constexpr (std::is_same_v<T, QString>) {
        put.kind = Kind::Text;
        put.column = column;
        put.text = member;
    } else if constexpr (std::is_same_v<T, double>) {
        put.kind = Kind::Real;
        put.real = member;
    } else if constexpr (std::is_same_v<T, short>) {
        put.kind = Kind::Small;
        put.small = member;
    } else {
        static_assert(std::is_same_v<T, int>);
        put.kind = Kind::Whole;
        put.whole = member;
    }
    return {orv::app::bind(column, member), put, false, {}};
}

// A 32-bit amount of a line, stored as a double.
template <typename Row>
AskColumn<Row> real(const char *name, float Row::*member)
{
    Put<Row> put;
    put.kind = Put<Row>::Kind::Single;
    put.single = member;
    return {{dbl(name), [member](const Row &r) { return QVariant(double(r.*member)); },
             [member](Row &r, const QVariant &v) { r.*member = float(v.toDouble()); }},
            put,
            false,
            {}};
}

// A column of the line held in an ask_slip row.
AskColumn<AskSlipRow> inLine(const AskColumn<Myu> &c)
{
    return {{c.column.column, [get = c.column.get](const AskSlipRow &r) { return get(r.Myu); },
             [set = c.column.set](AskSlipRow &r, const QVariant &v) { set(r.Myu, v); }},
            {},
            true,
            c.put};
}

// Day mark `day` (newon1_i .. newon31_i).
AskColumn<Head> dayMark(int day)
{
    static const QList<QByteArray> names = [] {
        QList<QByteArray> n;
        for (int d = 1; d <= Head::kDays; ++d)
            n << QByteArrayLiteral("newon") + QByteArray::number(d) + QByteArrayLiteral("_i");
        return n;
    }();
    return {{i16(names.at(day - 1).constData()), [day](const Head &h) { return QVariant(h.NeWon_I(day)); },
             [day](Head &h, const QVariant &v) { h.setNeWon_I(day, short(v.toInt())); }},
            {Put<Head>::Kind::DayMark, {}, nullptr, nullptr, nullptr, nullptr, nullptr, day},
            false,
            {}};
}

QList<AskColumn<Head>> headColumns()
{
    QList<AskColumn<Head>> c{
        field(text("YM_T", 6), &Head::YM_T),
        field(i16("MasterBun_I"), &Head::MasterBun_I),
        field(i16("AskSw_I"), &Head::AskSw_I),
        field(i32("MyuNo_L"), &Head::MyuNo_L),
        field(text("ChartNo_T", 15), &Head::ChartNo_T),
        field(i16("IpWe_I"), &Head::IpWe_I),
        field(text("JohapNo_T", 15), &Head::JohapNo_T),
        field(text("JungNo_T", 20), &Head::JungNo_T),
        field(text("PiName_T", kName), &Head::PiName_T),
        field(text("Nm_T", kName), &Head::Nm_T),
        field(text("JuMin_T", kResident), &Head::JuMin_T),
        field(i16("Jong_I"), &Head::Jong_I),
        field(text("XrayDrName_T", kName), &Head::XrayDrName_T),
        field(text("XrayDrMunHer_T", kName), &Head::XrayDrMunHer_T),
        field(text("XRayDrJunMoonYe_T", kName), &Head::XRayDrJunMoonYe_T),
        field(text("XRayDrJuMinNo_T", kResident), &Head::XRayDrJuMinNo_T),
        field(text("MaChiDrName_T", kName), &Head::MaChiDrName_T),
        field(text("MaChiDrMunHer_T", kName), &Head::MaChiDrMunHer_T),
        field(text("MaChiDrJunMoonYe_T", kName), &Head::MaChiDrJunMoonYe_T),
        field(text("MaChiDrJuMinNo_T", kResident), &Head::MaChiDrJuMinNo_T),
        field(i16("TotNeWon_I"), &Head::TotNeWon_I),
        field(i16("YouYang_I"), &Head::YouYang_I),
    };
    for (int d = 1; d <= Head::kDays; ++d)
        c << dayMark(d);
    c << QList<AskColumn<Head>>{
        field(i16("YulYek1_I"), &Head::YulYek1_I),
        field(i16("YulYek2_I"), &Head::YulYek2_I),
        field(i16("YulYek3_I"), &Head::YulYek3_I),
        field(dbl("Price_So_1_S"), &Head::Price_So_1_S),
        field(dbl("Price_So_2_S"), &Head::Price_So_2_S),
        field(dbl("Price_CT_1_S"), &Head::Price_CT_1_S),
        field(dbl("Price_CT_2_S"), &Head::Price_CT_2_S),
        field(dbl("Price_MRI_1_S"), &Head::Price_MRI_1_S),
        field(dbl("Price_MRI_2_S"), &Head::Price_MRI_2_S),
        field(dbl("Price_GaSanYul_S"), &Head::Price_GaSanYul_S),
        field(dbl("Price_GaSanKum_S"), &Head::Price_GaSanKum_S),
        field(dbl("Price_Tot_S"), &Head::Price_Tot_S),
        field(dbl("Price_BuDam_S"), &Head::Price_BuDam_S),
        field(dbl("Price_Chong_S"), &Head::Price_Chong_S),
        field(dbl("Price_Jang_S"), &Head::Price_Jang_S),
        field(dbl("Price_Dae_S"), &Head::Price_Dae_S),
        field(i16("KongSang_I"), &Head::KongSang_I),
        field(i16("ChoJin_I"), &Head::ChoJin_I),
        field(i16("JeJin_I"), &Head::JeJin_I),
        field(i16("ChoJin_SimKong_I"), &Head::ChoJin_SimKong_I),
        field(i16("JeJin_SimKong_I"), &Head::JeJin_SimKong_I),
        field(i16("Ps_Count_I"), &Head::Ps_Count_I),
        field(text("SaYouCode_T", kLineText), &Head::SaYouCode_T),
        field(i32("OldMyuNo_L"), &Head::OldMyuNo_L),
        field(text("OldjubSuNo_T", kLineText), &Head::OldjubSuNo_T),
        field(text("StartYMD_T", 8), &Head::StartYMD_T),
        field(text("EndYMD_T", 8), &Head::EndYMD_T),
        field(text("AskStartYMD_T", 8), &Head::AskStartYMD_T),
        field(text("AskEndYMD_T", 8), &Head::AskEndYMD_T),
        // added by the schema upgrade
        field(i16("askweek_i"), &Head::AskWeek_I),
        field(i16("tooyaknebok_i"), &Head::TooYakNebok_I),
        field(i16("tooyakjoosa_i"), &Head::TooYakJoosa_I),
        field(dbl("price_excess_s"), &Head::Price_Excess_S),
        field(i16("Sepa_Ask_I"), &Head::Sepa_Ask_I),
    };
    return c;
}

QList<AskColumn<AskSlipRow>> slipColumns()
{
    using S = AskSlipRow;
    return {
        field(text("YM_T", 6), &S::YM_T),
        field(i16("MasterBun_I"), &S::MasterBun_I),
        field(i16("AskSw_I"), &S::AskSw_I),
        field(i32("MyuNo_L"), &S::MyuNo_L),
        field(i16("Row_I"), &S::Row_I),
        inLine(field(text("Hang_T", 2), &Myu::Hang_T)),
        inLine(field(text("Mok_T", 2), &Myu::Mok_T)),
        inLine(field(i16("BunChongGu_I"), &Myu::BunChongGu_I)),
        inLine(field(text("CodeY_T", 10), &Myu::CodeY_T)),
        inLine(field(i16("I_II_I"), &Myu::I_II_I)),
        inLine(field(text("Nm_T", 100), &Myu::Nm_T)),
        inLine(field(text("YB_T", 10), &Myu::YB_T)),
        inLine(field(text("Code_T", 10), &Myu::Code_T)),
        inLine(field(i16("Sw_I"), &Myu::Sw_I)),
        inLine(real("DanGa_S", &Myu::DanGa_S)),
        inLine(real("JumSu_S", &Myu::JumSu_S)),
        inLine(real("Dos_S", &Myu::Dos_S)),
        inLine(real("DosAsk_S", &Myu::DosAsk_S)),
        inLine(real("Day_S", &Myu::Day_S)),
        inLine(real("Price_S", &Myu::Price_S)),
        inLine(field(text("ChangeYmd_T", 8), &Myu::ChangeYmd_T)),
        inLine(field(text("SuTakHosNo_T", 10), &Myu::SuTakHosNo_T)),
        inLine(field(text("SuTakYmd_T", 8), &Myu::SuTakYmd_T)),
        inLine(field(text("SuTakGB_T", 10), &Myu::SuTakGB_T)),
        inLine(field(text("HakInCode_T", 100), &Myu::HakInCode_T)),
        inLine(field(i16("WonNeSaYou_I"), &Myu::WonNeSaYou_I)),
        // added by the schema upgrade
        field(i16("askweek_i"), &S::AskWeek_I),
        inLine(field(text("sliprows_t", 100), &Myu::SlipRows_T)),
        inLine(field(text("slipdays_t", 1000), &Myu::SlipDays_T)),
    };
}

QStringList statementKey()
{
    return {QStringLiteral("ym_t"), QStringLiteral("askweek_i"), QStringLiteral("masterbun_i"),
            QStringLiteral("asksw_i"), QStringLiteral("myuno_l")};
}

} // namespace

namespace {

template <typename Row>
QList<RowColumn<Row>> tableColumns(const QList<AskColumn<Row>> &columns)
{
    QList<RowColumn<Row>> out;
    for (const AskColumn<Row> &c : columns)
        out << c.column;
    return out;
}

// The value of `row` that `p` puts, appended to `out`.
template <typename Row>
void putValue(const Put<Row> &p, const Row &row, RowValues &out)
{
    using Kind = typename Put<Row>::Kind;
    switch (p.kind) {
    case Kind::Text: out.text(storedText(p.column, row.*p.text)); return;
    case Kind::Real: out.real(row.*p.real); return;
    case Kind::Single: out.real(double(row.*p.single)); return;
    case Kind::Small: out.whole(row.*p.small); return;
    case Kind::Whole: out.whole(row.*p.whole); return;
    case Kind::DayMark:
        if constexpr (std::is_same_v<Row, Head>)
            out.whole(row.NeWon_I(p.day));
        return;
    }
}

template <typename Row>
void putValues(const QList<AskColumn<Row>> &columns, const Row &row, RowValues &out)
{
    for (const AskColumn<Row> &c : columns) {
        if constexpr (std::is_same_v<Row, AskSlipRow>) {
            if (c.inLine) {
                putValue(c.line, row.Myu, out);
                continue;
            }
        }
        putValue(c.put, row, out);
    }
}

} // namespace

const RowTable<Class_W_Rec_Ask_Head> &askHeadTable()
{
    static const RowTable<Class_W_Rec_Ask_Head> t("ask_head", tableColumns(headColumns()), statementKey());
    return t;
}

const RowTable<AskSlipRow> &askSlipTable()
{
    static const RowTable<AskSlipRow> t("ask_slip", tableColumns(slipColumns()), statementKey() << QStringLiteral("row_i"));
    return t;
}

void askHeadValues(const Class_W_Rec_Ask_Head &head, RowValues &out)
{
    static const auto columns = headColumns();
    putValues(columns, head, out);
}

void askSlipValues(const AskSlipRow &slip, RowValues &out)
{
    static const auto columns = slipColumns();
    putValues(columns, slip, out);
}

} // namespace orv::claims
