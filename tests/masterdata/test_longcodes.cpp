#include "masterdata/masterdatatest.h"

#include "support/verdict.h"

#include "masterdata/dis/class_w_rec_dis.h"
#include "masterdata/johap/class_w_rec_johap.h"
#include "masterdata/medi/class_w_rec_medi.h"

using namespace orv::app;

namespace {

// A master record whose code is longer than its column, saved twice under
// one code with two names: the second save finds the row the first one
// stored (the code cut to the column) and replaces its name.
struct LongCodeCase {
    const char *name;
    const char *code;
    const char *table;
    const char *stored; // the code as its column holds it
    Verdict (*save)(const QString &code, const QString &name);
};

Verdict saveMedi(const QString &code, const QString &name)
{
    Class_W_Rec_Medi r;
    r.Code_T = code;
    r.Ymd_t = QStringLiteral("20050101");
    r.NmK_T = name;
    return r.Insert_B(false);
}

Verdict saveDis(const QString &code, const QString &name)
{
    Class_W_Rec_Dis r;
    r.Code_T = code;
    r.NmK_T = name;
    return r.Insert_B();
}

Verdict saveJoHap(const QString &code, const QString &name)
{
    Class_W_Rec_JoHap r;
    r.Code_T = code;
    r.Nm_T = name;
    r.Bun_I = 1;
    return r.Insert_B();
}

const LongCodeCase kLongCodes[] = {
    {"drug_code_of_twelve_characters", "ABCDEFGHIJKL", "medi", "ABCDEFGHIJ", saveMedi},
    {"drug_code_of_exactly_the_column", "ABCDEFGHIJ", "medi", "ABCDEFGHIJ", saveMedi},
    {"disease_code_with_its_point_and_long_digits", "K29.701234567", "dis", "K29.701234", saveDis},
    {"disease_code_given_the_point_by_the_rule", "k29701234567", "dis", "K29.701234", saveDis},
    {"insurer_code_longer_than_its_column", "abcdefghijklmnopq", "johap", "ABCDEFGHIJKLMNO", saveJoHap},
};

using LongCodes = MasterdataCaseTest<LongCodeCase>;

TEST_P(LongCodes, SecondSaveUpdatesTheRowTheCodeWasCutTo)
{
    const LongCodeCase &c = row();
    const QString code = QString::fromUtf8(c.code);
    const QString nameColumn = QLatin1String(c.table) == QLatin1String("johap") ? "nm_t" : "nmk_t";
    const Sql stored(QStringLiteral("SELECT code_t, %1 FROM %2").arg(nameColumn, QLatin1String(c.table)));

    EXPECT_EQ(c.save(code, QStringLiteral("first")), Verdict::done());
    EXPECT_EQ(c.save(code, QStringLiteral("second")), Verdict::done()) << "no duplicate key on the second save";

    EXPECT_EQ(rows(stored, {"code_t", nameColumn}), QStringList{QString::fromUtf8(c.stored) + QStringLiteral("|second")});
    EXPECT_TRUE(msgs->texts().isEmpty());
}

ORV_DB_CASE_TEST_SUITE(LongCodes, kLongCodes);

using LongDrugCode = MasterdataDbTest;

// The version's consignment numbers and dose bands are rows of the code as
// stored too: a second save of a long code replaces them, never adds to
// them.
TEST_P(LongDrugCode, SecondSaveReplacesTheNumbersAndBandsOfTheCutCode)
{
    for (const char *number : {"N1", "N2"}) {
        Class_W_Rec_Medi r;
        r.Code_T = QStringLiteral("ABCDEFGHIJKL");
        r.Ymd_t = QStringLiteral("20050101");
        r.setSuTakHosNo_T(3, QString::fromUtf8(number));
        r.setAgeWt_S(1, 10);
        r.setDos_S(1, 2);
        ASSERT_EQ(r.Insert_B(true), Verdict::done());
    }
    EXPECT_EQ(rows(Sql("SELECT code_t, kwa_i, sutakhosno_t FROM medisutakkwa"), {"code_t", "kwa_i", "sutakhosno_t"}),
              QStringList{QStringLiteral("ABCDEFGHIJ|3|N2")});
    EXPECT_EQ(rows(Sql("SELECT code_t, row_i FROM mediagewt"), {"code_t", "row_i"}),
              QStringList{QStringLiteral("ABCDEFGHIJ|1")});

    Class_W_Rec_Medi back;
    ASSERT_TRUE(back.Find_B(QStringLiteral("20050101"), QStringLiteral("ABCDEFGHIJ"), false, false));
    EXPECT_EQ(back.SuTakHosNo_T(3), QStringLiteral("N2"));
    EXPECT_EQ(back.AgeWtCount_I, 1);
}

ORV_DB_TEST_SUITE(LongDrugCode);

} // namespace
