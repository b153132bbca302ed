/*
 * Describes the columns, widths and keys of the screening tables and the finding-text templates,
 * and hands them to the schema as one list. The same column lists serve the code that saves and
 * loads a screening, which pairs values with columns by position, so moving a column here means
 * moving its value there.
 */
#include "screening/records/recordtables.h"

using namespace orv::app;
using namespace orv::app::Schema;

namespace orv::screening {

// Entry i belongs to box i: the save and the load both walk this array by index. The entries
// become head columns 9 to 49, so `wt_def_t`, entry 40, is head column 49.
const std::array<DefColumn, kHeadDefBoxes> kDefColumns = {{
    {"ht_t", 10},           {"wt_t", 10},          {"biman_t", 10},       {"l_eye_siruk_t", 10},  {"l_eye_koujung_t", 10},
    {"l_eye_anjer_t", 10},  {"l_eye_anap_t", 10},  {"r_eye_siruk_t", 10}, {"r_eye_koujung_t", 10}, {"r_eye_anjer_t", 10},
    {"r_eye_anap_t", 10},   {"sch_dong_t", 10},    {"sch_go_t", 10},      {"kw_t", 10},           {"dang_t", 10},
    {"color_t", 10},        {"Etc_T", 10},         {"d_500_t", 10},       {"d_1000_t", 10},       {"d_2000_t", 10},
    {"d_etc_t", 10},        {"l_500_t", 10},       {"l_1000_t", 10},      {"l_2000_t", 10},       {"l_etc_t", 10},
    {"r_500_t", 10},        {"r_1000_t", 10},      {"r_2000_t", 10},      {"r_etc_t", 10},        {"hulap_suchuk_t", 10},
    {"hulap_iwan_t", 10},   {"mekbak_t", 10},      {"simjundo_t", 300},   {"simjundo_file_t", 100}, {"pe_l_t", 10},
    {"pe_pro_t", 10},       {"pe_1cho_t", 10},     {"pe_1pro_t", 10},     {"pe_memo_t", 300},     {"pe_file_t", 100},
    {"wt_def_t", 10},
}};

namespace {


// The head has one row for each chart number and date; `row_i` tells apart the detail rows that
// share them.
QStringList screeningKey(bool withRow)
{
    QStringList key{QStringLiteral("chartno_t"), QStringLiteral("ymd_t")};
    if (withRow)
        key << QStringLiteral("row_i");
    return key;
}

// The span points into the list's own storage, so the list must live through the call; those
// passed here are statics.
Schema::Table tableOf(const char *name, const QList<Column> &columns, const QStringList &key)
{
    return Schema::table(name, std::span<const Column>(columns.constData(), columns.size()), key);
}

// Order matters: an update skips the first two columns as the key, and the load reads the price at
// 6, the package at 7 and the columns after the boxes at 50 to 52. `sunapsw_i` stays last so that
// an update can leave it out.
QList<Column> makeHeadColumns()
{
    QList<Column> c = {text("ChartNo_T", 15), text("Ymd_t", 8),          memo("JuMin_T"),   text("Name_T", 15),
                       text("office_t", 30),  text("officepart_t", 30), dbl("Price_S"),    i16("totlabno_i"),
                       text("NextYmd_T", 8)};
    for (const DefColumn &d : kDefColumns)
        c << text(d.name, d.width);
    c << i16("simjundo_chk_i") << i16("pe_chk_i") << memo("totmemo_t") << i16("sunapsw_i");
    return c;
}

} // namespace

const QList<Column> &headColumns()
{
    static const QList<Column> c = makeHeadColumns();
    return c;
}

// After the two key columns, the order is that of the values addRows builds.
const QList<Column> &addColumns()
{
    static const QList<Column> c =  {text("ChartNo_T", 15), text("Ymd_t", 8), i16("Row_I"),     text("Nm_T", 60),
                                  text("Text_T", 300),   text("G_T", 10),  text("N_T", 10), text("Code_T", 10)};
    return c;
}

// One range per row: listRows picks the minimum and maximum by sex before storing them.
const QList<Column> &listColumns()
{
    static const QList<Column> c =  {text("ChartNo_T", 15), text("Ymd_t", 8),      i16("Row_I"),        text("G_T", 10),
                                   text("N_T", 10),       text("Code_T", 10),    text("Nm_T", 60),    text("Min_T", 20),
                                   text("Max_T", 20),     text("Unit_T", 20),    text("Disname_T", 100), text("kulka_t", 20),
                                   text("panjung_t", 20)};
    return c;
}

const QList<Column> &picColumns()
{
    static const QList<Column> c =  {text("ChartNo_T", 15), text("Ymd_t", 8), i16("Row_I"), text("pic_title_t", 30),
                                  text("pic_file_t", 100), i16("pic_chk_i")};
    return c;
}

const QList<Column> &memoColumns()
{
    static const QList<Column> c = {text("code_t", 10), text("nm_t", 60), memo("finding_T")};
    return c;
}

QList<Schema::Table> recordTables()
{
    const QStringList code{QStringLiteral("code_t")};
    return {
        tableOf("totlab_head", headColumns(), screeningKey(false)),
        tableOf("totlab_add", addColumns(), screeningKey(true)),
        tableOf("totlab_list", listColumns(), screeningKey(true)),
        tableOf("totlab_pic", picColumns(), screeningKey(true)),
        tableOf("totlab_memo", memoColumns(), code),
        tableOf("xray_reportmemo", memoColumns(), code),
    };
}

} // namespace orv::screening
