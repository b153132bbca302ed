/*
 * Checks the saves and loads behind the vaccination window on the screen's grids alone, without
 * opening a window. The usual path is to load a VaccinationScreen, change its cells, save it and
 * read the tables back through separate read functions, so a wrong save cannot be hidden by the
 * matching load. The setup must be loaded before the patient's history, because the history is
 * laid over the catalogue's rows. The failure tests make a later statement of a save fail and then
 * expect the earlier ones to be undone.
 */
#include "treatment/vaccination/vaccinationdb.h"

#include "app/rules/class_w_const.h"
#include "treatment/vaccination/dosesave.h"
#include "treatment/vaccination/vaccinationscreen.h"

using namespace orv::app;
using namespace orv::treatment;
using orvtest::u;

namespace {

class CatalogueSaves : public DbTest, protected orvtest::VaccinationDb
{
protected:
    QList<QList<Schema::Table>> initialTables() const override { return vaccinationTablesToo(); }
    // Fills the row from column 1 on and leaves the cells beyond the given texts as they were.
    static void setRow(SpreadModel &grid, int row, const QStringList &texts)
    {
        for (int c = 1; c <= texts.size(); ++c)
            grid.setText(row, c, texts.at(c - 1));
    }
    // The catalogue as "g|n|code|name|term1..term10" lines and the marks as
    // "n|order|colour" lines, read back from the tables.
    static QStringList storedCatalogue()
    {
        QStringList out;
        const QList<CatalogueVaccine> vaccines = readCatalogue().value();
        // Empty intervals keep their commas, so a gap shows where it is: ten intervals always give
        // nine commas, as in "0100,,0106,,,,,,,".
        for (const CatalogueVaccine &v : vaccines)
            out << QStringList{v.g, v.n, v.code, v.nm, QStringList(v.terms.begin(), v.terms.end()).join(QLatin1Char(','))}.join(
                       QLatin1Char('|'));
        return out;
    }
    static QStringList storedMarks()
    {
        QStringList out;
        const QList<DoseMark> marks = readMarks().value();
        for (const DoseMark &m : marks)
            out << QStringList{m.n, m.order, QString::number(m.color)}.join(QLatin1Char('|'));
        return out;
    }
};

TEST_P(CatalogueSaves, RowsWithoutGroupOrNumberDroppedAndTheRestReloaded)
{
    VaccinationScreen s;
    ASSERT_TRUE(LoadVaccineSetup(s).ok);
    EXPECT_EQ(s.Sp_M_VacSetup0.MaxRows(), kSpareSetupRows) << "an empty catalogue offers the spare rows";
    const QString longName = QString(31, QChar(0xAC00)); // 62 bytes: one Korean character too many
    // Group 02 is entered above group 01, and the marks below are also in reverse, so the expected
    // order can only come from the reading. The blanks around "02" must be trimmed.
    setRow(s.Sp_M_VacSetup0, 1, {u(" 02 "), u("1"), u("V2"), u("DTaP"), u("0015")});
    // The name takes two bytes for each character, so 31 characters exceed the limit and 30, or 60
    // bytes, are kept. The second interval is left out, and the third must not move up into its
    // place.
    setRow(s.Sp_M_VacSetup0, 2, {u("01"), u("1"), u("V1"), longName, u("0100"), QString(), u("0106")});
    setRow(s.Sp_M_VacSetup0, 3, {QString(), u("9"), u("X"), u("no group")});
    setRow(s.Sp_M_VacSetup0, 4, {u("09"), u(" "), u("X"), u("no number")});
    setRow(s.Sp_M_VacSetup1, 1, {u("2"), u("추가")});
    s.Sp_M_VacSetup1.setBackColor(1, 3, WinColor_To_QColor(Class_W_Const::Color_Blue));
    // This mark gets no colour and is expected to be stored as kMarkWithoutColour. When loaded
    // again it must turn back into no colour, not into a visible one.
    setRow(s.Sp_M_VacSetup1, 2, {u("1"), u("1차")});
    setRow(s.Sp_M_VacSetup1, 3, {u(" "), u("no number")});
    ASSERT_EQ(SaveVaccineSetup(s), Verdict::done());

    EXPECT_EQ(storedCatalogue(), (QStringList{u("01|1|V1|") + QString(30, QChar(0xAC00)) + u("|0100,,0106,,,,,,,"),
                                              u("02|1|V2|DTaP|0015,,,,,,,,,")}));
    EXPECT_EQ(storedMarks(), (QStringList{u("1|1차|") + QString::number(kMarkWithoutColour),
                                          u("2|추가|") + QString::number(Class_W_Const::Color_Blue)}));

    VaccinationScreen again;
    ASSERT_TRUE(LoadVaccineSetup(again).ok);
    // The setup grids get spare rows below the stored ones for new entries, while the dose grid
    // has exactly one row for each vaccine.
    EXPECT_EQ(again.Sp_M_VacSetup0.MaxRows(), 2 + kSpareSetupRows);
    EXPECT_EQ(again.Sp_M_VacSetup1.MaxRows(), 2 + kSpareSetupRows);
    ASSERT_EQ(again.Sp_M_VacList.MaxRows(), 2);
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 4; ++c)
            EXPECT_EQ(again.Sp_M_VacList.text(r, c), again.Sp_M_VacSetup0.text(r, c)) << "row " << r << " col " << c;
    EXPECT_EQ(again.Sp_M_VacSetup0.text(1, 5), u("0100")) << "the raw digits";
    EXPECT_EQ(again.Sp_M_VacSetup0.text(1, 7), u("0106"));
    EXPECT_FALSE(again.Sp_M_VacSetup1.cell(1, 3).back.isValid()) << "a mark saved without a colour shows none";
    EXPECT_EQ(again.Sp_M_VacSetup1.cell(2, 3).back, WinColor_To_QColor(Class_W_Const::Color_Blue));
    // The second mark still gives the same colour number after being stored, shown as a cell
    // colour and converted back, so repeated saves do not drift.
    EXPECT_EQ(setupMarks(again).at(1).color, Class_W_Const::Color_Blue) << "saved again unchanged";
}

TEST_P(CatalogueSaves, AFailureKeepsThePreviousCatalogueWhole)
{
    exec(vaccine("01", "1", "V1", "BCG", "0100"));
    exec(Sql(orvtest::kAddDoseMark, {u("1"), u("1차"), 192}));
    VaccinationScreen s;
    ASSERT_TRUE(LoadVaccineSetup(s).ok);
    // Types over the stored vaccine instead of adding one, so a save that had removed or replaced
    // the old row without undoing it would show below.
    setRow(s.Sp_M_VacSetup0, 1, {u("03"), u("1"), u("V3"), u("Hep B")});
    setRow(s.Sp_M_VacSetup1, 1, {u("5"), u("5차")});
    exec(Sql("ALTER TABLE vac_order RENAME TO vac_order_away"));
    const Verdict v = SaveVaccineSetup(s);
    // Renamed back before anything is checked, since reading the marks needs the table.
    exec(Sql("ALTER TABLE vac_order_away RENAME TO vac_order"));
    EXPECT_FALSE(v.ok);
    EXPECT_FALSE(v.text.isEmpty()) << "the database's error to show";
    EXPECT_EQ(storedCatalogue(), QStringList{u("01|1|V1|BCG|0100,,,,,,,,,")}) << "the catalogue written first is undone";
    EXPECT_EQ(storedMarks(), QStringList{u("1|1차|192")});
}

ORV_DB_TEST_SUITE(CatalogueSaves);

// A change to the vaccine grid of a patient whose stored doses of vaccine
// 01/1 (code "v1") are 1 on 2005-01-03 "1차" and 2 on 2005-02-03 "2차":
// the dose cell changed ("" to remove it) and its colour, the hand-over
// date; the doses read back ("count:YYYYMMDD:mark:colour", by dose) and
// the code handed back.
struct DoseChange {
    const char *name;
    // The dose number, from 1. Its cell is in column 6 + dose of the grid, so dose 3 is column 9.
    int dose;
    const char *cell;
    WinColor colour;
    // Given with and without dashes in the cases below, as both forms must match a stored date.
    const char *handed;
    const char *stored;
    const char *returned;
};

constexpr WinColor kBlue = Class_W_Const::Color_Blue;
constexpr auto kFixtureDose1 = "2005-01-03 1차";
// A removed dose hands its code back only if its date is the hand-over date. Dose 2 of 2005-02-03
// with "20050203" returns "V1", while dose 1 of 2005-01-03 with "2005-02-03" returns nothing, and
// so does an empty hand-over date. A text ending in "예정" is only a forecast and is not stored, but
// a date without a mark is a real dose.
const DoseChange kDoseChanges[] = {
    {"new_dose", 3, "2005-03-05 3차", kBlue, "2005-03-05", "1:20050103:1차:192|2:20050203:2차:192|3:20050305:3차:16711680",
     ""},
    {"re_dated", 2, "2005-02-10 2차", 192, "", "1:20050103:1차:192|2:20050210:2차:192", ""},
    {"re_marked", 1, "2005-01-03 추가", kBlue, "", "1:20050103:추가:16711680|2:20050203:2차:192", ""},
    {"removed_on_hand_over_date", 2, "", 192, "20050203", "1:20050103:1차:192", "V1"},
    {"removed_on_another_date", 1, "", 192, "2005-02-03", "2:20050203:2차:192", ""},
    {"removed_from_reception", 2, "", 192, "", "1:20050103:1차:192", ""},
    {"scheduled_never_written", 3, "2005-03-05 예정", 192, "", "1:20050103:1차:192|2:20050203:2차:192", ""},
    {"unchanged", 1, "2005-01-03 1차", 192, "", "1:20050103:1차:192|2:20050203:2차:192", ""},
    {"without_mark", 3, "2005-03-05", 192, "", "1:20050103:1차:192|2:20050203:2차:192|3:20050305::192", ""},
};

class DoseSaves : public DbCaseTest<DoseChange>, protected orvtest::VaccinationDb
{
protected:
    QList<QList<Schema::Table>> initialTables() const override { return vaccinationTablesToo(); }
    void SetUp() override
    {
        DbCaseTest<DoseChange>::SetUp();
        if (IsSkipped())
            return;
        // The code is in small letters on purpose: the stored dose must keep "v1", while the code
        // handed back is "V1".
        exec(vaccine("01", "1", "v1", "BCG", "0100"));
        exec(dose("100", "20050103", "01", "1", 1, "1차", 192));
        exec(dose("100", "20050203", "01", "1", 2, "2차", 192));
    }
};

QString storedDoses(const QString &chartNo, AdoConnection &db = programDb())
{
    QStringList out;
    const QList<StoredDose> doses = readDoses(chartNo, DoseOrder::ByVaccine, db).value();
    for (const StoredDose &d : doses)
        out << QStringList{QString::number(d.count), d.ymd, d.order, QString::number(d.color)}.join(QLatin1Char(':'));
    return out.join(QLatin1Char('|'));
}

// Both loads use the given connection, so a test can open a second screen as another workstation.
// The history is that of chart "100" in every case.
void openScreen(VaccinationScreen &s, AdoConnection &db = programDb())
{
    EXPECT_TRUE(LoadVaccineSetup(s, db).ok);
    EXPECT_TRUE(LoadVaccinationHistory(s, u("100"), db).ok);
}

TEST_P(DoseSaves, ChangedCellsWrittenByTheirKey)
{
    const DoseChange &c = row();
    VaccinationScreen s;
    openScreen(s);
    s.Sp_M_VacList.setText(1, 6 + c.dose, u(c.cell));
    // The dose's colour is saved from the text colour of its cell, so a changed mark needs both
    // the text and this.
    s.Sp_M_VacList.setForeColor(1, 6 + c.dose, WinColor_To_QColor(c.colour));
    // The chart number carries a leading blank, and the doses are still expected under "100".
    const DoseSaveOutcome out = SaveVaccinationList(s, {u(" 100"), u(c.handed), 3, u("김의사")});
    EXPECT_EQ(out.verdict, Verdict::done());
    EXPECT_EQ(out.returnedCode, u(c.returned));
    EXPECT_EQ(storedDoses(u("100")), u(c.stored));
    const QList<StoredDose> doses = readDoses(u("100"), DoseOrder::ByVaccine).value();
    for (const StoredDose &d : doses)
        if (d.count == c.dose && u(c.cell) != u(kFixtureDose1)) {
            EXPECT_EQ(d.kwa, 3);
            EXPECT_EQ(d.drName, u("김의사"));
            EXPECT_EQ(d.code, u("v1")) << "the code as the catalogue has it";
            EXPECT_EQ(d.nm, u("BCG"));
        }
}

ORV_DB_CASE_TEST_SUITE(DoseSaves, kDoseChanges);

class DoseSaveRuns : public DbTest, protected orvtest::VaccinationDb
{
protected:
    QList<QList<Schema::Table>> initialTables() const override { return vaccinationTablesToo(); }
};

TEST_P(DoseSaveRuns, TwoWorkstationsSavingOneNewDoseLeaveOneRow)
{
    exec(vaccine("01", "1", "V1", "BCG", "0100"));
    AdoConnection other;
    ASSERT_TRUE(other.Open(db, 5)) << other.Errors.join(QLatin1Char(' ')).toStdString();
    VaccinationScreen here;
    openScreen(here);
    VaccinationScreen there;
    // Both screens are loaded before either saves, so each takes dose 1 for a new one. The second
    // save meets a row it has never seen and must replace it instead of failing or adding another.
    openScreen(there, other);
    here.Sp_M_VacList.setText(1, 7, u("2005-06-10 1차"));
    there.Sp_M_VacList.setText(1, 7, u("2005-06-11 추가"));
    ASSERT_TRUE(SaveVaccinationList(here, {u("100"), QString(), 1, u("A")}).verdict.ok);
    ASSERT_TRUE(SaveVaccinationList(there, {u("100"), QString(), 1, u("B")}, other).verdict.ok);
    // No text colour was set on the cell, and such a dose is stored as black.
    EXPECT_EQ(storedDoses(u("100")), u("1:20050611:추가:") + QString::number(Class_W_Const::Color_Black))
        << "the later save stands";
    other.Close();
}

TEST_P(DoseSaveRuns, AFailedWriteWritesNothingAndHandsNothingBack)
{
    exec(vaccine("01", "1", "V1", "BCG", "0100"));
    exec(dose("100", "20050103", "01", "1", 1, "1차", 192));
    exec(dose("100", "20050610", "01", "1", 2, "2차", 192));
    // Both branches refuse a third dose with the same message. PostgreSQL needs a function for its
    // trigger to call, while SQLite raises the error within the trigger.
    if (isPostgres()) {
        exec(Sql("CREATE FUNCTION refuse_third_dose() RETURNS trigger AS $$ BEGIN "
                 "IF NEW.count_i = 3 THEN RAISE EXCEPTION 'third dose refused'; END IF; RETURN NEW; END $$ "
                 "LANGUAGE plpgsql"));
        exec(Sql("CREATE TRIGGER refuse_third BEFORE INSERT ON vac_list FOR EACH ROW "
                 "EXECUTE FUNCTION refuse_third_dose()"));
    } else {
        exec(Sql("CREATE TRIGGER refuse_third BEFORE INSERT ON vac_list WHEN NEW.count_i = 3 "
                 "BEGIN SELECT RAISE(ABORT, 'third dose refused'); END"));
    }
    VaccinationScreen s;
    openScreen(s);
    // The three edits are a new mark, a removal and an insert, and only the insert is refused.
    // Dose 2 is dated on the hand-over date, so its removal would have returned "V1" had the save
    // succeeded.
    s.Sp_M_VacList.setText(1, 7, u("2005-01-03 추가"));
    s.Sp_M_VacList.setText(1, 8, QString());
    s.Sp_M_VacList.setText(1, 9, u("2005-06-20 3차"));
    const DoseSaveOutcome out = SaveVaccinationList(s, {u("100"), u("2005-06-10"), 1, u("DR")});
    // The trigger goes before its function, because PostgreSQL does not drop a function that a
    // trigger still uses. Only PostgreSQL wants the table named here.
    exec(Sql("DROP TRIGGER refuse_third" + QString(isPostgres() ? u(" ON vac_list") : QString())));
    if (isPostgres())
        exec(Sql("DROP FUNCTION refuse_third_dose()"));
    EXPECT_FALSE(out.verdict.ok);
    EXPECT_TRUE(out.verdict.text.contains(u("third dose refused"))) << out.verdict.text.toStdString();
    EXPECT_EQ(out.returnedCode, QString()) << "the removal was undone";
    EXPECT_EQ(storedDoses(u("100")), u("1:20050103:1차:192|2:20050610:2차:192"));
}

TEST_P(DoseSaveRuns, RefusedWithoutAChartNumber)
{
    exec(vaccine("01", "1", "V1", "BCG", "0100"));
    VaccinationScreen s;
    openScreen(s);
    s.Sp_M_VacList.setText(1, 7, u("2005-06-10 1차"));
    // A chart number of blanks alone counts as missing.
    const Verdict v = SaveVaccinationList(s, {u(" "), u("2005-06-10"), 1, u("DR")}).verdict;
    EXPECT_FALSE(v.ok);
    EXPECT_TRUE(v.text.contains(u("환자"))) << v.text.toStdString();
    // Looks under the empty chart number, where a dose written in spite of the refusal would have
    // ended up.
    EXPECT_EQ(storedDoses(u("")), QString());
}

ORV_DB_TEST_SUITE(DoseSaveRuns);

// The stored doses in the list (newest first, then by dose number) and the
// tree (by vaccine, then dose), a dose of a vaccine no longer in the
// catalogue in both, and the vaccine grid's loaded copies.
using HistoryLoads = DoseSaveRuns;

TEST_P(HistoryLoads, ListTreeAndLoadedCopies)
{
    exec(vaccine("01", "1", "V1", "BCG", "0100"));
    exec(dose("100", "20050103", "01", "1", 1, "1차", 192));
    exec(dose("100", "20050203", "01", "1", 2, "2차", kBlue));
    exec(dose("100", "20050203", "09", "9", 1, "old", 0));
    // Dose 3 of another chart. If it leaked in, the list would have four rows.
    exec(dose("200", "20050303", "01", "1", 3, "other patient", 0));
    VaccinationScreen s;
    openScreen(s);
    const SpreadModel &list = s.Sp_M_List;
    ASSERT_EQ(list.MaxRows(), 3);
    EXPECT_EQ(list.text(1, 1), u("2005-02-03"));
    // Two doses share 2005-02-03, so the dose number decides: dose 1 of vaccine 09/9 comes before
    // dose 2 of 01/1.
    EXPECT_EQ(list.text(1, 3), u("old")) << "same date: dose number order";
    EXPECT_EQ(list.text(2, 3), u("2차"));
    EXPECT_EQ(list.cell(2, 3).fore, WinColor_To_QColor(kBlue));
    EXPECT_EQ(list.text(3, 1), u("2005-01-03"));
    ASSERT_EQ(s.Tree_M_List.size(), 2);
    // A vaccine's key is its group and number joined by "^", and a dose adds its own number, so
    // dose 2 of 01/1 is "01^1^2".
    EXPECT_EQ(s.Tree_M_List.at(0).key, u("01^1"));
    ASSERT_EQ(s.Tree_M_List.at(0).doses.size(), 2);
    EXPECT_EQ(s.Tree_M_List.at(0).doses.at(1).key, u("01^1^2"));
    EXPECT_EQ(s.Tree_M_List.at(0).doses.at(1).text, u("2005-02-03(2차)"));
    EXPECT_EQ(s.Tree_M_List.at(0).doses.at(1).color, kBlue);
    EXPECT_EQ(s.Tree_M_List.at(1).key, u("09^9"));
    EXPECT_EQ(s.Sp_M_VacList.text(1, VacCol::FirstLoaded + 1), u("2005-02-03 2차"));
    // The number of the dose to be given next: two doses are stored, so it is 3.
    EXPECT_EQ(s.Sp_M_VacList.text(1, VacCol::Next), u("3"));
    EXPECT_TRUE(s.Sp_M_VacList.columnHidden(VacCol::FirstLoaded));
    EXPECT_TRUE(s.Sp_M_VacList.columnHidden(VacCol::LastLoaded));
}

// HistoryLoads is another name for the DoseSaveRuns fixture, but TEST_P files its tests under the
// name written there, so they need an instantiation of their own.
ORV_DB_TEST_SUITE(HistoryLoads);

} // namespace
