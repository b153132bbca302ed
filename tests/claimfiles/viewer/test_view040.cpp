/*
 * Checks how claim files of forms 040 and 050 are read, against golden files and records built in
 * the tests. Bytes are split into lines and held by an EdiFile, statementList040 groups the lines
 * into statements, and statement040 turns one row's line numbers into diagnoses and line rows. The
 * cover, the file listing and the field table are read by separate functions that need no
 * statement list. EdiFile counts lines from 1 with the cover first, while the plain list from
 * splitLines counts from 0.
 */
#include "support/cases.h"

#include "claimfiles/viewer/view040.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orv::claimfiles::viewer;
using orvtest::u;

namespace {

QByteArray golden040(const char *path)
{
    // The golden directory is resolved from the folder of the running program, not from the
    // working directory, so the tests can be started anywhere.
    const QFileInfo program(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget());
    QFile f(QDir(program.dir().filePath(QStringLiteral(ORV_GOLDEN040_DIR))).filePath(QLatin1String(path)));
    // An ASSERT macro returns without a value and cannot stand in a function that returns bytes.
    // After a failed open the caller goes on with an empty array.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path;
    return f.readAll();
}

EdiFile file040(const char *path)
{
    EdiFile file;
    file.setLines(splitLines(golden040(path)));
    return file;
}

QString at(const QList<CoverCell040> &cells, int row, int col)
{
    for (const CoverCell040 &c : cells)
        if (c.row == row && c.col == col)
            return c.text;
    return QStringLiteral("<none>");
}

} // namespace

TEST(Viewer040, ThreeStatementsWithTheirLinesAndTotals)
{
    const StatementList040 list = statementList040(file040("c_omitted_claim_stopped_in_the_second/DR05080001.B02"));
    ASSERT_EQ(list.rows.size(), 3);
    EXPECT_EQ(list.rows[0].name, QStringLiteral("P1          "));
    EXPECT_EQ(list.rows[2].rate, QStringLiteral("0"));
    // These are line numbers within the file, counted from 1 with the cover included, so they can
    // be passed to statement040 as they are.
    EXPECT_EQ(list.rows[1].lines, QList<int>({4, 5}));
    EXPECT_EQ(list.total, 6000);
    EXPECT_EQ(list.caption(), u("건수:3 총진료비:6,000 본인부담:1,800 청구액:4,200"));

    const StatementList040 two = statementList040(file040("a_insurance_then_aid_outpatients/05080001.B02"));
    ASSERT_EQ(two.rows.size(), 2);
    EXPECT_EQ(two.rows[0].name, u("환자일      "));
    EXPECT_EQ(two.rows[0].lines, QList<int>({2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(two.rows[1].lines, QList<int>({8, 9}));
    EXPECT_EQ(two.caption(), u("건수:2 총진료비:25,000 본인부담:7,500 청구액:17,500"));
}

TEST(Viewer040, GroupedNumbers)
{
    // Zero gives an empty text and not "0", which is why a caption without amounts ends bare after
    // its colons. The minus sign stays outside the grouping.
    const std::pair<qint64, const char *> cases[] = {
        {0, ""}, {7, "7"}, {1000, "1,000"}, {123456789, "123,456,789"}, {1234567890, "1,234,567,890"}, {-1500, "-1,500"},
    };
    for (const auto &[n, text] : cases)
        EXPECT_EQ(groupedNumber(n), QLatin1String(text)) << n;
}

TEST(Viewer040, CoversOfBothFormsGiveTheSameFigures)
{
    const QByteArray cover = splitLines(golden040("a_insurance_then_aid_outpatients/05080001.B02")).value(0);
    const auto c040 = cover040(cover);
    ASSERT_TRUE(c040.has_value());
    // The same claim in form 050: statement form "031" after the form.
    const auto c050 = cover040("050031" + cover.mid(3));
    ASSERT_TRUE(c050.has_value());
    ASSERT_EQ(c040->size(), c050->size());
    // Only texts are compared, index by index, so both forms must list their cells in the same
    // order. The form 050 record is the same cover moved right by three bytes after the form.
    for (qsizetype i = 0; i < c040->size(); ++i)
        EXPECT_EQ(c040->at(i).text, c050->at(i).text) << c040->at(i).row << "," << c040->at(i).col;

    struct Case {
        int row, col;
        const char *text;
    } const cases[] = {
        {1, 2, "12345678"}, {2, 2, "1"}, {3, 2, "2005080001"}, {4, 2, "4"}, {5, 2, "20050910"}, {6, 2, "200508"},
        {2, 5, "8001011234567"}, {3, 5, "홍원장              "}, {5, 5, ""}, {6, 5, " "},
        {9, 2, "000002"}, {9, 3, "000000025000"}, {9, 5, "000000017500"},
        {11, 3, "000000025000"}, {10, 3, ""}, {12, 2, "22.00"}, {12, 4, "0.9500000"}, {12, 6, "0000016500"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(at(*c040, c.row, c.col), u(c.text)) << c.row << "," << c.col;

    // An inpatient cover of form 050 fills row 10 and leaves row 11 empty.
    const auto inpatient =
        cover040(splitLines(golden040("b_supplement_form050_inpatients_by_kind/RE05080005.B01")).value(0));
    ASSERT_TRUE(inpatient.has_value());
    EXPECT_EQ(at(*inpatient, 3, 2), QStringLiteral("2005080005"));
    EXPECT_EQ(at(*inpatient, 10, 3), QStringLiteral("000000025000"));
    EXPECT_EQ(at(*inpatient, 11, 3), QString());
    EXPECT_EQ(at(*inpatient, 6, 5), QStringLiteral("1"));

    EXPECT_FALSE(cover040("031" + cover.mid(3)).has_value()) << "neither form: the grid keeps what it showed";
    EXPECT_FALSE(cover040(QByteArray()).has_value());
    // Thirty bytes still hold the claim number but end before the amounts. Cells past the end are
    // listed with empty text, so a cut cover still gives a value.
    const auto shortCover = cover040(cover.left(30));
    ASSERT_TRUE(shortCover.has_value());
    EXPECT_EQ(at(*shortCover, 3, 2), QStringLiteral("2005080001"));
    EXPECT_EQ(at(*shortCover, 9, 3), QString());
}

TEST(Viewer040, ClaimNumbersOfAChoice)
{
    QTemporaryDir dir;
    // The files stay empty because their names are enough for the listing. RE05080003.B02 is read
    // as prefix RE, then 05, 08 and the number 0003, with B and 2 taken from the extension.
    for (const char *name : {"RE05080003.B02", "re05080004.b02", "05080001.B02", "05080002.C02", "05080005.B01",
                             "RE05081000.B02", "RE05080006.A02", "RE050800007.B02", "RE05090008.B02"}) {
        QFile f(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const auto listed = [&](const FileChoice040 &c) {
        QStringList out;
        for (const ClaimFile040 &f : claimFiles040(dir.path(), c))
            out << f.number + u'|' + f.name;
        return out;
    };
    // Letter case is ignored in the match, but the name comes back as it is on disk. An empty
    // prefix selects names that have none; it does not stand for every prefix.
    EXPECT_EQ(listed({"RE", "05", "08", "B", "2"}), QStringList({"0003|RE05080003.B02", "0004|re05080004.b02"}))
        << "a number of 1000 or more and a longer name never offered";
    EXPECT_EQ(listed({"", "05", "08", "B", "2"}), QStringList({"0001|05080001.B02"}));
    EXPECT_EQ(listed({"", "05", "08", "B", "1"}), QStringList({"0005|05080005.B01"}));
    EXPECT_EQ(listed({"", "05", "08", "C", "2"}), QStringList({"0002|05080002.C02"}));
    EXPECT_EQ(listed({"RE", "05", "08", "A", "2"}), QStringList({"0006|RE05080006.A02"}));
    EXPECT_TRUE(listed({"AD", "05", "08", "B", "2"}).isEmpty());
    EXPECT_TRUE(claimFiles040(dir.filePath(QStringLiteral("none")), {"", "05", "08", "B", "2"}).isEmpty());
}

TEST(Viewer040, StatementLinesPrescriptionsMemosAndDiagnoses)
{
    const EdiFile file = file040("a_insurance_then_aid_outpatients/05080001.B02");
    const StatementList040 list = statementList040(file);
    QStringList asked;
    // Both lookups compare with the bare code and still match, although the cells keep the
    // padding, as in "AA157    " and "J209 ". The codes are thus trimmed before the call.
    const auto codeName = [&](const QString &code) {
        asked << code;
        return code == QLatin1String("AA157") ? u("재진료") : QString();
    };
    const auto diseaseName = [](const QString &code) { return code == QLatin1String("J209") ? u("급성기관지염") : QString(); };
    const Statement040 s = statement040(file, list.rows[0].lines, codeName, diseaseName);
    EXPECT_EQ(s.visitDays, QStringLiteral("3,17"));
    ASSERT_EQ(s.diagnoses.size(), 6);
    EXPECT_EQ(s.diagnoses[0], QStringList({"J209 ", "    ", " ", " ", "0", "01", "20050803", "", "32", "5", u("급성기관지염")}));
    EXPECT_EQ(s.diagnoses[1][10], QString()) << "a blank code is not looked up";

    using K = LineRow040::Kind;
    QList<K> kinds;
    QStringList numbers;
    for (const LineRow040 &r : s.lines) {
        kinds << r.kind;
        numbers << r.cells[0];
    }
    EXPECT_EQ(kinds, QList<K>({K::Subtotal, K::Line, K::Subtotal, K::Line, K::Prescription, K::Prescription,
                               K::Prescription, K::Memo, K::Memo, K::Memo}));
    EXPECT_EQ(numbers, QStringList({"", "1", "", "2", "3", "4", "5", "6", "7", "8"})) << "subtotals take no number";
    // A subtotal row has 0 in cell 3 where the treatment line after it has 1. The amount is
    // checked in cell 6 for the first subtotal but in cell 9 for the second.
    EXPECT_EQ(s.lines[0].cells.mid(1, 4), QStringList({"01", "01", "0", u("소  계")}));
    EXPECT_EQ(s.lines[0].cells[6], QStringLiteral("10000"));
    EXPECT_EQ(s.lines[2].cells[9], QStringLiteral("5000"));
    EXPECT_EQ(s.lines[1].cells.mid(1, 9),
              QStringList({"01", "01", "1", "AA157    ", "1", "10000", "1", "1", "10000"}));
    EXPECT_EQ(s.lines[1].cells[17], u("재진료"));
    EXPECT_EQ(s.lines[3].cells[17], QString());
    EXPECT_EQ(s.lines[5].cells.mid(0, 11), QStringList({"4", "5", "0", "3", "642101010", "2", "0.5", "3", "5", "",
                                                         "20050803-00001"}));
    EXPECT_EQ(s.lines[5].cells[13], u("원외처방전"));
    EXPECT_EQ(s.lines[7].cells.mid(1, 2), QStringList({u("메"), u("모")}));
    EXPECT_EQ(s.lines[9].cells[3].trimmed(), u("F, (X1234)비급여약, 2, 1(20050817)"));
    EXPECT_TRUE(asked.contains(QStringLiteral("C2200")));
    EXPECT_TRUE(asked.contains(QStringLiteral("641600120")));
}

TEST(Viewer040, NamesOfEightCharacterCodesAndTheirMarks)
{
    // One treatment-line record: a group per code, as a writer lays them out.
    const auto lineOf = [](const QList<QByteArray> &codes) {
        // A head of 35 bytes is followed by a group of 262 bytes per code, so the eight codes
        // below make 35 + 8 * 262 = 2131 bytes. Each replace overwrites as many bytes as it
        // inserts; another length would shift all the groups.
        QByteArray line(35, ' ');
        line.replace(18, 5, "00001");
        line.replace(23, 3, "002");
        for (const QByteArray &code : codes) {
            QByteArray group = "0101" "1" + code.leftJustified(9, ' ') + "   " "1" "000010000" "0000100" "001"
                               "00010000";
            line += group.leftJustified(262, ' ');
        }
        return line;
    };
    EdiFile file;
    file.setLines({QByteArray("040"), lineOf({"L1211010", "M0015020", "N0001050", "K1234010", "L1211030", "AA15700",
                                              "XY123", "Z9"})});
    const auto names = [](const QString &code) {
        static const QStringList known = {"L1211010", "M0015", "N000", "K1234010", "L1211030", "AA157"};
        return known.contains(code) ? QStringLiteral("name ") + code : QString();
    };
    const Statement040 s = statement040(file, {2}, names);
    QStringList shown;
    for (const LineRow040 &r : s.lines)
        shown << r.cells[17];
    // M0015020 is named through its first five characters and N0001050 through its first four, as
    // the lookup does not know the whole codes. The ending alone does not decide the mark:
    // L1211010 gets the one for night, K1234010 with the same ending gets none. AA15700, with
    // seven characters, takes the name of AA157 unmarked, and a code without a name stays blank.
    EXPECT_EQ(shown, QStringList({u("(야간)name L1211010"), u("(주간응급)name M0015"), u("(공휴)name N000"),
                                  "name K1234010", "name L1211030", "name AA157", "", ""}));
}

TEST(Viewer040, ShortAndBrokenLinesNeverCrash)
{
    EdiFile file;
    file.setLines({QByteArray("050"), QByteArray("0000000000123456780000100"), QByteArray("\xb0\xa1", 2),
                   QByteArray()});
    const StatementList040 list = statementList040(file);
    ASSERT_EQ(list.rows.size(), 2);
    EXPECT_EQ(list.rows[0].name, QString());
    EXPECT_EQ(list.caption(), u("건수:2 총진료비: 본인부담: 청구액:"));
    const Statement040 s = statement040(file, {1, 2, 3, 4, 9});
    EXPECT_TRUE(s.lines.isEmpty());
    EXPECT_EQ(s.diagnoses.size(), 6);
    EXPECT_FALSE(cover040(file.line(1)).value().isEmpty());
}

TEST(Viewer040, GeneralFieldTableAndItsValues)
{
    const QList<GeneralField040> &table = generalFields040();
    ASSERT_EQ(table.size(), 352);
    int bytes = 0;
    QStringList visible;
    for (const GeneralField040 &f : table) {
        bytes += f.width;
        if (!f.hidden)
            visible << f.caption;
    }
    const QByteArray general = splitLines(golden040("a_insurance_then_aid_outpatients/05080001.B02")).value(1);
    EXPECT_EQ(bytes, general.size()) << "the table covers the record";
    EXPECT_EQ(visible.size(), 40);
    EXPECT_EQ(visible.value(0), u("요양기관기호"));
    EXPECT_EQ(visible.value(11), u("내원일"));
    EXPECT_EQ(visible.value(39), u("확장번호"));
    // Fifteen fields precede the first diagnosis and each diagnosis takes ten, so number n starts
    // at 15 + 10 * (n - 1), which is index 305 for 30. The checks below find diagnosis 7 at 75 and
    // diagnosis 2 at 25 in the same way.
    EXPECT_EQ(table[4 + 11 + 10 * 29].caption, u("상병분류기호30"));
    EXPECT_EQ(table[4 + 11 + 10 * 29].diagnosis, 30);

    const QStringList values = generalValues040(general);
    ASSERT_EQ(values.size(), 352);
    const auto valueOf = [&](const char *caption) {
        for (int i = 0; i < table.size(); ++i)
            if (table[i].caption == u(caption))
                return values.value(i);
        return QStringLiteral("<none>");
    };
    EXPECT_EQ(valueOf("수진자성명"), u("환자일      "));
    EXPECT_EQ(valueOf("내원일"), QStringLiteral("3,17"));
    EXPECT_EQ(values.value(4 + 11), QStringLiteral("J209 ")) << "diagnosis 1 keeps its value";
    EXPECT_EQ(values.value(4 + 11 + 60), QString()) << "diagnosis 7 is not shown";
    EXPECT_EQ(generalValues040(general.left(80)).value(4 + 11 + 10), QString()) << "a short record";
}
