#include "screening/screeningtest.h"
#include "support/heldelsewhere.h"
#include "support/killpoints.h"
#include "support/verdict.h"

#include "app/rules/class_w_const.h"
#include "reception/receptionschema.h"
#include "screening/catalogue/setupscreen.h"
#include "screening/catalogue/totlabscreen.h"

#include <QDir>
#include <QImage>

#include <memory>

using namespace orv::app;
using namespace orv::screening;
using orvtest::u;
using screeningtest::rowsOf;

namespace {

const QDate kExamDay(2005, 6, 10);

// A catalogue of two additional tests, a detailed group (heading, GOT) and
// a glucose test; package 1 holds basic group 1, additional test 1 and GOT
// for 100000; additional test 2 costs 20000 as an extra. Patient 100 is a
// man born in 1980.
class ScreeningRecords : public screeningtest::ScreeningDbTest
{
protected:
    QList<QList<Schema::Table>> initialTables() const override
    {
        return {orv::reception::tables(), orv::screening::tables()};
    }
    void SetUp() override
    {
        ScreeningDbTest::SetUp();
        if (IsSkipped())
            return;
        insertSetup(kKindPackage, "01", "00", "0", "기본", 1);
        insertSetup(kKindAdditional, "001", "001", "X1", "흉부촬영", 1);
        insertSetup(kKindAdditional, "002", "001", "X2", "복부초음파", 2);
        insertSetup(kKindDetailed, "A", "000", " ", "[ 간 기 능 ]", 1);
        exec(Sql("INSERT INTO totlab_setup (sw_i, g_t, n_t, code_t, nm_t, min1_t, max1_t, min2_t, max2_t, unit_t, disname_t, row_i) "
                 "VALUES (2, 'A', '001', 'C1', 'GOT', '0', '40', '0', '35', 'IU/L', ?, 2)",
                 {u("간염")}));
        exec(Sql("INSERT INTO totlab_setup (sw_i, g_t, n_t, code_t, nm_t, min1_t, max1_t, min2_t, max2_t, unit_t, disname_t, row_i) "
                 "VALUES (2, 'B', '001', 'C3', 'Glucose', '70', '110', '70', '110', 'mg/dL', ?, 3)",
                 {u("당뇨")}));
        insertList(1, 0, 1, 100000);
        insertList(1, 1, 1, 100000);
        insertList(1, 2, 2, 100000);
        insertList(0, 1, 2, 20000);
        exec(Sql::insert(QStringLiteral("person"), {"chartno_t", "nm_t", "jumin_t"}, {"100", u("홍길동"), "8001011234567"}));
    }

    // The desk as a screenee is opened: catalogue, chart number, date, load.
    void open(TotLabScreen &s, const QString &chartNo)
    {
        ASSERT_EQ(s.TotLab_LoadSetup(), Verdict::done());
        s.Mask_W_In = chartNo;
        s.DateCombo_W_YMD = kExamDay;
        ASSERT_EQ(s.TotLab_LoadRecord(kExamDay), Verdict::done());
    }
    // Scripted boxes that run work of their own while the first is up,
    // installed as the message service.
    orvtest::WorkBehindTheBox *boxesWithWork()
    {
        auto boxes = std::make_unique<orvtest::WorkBehindTheBox>();
        orvtest::WorkBehindTheBox *shown = boxes.get();
        msgs = shown;
        Msg::install(std::move(boxes));
        return shown;
    }
    // Another workstation's save of the screening of patient 100 on `day`
    // through a connection of its own: loaded, its company changed to
    // `office`, saved at `hms`.
    void saveElsewhere(const QDate &day, const QString &office, const QString &hms)
    {
        AdoConnection other;
        ASSERT_TRUE(other.Open(db, 15)) << other.Errors.join(u'|').toStdString();
        TotLabScreen s;
        ASSERT_EQ(s.TotLab_LoadSetup(other), Verdict::done());
        s.Mask_W_In = QStringLiteral("100");
        s.DateCombo_W_YMD = day;
        ASSERT_EQ(s.TotLab_LoadRecord(day, other), Verdict::done());
        s.Text_W_Person[0] = office;
        EXPECT_EQ(s.TotLab_SaveRecord(u("이의사"), hms, other), Verdict::done());
        other.Disconnect();
    }
    // Package 1, the extra on item row 8, results and a slot ticked for print.
    static void fill(TotLabScreen &s)
    {
        s.Text_W_Person[0] = u("한국상사");
        s.choosePackage(1);
        s.tickItem(8, true);
        s.Text_W_Def[0] = QStringLiteral("170");
        s.Text_W_Def[32] = u("정상");
        s.Sp_W_LabSetup_Add.setText(1, kDeskAddResult, u("이상 없음"));
        s.Sp_W_LabSetup_List.setText(3, kDeskListResult, QStringLiteral("130"));
        s.judgeAndMark(3);
        s.Check_W_Print[0] = true;
        s.Text_W_Memo = u("첫째 줄\r\n둘째 줄");
    }
};

// Reception made the visit row (with a discount) and the waiting entry:
// the save fills both and keeps what reception and the cash desk keep.
TEST_P(ScreeningRecords, ScreeningReceivedAtReceptionIsSavedWithItsVisitRow)
{
    exec(Sql("INSERT INTO list (chartno_t, ymd_t, kwa_i, ipwe_i, bunjubsu_i, sw_degi_i, nm_nurse_t, timejubsu_t, price_s_dc_s) "
             "VALUES ('100', '20050610', 0, 25, 25, 1, 'NURSE', '09:00:00', 5000)"));
    exec(Sql("INSERT INTO totlab_degi (chartno_t, ymd_t, nm_t, sw_degi_i, sw_sunap_i, time_jub_t, time_end_t) "
             "VALUES ('100', '20050610', 'X', 1, 1, '09:10:11', ' ')"));
    TotLabScreen s;
    open(s, QStringLiteral("100"));
    EXPECT_EQ(s.Panel_W_Inf[0], u("홍길동"));
    EXPECT_EQ(s.Panel_W_Inf[1], QStringLiteral("800101-1234567"));
    EXPECT_EQ(s.Panel_W_Inf[2], u("남"));
    EXPECT_EQ(s.Sp_W_LabSetup_List.text(2, kDeskListReference), QStringLiteral("0 ~ 40")) << "a new screenee's ranges";
    fill(s);
    EXPECT_EQ(s.Text_W_Person[2], QStringLiteral("120000"));

    EXPECT_EQ(s.TotLab_SaveRecord(u("김의사"), QStringLiteral("10:20:30")), Verdict::done());
    EXPECT_TRUE(msgs->shown().isEmpty());
    EXPECT_EQ(rowsOf(Sql("SELECT name_t, jumin_t, office_t, officepart_t, price_s, totlabno_i, ht_t, dang_t, simjundo_t, "
                         "simjundo_chk_i, sunapsw_i FROM totlab_head")),
              QStringList({u("홍길동|8001011234567|한국상사|부 서 명|120000|1|170||정상|0|1")}));
    EXPECT_EQ(rowsOf(Sql("SELECT totmemo_t FROM totlab_head")), QStringList({u("첫째 줄\r\n둘째 줄")}));
    EXPECT_EQ(rowsOf(Sql("SELECT row_i, nm_t, text_t, g_t, n_t, code_t FROM totlab_add")),
              QStringList({u("1|흉부촬영|이상 없음|001|001|X1")}));
    EXPECT_EQ(rowsOf(Sql("SELECT row_i, g_t, nm_t, min_t, max_t, unit_t, disname_t, kulka_t, panjung_t FROM totlab_list ORDER BY row_i")),
              QStringList({u("2|A|GOT|0|40|IU/L|간염||"), u("3|B|Glucose|70|110|mg/dL|당뇨|130|높음")}))
        << "the package's row and the row with a result; indents trimmed";
    EXPECT_EQ(rowsOf(Sql("SELECT row_i, pic_title_t, pic_file_t, pic_chk_i FROM totlab_pic ORDER BY row_i")),
              QStringList({u("0|||1"), u("1008|1|복부초음파|1")}));
    EXPECT_EQ(rowsOf(Sql("SELECT nm_t, age_s, price_s, sw_degi_i, sw_sunap_i, time_jub_t, time_end_t FROM totlab_degi")),
              QStringList({u("홍길동|25.05|120000|9|1|09:10:11|10:20:30")}));
    EXPECT_EQ(rowsOf(Sql("SELECT bunjubsu_i, sw_degi_i, nm_dr_t, timejinrou_t, nm_t, age_t, price_s_tot_s, CAST(price_b_bu_s AS integer), "
                         "price_s_bi_s, price_s_sunap_s, nm_nurse_t, timejubsu_t FROM list")),
              QStringList({u("25|9|김의사|10:20:30|홍길동|25.05|120000|100000|20000|115000|NURSE|09:00:00")}))
        << "the amount to collect after the discount";
}

// A walk-in with a chart number holding an apostrophe and a resident
// number without a birth date: the save creates the waiting entry and the
// visit row; a second save keeps the creation marks and replaces the rows.
TEST_P(ScreeningRecords, WalkInSavedTwice)
{
    exec(Sql::insert(QStringLiteral("person"), {"chartno_t", "nm_t", "jumin_t"}, {"O'1", u("김철수"), "0000001234567"}));
    TotLabScreen s;
    open(s, QStringLiteral("O'1"));
    EXPECT_EQ(s.Panel_W_Inf[3], u("계산불능"));
    fill(s);
    ASSERT_EQ(s.TotLab_SaveRecord(u("김의사"), QStringLiteral("10:00:00")), Verdict::done());
    EXPECT_EQ(rowsOf(Sql("SELECT age_s, sw_degi_i, sw_sunap_i, time_jub_t, time_end_t FROM totlab_degi WHERE chartno_t = 'O''1'")),
              QStringList({"0|9|0|10:00:00|10:00:00"}));
    EXPECT_EQ(rowsOf(Sql("SELECT kwa_i, ipwe_i, bunjubsu_i, age_t, price_s_sunap_s, sil_i FROM list WHERE chartno_t = 'O''1'")),
              QStringList({u("0|25|25|계산불능|120000|0")}));

    s.Sp_W_LabSetup_Add.setText(1, kDeskAddResult, QString());
    s.Text_W_Person[2] = QStringLiteral("90000");
    ASSERT_EQ(s.TotLab_SaveRecord(u("김의사"), QStringLiteral("11:00:00")), Verdict::done());
    EXPECT_EQ(rowsOf(Sql("SELECT price_s, sunapsw_i FROM totlab_head")), QStringList({"90000|1"}));
    EXPECT_EQ(rowsOf(Sql("SELECT count(*) FROM totlab_add")), QStringList({"0"}));
    EXPECT_EQ(rowsOf(Sql("SELECT time_jub_t, time_end_t, price_s FROM totlab_degi")), QStringList({"10:00:00|11:00:00|90000"}));
    EXPECT_EQ(rowsOf(Sql("SELECT count(*), max(price_s_tot_s) FROM list")), QStringList({"1|90000"}));
}

// The price typed into the price box, as the rule of typed numbers reads it:
// separators, full-width digits and "원" are the price seen; a price it
// refuses is told, naming the box, and nothing of the screening is stored.
TEST_P(ScreeningRecords, PriceIsStoredAsSeenOrRefused)
{
    const struct {
        const char *typed; // UTF-8
        const char *stored; // price_s of the head, or nullptr: refused
    } cases[] = {{"95,000", "95000"}, {"９５０００", "95000"}, {"95,000원", "95000"}, {"가격", "0"},
                 {"1e308", nullptr},  {"nan", nullptr},     {"-5", nullptr},      {"9.5e4", nullptr}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        for (const char *table : {"totlab_head", "totlab_add", "totlab_list", "totlab_pic", "totlab_degi", "list"})
            exec(Sql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table))));
        TotLabScreen s;
        open(s, QStringLiteral("100"));
        fill(s);
        s.Text_W_Person[2] = QString::fromUtf8(c.typed);
        const Verdict v = s.TotLab_SaveRecord(u("김의사"), QStringLiteral("10:20:30"));
        if (c.stored) {
            EXPECT_TRUE(v.ok) << v.text.toStdString();
            EXPECT_EQ(rowsOf(Sql("SELECT price_s FROM totlab_head")), QStringList{QString::fromLatin1(c.stored)});
            continue;
        }
        EXPECT_FALSE(v.ok);
        EXPECT_TRUE(v.text.startsWith(u("가격에는"))) << v.text.toStdString();
        for (const char *table : {"totlab_head", "totlab_degi", "list"})
            EXPECT_EQ(rowsOf(Sql(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table)))), QStringList{"0"})
                << table;
    }
}

TEST_P(ScreeningRecords, LoadShowsTheStoredScreening)
{
    {
        TotLabScreen first;
        open(first, QStringLiteral("100"));
        fill(first);
        ASSERT_EQ(first.TotLab_SaveRecord(u("김의사"), QStringLiteral("10:00:00")), Verdict::done());
    }
    exec(Sql("UPDATE totlab_head SET price_s = 99000, nextymd_t = '20060610'"));
    exec(Sql("INSERT INTO totlab_add (chartno_t, ymd_t, row_i, nm_t, text_t) VALUES ('100', '20050610', 5, 'OLD', 'past')"));
    exec(Sql("INSERT INTO totlab_list (chartno_t, ymd_t, row_i, nm_t, kulka_t, panjung_t, min_t, max_t) "
             "VALUES ('100', '20050610', 6, 'OLD', '1', ?, '2', ' ')",
             {u("낮음")}));
    const QString picture = QDir(home->path()).filePath(QStringLiteral("slot.png"));
    QImage drawn(4, 3, QImage::Format_RGB32);
    drawn.fill(Qt::red);
    ASSERT_TRUE(drawn.save(picture));
    exec(Sql("INSERT INTO totlab_pic (chartno_t, ymd_t, row_i, pic_title_t, pic_file_t, pic_chk_i) VALUES ('100', '20050610', 2, ?, ?, 0)",
             {u("흉부"), picture}));
    exec(Sql("INSERT INTO totlab_pic (chartno_t, ymd_t, row_i, pic_title_t, pic_file_t, pic_chk_i) VALUES ('100', '20050610', 3, ' ', ?, 1)",
             {QDir(home->path()).filePath(QStringLiteral("gone.png"))}));
    TotLabScreen s;
    open(s, QStringLiteral("100"));
    EXPECT_EQ(s.Text_W_Def[45], u("흉부"));
    EXPECT_EQ(s.Text_W_Def[46], picture);
    EXPECT_EQ(s.Lead_W_Padient[2].size(), QSize(4, 3));
    EXPECT_TRUE(s.Check_W_Print[3]);
    EXPECT_TRUE(s.Lead_W_Padient[3].isNull()) << "a missing file is not read";
    EXPECT_EQ(s.Text_W_Person[0], u("한국상사"));
    EXPECT_EQ(s.Text_W_Person[2], QStringLiteral("99000")) << "the stored price, not the package's";
    EXPECT_EQ(s.DateCombo_W_Next, QDate(2006, 6, 10));
    EXPECT_EQ(s.Panel_W_Inf[1], QStringLiteral("800101-1234567"));
    EXPECT_EQ(s.Text_W_Def[0], QStringLiteral("170"));
    EXPECT_EQ(s.Text_W_Memo, u("첫째 줄\r\n둘째 줄"));
    EXPECT_EQ(s.packageIndex, 1);
    EXPECT_TRUE(s.boxMarked(0));
    EXPECT_EQ(s.Sp_W_LabPrice.text(8, kItemMark), QStringLiteral("1"));
    EXPECT_TRUE(s.addMarked(2)) << "the stored extra ticked and marked";
    EXPECT_TRUE(s.Check_W_Print[0]);

    ASSERT_EQ(s.Sp_W_LabSetup_Add.MaxRows(), 5) << "grown to a stored row";
    EXPECT_EQ(s.Sp_W_LabSetup_Add.text(1, kDeskAddResult), u("이상 없음"));
    EXPECT_EQ(s.Sp_W_LabSetup_Add.text(5, 0), QStringLiteral("OLD"));
    ASSERT_EQ(s.Sp_W_LabSetup_List.MaxRows(), 6);
    EXPECT_EQ(s.Sp_W_LabSetup_List.text(3, kDeskListName), u("  Glucose"));
    EXPECT_EQ(s.Sp_W_LabSetup_List.text(3, kDeskListJudge), u("높음"));
    EXPECT_EQ(s.Sp_W_LabSetup_List.cell(3, kDeskListJudge).fore, WinColor_To_QColor(Class_W_Const::Color_Red));
    EXPECT_EQ(s.Sp_W_LabSetup_List.text(3, kDeskListReference), QStringLiteral("70 ~ 110"));
    EXPECT_EQ(s.Sp_W_LabSetup_List.text(6, kDeskListReference), QStringLiteral("2"));
    EXPECT_EQ(s.Sp_W_LabSetup_List.cell(6, kDeskListJudge).fore, WinColor_To_QColor(Class_W_Const::Color_Blue));
    EXPECT_TRUE(s.listMarked(2)) << "in the package";
    EXPECT_FALSE(s.listMarked(3)) << "stored outside the package: the package choice takes its mark";
}

// A screen cleared and not loaded since: nothing is written, over a stored
// screening or without one, and the refusal names the chart number.
TEST_P(ScreeningRecords, SaveWithoutALoad)
{
    {
        TotLabScreen first;
        open(first, QStringLiteral("100"));
        fill(first);
        ASSERT_EQ(first.TotLab_SaveRecord(u("김의사"), QStringLiteral("10:00:00")), Verdict::done());
    }
    const Sql everything("SELECT 'H', chartno_t, price_s, office_t FROM totlab_head UNION ALL "
                         "SELECT 'L', chartno_t, price_s_tot_s, nm_t FROM list UNION ALL "
                         "SELECT 'D', chartno_t, price_s, nm_t FROM totlab_degi");
    const QStringList before = rowsOf(everything);
    TotLabScreen s;
    s.TotLab_ClearScreen(kExamDay);
    ASSERT_EQ(s.TotLab_LoadSetup(), Verdict::done());
    s.DateCombo_W_YMD = kExamDay;
    for (const char *chartNo : {"100", "200"}) {
        s.Mask_W_In = QLatin1String(chartNo);
        const Verdict v = s.TotLab_SaveRecord(u("김의사"), QStringLiteral("12:00:00"));
        EXPECT_FALSE(v.ok) << chartNo;
        EXPECT_TRUE(v.text.contains(QLatin1String(chartNo))) << v.text.toStdString();
        EXPECT_EQ(rowsOf(everything), before) << chartNo;
    }
    EXPECT_TRUE(msgs->shown().isEmpty()) << "a refusal asks nothing";
}

// A screen read on one date and saved on another that holds a screening of
// the patient: the question names the one stored there, and is asked again
// when another workstation saved that screening again while the question
// was open (its screenee's name unchanged); No writes nothing, Yes writes
// over the one named. Saved once, the screen belongs to its new date and
// saves there without a question.
TEST_P(ScreeningRecords, ADateChangedOntoAStoredScreeningAsksNamingIt)
{
    exec(Sql::insert(QStringLiteral("totlab_head"), {"chartno_t", "ymd_t", "name_t", "office_t"},
                     {"100", "20050611", u("앞사람"), u("다른회사")}));
    orvtest::WorkBehindTheBox *shown = boxesWithWork();
    TotLabScreen s;
    open(s, QStringLiteral("100"));
    fill(s);
    s.DateCombo_W_YMD = QDate(2005, 6, 11);
    shown->whileOpen = [this] { saveElsewhere(QDate(2005, 6, 11), u("세번째회사"), QStringLiteral("10:30:00")); };
    shown->answer(Msg::Yes);
    shown->answer(Msg::No);
    EXPECT_EQ(s.TotLab_SaveRecord(u("김의사"), QStringLiteral("10:00:00")), Verdict::failed());
    ASSERT_EQ(shown->shown().size(), 2);
    EXPECT_EQ(shown->titles(), QStringList({u("같은 검진일 존재"), u("같은 검진일 존재")}));
    EXPECT_TRUE(shown->texts().at(0).contains(u("검진일 2005-06-11 에 저장된 검진이 있습니다 : 앞사람")))
        << shown->texts().at(0).toStdString();
    EXPECT_TRUE(shown->texts().at(1).contains(u(": 앞사람"))) << "asked again about the one stored now";
    EXPECT_EQ(rowsOf(Sql("SELECT ymd_t, office_t, name_t FROM totlab_head")), QStringList({u("20050611|세번째회사|앞사람")}));

    shown->clear();
    shown->answer(Msg::Yes);
    EXPECT_EQ(s.TotLab_SaveRecord(u("김의사"), QStringLiteral("10:00:00")), Verdict::done());
    EXPECT_EQ(shown->shown().size(), 1);
    EXPECT_EQ(rowsOf(Sql("SELECT ymd_t, office_t, name_t FROM totlab_head")), QStringList({u("20050611|한국상사|홍길동")}));
    shown->clear();
    EXPECT_EQ(s.TotLab_SaveRecord(u("김의사"), QStringLiteral("11:00:00")), Verdict::done());
    EXPECT_TRUE(shown->shown().isEmpty());
}

// The screening the screen read, saved again by another workstation before
// this screen saves: the question names when; No writes nothing and asks
// for the stored screening to be loaded again, Yes writes this screen's,
// and saved again nothing is asked. Saved once more elsewhere while the
// question is open, it is asked again.
TEST_P(ScreeningRecords, AScreeningSavedElsewhereSinceItWasReadAsksFirst)
{
    const struct {
        const char *name;
        QList<int> answers;
        bool savedAgainWhileAsked;
        const char *office; // the company stored afterwards
    } cases[] = {
        {"no_loads_the_stored_screening", {Msg::No}, false, "다른회사"},
        {"yes_keeps_this_screen", {Msg::Yes}, false, "한국상사"},
        {"saved_again_while_asked", {Msg::Yes, Msg::No}, true, "세번째회사"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (const char *table : {"totlab_head", "totlab_add", "totlab_list", "totlab_pic", "totlab_degi"})
            exec(Sql(QStringLiteral("DELETE FROM ") + QLatin1String(table)));
        exec(Sql("DELETE FROM list WHERE ipwe_i = 25"));
        orvtest::WorkBehindTheBox *shown = boxesWithWork();
        TotLabScreen s;
        open(s, QStringLiteral("100"));
        fill(s);
        ASSERT_EQ(s.TotLab_SaveRecord(u("김의사"), QStringLiteral("10:00:00")), Verdict::done());
        saveElsewhere(kExamDay, u("다른회사"), QStringLiteral("10:15:00"));
        if (c.savedAgainWhileAsked)
            shown->whileOpen = [this] { saveElsewhere(kExamDay, u("세번째회사"), QStringLiteral("10:30:00")); };
        s.Text_W_Def[0] = QStringLiteral("175");
        for (const int a : c.answers)
            shown->answer(a);

        const Verdict v = s.TotLab_SaveRecord(u("김의사"), QStringLiteral("10:40:00"));

        const bool kept = c.answers.last() == Msg::Yes;
        EXPECT_EQ(v.ok, kept);
        EXPECT_EQ(s.reopenAsked, !kept);
        EXPECT_EQ(shown->titles(), QStringList(c.answers.size(), u("다른 곳에서 바뀐 검진")));
        EXPECT_TRUE(shown->texts().value(0).startsWith(u("이 화면에 불러온 뒤 다른 곳에서 검진이 바뀌었습니다.")))
            << shown->texts().value(0).toStdString();
        EXPECT_TRUE(shown->texts().value(0).contains(u("검진일 : 2005-06-10\r\n다른 곳에서 저장한 시각 : 10:15:00")));
        EXPECT_EQ(rowsOf(Sql("SELECT office_t, ht_t FROM totlab_head")),
                  QStringList{u(c.office) + (kept ? u("|175") : u("|170"))});
        if (!kept)
            continue;
        shown->clear();
        EXPECT_EQ(s.TotLab_SaveRecord(u("김의사"), QStringLiteral("10:50:00")), Verdict::done());
        EXPECT_TRUE(shown->shown().isEmpty()) << "its own save is no change elsewhere";
    }
}

// Two workstations save one screening at the same moment: this one's save
// begins while the other's holds its transaction (its head written, not yet
// committed). The save waits for it, finds the screening changed since it
// was read and asks once; No keeps the other's, whole.
TEST_P(ScreeningRecords, TwoSavesAtOnceGiveOneScreeningAndOneQuestion)
{
    TotLabScreen s;
    open(s, QStringLiteral("100"));
    fill(s);
    ASSERT_EQ(s.TotLab_SaveRecord(u("김의사"), QStringLiteral("10:00:00")), Verdict::done());
    s.Text_W_Def[0] = QStringLiteral("175");
    msgs->clear();
    msgs->answer(Msg::No);
    // The other workstation's save, as the screening's save writes its head.
    const QList<Sql> otherSave{Sql(SqlDialect::writeLockSql(programDb().backend(), QStringLiteral("totlab_head"))),
                               Sql("UPDATE totlab_head SET office_t = ? WHERE chartno_t = '100' AND ymd_t = '20050610'",
                                   {u("다른회사")})};
    Verdict saved;
    QStringList elsewhere;

    orvtest::whileHeldElsewhere(db, otherSave, programDb(), [&] {
        saved = s.TotLab_SaveRecord(u("김의사"), QStringLiteral("10:40:00"));
    }, &elsewhere);

    EXPECT_TRUE(elsewhere.isEmpty()) << elsewhere.join(u'|').toStdString();
    EXPECT_EQ(saved, Verdict::failed());
    EXPECT_EQ(msgs->titles(), QStringList{u("다른 곳에서 바뀐 검진")});
    EXPECT_EQ(rowsOf(Sql("SELECT office_t, ht_t FROM totlab_head")), QStringList{u("다른회사|170")});
}

// A workstation killed at any statement of a new screening's save leaves
// the screening whole or absent: every table as saved, or none of them.
TEST_P(ScreeningRecords, AKilledSaveLeavesTheScreeningWholeOrAbsent)
{
    const Sql stored("SELECT 'head', name_t, price_s FROM totlab_head UNION ALL "
                     "SELECT 'add', text_t, row_i FROM totlab_add UNION ALL "
                     "SELECT 'list', kulka_t, row_i FROM totlab_list UNION ALL "
                     "SELECT 'pic', pic_file_t, row_i FROM totlab_pic UNION ALL "
                     "SELECT 'degi', nm_t, price_s FROM totlab_degi UNION ALL "
                     "SELECT 'visit', nm_t, price_s_tot_s FROM list ORDER BY 1, 3");
    TotLabScreen s;
    // The rows go as if the screening had never been stored, and the screen
    // knows it: no question stops the save.
    const auto clear = [&] {
        for (const char *table : {"totlab_head", "totlab_add", "totlab_list", "totlab_pic", "totlab_degi", "list"})
            exec(Sql(QStringLiteral("DELETE FROM ") + QLatin1String(table)));
        s.loaded.stamp = screeningStamp(QStringLiteral("100"), QStringLiteral("20050610"));
    };
    open(s, QStringLiteral("100"));
    fill(s);
    ASSERT_EQ(s.TotLab_SaveRecord(u("김의사"), QStringLiteral("10:20:30")), Verdict::done());
    const QStringList whole = rowsOf(stored);
    ASSERT_EQ(whole.size(), 8);
    clear();

    const int killed = orvtest::expectWholeOrAbsent(
        [&s](AdoConnection &db) { s.TotLab_SaveRecord(u("김의사"), QStringLiteral("10:20:30"), db); },
        [&] { return rowsOf(stored); }, {}, whole, clear);
    EXPECT_GE(killed, 10) << "the save's statements";
}

TEST_P(ScreeningRecords, DeleteRemovesEverySetOrNothing)
{
    TotLabScreen s;
    open(s, QStringLiteral("100"));
    fill(s);
    ASSERT_EQ(s.TotLab_SaveRecord(u("김의사"), QStringLiteral("10:00:00")), Verdict::done());
    const Sql counts("SELECT (SELECT count(*) FROM totlab_head) + (SELECT count(*) FROM totlab_add) + "
                     "(SELECT count(*) FROM totlab_list) + (SELECT count(*) FROM totlab_pic) + "
                     "(SELECT count(*) FROM totlab_degi) + (SELECT count(*) FROM list)");
    EXPECT_EQ(rowsOf(counts), QStringList({"8"}));
    if (isPostgres()) {
        exec(Sql("CREATE FUNCTION refuse_delete() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'delete refused'; END; $$ "
                 "LANGUAGE plpgsql"));
        exec(Sql("CREATE TRIGGER refuse_degi_delete BEFORE DELETE ON totlab_degi FOR EACH ROW EXECUTE FUNCTION refuse_delete()"));
    } else {
        exec(Sql("CREATE TRIGGER refuse_degi_delete BEFORE DELETE ON totlab_degi BEGIN SELECT RAISE(ABORT, 'delete refused'); END"));
    }
    const Verdict failed = s.TotLab_DeleteRecord();
    EXPECT_FALSE(failed.ok);
    EXPECT_TRUE(failed.text.contains(QLatin1String("delete refused"))) << failed.text.toStdString();
    EXPECT_EQ(rowsOf(counts), QStringList({"8"})) << "nothing deleted";
    exec(Sql("DROP TRIGGER refuse_degi_delete" + QString(isPostgres() ? " ON totlab_degi" : "")));
    EXPECT_EQ(s.TotLab_DeleteRecord(), Verdict::done());
    EXPECT_EQ(rowsOf(counts), QStringList({"0"}));
}

// A write refused at any table: the save gives the database's error and
// every table, the head included, keeps the screening as stored before.
struct RefusedTable {
    const char *name;
    const char *table;
};

const RefusedTable kRefused[] = {
    {"Head", "totlab_head"},
    {"AdditionalFindings", "totlab_add"},
    {"DetailedTests", "totlab_list"},
    {"ImagesAndExtras", "totlab_pic"},
    {"WaitingEntry", "totlab_degi"},
    {"VisitRow", "list"},
};

class RefusedSaves : public DbCaseTest<RefusedTable>
{
protected:
    QList<QList<Schema::Table>> initialTables() const override
    {
        return {orv::reception::tables(), orv::screening::tables()};
    }
};

TEST_P(RefusedSaves, LeaveTheStoredScreeningWhole)
{
    const RefusedTable &c = row();
    exec(Sql("INSERT INTO totlab_setup (sw_i, g_t, n_t, code_t, nm_t, row_i) VALUES (1, '001', '001', 'X1', 'A', 1)"));
    exec(Sql("INSERT INTO totlab_setup (sw_i, g_t, n_t, code_t, nm_t, row_i) VALUES (2, 'A', '001', 'C1', 'B', 1)"));
    TotLabScreen s;
    ASSERT_EQ(s.TotLab_LoadSetup(), Verdict::done());
    s.Mask_W_In = QStringLiteral("100");
    s.DateCombo_W_YMD = kExamDay;
    ASSERT_EQ(s.TotLab_LoadRecord(kExamDay), Verdict::done());
    const auto type = [&s](const QString &text) {
        s.Sp_W_LabSetup_Add.setText(1, kDeskAddResult, text);
        s.Sp_W_LabSetup_List.setText(1, kDeskListResult, text);
        s.Text_W_Def[41] = text;
        s.Panel_W_Inf[0] = text;
    };
    type(QStringLiteral("old"));
    ASSERT_EQ(s.TotLab_SaveRecord(u("김의사"), QStringLiteral("10:00:00")), Verdict::done());

    for (const Sql &q : screeningtest::refuseWrites(isPostgres(), QLatin1String(c.table)))
        exec(q);
    type(QStringLiteral("new"));
    const Verdict v = s.TotLab_SaveRecord(u("김의사"), QStringLiteral("11:00:00"));
    EXPECT_FALSE(v.ok);
    EXPECT_TRUE(v.text.contains(QLatin1String("write refused"))) << v.text.toStdString();
    const QStringList old{QStringLiteral("old")};
    EXPECT_EQ(rowsOf(Sql("SELECT name_t FROM totlab_head")), old);
    EXPECT_EQ(rowsOf(Sql("SELECT text_t FROM totlab_add")), old);
    EXPECT_EQ(rowsOf(Sql("SELECT kulka_t FROM totlab_list")), old);
    EXPECT_EQ(rowsOf(Sql("SELECT pic_title_t FROM totlab_pic")), old);
    EXPECT_EQ(rowsOf(Sql("SELECT nm_t, time_end_t FROM totlab_degi")), QStringList({"old|10:00:00"}));
    EXPECT_EQ(rowsOf(Sql("SELECT nm_t, timejinrou_t FROM list")), QStringList({"old|10:00:00"}));
    EXPECT_EQ(s.Sp_W_LabSetup_List.text(1, kDeskListResult), QStringLiteral("new")) << "the screen keeps what was typed";
}

ORV_DB_CASE_TEST_SUITE(RefusedSaves, kRefused);

// A head that cannot be written stops the save before every other table.
TEST_P(ScreeningRecords, RefusedHeadWritesNothingElse)
{
    for (const Sql &q : screeningtest::refuseWrites(isPostgres(), QStringLiteral("totlab_head")))
        exec(q);
    TotLabScreen s;
    open(s, QStringLiteral("100"));
    fill(s);
    const Verdict v = s.TotLab_SaveRecord(u("김의사"), QStringLiteral("10:00:00"));
    EXPECT_FALSE(v.ok);
    EXPECT_TRUE(v.text.contains(QLatin1String("write refused"))) << v.text.toStdString();
    EXPECT_EQ(rowsOf(Sql("SELECT (SELECT count(*) FROM totlab_add) + (SELECT count(*) FROM totlab_list) + "
                         "(SELECT count(*) FROM totlab_pic) + (SELECT count(*) FROM totlab_degi) + (SELECT count(*) FROM list)")),
              QStringList({"0"}));
}

ORV_DB_TEST_SUITE(ScreeningRecords);

} // namespace
