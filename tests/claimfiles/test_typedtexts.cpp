#include "support/cases.h"

#include "app/text/cp949.h"
#include "claimfiles/drg/drgclaimfiles.h"
#include "claimfiles/edi040/edi040records.h"
#include "claimfiles/edi060/edi060records.h"
#include "claimfiles/format/fixedfield.h"

#include <gtest/gtest.h>

using namespace orv::claimfiles;
using orv::app::Cp949::encode;
using orvtest::u;

namespace typedtexts {

// A patient's name stored as a paste brought it (CR LF, a tab, a control
// character and a character code page 949 lacks), the insured person's name
// and a memo likewise.
const char *const kName = "가\r\n나\t\x01𝄞";
const char *const kInsured = "보\x1b호자";
const char *const kMemo = "메모\r\n둘째\t줄𝄞";
// The name as every writer writes it, blanks trimmed: "가나" and '?' for the
// character the code page lacks.
const char *const kNameWritten = "가나?";

// What one writer made of such a statement: its records (without CR LF)
// and the run's notes.
struct Written {
    QList<QByteArray> records;
    QStringList notes;
};

Written form060()
{
    edi060::Edi060Run run;
    run.ym = QStringLiteral("200508");
    run.week = QStringLiteral("0");
    run.number = 1;
    run.fileType = 2;
    edi060::Edi060Statement st;
    st.serial = 1;
    st.head.ChartNo_T = QStringLiteral("C1");
    st.head.MyuNo_L = 7;
    st.head.AskSw_I = 21;
    st.head.Nm_T = u(kName);
    st.head.PiName_T = u(kInsured);
    st.memoLines << u(kMemo);
    format::CodePageNotes notes;
    Written w;
    w.records = edi060::statementRecords(run, st, nullptr, &notes);
    w.notes = notes.lines();
    return w;
}

Written form040()
{
    edi040::Edi040Statement s;
    s.head.AskSw_I = 21;
    s.head.IpWe_I = 1;
    s.head.ChartNo_T = QStringLiteral("C1");
    s.head.MyuNo_L = 7;
    s.head.Nm_T = u(kName);
    s.head.PiName_T = u(kInsured);
    Class_W_Rec_Ask_Myu memo;
    memo.Hang_T = QStringLiteral("MO");
    memo.Nm_T = u(kMemo);
    s.lines << memo;
    edi040::Edi040Settings settings;
    settings.NumberYouYang_T = QStringLiteral("12345678");
    const edi040::Edi040Built built =
        edi040::statementRecords({QStringLiteral("200508"), 3, 0, 2, QStringLiteral("20050910")}, settings, 1, s);
    return {built.records, built.unwritable};
}

Written drgClaim(int version)
{
    drg::DrgRow row;
    row.completed = true;
    row.setField(7, u(kInsured));
    row.setField(8, u(kName));
    row.setField(63, QStringLiteral("C1"));
    row.setField(64, u(kMemo));
    row.setField(65, u(kMemo));
    drg::DrgLayout layout;
    layout.load(version);
    drg::DrgClaimRequest r;
    r.ym = QStringLiteral("200508");
    r.number = QStringLiteral("007");
    drg::DrgClaimRecords out;
    EXPECT_TRUE(drg::buildClaimRecords({row}, r, layout, {}, out));
    Written w;
    for (const QList<QByteArray> &file : std::as_const(out.files))
        w.records += file;
    w.notes = out.codePage.lines();
    return w;
}

struct WriterCase {
    const char *name;
    Written (*write)();
    QList<int> lengths; // the record lengths the writer's layouts give
    QStringList notes;
};
const QString kNote = QStringLiteral("파일에 쓸 수 없는 문자(?로 씀): ");
const WriterCase kWriters[] = {
    {"form060", form060, {edi060::kARecordBytes, edi060::kERecordBytes},
     {kNote + u("C1 가나𝄞 (7) 수진자성명"), kNote + u("C1 가나𝄞 (7) 특정내역 MX999")}},
    {"form040", form040, {edi040::kGeneralBytes, edi040::kMemoBytes},
     {u("수진자성명"), u("메모1")}},
    {"drgVersion1", [] { return drgClaim(1); }, {2023, 1975, 81, 29},
     {kNote + u("C1 가나𝄞 (00001) 수진자"), kNote + u("C1 가나𝄞 (00001) 참조")}},
    {"drgVersion2", [] { return drgClaim(2); }, {1986, 215, 80, 30, 725},
     {kNote + u("C1 가나𝄞 (00001) 수진자"), kNote + u("C1 가나𝄞 (00001) 임신주/분만횟수")}},
};

class TypedTexts : public ::testing::TestWithParam<WriterCase>
{
};

// No record carries a control byte inside its fields: each keeps its
// length, the name its field ("가나" and '?' for the character the code
// page lacks), and the fields holding such a character are noted.
TEST_P(TypedTexts, NeverBreakARecordAndAreNoted)
{
    const WriterCase &c = GetParam();
    const Written w = c.write();
    ASSERT_FALSE(w.records.isEmpty());
    bool nameFound = false;
    for (const QByteArray &r : w.records) {
        EXPECT_TRUE(c.lengths.contains(int(r.size()))) << "a record of " << r.size() << " bytes";
        for (qsizetype i = 0; i < r.size(); ++i)
            EXPECT_GE(static_cast<unsigned char>(r.at(i)), 0x20) << "control byte at offset " << i;
        nameFound = nameFound || r.contains(encode(u(kNameWritten)) + "  ");
    }
    EXPECT_TRUE(nameFound) << "the name without its control characters";
    EXPECT_EQ(w.notes.join(u'\n').toStdString(), c.notes.join(u'\n').toStdString());
}
INSTANTIATE_TEST_SUITE_P(Writers, TypedTexts, ::testing::ValuesIn(kWriters), orvtest::caseName);

} // namespace typedtexts
