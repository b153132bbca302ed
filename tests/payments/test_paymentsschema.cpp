/*
 * Checks that each member of four row types is stored in the column meant for it. A test fills one
 * row with recognizable values and hands it, with a list of column names and expected values, to
 * expectEveryColumnByName. That helper creates the table, inserts the row through the table's own
 * column list and reads it back by column name. Reading by name matters: reading back through the
 * same list would hide a member bound to the wrong column, because the write and the read would be
 * wrong in the same way.
 */
#include "support/dbtest.h"

#include "app/db/class_adoengine.h"
#include "chart/payments/class_w_bank.h"
#include "payments/paymentsschema.h"

using namespace orv::app;
using namespace orv::payments;

namespace {

// A column read back by name and the value the row's member gave it.
struct StoredColumn {
    // The database's name for the column, used both to look it up in the RowTable and to read the
    // field.
    const char *column;
    // Its type picks the comparison: a QString is compared as text, anything else as a double.
    QVariant value;
};

// Writes `row` through `table`'s one list, then reads every column back by
// name: a member bound to another column than its own shows here.
template <typename Row>
void expectEveryColumnByName(const RowTable<Row> &table, const Row &row, const QList<StoredColumn> &expected)
{
    // The ASSERT checks leave only this helper, not the calling test. The tests therefore call it
    // as their last step, so nothing runs on after a failed setup.
    ASSERT_TRUE(Schema::ensure(AdoEngine(), {table.schema()}));
    // On failure the first database error is printed; value(0) gives an empty text when the list
    // has none, so the message itself can't go out of range.
    ASSERT_TRUE(AdoEngine().Execute_B(table.insert(row))) << AdoEngine().Db.Errors.value(0).toStdString();
    // The expected list must be as long as the table's column list. A column added to the table
    // fails here until the test gives it a value, so it can't go unchecked.
    ASSERT_EQ(qsizetype(expected.size()), table.size()) << "every column is checked";

    Class_AdoEngine &e = AdoEngine();
    // The fields are read from the first row without moving on, so the table has to hold just the
    // row inserted above.
    ASSERT_EQ(e.Open_Rs_I(Sql(QStringLiteral("SELECT * FROM %1").arg(table.name()))), QueryResult::Rows);
    for (const StoredColumn &s : expected) {
        SCOPED_TRACE(s.column);
        // A misspelled or removed column stops the check here, with its name in the trace, before
        // the record set is asked for it.
        ASSERT_GE(table.position(QLatin1String(s.column)), 0) << "a column of the table";
        const QVariant found = e.Rs.Fields(QLatin1String(s.column));
        // Numbers are compared as doubles because the driver may return another numeric type than
        // the one written: an expected int 2 still matches a stored 2.0. Text is compared exactly,
        // without trimming, so lost blanks count as a failure.
        if (s.value.typeId() == QMetaType::QString)
            EXPECT_EQ(found.toString(), s.value.toString());
        else
            EXPECT_EQ(found.toDouble(), s.value.toDouble());
    }
    e.Close_Rs();
}

// Wraps the text as a QString inside the QVariant, which is the type the helper tests for, and
// decodes UTF-8 so that the Korean names compare correctly.
QVariant textValue(const char *utf8) { return QString::fromUtf8(utf8); }

} // namespace

using PaymentTables = DbTest;

// Finded_B, MaxNo_I and the AP_ amounts of the record are not set or listed here. Because the list
// must match the table in length, the test also holds that they have no column of their own.
TEST_P(PaymentTables, PaymentRowStoresEveryMemberInItsColumn)
{
    Class_W_Bank b;
    b.ChartNo_T = QStringLiteral("C100");
    b.Ymd_t = QStringLiteral("20050810");
    // The small codes differ from each other, here 2 against 1 for IpWe_I, so that two swapped
    // bindings can't pass unnoticed.
    b.Kwa_I = 2;
    b.IpWe_I = 1;
    b.No_I = 3;
    b.Sil_I = 4;
    b.Sw_SuNap_I = 5;
    b.Nm_SuNap_T = QStringLiteral("sunap");
    b.Nm_Dr_T = QStringLiteral("doctor");
    b.Nm_T = QString::fromUtf8("홍길동");
    b.Age_T = QStringLiteral("40.01");
    b.TimeJinRou_T = QStringLiteral("09:10:11");
    b.TimeSuNap_T = QStringLiteral("09:20:21");
    b.Delete_I = 6;
    b.Delete_Nm_T = QStringLiteral("striker");
    b.Delete_Time_T = QStringLiteral("10:00:01");
    b.Delete_Ymd_T = QStringLiteral("20050811");
    // The amounts count up from 1001 to 1024 in the order they are set, so a wrong number in a
    // failure points to the member that landed there. For example, 1004 found in
    // price_s_sunaphan_s would be the value of Price_S_SuNapHan_CH_S.
    b.Price_S_Tot_S = 1001;
    b.Price_S_SuNapHal_S = 1002;
    b.Price_S_SuNapHan_S = 1003;
    b.Price_S_SuNapHan_CH_S = 1004;
    b.Price_S_SuNapHan_CD_S = 1005;
    // The four card names carry different digits for the same reason: the columns differ only in
    // the middle of their names and are easy to mix up.
    b.CardNm_SuNapHan_CD_T = QStringLiteral("card1");
    b.Price_S_MiSu_S = 1006;
    b.Price_S_MiSuIp_S = 1007;
    b.Price_S_MiSuIp_CH_S = 1008;
    b.Price_S_MiSuIp_CD_S = 1009;
    b.CardNm_MiSuIp_CD_T = QStringLiteral("card2");
    b.Price_S_HanBul_S = 1010;
    b.Price_S_HanBul_CH_S = 1011;
    b.Price_S_HanBul_CD_S = 1012;
    b.CardNm_HanBul_CD_T = QStringLiteral("card3");
    b.Price_S_SunSu_S = 1013;
    b.Price_S_SunSu_CH_S = 1014;
    b.Price_S_SunSu_CD_S = 1015;
    b.CardNm_SunSu_CD_T = QStringLiteral("card4");
    b.Price_S_BoJung_S = 1016;
    b.Price_S_DC_S = 1017;
    b.Price_S_Bi_S = 1018;
    b.Price_B_Tot_S = 1019;
    b.Price_B_Cho_S = 1020;
    b.Price_B_Bu_S = 1021;
    b.Price_B_Jang_S = 1022;
    b.Price_B_De_S = 1023;
    b.Price_S_DC_SuNap_S = 1024;
    b.Memo_T = QStringLiteral("memo");

    // Expected values are written out again rather than taken from b, so each line pairs a column
    // with a fixed value. A new column needs both an assignment above and a line here.
    expectEveryColumnByName(paymentRowTable(), b,
                       {{"chartno_t", textValue("C100")},
                        {"ymd_t", textValue("20050810")},
                        {"kwa_i", 2},
                        {"ipwe_i", 1},
                        {"no_i", 3},
                        {"sil_i", 4},
                        {"sw_sunap_i", 5},
                        {"nm_sunap_t", textValue("sunap")},
                        {"nm_dr_t", textValue("doctor")},
                        {"nm_t", textValue("홍길동")},
                        {"age_t", textValue("40.01")},
                        {"timejinrou_t", textValue("09:10:11")},
                        {"timesunap_t", textValue("09:20:21")},
                        {"delete_i", 6},
                        {"delete_nm_t", textValue("striker")},
                        {"delete_time_t", textValue("10:00:01")},
                        {"delete_ymd_t", textValue("20050811")},
                        {"price_s_tot_s", 1001},
                        {"price_s_sunaphal_s", 1002},
                        {"price_s_sunaphan_s", 1003},
                        {"price_s_sunaphan_ch_s", 1004},
                        {"price_s_sunaphan_cd_s", 1005},
                        {"cardnm_sunaphan_cd_t", textValue("card1")},
                        {"price_s_misu_s", 1006},
                        {"price_s_misuip_s", 1007},
                        {"price_s_misuip_ch_s", 1008},
                        {"price_s_misuip_cd_s", 1009},
                        {"cardnm_misuip_cd_t", textValue("card2")},
                        {"price_s_hanbul_s", 1010},
                        {"price_s_hanbul_ch_s", 1011},
                        {"price_s_hanbul_cd_s", 1012},
                        {"cardnm_hanbul_cd_t", textValue("card3")},
                        {"price_s_sunsu_s", 1013},
                        {"price_s_sunsu_ch_s", 1014},
                        {"price_s_sunsu_cd_s", 1015},
                        {"cardnm_sunsu_cd_t", textValue("card4")},
                        {"price_s_bojung_s", 1016},
                        {"price_s_dc_s", 1017},
                        {"price_s_bi_s", 1018},
                        {"price_b_tot_s", 1019},
                        {"price_b_cho_s", 1020},
                        {"price_b_bu_s", 1021},
                        {"price_b_jang_s", 1022},
                        {"price_b_de_s", 1023},
                        {"price_s_dc_sunap_s", 1024},
                        {"memo_t", textValue("memo")}});
}

// Member and column names differ most in this table, so the pairs can't be checked by eye from the
// names alone.
TEST_P(PaymentTables, ReceiptHeadStoresEveryMemberInItsColumn)
{
    ReceiptHeadRow h;
    h.chartNo = QStringLiteral("C100");
    h.ymd = QStringLiteral("20050810");
    h.kwa = 2;
    h.ipwe = 1;
    h.ysNo = 17;
    h.hecha = 3;
    h.midCalc = 4;
    h.print = 5;
    h.name = QString::fromUtf8("홍길동");
    h.ymdSt = QStringLiteral("20050801");
    h.ymdEd = QStringLiteral("20050809");
    h.yaKong = 6;
    h.yaKongText = QStringLiteral("night");
    h.kwaText = QStringLiteral("001 internal");
    h.drgNo = QStringLiteral("D12");
    h.room = QStringLiteral("301");
    // Two similar columns are told apart by these values: patientCo, 1001, belongs in
    // price_b_bu_s, while patientTotal, 1004, belongs in price_bu_s.
    h.patientCo = 1001;
    h.insurer = 1002;
    h.total = 1003;
    h.patientTotal = 1004;
    h.paidBefore = 1005;
    h.collected = 1006;
    h.officeNo = QStringLiteral("123-45");
    h.hospitalName = QStringLiteral("clinic");
    h.address = QStringLiteral("address");
    h.ceoName = QStringLiteral("ceo");
    h.bunBoHum = 7;
    h.bunBoHumText = QStringLiteral("kind");

    // Of the other amounts, insurer goes to price_b_cho_s, total to price_tot_s, paidBefore to
    // price_ip_s and collected to price_su_s.
    expectEveryColumnByName(receiptHeadTable(), h,
                       {{"chartno_t", textValue("C100")},        {"ymd_t", textValue("20050810")},    {"kwa_i", 2},
                        {"ipwe_i", 1},                   {"ysno_s", 17},              {"hecha_i", 3},
                        {"midcalc_i", 4},                {"print_i", 5},              {"nm_t", textValue("홍길동")},
                        {"ymd_st_t", textValue("20050801")},     {"ymd_ed_t", textValue("20050809")}, {"ya_kong_i", 6},
                        {"ya_kong_t", textValue("night")},       {"kwa_t", textValue("001 internal")}, {"drgno_t", textValue("D12")},
                        {"room_t", textValue("301")},            {"price_b_bu_s", 1001},      {"price_b_cho_s", 1002},
                        {"price_tot_s", 1003},           {"price_bu_s", 1004},        {"price_ip_s", 1005},
                        {"price_su_s", 1006},            {"office_no_t", textValue("123-45")}, {"hospital_nm_t", textValue("clinic")},
                        {"addr_t", textValue("address")},        {"ceo_nm_t", textValue("ceo")},      {"bunbohum_i", 7},
                        {"bunbohum_t", textValue("kind")}});
}

TEST_P(PaymentTables, ReceiptCellStoresEveryMemberInItsColumn)
{
    // The row is filled by position, so these values follow the member order of ReceiptCellRow;
    // reordering its members means reordering them here. Row 12 and column 4 differ so that a swap
    // shows, and 3500.5 has a fraction so that a column which rounds to whole numbers fails.
    expectEveryColumnByName(receiptCellTable(),
                       ReceiptCellRow{QStringLiteral("C100"), QStringLiteral("20050810"), 2, 1, 17, 12, 4, 3500.5,
                                      QString::fromUtf8("진찰료")},
                       {{"chartno_t", textValue("C100")},
                        {"ymd_t", textValue("20050810")},
                        {"kwa_i", 2},
                        {"ipwe_i", 1},
                        {"ysno_s", 17},
                        {"row_i", 12},
                        {"col_i", 4},
                        {"price_s", 3500.5},
                        {"text_t", textValue("진찰료")}});
}

// The log keeps the approver's texts as they came, blanks included.
TEST_P(PaymentTables, ApprovalLogStoresEveryMemberInItsColumn)
{
    ApprovalLogRow a;
    a.chartNo = QStringLiteral("C100");
    a.ymd = QStringLiteral("20050810");
    a.kwa = 2;
    a.ipwe = 1;
    // Twenty blanks and nothing else: if the text were trimmed or stored as null on the way, it
    // would read back empty and fail the exact comparison.
    a.tradeNo = QString(20, QLatin1Char(' '));
    a.clientIp = QStringLiteral("10.0.0.1");
    a.name = QString::fromUtf8("홍길동");
    a.juminNo = QStringLiteral("6503121");
    a.tradeKind = QStringLiteral("900");
    a.sentenceKind = QStringLiteral("0200");
    a.unionNo = QStringLiteral("union");
    a.tradeDate = QStringLiteral("050810");
    a.tradeTime = QStringLiteral("091011");
    a.tradeCount = QStringLiteral("1");
    a.ysPrint = QStringLiteral("YS-17");
    a.quota = QStringLiteral("00");
    a.tradePrice = 5000;
    a.servicePrice = 1;
    a.tradeTax = 2;
    a.cancelDate = QStringLiteral("050811");
    a.approvalNo = QStringLiteral("12345678");
    a.approvalCode = QStringLiteral("00");
    // Blanks on both ends, so trimming on either side is caught; the response below does the same
    // with two.
    a.approvalMsg = QStringLiteral(" granted ");
    a.response = QStringLiteral("  response  ");

    // Column names must be spelled as the table has them, including resposemsg_t for the response
    // member, or the lookup by name fails.
    expectEveryColumnByName(approvalLogTable(), a,
                       {{"chartno_t", textValue("C100")},          {"ymd_t", textValue("20050810")},  {"kwa_i", 2},
                        {"ipwe_i", 1},                     {"tradeno_t", QVariant(QString(20, QLatin1Char(' ')))},
                        {"clientip_t", textValue("10.0.0.1")},     {"name_t", textValue("홍길동")},   {"juminno_t", textValue("6503121")},
                        {"tradekind_t", textValue("900")},         {"sentencekind_t", textValue("0200")},
                        {"unionno_t", textValue("union")},         {"tradedate_t", textValue("050810")},
                        {"tradetime_t", textValue("091011")},      {"tradecount_t", textValue("1")},  {"ysprint_t", textValue("YS-17")},
                        {"quota_t", textValue("00")},              {"tradeprice_i", 5000},    {"serviceprice_i", 1},
                        {"tradetax_i", 2},                 {"canceldate_t", textValue("050811")},
                        {"approvalno_t", textValue("12345678")},   {"approvalcode_t", textValue("00")},
                        {"approvalmsg_t", textValue(" granted ")}, {"resposemsg_t", textValue("  response  ")}});
}

// GoogleTest runs TEST_P bodies only for an instantiated suite, so tests added to PaymentTables
// depend on this line.
ORV_DB_TEST_SUITE(PaymentTables);
