/*
 * Builds the opening patient as a list of INSERT statements with bound values; nothing is executed
 * here. OpeningDb::SetUp runs the list in order on freshly made tables and then closes the engine.
 * Where the same kind of fact is stored in two places, the values mostly differ on purpose of
 * comparison, so a loaded value shows which row it came from.
 */
#pragma once
#include "app/db/adoconnection.h"

#include <QList>

#include <functional>

namespace orvtest {

// The patient every opening test loads: chart number "100", 홍길동,
// registered as class 3 with a card of 2005-01-01 (insurer kind 5), and
// his visit of 2005-06-10 in department 1 as an outpatient: visit row,
// chart head, diagnoses of June in rows 1, 2, 5 and 13 and order lines in
// rows 1 to 7 and 200 to 201 (see each statement). The master holds A100,
// PT9 and the outsourced test B200.
inline QList<orv::app::Sql> openingFixture()
{
    using orv::app::Sql;
    // Has to stay equal to kChartNo in chartdb.h, which this header does not include.
    const QString chartNo = QStringLiteral("100");
    // The month '200506' of the diagnoses and '2005-06-10' in the chart head are written out below
    // and must change together with this day.
    const QString day = QStringLiteral("20050610");
    QList<Sql> q;
    q << Sql("INSERT INTO person (chartno_t, nm_t, jumin_t, telhome_t, post_t, addr1_t, addr2_t, bunbohum_i, "
             "bunjinrou_i, bunnewon_i, johapbun_i, johapno_t, johapnm_t, jungno_t, piname_t, pijumin_t, memo_t, "
             "memosend_t, family_i, familysw_i) VALUES (?, ?, ?, ?, ?, ?, ?, 3, 1, 2, 1, 'J1', ?, '111', ?, "
             "'8001011234567', ?, ?, 1, 2)",
             {chartNo, QString::fromUtf8("홍길동"), QStringLiteral("8001011234567"), QStringLiteral("02-123"),
              QStringLiteral("12345"), QString::fromUtf8("서울"), QString::fromUtf8("1번지"),
              QString::fromUtf8("조합1"), QString::fromUtf8("홍길동"), QString::fromUtf8("환자메모"),
              QString::fromUtf8("전달메모")});
    // Number J2 and kind 5 differ from J1 and kind 1 in the person row, which tells the dated card
    // from the patient's own entry.
    q << Sql("INSERT INTO personjohap (chartno_t, ymdjohap_t, johapno_t, johapnm_t, jungno_t, piname_t, johapbun_i) "
             "VALUES (?, '20050101', 'J2', ?, '222', ?, 5)",
             {chartNo, QString::fromUtf8("조합2"), QString::fromUtf8("홍길동")});
    // The visit has its own classes too: insurance class 1 against 3 in the person row, and kind
    // 2. The amounts add up, 4500 and 10500 making 15000.
    q << Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, bunbohum_i, bunjinrou_i, bunnewon_i, bunchojejin_i, "
             "bunjubsu_i, sil_i, nm_t, nm_dr_t, johapbun_i, price_s_tot_s, price_b_tot_s, price_b_bu_s, "
             "price_b_cho_s, sw_degi_i, timejubsu_t) "
             "VALUES (?, ?, 1, 1, 1, 0, 0, 2, 1, 3, ?, 'DR', 2, 15000, 15000, 4500, 10500, 1, '09:00')",
             {chartNo, day, QString::fromUtf8("홍길동")});
    q << Sql("INSERT INTO chart_head (chartno_t, ymd_t, kwa_i, ipwe_i, sil_i, drname_t, drmunher_t, defday_t, "
             "jinroukwa_i, mymemo_t) VALUES (?, ?, 1, 1, 3, ?, 'L-77', '2005-06-10', 1, ?)",
             {chartNo, day, QString::fromUtf8("김의사"), QString::fromUtf8("개인메모")});
    // Rows 3, 4 and 6 to 12 are left empty, so a loader that packs the rows together gives a
    // different result from one that keeps their numbers.
    const char *dis[][3] = {{"1", "J00", "감기"}, {"2", "K29", "위염"}, {"5", "M54", "요통"}, {"13", "R51", "두통"}};
    for (const auto &d : dis)
        q << Sql("INSERT INTO chart_dis (chartno_t, ym_t, kwa_i, ipwe_i, row_i, code_t, nme_t, nmk_t, diskwa_i, "
                 "yulyek_i) VALUES (?, '200506', 1, 1, ?, ?, ?, ?, 1, 0)",
                 {chartNo, QString::fromLatin1(d[0]).toInt(), QString::fromLatin1(d[1]), QString::fromUtf8(d[2]),
                  QString::fromUtf8(d[2])});
    // Only J00 and K29 get master rows, one with mansung_i 1 and one with 0; M54 and R51 have
    // none.
    q << Sql("INSERT INTO dis (code_t, nmk_t, mansung_i) VALUES ('J00', ?, 1)", {QString::fromUtf8("감기")});
    q << Sql("INSERT INTO dis (code_t, nmk_t, mansung_i) VALUES ('K29', ?, 0)", {QString::fromUtf8("위염")});
    // Order lines: row, kind, code, name, consignment number, stored claim code.
    const char *lines[][6] = {
        {"1", "1", "AA154", "auto", "", ""},     {"2", "2", "", "symptom", "", ""},
        {"3", "3", "++A100~", "drug", "", ""},   {"4", "3", "-PPT1", "physio", "PT9", ""},
        {"5", "5", "B200", "lab", "OLD", ""},    {"6", "3", "NOPE", "unknown", "", "KEEP"},
        {"7", "4", "A100", "kind4", "", ""},     {"200", "3", "A100", "last", "", ""},
        {"201", "3", "A100", "beyond", "", ""},
    };
    // Row 4 has PT9 only as its consignment number, and its own code is not in the master. Row 5
    // carries "OLD" where the master data has SUTAK1. Row 6 has a code without a master row but a
    // stored claim code. Each line gets dose 1 and 3 days.
    for (const auto &l : lines)
        q << Sql("INSERT INTO chart_slip (chartno_t, ymd_t, kwa_i, ipwe_i, row_i, sw_i, code_t, nm_t, sutakhosno_t, "
                 "codey_t, dos_s, day_s) VALUES (?, ?, 1, 1, ?, ?, ?, ?, ?, ?, 1, 3)",
                 {chartNo, day, QString::fromLatin1(l[0]).toInt(), QString::fromLatin1(l[1]).toInt(),
                  QString::fromLatin1(l[2]), QString::fromLatin1(l[3]), QString::fromLatin1(l[4]),
                  QString::fromLatin1(l[5])});
    // A100 has two dated rows, and the visit of 20050610 falls between them. Y100 at 100 therefore
    // means a choice by date, and Y101 at 200 means the newest row was taken.
    q << Sql("INSERT INTO medi (ymd_t, code_t, codey_t, nmk_t, bunbohum_i, bunhakjang_i, bunilban_i, priceje_s) "
             "VALUES ('20000101', 'A100', 'Y100', 'drug', 12, 0, 0, 100)");
    q << Sql("INSERT INTO medi (ymd_t, code_t, codey_t, nmk_t, bunbohum_i, bunhakjang_i, bunilban_i, priceje_s) "
             "VALUES ('20060101', 'A100', 'Y101', 'drug', 12, 0, 0, 200)");
    q << Sql("INSERT INTO medi (ymd_t, code_t, codey_t, nmk_t, bunbohum_i) VALUES ('20000101', 'PT9', 'YPT9', 'pt', 40)");
    q << Sql("INSERT INTO medi (ymd_t, code_t, codey_t, nmk_t, bunbohum_i, bunhakjang_i, nmoffice_t) "
             "VALUES ('20000101', 'B200', 'YB200', 'lab', 30, 3, 'OFF1')");
    // Belongs to department 1, the department of the visit, and has the same date as the B200
    // master row.
    q << Sql("INSERT INTO medisutakkwa (ymd_t, code_t, kwa_i, sutakhosno_t) VALUES ('20000101', 'B200', 1, 'SUTAK1')");
    return q;
}

} // namespace orvtest
