#include "ward/support/warddb.h"
#include "support/cases.h"
#include "support/heldelsewhere.h"

#include "app/base/clockservice.h"
#include "app/rules/class_w_const.h"
#include "masterdata/masterdataschema.h"
#include "ward/ordersheet/ordersheet.h"

using namespace orv::app;
using orvtest::u;
using namespace orv::ward;

namespace {

constexpr auto kInsertLine =
    "INSERT INTO order_sheet (chartno_t, ymd_t, row_i, code_t, nm_t, dos_s, hec_s, yb_t, ybname_t, addname_t,"
    " drname_t, nursename_t, check_yn_i) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
constexpr auto kStored = "SELECT row_i, code_t, nm_t, dos_s, hec_s, yb_t, ybname_t, addname_t, drname_t, nursename_t,"
                         " check_yn_i FROM order_sheet WHERE chartno_t = ? AND ymd_t = ? ORDER BY row_i";

// Patient 100 has two lines on 2024-03-10 and one on 2024-03-05; patient
// 200 one line on 2024-03-10.
class OrderSheet : public orvtest::WardDb<DbTest>
{
protected:
    QList<QList<Schema::Table>> initialTables() const override
    {
        QList<QList<Schema::Table>> sets = orvtest::WardDb<DbTest>::initialTables();
        sets.first() += orvtest::tablesNamed(orv::masterdata::tables(), {QStringLiteral("medi")});
        return sets;
    }
    void SetUp() override
    {
        orvtest::WardDb<DbTest>::SetUp();
        if (IsSkipped())
            return;
        insertEach(kInsertLine, "100/20240310/#2/B2/두번째/#2/#3/3/하루 세번/식후/김의사/이간호/#0;"
                                "100/20240310/#1/A1/첫번째/#1/#1/ / / /김의사/이간호/#1;"
                                "100/20240305/#1/C3/지난주/#1/#2/ / / / / /#0;"
                                "200/20240310/#1/X9/남의 것/#1/#1/ / / / / /#0");
        AdoEngine().Close_Db();
    }
    QStringList stored(const char *chartNo, const char *ymd)
    {
        return rowsOf(Sql(kStored, {QLatin1String(chartNo), QLatin1String(ymd)}));
    }
    // A grid's rows from..to, each as its ten texts joined with "|".
    static QStringList rowsOfGrid(const SpreadModel &g, int from, int to)
    {
        QStringList out;
        for (int r = from; r <= to; ++r) {
            QStringList cols;
            for (int c = 1; c <= kOrderSheetCols; ++c)
                cols << g.text(r, c);
            out << cols.join(QLatin1Char('|'));
        }
        return out;
    }
    // Patient 100's sheet of 2024-03-10 loaded into `sheet`, `read` what
    // was read; false when the load failed.
    static bool loadSheet(SpreadModel &sheet, StoredRead &read)
    {
        SpreadModel history;
        setUpOrderSheetGrid(sheet);
        setUpOrderSheetGrid(history);
        bool loaded = false;
        return OrderSheet_Load(sheet, history, loaded, u("100"), u("20240310"), programDb(), &read).ok;
    }
    static SpreadModel *newSheet()
    {
        auto *g = new SpreadModel;
        setUpOrderSheetGrid(*g);
        g->setMaxRows(kOrderSheetBlankRows);
        return g;
    }
    void refuseCode(const char *code)
    {
        if (isPostgres()) {
            exec(Sql(QStringLiteral("CREATE FUNCTION refuse_code() RETURNS trigger AS $$ BEGIN IF NEW.code_t = '%1' THEN"
                                    " RAISE EXCEPTION 'refused code'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql")
                         .arg(QLatin1String(code))));
            exec(Sql("CREATE TRIGGER refuse_code BEFORE INSERT ON order_sheet FOR EACH ROW EXECUTE FUNCTION refuse_code()"));
        } else {
            exec(Sql(QStringLiteral("CREATE TRIGGER refuse_code BEFORE INSERT ON order_sheet WHEN NEW.code_t = '%1'"
                                    " BEGIN SELECT RAISE(ABORT, 'refused code'); END")
                         .arg(QLatin1String(code))));
        }
        AdoEngine().Close_Db();
    }
};

} // namespace

// The sheet of the date in line order with 50 blank rows after it; the
// history of the patient over every date, newest first, each date after a
// grey row with the date; another patient's lines are not shown. The load
// runs once until the flag is cleared.
TEST_P(OrderSheet, LoadsTheDateAndTheHistory)
{
    SpreadModel sheet, history;
    setUpOrderSheetGrid(sheet);
    setUpOrderSheetGrid(history);
    bool loaded = false;
    ASSERT_TRUE(OrderSheet_Load(sheet, history, loaded, QStringLiteral(" 100 "), QStringLiteral("20240310")).ok);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(sheet.MaxRows(), 2 + kOrderSheetBlankRows);
    EXPECT_EQ(rowsOfGrid(sheet, 1, 3),
              QStringList({u("A1|첫번째|1|1||||김의사|이간호|1"), u("B2|두번째|2|3|3|하루 세번|식후|김의사|이간호|0"),
                           u("|||||||||")}));
    EXPECT_TRUE(sheet.checked(1, 10));

    ASSERT_EQ(history.MaxRows(), 5);
    const QColor grey = WinColor_To_QColor(Class_W_Const::Color_BlackWhite);
    for (int r : {1, 4}) {
        SCOPED_TRACE(r);
        for (int c = 1; c <= kOrderSheetCols; ++c)
            EXPECT_EQ(history.cell(r, c).back, grey) << "column " << c;
    }
    EXPECT_NE(history.cell(2, 1).back, grey);
    EXPECT_EQ(rowsOfGrid(history, 1, 5),
              QStringList({u("|2024-03-10||||||||"), u("A1|첫번째|1|1||||김의사|이간호|1"),
                           u("B2|두번째|2|3|3|하루 세번|식후|김의사|이간호|0"), u("|2024-03-05||||||||"),
                           u("C3|지난주|1|2||||||0")}));

    sheet.setText(1, 1, QStringLiteral("typed"));
    EXPECT_TRUE(OrderSheet_Load(sheet, history, loaded, QStringLiteral("100"), QStringLiteral("20240305")).ok);
    EXPECT_EQ(sheet.text(1, 1), QStringLiteral("typed")) << "loaded already";

    loaded = false;
    ASSERT_TRUE(OrderSheet_Load(sheet, history, loaded, QStringLiteral("300"), QStringLiteral("20240310")).ok);
    EXPECT_EQ(sheet.MaxRows(), kOrderSheetBlankRows);
    EXPECT_EQ(sheet.text(1, 1), QString()) << "the rows emptied";
    EXPECT_EQ(history.MaxRows(), 0);
}

// The history holds the newest 500 lines: the newest date whole, then the
// first lines of the date before in line order.
TEST_P(OrderSheet, HistoryHoldsTheNewest500Lines)
{
    exec(Sql("DELETE FROM order_sheet"));
    for (const auto &[ymd, n] : {std::pair{"20240301", 300}, std::pair{"20240302", 250}})
        exec(Sql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
                                " INSERT INTO order_sheet (chartno_t, ymd_t, row_i, code_t) SELECT '100', ?, i, 'C' FROM n")
                     .arg(n),
                 {QLatin1String(ymd)}));
    AdoEngine().Close_Db();
    SpreadModel sheet, history;
    setUpOrderSheetGrid(sheet);
    setUpOrderSheetGrid(history);
    bool loaded = false;
    ASSERT_TRUE(OrderSheet_Load(sheet, history, loaded, QStringLiteral("100"), QStringLiteral("20240302")).ok);
    EXPECT_EQ(sheet.MaxRows(), 250 + kOrderSheetBlankRows);
    ASSERT_EQ(history.MaxRows(), 502) << "500 lines and two date rows";
    EXPECT_EQ(history.text(1, 2), QStringLiteral("2024-03-02"));
    EXPECT_EQ(history.text(252, 2), QStringLiteral("2024-03-01"));
    EXPECT_EQ(history.text(253, 1), QStringLiteral("C"));
}

// A typed code takes the item's name of its newest version on or before
// the look-up date (Korean, else English, without regard to case); a code
// not in the master empties the name; an emptied code clears the row; the
// other columns look nothing up.
TEST_P(OrderSheet, CodeLooksUpTheName)
{
    insertEach("INSERT INTO medi (code_t, ymd_t, nmk_t, nme_t) VALUES (?, ?, ?, ?)",
               "A1/20240101/아스피린/Aspirin;A1/20240401/새 이름/New;B2/20240101/ /Only English");
    AdoEngine().Close_Db();
    struct Case {
        const char *name;
        const char *code;
        const char *lookupYmd;
        const char *expected;
    };
    const Case cases[] = {
        {"valid version", "A1", "20240310", "아스피린"},
        {"newer version", "A1", "20240401", "새 이름"},
        {"dashed date", "A1", "2024-03-10", "아스피린"},
        {"lower case", " a1 ", "20240310", "아스피린"},
        {"English only", "B2", "20240310", "Only English"},
        {"not in the master", "ZZ", "20240310", ""},
        {"before every version", "A1", "20231231", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SpreadModel sheet(1, kOrderSheetCols);
        sheet.setText(1, 2, QStringLiteral("stale"));
        sheet.setText(1, 3, QStringLiteral("2"));
        sheet.setText(1, 1, u(c.code));
        orderSheetCellChanged(sheet, 1, 1, QLatin1String(c.lookupYmd));
        EXPECT_EQ(sheet.text(1, 2), u(c.expected));
        EXPECT_EQ(sheet.text(1, 3), QStringLiteral("2")) << "no dose filled in or cleared";
    }

    SpreadModel sheet(2, kOrderSheetCols);
    for (int c = 1; c <= kOrderSheetCols; ++c)
        sheet.setText(1, c, QStringLiteral("x"));
    sheet.setText(1, 1, QStringLiteral("ZZ"));
    orderSheetCellChanged(sheet, 2, 1, QStringLiteral("20240310"));
    EXPECT_EQ(sheet.text(1, 2), QStringLiteral("x")) << "only the code column acts";
    sheet.setText(1, 1, QStringLiteral("  "));
    orderSheetCellChanged(sheet, 1, 1, QStringLiteral("20240310"));
    EXPECT_EQ(rowsOfGrid(sheet, 1, 1), QStringList{QStringLiteral("|||||||||")}) << "the emptied code clears the row";
}

// The save replaces the date's lines by the rows with a code or a text,
// numbered without the gaps; a row with only a dose, usage or signature is
// dropped; texts are cut to their widths without splitting a character and
// an empty one is stored as a blank; other dates and patients stay.
// Doses and times written as nurses write them: a unit word after the
// number is read ("2정", "3회"); a fraction, a word without a number, inf
// or an exponent refuses the save, naming the column, and nothing is
// written.
TEST_P(OrderSheet, DosesAndTimesAreReadByTheRuleOfTypedNumbers)
{
    const struct {
        const char *dose, *times; // UTF-8
        const char *refused;      // nullptr: saved
    } cases[] = {{"2정", "3회", nullptr}, {"１,000", "", nullptr}, {"1/2", "", "Dos"}, {"반알", "", "Dos"},
                 {"1", "1e999", "횟수"}, {"-1", "", "Dos"}, {"inf", "", "Dos"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dose);
        std::unique_ptr<SpreadModel> sheet(newSheet());
        sheet->setText(1, 1, QStringLiteral("A1"));
        sheet->setText(1, 3, QString::fromUtf8(c.dose));
        sheet->setText(1, 4, QString::fromUtf8(c.times));
        const QStringList before = stored("100", "20240310");
        const Verdict v = OrderSheet_Save(*sheet, QStringLiteral("100"), QStringLiteral("20240310"));
        if (!c.refused) {
            EXPECT_TRUE(v.ok) << v.text.toStdString();
            continue;
        }
        EXPECT_FALSE(v.ok);
        EXPECT_TRUE(v.text.startsWith(u(c.refused) + u("에는"))) << v.text.toStdString();
        EXPECT_EQ(stored("100", "20240310"), before) << "nothing written";
    }
    EXPECT_EQ(stored("100", "20240310").value(0).section(u'|', 3, 4), u("1000|0"));
}

TEST_P(OrderSheet, SaveRenumbersOverGapsAndSkipsRowsWithoutCodeAndText)
{
    std::unique_ptr<SpreadModel> sheet(newSheet());
    sheet->setText(1, 1, QStringLiteral("A1"));
    sheet->setText(1, 2, u("첫번째"));
    sheet->setText(1, 8, u("가나다라마바사아자차카"));
    sheet->setChecked(1, 10, true);
    sheet->setText(2, 1, QStringLiteral("B2"));
    sheet->setText(3, 3, QStringLiteral("1"));
    sheet->setText(3, 5, QStringLiteral("3"));
    sheet->setText(3, 9, u("이간호"));
    sheet->setText(5, 2, u("자유 기재"));
    sheet->setText(5, 7, QStringLiteral("PRN"));
    const Verdict v = OrderSheet_Save(*sheet, QStringLiteral(" 100"), QStringLiteral("20240310"));
    EXPECT_EQ(v, Verdict::told(u("저장 완료")));
    EXPECT_EQ(stored("100", "20240310"),
              QStringList({u("1|A1|첫번째|0|0| | | |가나다라마바사아자차| |1"), u("2|B2| |0|0| | | | | |0"),
                           u("3| |자유 기재|0|0| | |PRN| | |0")}));
    EXPECT_EQ(stored("100", "20240305").size(), 1);
    EXPECT_EQ(stored("200", "20240310").size(), 1);

    SpreadModel again, history;
    setUpOrderSheetGrid(again);
    setUpOrderSheetGrid(history);
    bool loaded = false;
    ASSERT_TRUE(OrderSheet_Load(again, history, loaded, QStringLiteral("100"), QStringLiteral("20240310")).ok);
    EXPECT_EQ(again.MaxRows(), 3 + kOrderSheetBlankRows);
    EXPECT_EQ(again.text(3, 2), u("자유 기재")) << "loads back without the gaps";

    EXPECT_EQ(OrderSheet_Save(*newSheet(), QStringLiteral("100"), QStringLiteral("20240310")),
              Verdict::told(u("저장 완료")));
    EXPECT_TRUE(stored("100", "20240310").isEmpty()) << "an empty sheet keeps no line";
}

// A sheet read by one workstation and stored by another since: the save
// asks, naming the patient, the date and when the sheet was read; No writes
// nothing and asks for the stored sheet to be loaded again, Yes writes this
// screen's sheet, and a second save asks nothing.
TEST_P(OrderSheet, ASheetStoredElsewhereSinceItWasReadAsksFirst)
{
    Clock::setFixed(QDateTime(QDate(2024, 3, 10), QTime(8, 30, 0)));
    for (const int answer : {Msg::No, Msg::Yes}) {
        SCOPED_TRACE(answer == Msg::No ? "no" : "yes");
        exec(Sql("UPDATE order_sheet SET nm_t = ? WHERE chartno_t = '100' AND ymd_t = '20240310' AND row_i = 1",
                 {u("첫번째")}));
        SpreadModel sheet;
        StoredRead read;
        ASSERT_TRUE(loadSheet(sheet, read));
        orvtest::execElsewhere(db, {Sql("UPDATE order_sheet SET nm_t = ? WHERE chartno_t = '100' AND ymd_t = "
                                        "'20240310' AND row_i = 1",
                                        {u("다른 곳")})});
        sheet.setText(2, 2, u("이 화면"));
        msgs->clear();
        msgs->answer(answer);

        const SheetSave saved = OrderSheet_Save_Read(sheet, u("100"), u("20240310"), read);

        EXPECT_EQ(msgs->titles(), QStringList{u("다른 곳에서 바뀐 오더지")});
        EXPECT_TRUE(msgs->texts().value(0).contains(u("챠트번호 : 100\r\n오더일 : 2024-03-10\r\n"
                                                      "이 화면에 불러온 시각 : 08:30:00")))
            << msgs->texts().value(0).toStdString();
        EXPECT_EQ(saved.reopen, answer == Msg::No);
        EXPECT_EQ(stored("100", "20240310").value(0).section(u'|', 2, 2), answer == Msg::No ? u("다른 곳") : u("첫번째"));
        EXPECT_EQ(stored("100", "20240310").value(1).section(u'|', 2, 2), answer == Msg::No ? u("두번째") : u("이 화면"));
        if (answer == Msg::No)
            continue;
        msgs->clear();
        EXPECT_EQ(OrderSheet_Save_Read(sheet, u("100"), u("20240310"), read).verdict, Verdict::told(u("저장 완료")));
        EXPECT_TRUE(msgs->shown().isEmpty()) << "its own save is no change elsewhere";
    }
}

// The screen read the sheet, deleted it, and the nurse types a new line and
// saves: the sheet stored is what its own delete left, so nothing is asked
// and the line is stored.
TEST_P(OrderSheet, AfterItsOwnDeleteTheSaveAsksNothing)
{
    SpreadModel sheet;
    StoredRead read;
    ASSERT_TRUE(loadSheet(sheet, read));
    ASSERT_EQ(OrderSheet_Delete(sheet, u("100"), u("20240310"), [] { return true; }, &read), Verdict::done());
    sheet.setText(1, 2, u("새 오더"));
    msgs->clear();

    const SheetSave saved = OrderSheet_Save_Read(sheet, u("100"), u("20240310"), read);

    EXPECT_TRUE(msgs->shown().isEmpty()) << msgs->texts().join(u'|').toStdString();
    EXPECT_EQ(saved.verdict, Verdict::told(u("저장 완료")));
    ASSERT_EQ(stored("100", "20240310").size(), 1);
    EXPECT_EQ(stored("100", "20240310").value(0).section(u'|', 2, 2), u("새 오더"));
}

// Two workstations save one patient's sheet of a day at the same moment:
// this one's save begins while the other's holds its transaction (the date's
// lines replaced by one line, not yet committed). The save waits for it,
// finds the sheet changed since it was read and asks once; the stored sheet
// is then one of the two, whole: never both, never a line twice.
TEST_P(OrderSheet, TwoSavesAtOnceGiveOneSheetAndOneQuestion)
{
    for (const int answer : {Msg::No, Msg::Yes}) {
        SCOPED_TRACE(answer == Msg::No ? "no" : "yes");
        exec(Sql("DELETE FROM order_sheet WHERE chartno_t = '100' AND ymd_t = '20240310'"));
        insertEach(kInsertLine, "100/20240310/#1/A1/첫번째/#1/#1/ / / /김의사/이간호/#1;"
                                "100/20240310/#2/B2/두번째/#2/#3/3/하루 세번/식후/김의사/이간호/#0");
        SpreadModel sheet;
        StoredRead read;
        ASSERT_TRUE(loadSheet(sheet, read));
        sheet.setText(1, 2, u("이 화면"));
        msgs->clear();
        msgs->answer(answer);
        // The other workstation's save, as the sheet's save writes.
        const QList<Sql> firstSave{
            Sql(SqlDialect::writeLockSql(programDb().backend(), QStringLiteral("order_sheet"))),
            Sql("DELETE FROM order_sheet WHERE chartno_t = '100' AND ymd_t = '20240310'"),
            Sql("INSERT INTO order_sheet (chartno_t, ymd_t, row_i, code_t, nm_t, dos_s, hec_s, yb_t, ybname_t,"
                " addname_t, drname_t, nursename_t, check_yn_i) VALUES ('100', '20240310', 1, 'C3', ?, 1, 1, ' ',"
                " ' ', ' ', ' ', ' ', 0)",
                {u("다른 곳")})};
        SheetSave saved;
        QStringList elsewhere;

        orvtest::whileHeldElsewhere(db, firstSave, programDb(), [&] {
            saved = OrderSheet_Save_Read(sheet, u("100"), u("20240310"), read);
        }, &elsewhere);

        EXPECT_TRUE(elsewhere.isEmpty()) << elsewhere.join(u'|').toStdString();
        EXPECT_EQ(msgs->titles(), QStringList{u("다른 곳에서 바뀐 오더지")});
        EXPECT_EQ(saved.reopen, answer == Msg::No);
        QStringList names;
        for (const QString &line : stored("100", "20240310"))
            names << line.section(u'|', 2, 2);
        const QStringList expected = answer == Msg::No ? QStringList{u("다른 곳")} : QStringList{u("이 화면"), u("두번째")};
        EXPECT_EQ(names, expected);
    }
}

// Dose and times are the number of the text, a unit word after it read
// too; an empty cell is 0 (a fraction or a word without a number refuses
// the save: DosesAndTimesAreReadByTheRuleOfTypedNumbers).
TEST_P(OrderSheet, DosesAndTimesAreTheLeadingNumber)
{
    struct Case {
        const char *name;
        const char *text;
        const char *stored;
    };
    const Case cases[] = {
        {"plain", "2", "2"},   {"decimal", "1.5", "1.5"},          {"unit after the number", "3T", "3"},
        {"empty", "", "0"},    {"blanks before", " 0.25", "0.25"},
    };
    std::unique_ptr<SpreadModel> sheet(newSheet());
    int row = 0;
    for (const Case &c : cases) {
        ++row;
        sheet->setText(row, 1, QStringLiteral("A%1").arg(row));
        sheet->setText(row, 3, u(c.text));
        sheet->setText(row, 4, u(c.text));
    }
    ASSERT_TRUE(OrderSheet_Save(*sheet, QStringLiteral("100"), QStringLiteral("20240311")).ok);
    const QStringList got = rowsOf(Sql("SELECT dos_s, hec_s FROM order_sheet WHERE chartno_t = '100' AND ymd_t = ?"
                                       " ORDER BY row_i",
                                       {QStringLiteral("20240311")}));
    ASSERT_EQ(got.size(), int(std::size(cases)));
    for (int i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const QStringList cols = got.at(i).split(QLatin1Char('|'));
        EXPECT_DOUBLE_EQ(cols.at(0).toDouble(), QString::fromLatin1(cases[i].stored).toDouble());
        EXPECT_DOUBLE_EQ(cols.at(1).toDouble(), QString::fromLatin1(cases[i].stored).toDouble());
    }
}

// A line the database refuses rolls the whole save back: the stored sheet
// of the date stays whole and the database's error is the verdict.
TEST_P(OrderSheet, FailedSaveKeepsTheStoredSheet)
{
    const QStringList before = stored("100", "20240310");
    refuseCode("BAD");
    std::unique_ptr<SpreadModel> sheet(newSheet());
    sheet->setText(1, 1, QStringLiteral("NEW"));
    sheet->setText(2, 1, QStringLiteral("BAD"));
    const Verdict v = OrderSheet_Save(*sheet, QStringLiteral("100"), QStringLiteral("20240310"));
    EXPECT_FALSE(v.ok);
    EXPECT_TRUE(v.text.contains(QStringLiteral("refused code"))) << v.text.toStdString();
    EXPECT_EQ(stored("100", "20240310"), before);
}

// Delete asks first: No changes nothing; Yes deletes the date's lines only
// and leaves the sheet 50 blank rows. Without a patient neither save nor
// delete does anything, and nothing is asked.
TEST_P(OrderSheet, DeleteAsksAndNothingWithoutAPatient)
{
    std::unique_ptr<SpreadModel> sheet(newSheet());
    sheet->setText(1, 1, QStringLiteral("A1"));
    int asked = 0;
    bool answer = false;
    const auto confirm = [&] {
        ++asked;
        return answer;
    };
    EXPECT_EQ(OrderSheet_Delete(*sheet, QStringLiteral("100"), QStringLiteral("20240310"), confirm), Verdict::done());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(stored("100", "20240310").size(), 2);
    EXPECT_EQ(sheet->text(1, 1), QStringLiteral("A1"));

    answer = true;
    sheet->setMaxRows(70);
    EXPECT_EQ(OrderSheet_Delete(*sheet, QStringLiteral("100"), QStringLiteral("20240310"), confirm), Verdict::done());
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(stored("100", "20240310").isEmpty());
    EXPECT_EQ(stored("100", "20240305").size(), 1);
    EXPECT_EQ(stored("200", "20240310").size(), 1);
    EXPECT_EQ(sheet->MaxRows(), kOrderSheetBlankRows);
    EXPECT_EQ(sheet->text(1, 1), QString());

    sheet->setText(1, 1, QStringLiteral("A1"));
    EXPECT_EQ(OrderSheet_Delete(*sheet, QStringLiteral("  "), QStringLiteral("20240305"), confirm), Verdict::done());
    EXPECT_EQ(OrderSheet_Save(*sheet, QStringLiteral("  "), QStringLiteral("20240305")), Verdict::done());
    EXPECT_EQ(asked, 2) << "no question without a patient";
    EXPECT_EQ(sheet->text(1, 1), QStringLiteral("A1"));
    EXPECT_EQ(rowsOf(Sql("SELECT count(*) FROM order_sheet WHERE chartno_t = ' ' OR chartno_t = ''")),
              QStringList{QStringLiteral("0")});
    EXPECT_EQ(stored("100", "20240305").size(), 1);
}

// A delete the database refuses keeps the lines and the sheet, and is the
// database's error.
TEST_P(OrderSheet, FailedDeleteKeepsTheLinesAndTheSheet)
{
    if (isPostgres()) {
        exec(Sql("CREATE FUNCTION refuse_delete() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'kept lines'; END $$"
                 " LANGUAGE plpgsql"));
        exec(Sql("CREATE TRIGGER refuse_delete BEFORE DELETE ON order_sheet FOR EACH ROW EXECUTE FUNCTION refuse_delete()"));
    } else {
        exec(Sql("CREATE TRIGGER refuse_delete BEFORE DELETE ON order_sheet BEGIN SELECT RAISE(ABORT, 'kept lines'); END"));
    }
    AdoEngine().Close_Db();
    std::unique_ptr<SpreadModel> sheet(newSheet());
    sheet->setText(1, 1, QStringLiteral("A1"));
    const Verdict v = OrderSheet_Delete(*sheet, QStringLiteral("100"), QStringLiteral("20240310"), [] { return true; });
    EXPECT_FALSE(v.ok);
    EXPECT_TRUE(v.text.contains(QStringLiteral("kept lines"))) << v.text.toStdString();
    EXPECT_EQ(stored("100", "20240310").size(), 2);
    EXPECT_EQ(sheet->text(1, 1), QStringLiteral("A1"));
}

ORV_DB_TEST_SUITE(OrderSheet);
