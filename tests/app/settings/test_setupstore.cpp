#include "support/dbtest.h"
#include "support/verdict.h"

#include "app/appschema.h"
#include "app/db/schema.h"
#include "app/settings/setupcatalogue.h"
#include "app/settings/setupstore.h"
#include "app/settings/setuprows.h"

#include <functional>
#include <optional>

using namespace orv::app;

using Class_W_SubFunction::Setup_AllRead;
using SetupStore::SaveSettings;
namespace {

using setuptest::kInsertRow;
using setuptest::stored;

struct StoredRow {
    const char *key;
    int row;
    const char *value;
};

int sectionCount(const QString &key) { return setuptest::rowCount(key); }

// A value of its kind that differs from row to row and from slot to slot.
void fillDistinct(const SetupCatalogue::Field &f, int salt)
{
    using SetupCatalogue::Kind;
    struct Filler {
        const SetupCatalogue::Field &f;
        int salt;
        void operator()(QString *t) const
        {
            const QString v = QStringLiteral("값'%1-%2 \"x\"").arg(f.row).arg(salt);
            *t = f.kind == Kind::RawText ? QStringLiteral("  ") + v + QStringLiteral(" ") : v;
        }
        void operator()(short *n) const
        {
            *n = static_cast<short>(f.kind == Kind::TwoDigit ? (f.row + salt) % 100 : (f.row * 7 + salt) % 3000 - 1500);
        }
        void operator()(bool *b) const { *b = (f.row + salt) % 3 != 0; }
        void operator()(float *a) const { *a = static_cast<float>(f.row + salt) * 12.25f + 0.1f; }
        void operator()(const SetupCatalogue::ListRef &l) const
        {
            l.hang->Set(l.list, l.index, QStringLiteral("목록 %1/%2").arg(f.row).arg(salt));
        }
    };
    std::visit(Filler{f, salt}, f.ref);
}

void expectSameFields(const QList<SetupCatalogue::Field> &want, const QList<SetupCatalogue::Field> &got,
                      const char *where)
{
    ASSERT_EQ(want.size(), got.size());
    for (qsizetype i = 0; i < want.size(); ++i)
        EXPECT_EQ(SetupCatalogue::encode(got.at(i)), SetupCatalogue::encode(want.at(i)))
            << where << " row " << want.at(i).row;
}

} // namespace

class SetupStoreTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        QString err;
        ASSERT_TRUE(createTables({orv::app::tables()}, &err)) << err.toStdString();
    }

    void insertRows(std::initializer_list<StoredRow> rows)
    {
        for (const StoredRow &r : rows)
            exec(Sql(kInsertRow, {QString::fromUtf8(r.key), r.row, QString::fromUtf8(r.value)}));
    }
};

TEST_P(SetupStoreTest, RoundTripOfEveryCatalogueRow)
{
    SetupRecord saved;
    saved.User.AskKwaSu_I = 10;
    for (int n = 1; n <= 10; ++n)
        for (const auto &f : SetupCatalogue::kwaFields(saved.Kwa(n)))
            fillDistinct(f, n);
    for (const auto &f : SetupCatalogue::userFields(saved.User))
        fillDistinct(f, 0);
    saved.User.JubSu_SunapSumHide_B = true;
    insertRows({{"orv", 580, "1"}});

    ASSERT_EQ(SaveSettings(saved, QStringLiteral("orv")), Verdict::told(QStringLiteral("저장 완료")));
    EXPECT_TRUE(msgs->shown().isEmpty()) << "the caller shows the verdict";

    SetupRecord loaded;
    Setup_AllRead(QStringLiteral("orv"), loaded);
    EXPECT_EQ(loaded.User.AskKwaSu_I, 10);
    for (int n = 1; n <= 10; ++n)
        expectSameFields(SetupCatalogue::kwaFields(saved.Kwa(n)), SetupCatalogue::kwaFields(loaded.Kwa(n)), "slot");
    expectSameFields(SetupCatalogue::userFields(saved.User), SetupCatalogue::userFields(loaded.User), "user");
    EXPECT_EQ(loaded.Kwa(7).Hos.NameHospital_T, QStringLiteral("값'6-7 \"x\""));
    EXPECT_EQ(loaded.User.Print_PS_StartNumber_T, QStringLiteral("  값'428-0 \"x\" ")) << "raw text keeps its blanks";
    EXPECT_EQ(loaded.Kwa(3).Hang.DrName(2), QStringLiteral("목록 222/3"));
    EXPECT_EQ(sectionCount(QStringLiteral("^^orv10")), 191);
    EXPECT_EQ(sectionCount(QStringLiteral("orv")), 176);
}

TEST_P(SetupStoreTest, EmptyRecordRoundTripsAsEmptyTexts)
{
    SetupRecord saved;
    ASSERT_EQ(SaveSettings(saved, QStringLiteral("orv")), Verdict::told(QStringLiteral("저장 완료")));
    EXPECT_EQ(stored(QStringLiteral("^^orv01"), 6), QString()) << "an empty text is stored as such";
    EXPECT_EQ(stored(QStringLiteral("^^orv01"), 141), QString());
    EXPECT_EQ(stored(QStringLiteral("^^orv00"), 0), QStringLiteral("1"));

    SetupRecord loaded;
    loaded.Kwa(1).Hos.NameHospital_T = QStringLiteral("before");
    Setup_AllRead(QStringLiteral("orv"), loaded);
    EXPECT_EQ(loaded.Kwa(1).Hos.NameHospital_T, QString());
    EXPECT_TRUE(msgs->shown().isEmpty());
}

struct LoadCase {
    const char *name;
    std::vector<StoredRow> rows;
    const char *user;
    std::function<void(const SetupRecord &)> check;
};

const LoadCase kLoads[] = {
    {"empty_table_defaults", {}, "kim",
     [](const SetupRecord &r) {
         EXPECT_EQ(r.User.AskKwaSu_I, 1);
         EXPECT_EQ(r.Kwa(1).Ask.AskGroup_I, 1);
         EXPECT_EQ(r.Kwa(2).Ask.AskGroup_I, 0);
         EXPECT_EQ(r.User.UserKwaTabIndex, 1);
         EXPECT_EQ(r.Kwa(1).Hos.NameHospital_T, QString());
         EXPECT_FALSE(r.User.Cho_KorMedi_B);
     }},
    {"count_with_letters", {{"^^orv00", 0, "3abc"}}, "kim",
     [](const SetupRecord &r) {
         EXPECT_EQ(r.User.AskKwaSu_I, 3);
         EXPECT_EQ(r.Kwa(3).Ask.AskGroup_I, 1);
         EXPECT_EQ(r.Kwa(4).Ask.AskGroup_I, 0);
     }},
    {"negative_count_reads_1", {{"^^orv00", 0, "-4"}}, "kim",
     [](const SetupRecord &r) { EXPECT_EQ(r.User.AskKwaSu_I, 1); }},
    {"count_15_reads_10", {{"^^orv00", 0, "15"}}, "kim",
     [](const SetupRecord &r) {
         EXPECT_EQ(r.User.AskKwaSu_I, 10);
         EXPECT_EQ(r.Kwa(10).Ask.AskGroup_I, 1);
     }},
    {"foreign_keys_and_rows_ignored",
     {{"^^orv11", 6, "eleven"}, {"^^orv00", 6, "general"}, {"^^orvxy", 6, "xy"}, {"^^orv1", 6, "short"},
      {"^^orv00", 3, "5"}, {"^^orv01", 30, "no row"}, {"kim", 999, "no row"}, {"^^orv01", 6, "one"}},
     "kim",
     [](const SetupRecord &r) {
         EXPECT_EQ(r.User.AskKwaSu_I, 1);
         EXPECT_EQ(r.Kwa(1).Hos.NameHospital_T, QStringLiteral("one"));
         for (int n = 2; n <= 10; ++n)
             EXPECT_EQ(r.Kwa(n).Hos.NameHospital_T, QString()) << n;
     }},
    {"two_digit_rows", {{"^^orv01", 53, "12"}, {"^^orv02", 53, "123"}, {"^^orv00", 0, "2"}}, "kim",
     [](const SetupRecord &r) {
         EXPECT_EQ(r.Kwa(1).Jin.SunapJulsa_I, 12);
         EXPECT_EQ(r.Kwa(2).Jin.SunapJulsa_I, 12);
     }},
    {"user_slot_by_department",
     {{"^^orv00", 0, "2"}, {"^^orv01", 1, "01"}, {"^^orv02", 1, "05"}, {"kim", 300, "5"}}, "kim",
     [](const SetupRecord &r) { EXPECT_EQ(r.User.UserKwaTabIndex, 2); }},
    {"dental_department_slot",
     {{"^^orv00", 0, "3"}, {"^^orv01", 1, "01"}, {"^^orv03", 1, "50"}, {"kim", 300, "50"}}, "kim",
     [](const SetupRecord &r) { EXPECT_EQ(r.User.UserKwaTabIndex, 3); }},
    {"one_department_slot_is_1", {{"^^orv01", 1, "01"}, {"^^orv02", 1, "05"}, {"kim", 300, "5"}}, "kim",
     [](const SetupRecord &r) { EXPECT_EQ(r.User.UserKwaTabIndex, 1); }},
    {"no_matching_department_slot_is_1", {{"^^orv00", 0, "2"}, {"^^orv01", 1, "01"}, {"kim", 300, "7"}}, "kim",
     [](const SetupRecord &r) { EXPECT_EQ(r.User.UserKwaTabIndex, 1); }},
    {"claim_group_default_only_for_slots_in_use",
     {{"^^orv00", 0, "3"}, {"^^orv01", 120, "4"}, {"^^orv05", 6, "five"}}, "kim",
     [](const SetupRecord &r) {
         EXPECT_EQ(r.Kwa(1).Ask.AskGroup_I, 4);
         EXPECT_EQ(r.Kwa(2).Ask.AskGroup_I, 1);
         EXPECT_EQ(r.Kwa(5).Ask.AskGroup_I, 0);
         EXPECT_EQ(r.Kwa(5).Hos.NameHospital_T, QStringLiteral("five")) << "slots above the count are still read";
     }},
    {"texts_trimmed_raw_text_kept",
     {{"^^orv01", 17, "  12345 "}, {"kim", 428, "  1000~1999"}, {"kim", 303, " 김의사 "}}, "kim",
     [](const SetupRecord &r) {
         EXPECT_EQ(r.Kwa(1).Hos.XrayDrNumber_T, QStringLiteral("12345"));
         EXPECT_EQ(r.User.Print_PS_StartNumber_T, QStringLiteral("  1000~1999"));
         EXPECT_EQ(r.User.User_DrName_T, QStringLiteral("김의사"));
     }},
    {"flags_and_direct_conversions",
     {{"kim", 498, "0"}, {"kim", 351, "1"}, {"kim", 480, " 1 "}, {"kim", 501, "2.5"}, {"kim", 502, "1500.5"},
      {"kim", 580, "1"}, {"kim", 510, "-1"}},
     "kim",
     [](const SetupRecord &r) {
         EXPECT_FALSE(r.User.Etc_Dur_HakInInsert_B);
         EXPECT_TRUE(r.User.Dis_KorName_B);
         EXPECT_TRUE(r.User.Etc_SmallPicture_B);
         EXPECT_EQ(r.User.AprEtc_RetryCnt, 2);
         EXPECT_EQ(r.User.AprEtc_ApprovalPrice, 1500.5f);
         EXPECT_TRUE(r.User.JubSu_SunapSumHide_B);
         EXPECT_TRUE(r.User.OldSlip_Askmemo_B);
     }},
    {"lists", {{"^^orv02", 145, "  초음파 "}, {"^^orv02", 221, "김의사/12345"}, {"^^orv00", 0, "2"}}, "kim",
     [](const SetupRecord &r) {
         EXPECT_EQ(r.Kwa(2).Hang.DefLab(5), QStringLiteral("초음파"));
         EXPECT_EQ(r.Kwa(2).Hang.DrName(1), QStringLiteral("김의사/12345"));
     }},
    {"department_key_without_regard_to_case", {{"^^ORV02", 6, "upper"}, {"^^ORV00", 0, "2"}}, "kim",
     [](const SetupRecord &r) {
         EXPECT_EQ(r.Kwa(2).Hos.NameHospital_T, QStringLiteral("upper"));
         EXPECT_EQ(r.User.AskKwaSu_I, 1) << "only \"^^orv00\" is the general section";
     }},
    {"user_key_without_regard_to_case", {{"KIM", 303, "upper"}}, "kim",
     [](const SetupRecord &r) { EXPECT_EQ(r.User.User_DrName_T, QStringLiteral("upper")); }},
    {"other_users_rows_not_read", {{"lee", 303, "lee"}}, "kim",
     [](const SetupRecord &r) { EXPECT_EQ(r.User.User_DrName_T, QString()); }},
    {"quoted_user_id", {{"o'brien", 303, "quoted"}}, "o'brien",
     [](const SetupRecord &r) { EXPECT_EQ(r.User.User_DrName_T, QStringLiteral("quoted")); }},
};

// The cases share one database each (a fresh table per case).
TEST_P(SetupStoreTest, LoadCases)
{
    for (const LoadCase &c : kLoads) {
        SCOPED_TRACE(c.name);
        exec(Sql("DELETE FROM setup"));
        for (const StoredRow &r : c.rows)
            exec(Sql(kInsertRow, {QString::fromUtf8(r.key), r.row, QString::fromUtf8(r.value)}));
        SetupRecord rec;
        Setup_AllRead(QString::fromUtf8(c.user), rec);
        c.check(rec);
    }
    EXPECT_TRUE(msgs->shown().isEmpty());
}

TEST_P(SetupStoreTest, MissingRowsKeepTheValuesLoadedBefore)
{
    insertRows({{"kim", 441, "1"}, {"kim", 303, "김"}, {"kim", 456, "30"}, {"lee", 303, "이"}, {"^^orv01", 6, "병원"}});
    SetupRecord rec;
    Setup_AllRead(QStringLiteral("kim"), rec);
    EXPECT_TRUE(rec.User.SuNap_AutoCalc_B);

    exec(Sql("DELETE FROM setup WHERE userid_t = ?", {QStringLiteral("^^orv01")}));
    Setup_AllRead(QStringLiteral("lee"), rec);
    EXPECT_EQ(rec.User.User_DrName_T, QStringLiteral("이"));
    EXPECT_TRUE(rec.User.SuNap_AutoCalc_B) << "lee has no payment rows: kim's stay";
    EXPECT_EQ(rec.User.SuNap_ilbanPro_S, 30.0f);
    EXPECT_EQ(rec.Kwa(1).Hos.NameHospital_T, QStringLiteral("병원")) << "a removed row keeps the earlier value";
}

TEST_P(SetupStoreTest, OtherUsersSaveLeavesDepartmentSectionsAlone)
{
    insertRows({{"^^orv01", 6, "old name"}, {"^^orv00", 0, "1"}});
    SetupRecord rec;
    Setup_AllRead(QStringLiteral("kim"), rec);
    rec.Kwa(1).Hos.NameHospital_T = QStringLiteral("new name");
    rec.User.User_DrName_T = QStringLiteral("김");

    ASSERT_TRUE(SaveSettings(rec, QStringLiteral("kim")).ok);
    EXPECT_EQ(stored(QStringLiteral("^^orv01"), 6), QStringLiteral("old name"));
    EXPECT_EQ(sectionCount(QStringLiteral("^^orv01")), 1);
    EXPECT_EQ(stored(QStringLiteral("kim"), 303), QStringLiteral("김"));
    EXPECT_EQ(rec.Kwa(1).Hos.NameHospital_T, QStringLiteral("new name")) << "kept in memory";
    EXPECT_EQ(sectionCount(QStringLiteral("ORV")), 0);
}

TEST_P(SetupStoreTest, DepartmentCountIsHeldTo1To10WhenSaved)
{
    const struct {
        short typed;
        const char *storedAs;
    } cases[] = {{0, "1"}, {-3, "1"}, {15, "10"}, {4, "4"}};
    for (const auto &c : cases) {
        SetupRecord rec;
        rec.User.AskKwaSu_I = c.typed;
        ASSERT_TRUE(SaveSettings(rec, QStringLiteral("orv")).ok);
        EXPECT_EQ(stored(QStringLiteral("^^orv00"), 0), QString::fromUtf8(c.storedAs)) << c.typed;
        EXPECT_EQ(QString::number(rec.User.AskKwaSu_I), QString::fromUtf8(c.storedAs));
    }
    EXPECT_EQ(sectionCount(QStringLiteral("^^orv10")), 191) << "the count 15 saved ten departments";
    EXPECT_EQ(sectionCount(QStringLiteral("^^orv11")), 0);
}

TEST_P(SetupStoreTest, FewerDepartmentsLeaveTheRowsOfTheOthers)
{
    SetupRecord rec;
    rec.User.AskKwaSu_I = 3;
    rec.Kwa(3).Hos.NameHospital_T = QStringLiteral("셋");
    ASSERT_TRUE(SaveSettings(rec, QStringLiteral("orv")).ok);
    rec.User.AskKwaSu_I = 2;
    rec.Kwa(3).Hos.NameHospital_T = QStringLiteral("changed");
    ASSERT_TRUE(SaveSettings(rec, QStringLiteral("orv")).ok);
    EXPECT_EQ(stored(QStringLiteral("^^orv03"), 6), QStringLiteral("셋"));

    SetupRecord loaded;
    Setup_AllRead(QStringLiteral("orv"), loaded);
    EXPECT_EQ(loaded.User.AskKwaSu_I, 2);
    EXPECT_EQ(loaded.Kwa(3).Hos.NameHospital_T, QStringLiteral("셋"));
}

TEST_P(SetupStoreTest, SaveKeepsRow580AndDropsRowsOutsideTheCatalogue)
{
    insertRows({{"kim", 580, "1"}, {"kim", 999, "stray"}, {"kim", 303, "old"}});
    SetupRecord rec; // row 580 false in memory: the stored row is what counts
    rec.User.User_DrName_T = QStringLiteral("new");
    ASSERT_TRUE(SaveSettings(rec, QStringLiteral("kim")).ok);
    EXPECT_EQ(stored(QStringLiteral("kim"), 580), QStringLiteral("1"));
    EXPECT_EQ(stored(QStringLiteral("kim"), 999), std::nullopt);
    EXPECT_EQ(stored(QStringLiteral("kim"), 303), QStringLiteral("new"));
    EXPECT_EQ(sectionCount(QStringLiteral("kim")), 176);

    SetupRecord loaded;
    Setup_AllRead(QStringLiteral("kim"), loaded);
    EXPECT_TRUE(loaded.User.JubSu_SunapSumHide_B);
}

TEST_P(SetupStoreTest, SaveReplacesSectionsWhateverTheCaseOfTheirKeys)
{
    insertRows({{"^^ORV01", 6, "stray"}, {"^^ORV00", 0, "7"}});
    SetupRecord rec;
    rec.Kwa(1).Hos.NameHospital_T = QStringLiteral("new");
    ASSERT_TRUE(SaveSettings(rec, QStringLiteral("orv")).ok);
    EXPECT_EQ(stored(QStringLiteral("^^ORV01"), 6), std::nullopt);
    EXPECT_EQ(stored(QStringLiteral("^^ORV00"), 0), std::nullopt);
    EXPECT_EQ(stored(QStringLiteral("^^orv01"), 6), QStringLiteral("new"));

    SetupRecord loaded;
    Setup_AllRead(QStringLiteral("orv"), loaded);
    EXPECT_EQ(loaded.Kwa(1).Hos.NameHospital_T, QStringLiteral("new"));
}

TEST_P(SetupStoreTest, UserIdWithQuoteIsStoredAsAKey)
{
    SetupRecord rec;
    rec.User.User_Email_T = QStringLiteral("a'b@x");
    ASSERT_TRUE(SaveSettings(rec, QStringLiteral("o'brien")).ok);
    EXPECT_EQ(stored(QStringLiteral("o'brien"), 307), QStringLiteral("a'b@x"));
}

// A value longer than the column: the first 2000 characters on both
// databases (the server would refuse it whole, the embedded one keep it).
TEST_P(SetupStoreTest, ValueLongerThanItsColumnIsCutAlikeOnBothDatabases)
{
    const QString fits = QString(1999, QLatin1Char('a')) + QStringLiteral("😀");
    const QString tooLong = fits + QStringLiteral("bcd");
    SetupRecord rec;
    rec.User.User_Email_T = tooLong;
    rec.User.Printer_LPT5_T = tooLong;
    ASSERT_EQ(SaveSettings(rec, QStringLiteral("kim")), Verdict::told(QStringLiteral("저장 완료")));
    EXPECT_EQ(stored(QStringLiteral("kim"), 307), fits) << "2000 characters, the last one whole";

    EXPECT_EQ(stored(QStringLiteral("kim"), 397), fits);

    insertRows({{"lee", 397, "old"}});
    ASSERT_EQ(SetupStore::ApplyPrinterSettingsToAllUsers(rec.User),
              Verdict::told(QStringLiteral("모든 사용자 적용 완료")));
    EXPECT_EQ(stored(QStringLiteral("lee"), 397), fits) << "the printer rows copied to every user alike";
}

// A failing insert rolls the whole save back: nothing is lost and no success is shown.
class SetupSaveFailure : public SetupStoreTest
{
protected:
    void SetUp() override
    {
        SetupStoreTest::SetUp();
        if (IsSkipped())
            return;
        exec(Sql("DROP TABLE setup"));
        exec(Sql("CREATE TABLE setup (userid_t varchar(20) NOT NULL DEFAULT ' ', row_i smallint NOT NULL DEFAULT 0,"
                 " setup_t varchar(2000) NOT NULL DEFAULT ' ' CHECK (setup_t <> 'boom'), PRIMARY KEY (userid_t, row_i))"));
        insertRows({{"^^orv00", 0, "2"}, {"^^orv01", 6, "one"}, {"^^orv02", 6, "two"}, {"orv", 303, "old"},
                    {"kim", 303, "old kim"}});
    }
};

TEST_P(SetupSaveFailure, FailedUserRowKeepsEverything)
{
    SetupRecord rec;
    rec.User.AskKwaSu_I = 5;
    rec.User.User_Email_T = QStringLiteral("boom");
    const Verdict v = SaveSettings(rec, QStringLiteral("kim"));
    EXPECT_FALSE(v.ok);
    EXPECT_NE(v.text, QStringLiteral("저장 완료"));
    EXPECT_FALSE(v.text.isEmpty()) << "the database's error";
    EXPECT_TRUE(msgs->shown().isEmpty());
    EXPECT_EQ(stored(QStringLiteral("kim"), 303), QStringLiteral("old kim"));
    EXPECT_EQ(stored(QStringLiteral("^^orv00"), 0), QStringLiteral("2"));
}

TEST_P(SetupSaveFailure, FailedDepartmentRowKeepsEverything)
{
    SetupRecord rec;
    rec.User.AskKwaSu_I = 2;
    rec.User.User_DrName_T = QStringLiteral("new");
    rec.Kwa(1).Hos.NameHospital_T = QStringLiteral("new one");
    rec.Kwa(2).Path.EDI_T = QStringLiteral("boom");
    const Verdict v = SaveSettings(rec, QStringLiteral("orv"));
    EXPECT_FALSE(v.ok);
    EXPECT_FALSE(v.text.isEmpty()) << "the database's error";
    EXPECT_EQ(stored(QStringLiteral("orv"), 303), QStringLiteral("old"));
    EXPECT_EQ(stored(QStringLiteral("^^orv01"), 6), QStringLiteral("one"));
    EXPECT_EQ(stored(QStringLiteral("^^orv02"), 6), QStringLiteral("two"));
    EXPECT_EQ(sectionCount(QStringLiteral("^^orv01")), 1);

    msgs->clear();
    rec.Kwa(2).Path.EDI_T = QStringLiteral("fine");
    EXPECT_TRUE(SaveSettings(rec, QStringLiteral("orv")).ok) << "the engine is usable after the failure";
    EXPECT_EQ(stored(QStringLiteral("^^orv01"), 6), QStringLiteral("new one"));
}

namespace {

// A holder whose 25 printer settings differ from each other, an apostrophe in a path.
Class_W_Setup_User printerHolder()
{
    Class_W_Setup_User u;
    for (short row = 381; row <= 405; ++row) {
        const SetupCatalogue::FieldRef ref = SetupCatalogue::userField(u, row)->ref;
        if (auto *n = std::get_if<short *>(&ref))
            **n = short(row % 14);
        else
            *std::get<QString *>(ref) = QStringLiteral("path %1").arg(row);
    }
    u.Printer_LPT1_T = QStringLiteral("\\\\srv\\it's");
    return u;
}

} // namespace

TEST_P(SetupStoreTest, PrinterCopyReachesEveryUserWithPrinterRows)
{
    for (int row = 381; row <= 405; ++row)
        for (const char *user : {"kim", "LEE"})
            insertRows({{user, row, "old"}});
    insertRows({{"park", 303, "박"}, {"kim", 303, "김"}, {"kim", 406, "7"}});
    Class_W_Setup_User u = printerHolder();

    EXPECT_EQ(SetupStore::ApplyPrinterSettingsToAllUsers(u), Verdict::told(QStringLiteral("모든 사용자 적용 완료")));
    for (const QString &user : {QStringLiteral("kim"), QStringLiteral("LEE")}) {
        for (short row = 381; row <= 405; ++row)
            EXPECT_EQ(stored(user, row), SetupCatalogue::encode(*SetupCatalogue::userField(u, row)))
                << user.toStdString() << " row " << row;
    }
    EXPECT_EQ(stored(QStringLiteral("kim"), 393), QStringLiteral("\\\\srv\\it's")) << "stored as typed";
    EXPECT_EQ(stored(QStringLiteral("kim"), 402), QStringLiteral("path 402"));
    EXPECT_EQ(setuptest::rowCount(QStringLiteral("park"), 381, 405), 0) << "a user without printer rows gets none";
    EXPECT_EQ(stored(QStringLiteral("park"), 303), QStringLiteral("박"));
    EXPECT_EQ(stored(QStringLiteral("kim"), 303), QStringLiteral("김"));
    EXPECT_EQ(stored(QStringLiteral("kim"), 406), QStringLiteral("7"));
    EXPECT_TRUE(msgs->shown().isEmpty()) << "the caller shows the outcome";
}

TEST_P(SetupSaveFailure, FailedPrinterCopyChangesNoRow)
{
    for (int row = 381; row <= 405; ++row)
        insertRows({{"kim", row, "old"}, {"lee", row, "old"}});
    Class_W_Setup_User u = printerHolder();
    u.Printer_LPT5_T = QStringLiteral("boom");

    const Verdict v = SetupStore::ApplyPrinterSettingsToAllUsers(u);
    EXPECT_FALSE(v.ok);
    EXPECT_FALSE(v.text.isEmpty()) << "the database's error";
    EXPECT_EQ(v.title, QStringLiteral("ORVSQL"));
    EXPECT_EQ(v.style, Msg::OKOnly | Msg::Exclamation);
    for (short row = 381; row <= 405; ++row) {
        EXPECT_EQ(stored(QStringLiteral("kim"), row), QStringLiteral("old")) << row;
        EXPECT_EQ(stored(QStringLiteral("lee"), row), QStringLiteral("old")) << row;
    }
    EXPECT_TRUE(msgs->shown().isEmpty());
}

ORV_DB_TEST_SUITE(SetupStoreTest);
ORV_DB_TEST_SUITE(SetupSaveFailure);
