/*
 * Tests how captured images and drawings get their file names, are found on disk, listed per
 * patient, saved and deleted. The table-driven suites come first and call plain functions with no
 * database. The CaptureImages fixture then adds a database with the `capture` table and a pair of
 * temporary folders. Its tests insert rows with image(), put files on disk with picture(), run the
 * code and read the outcome back through captureRows() or picListShown(). The last test does the
 * same from two threads, each with its own connection.
 */
#include "chart/support/capturetable.h"
#include "support/cases.h"
#include "support/dbtest.h"

#include "app/db/adorecordset.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/settings/setup_rec.h"
#include "chart/images/capturefiles.h"
#include "chart/images/capturelist.h"
#include "chart/images/drawings.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>

#include <thread>

using namespace orv::app;
using orvtest::u;

namespace {

// One row of input and the expected file name. `code` and `ymd` reach the name only when `tn3` is
// 9; in the other rows the name is built from `picnm`.
struct CaptureNameCase {
    const char *name;
    const char *code, *ymd;
    int picno;
    const char *picnm;
    int tn3;
    const char *file;
};
// With tn3 8 the name is picnm, a dot and picno: S0001 and 3 give "S0001.3". With tn3 9 it is
// code, dot, date and picno without padding: 12 gives "100.2005030112", 1 gives "100.200503011".
// Otherwise the first letter decides: capital B or X means .bmp, anything else .jpg, so "b0042" is
// a photo.
const CaptureNameCase kCaptureNames[] = {
    {"tn3_8_name_dot_number", "100", "20050301", 3, "S0001", 8, "S0001.3"},
    {"tn3_9_chart_dot_date_number", "100", "20050301", 12, "S0001", 9, "100.2005030112"},
    {"drawing_bitmap", "100", "20050301", 1, "B000000007", 0, "B000000007.bmp"},
    {"x_ray_bitmap", "100", "20050301", 1, "X0042", 0, "X0042.bmp"},
    {"lower_case_b_is_a_photo", "100", "20050301", 1, "b0042", 0, "b0042.jpg"},
    {"other_name_photo", "100", "20050301", 1, "A0042", 2, "A0042.jpg"},
    {"stored_blanks_trimmed", " 100 ", "20050301", 1, "A0042   ", 9, "100.200503011"},
};

class CaptureNames : public ::testing::TestWithParam<CaptureNameCase>
{
};

TEST_P(CaptureNames, ByTn3ThenFirstLetter)
{
    const CaptureNameCase &c = GetParam();
    EXPECT_EQ(orv::chart::captureFileName(QString::fromLatin1(c.code), QString::fromLatin1(c.ymd), c.picno,
                                          QString::fromLatin1(c.picnm), c.tn3),
              QString::fromLatin1(c.file));
}

INSTANTIATE_TEST_SUITE_P(Rows, CaptureNames, ::testing::ValuesIn(kCaptureNames), orvtest::caseName);

TEST(CaptureNames, OnlyPlainFileNamesStayInTheFolder)
{
    // Dots within a name, a purely numeric ending and a capital extension are all accepted, since
    // the names built above need them.
    for (const char *plain : {"A0042.jpg", "100.2005030112", "B000000001.BMP"})
        EXPECT_TRUE(orv::chart::isPlainImageName(QString::fromLatin1(plain))) << plain;
    // Picture names come from database rows, so a name holding either kind of slash, or "..",
    // could lead out of the image folder. Empty and blank names are refused too.
    for (const char *bad : {"", "   ", "../A0042.jpg", "..", "sub/A.jpg", "sub\\A.jpg", "/etc/passwd"})
        EXPECT_FALSE(orv::chart::isPlainImageName(QString::fromLatin1(bad))) << bad;
}

TEST(CaptureNames, BasePictureByNameWithAnyExtension)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Each file sets a trap: "kneecap.png" starts with "knee" and catches prefix matching,
    // "knee[1].jpg" catches brackets read as a wildcard, and "elbow" has no extension at all.
    for (const char *file : {"kneecap.png", "knee.png", "knee[1].jpg", "elbow"}) {
        // The files stay empty because only their names matter. Each one is closed when `f` goes
        // out of scope.
        QFile f(QDir(dir.path()).filePath(QString::fromLatin1(file)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // An empty `found` means no file is returned. "KNEE" finds "knee.png", so case is ignored,
    // while "kne" finds nothing because the whole base name has to match.
    const struct {
        const char *name, *found;
    } rows[] = {{"knee", "knee.png"}, {"KNEE", "knee.png"}, {"knee[1]", "knee[1].jpg"}, {"kne", ""},
                {"elbow", ""}, {"../knee", ""}};
    for (const auto &r : rows)
        EXPECT_EQ(QFileInfo(orv::chart::fileWithAnyExtension(dir.path(), QString::fromLatin1(r.name))).fileName(),
                  QString::fromLatin1(r.found))
            << r.name;
}

struct DecodeErrorCase {
    const char *name;
    int number;
    const char *text;
};
// Numbers without a text give an empty string: 0, the gaps 20010 and 20016, and 20091 just after
// the last entry. 20001 and 20003 share one text although 20002 between them has another. The
// range 20074 to 20077 is tested at both ends. The spelling "parmameter" is expected as it stands,
// so correcting it in the table breaks this row.
const DecodeErrorCase kDecodeErrors[] = {
    {"file_not_found", 53, "File not found"},
    {"general_failure", 20000, "General failure"},
    {"memory_first", 20001, "Not enough memory available"},
    {"memory_second", 20003, "Not enough memory available"},
    {"bitmap_handle", 20002, "Invalid bitmap handle"},
    {"gap_20010", 20010, ""},
    {"gap_20016", 20016, ""},
    {"misspelt_parameter_kept", 20013, "Invalid parmameter passed"},
    {"palette_pair_end", 20064, "Fixed palette data not found"},
    {"end_of_line_range_start", 20074, "Premature end-of-line code"},
    {"end_of_line_range_end", 20077, "Premature end-of-line code"},
    {"bad_version", 20078, "Bad version number"},
    {"twain_cancelled", 20090, "Twain operation was cancelled"},
    {"past_the_table", 20091, ""},
    {"zero", 0, ""},
};

class DecodeErrors : public ::testing::TestWithParam<DecodeErrorCase>
{
};

TEST_P(DecodeErrors, TextOfTheNumber)
{
    EXPECT_EQ(orv::chart::DecodeError(GetParam().number), QString::fromLatin1(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Rows, DecodeErrors, ::testing::ValuesIn(kDecodeErrors), orvtest::caseName);

// `counter` is the "shown/total" text beside the control, and `shown` the drawing to go to, where
// 0 means stay put.
struct DrawingPageCase {
    const char *name;
    const char *counter;
    int step;
    int count;
    int shown;
};
// "1/3" with step 1 gives 2, and "3/3" with step -1 gives 2. A step to 0 or to 4 gives 0 instead
// of wrapping round. An empty counter also gives 0, although 0 plus 1 would fall within the range.
const DrawingPageCase kDrawingPages[] = {
    {"down_from_first_does_nothing", "1/3", -1, 3, 0},
    {"up_from_last_does_nothing", "3/3", 1, 3, 0},
    {"up_from_first", "1/3", 1, 3, 2},
    {"down_from_last", "3/3", -1, 3, 2},
    {"empty_counter", "", 1, 3, 0},
};

class DrawingPages : public ::testing::TestWithParam<DrawingPageCase>
{
};

TEST_P(DrawingPages, StepOfTheUpDownControl)
{
    const DrawingPageCase &c = GetParam();
    EXPECT_EQ(orv::chart::pagedDrawing(QString::fromLatin1(c.counter), c.step, c.count), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Rows, DrawingPages, ::testing::ValuesIn(kDrawingPages), orvtest::caseName);

// A database with table `capture`, and an image folder "cap01" whose
// lower sibling "cap00" holds older images.
class CaptureImages : public DbTest
{
protected:
    QList<QList<Schema::Table>> initialTables() const override { return {orvtest::captureTable()}; }
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip in the base SetUp() only returns from that function, so the flag has to be tested
        // here or the rest would run without a database.
        if (IsSkipped())
            return;
        ASSERT_TRUE(m_dir.isValid());
        m_folder = QDir(m_dir.path()).filePath(QStringLiteral("cap01"));
        ASSERT_TRUE(QDir().mkpath(m_folder));
        ASSERT_TRUE(QDir().mkpath(QDir(m_dir.path()).filePath(QStringLiteral("cap00"))));
        // The user's index and the Kwa entry that carries the folder are both 1; change them
        // together.
        m_setup.User.UserKwaTabIndex = 1;
        m_setup.Kwa(1).Path.Capture_T = m_folder;
    }
    // Inserts one row directly, bypassing saveDrawing(). The key is just the date and "_x", so two
    // images of one day share a key and the table has to accept that. tt1, tt2 and memo go through
    // u() because they may hold Korean text; the other strings are Latin-1. Drawings are inserted
    // with tn1 9.
    void image(const char *code, const char *ymd, int picno, const char *picnm, int tn3, const char *tt1,
               const char *tt2, const char *memo, int tn1 = 0)
    {
        exec(Sql("INSERT INTO capture (\"key\", code, ymd, picno, picnm, tn1, tn3, tt1, tt2, picmm)"
                 " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {QString::fromLatin1(ymd) + QStringLiteral("_x"), QString::fromLatin1(code), QString::fromLatin1(ymd),
                  picno, QString::fromLatin1(picnm), tn1, tn3, u(tt1), u(tt2), u(memo)}));
    }
    void picture(const QString &folder, const QString &file)
    {
        QImage img(4, 3, QImage::Format_RGB32);
        img.fill(Qt::blue);
        // The format is named because a file such as "S0001.1" has no extension from which Qt
        // could choose one.
        ASSERT_TRUE(img.save(QDir(folder).filePath(file), "BMP"));
    }
    QString folder00() const { return QDir(m_dir.path()).filePath(QStringLiteral("cap00")); }
    // Returns each row as "key|code|ymd|picno|picnm|tn1", sorted by picnm so that the order of
    // insertion doesn't matter. A failed query returns an empty list, the same as an empty table.
    QStringList captureRows()
    {
        QStringList out;
        AdoRecordset rs;
        if (rs.Open(AdoEngine().Db, Sql("SELECT \"key\", code, ymd, picno, picnm, tn1 FROM capture ORDER BY picnm")) == QueryResult::Rows)
            for (; !rs.Eof(); rs.MoveNext())
                out << QStringList{rs.Text(QStringLiteral("key")).trimmed(), rs.Text(QStringLiteral("code")).trimmed(),
                                   rs.Text(QStringLiteral("ymd")), rs.Text(QStringLiteral("picno")),
                                   rs.Text(QStringLiteral("picnm")).trimmed(), rs.Text(QStringLiteral("tn1"))}
                           .join(QLatin1Char('|'));
        return out;
    }
    static QImage drawn()
    {
        QImage img(20, 10, QImage::Format_RGB32);
        img.fill(Qt::white);
        // The single black pixel is a mark to look for after the image has been written and read
        // again.
        img.setPixel(3, 4, qRgb(0, 0, 0));
        return img;
    }

    // Removes the folders and their files when the fixture is destroyed.
    QTemporaryDir m_dir;
    QString m_folder;
    SetupRecord m_setup;
};

// The rows of the list: date rows "check|date|count", image rows
// "text|ymd|picno|file name of column 10".
QStringList picListShown(const SpreadModel &list)
{
    QStringList out;
    for (int row = 1; row <= list.MaxRows(); ++row) {
        // Date rows and image rows use the same columns for different things, so the kind of row
        // decides which ones are read. Only the file name of column 10 is kept, as the temporary
        // path differs from run to run.
        if (orv::chart::picListDateRow(list, row))
            out << list.text(row, 1) + u'|' + list.text(row, 2) + u'|' + list.text(row, 3);
        else
            out << list.text(row, 2) + u'|' + list.text(row, 6) + u'|' + list.text(row, 7) + u'|'
                       + QFileInfo(list.text(row, 10)).fileName();
    }
    return out;
}

TEST_P(CaptureImages, ListGroupsByDateWithCountsAndResolvedFiles)
{
    // Picture 2 goes in before picture 1 to show that the list sorts them. The row of patient 200
    // must not appear, and "../A0001" is listed but resolves to no file.
    image("100", "20050301", 2, "B000000004", 0, "위", "내시경", "메모");
    image("100", "20050301", 1, "S0001", 8, "복부", "초음파", " ");
    image("100", "20050420", 1, "../A0001", 0, "흉부", "X", " ");
    image("200", "20050301", 1, "A0009", 0, "다른", "환자", " ");
    // S0001.1 follows the tn3 8 rule and lies in the patient's own folder. The bitmap exists only
    // in cap00, so finding it takes the step to the lower sibling.
    picture(m_folder, QStringLiteral("S0001.1"));
    picture(folder00(), QStringLiteral("B000000004.bmp"));

    SpreadModel list;
    // The chart number is passed with a leading blank and still has to find the rows stored as
    // "100".
    orv::chart::CaptureList_Load(list, QStringLiteral(" 100"), u("홍길동"), m_setup);

    // Each date row carries its check, the date and the number of images, here 2 and 1. A blank
    // memo leaves the line break with nothing after it.
    EXPECT_EQ(picListShown(list), (QStringList{QStringLiteral("1|2005-03-01|2"), u("복부,초음파\n|20050301|1|S0001.1"),
                                               u("위,내시경\n메모|20050301|2|B000000004.bmp"),
                                               QStringLiteral("1|2005-04-20|1"), u("흉부,X\n|20050420|1|")}));
    EXPECT_EQ(QFileInfo(list.text(3, 10)).dir().dirName(), QStringLiteral("cap00")) << "found in the lower sibling";
    EXPECT_EQ(list.activeCol(), 1);
    for (int row : {2, 3, 5})
        EXPECT_EQ(orv::chart::picListRowHeight(list, row), orv::chart::kPicRowHeight) << row;
    EXPECT_TRUE(msgs->shown().isEmpty());
}

TEST_P(CaptureImages, BlankPatientLeavesTheListAndMissingTableEmptiesIt)
{
    image("100", "20050301", 1, "A0001", 0, "a", "b", " ");
    SpreadModel list;
    orv::chart::CaptureList_Load(list, QStringLiteral("100"), u("홍길동"), m_setup);
    // One date row and one image row. Without this check the unchanged count after the next call
    // would prove nothing.
    ASSERT_EQ(list.MaxRows(), 2);
    orv::chart::CaptureList_Load(list, QStringLiteral("100"), QStringLiteral("  "), m_setup);
    EXPECT_EQ(list.MaxRows(), 2) << "no patient name: nothing done";

    exec(Sql("DROP TABLE capture"));
    // Has to come between the drop and the load, so that the load does not rely on a table check
    // made while the table was still there.
    orv::chart::resetCaptureTableCheck();
    orv::chart::CaptureList_Load(list, QStringLiteral("100"), u("홍길동"), m_setup);
    EXPECT_EQ(list.MaxRows(), 0);
    EXPECT_TRUE(msgs->shown().isEmpty());
}

TEST_P(CaptureImages, DateRowFoldsAndShowsItsGroupMarkedRowsTall)
{
    image("100", "20050301", 1, "A0001", 0, "a", "b", " ");
    image("100", "20050301", 2, "A0002", 0, "a", "b", " ");
    image("100", "20050302", 1, "A0003", 0, "a", "b", " ");
    SpreadModel list;
    orv::chart::CaptureList_Load(list, QStringLiteral("100"), u("홍길동"), m_setup);
    // Rows 1 and 4 are the dates, rows 2, 3 and 5 their images.
    ASSERT_EQ(list.MaxRows(), 5);
    // Reads the height of each row: -1 for a date row, 15 for an image row, 55 for a marked one
    // and 0 for a folded one.
    auto heights = [&list] {
        QList<double> h;
        for (int row = 1; row <= list.MaxRows(); ++row)
            h << orv::chart::picListRowHeight(list, row);
        return h;
    };
    const QColor yellow = WinColor_To_QColor(Class_W_Const::Color_Yellow);

    orv::chart::PicList_Click(list, 3);
    EXPECT_EQ(list.cell(3, 2).back, yellow);
    EXPECT_EQ(list.cell(3, list.MaxCols()).back, yellow);
    EXPECT_FALSE(list.cell(3, 1).back == yellow) << "the mark starts at column 2";
    EXPECT_EQ(heights(), (QList<double>{-1, 15, 55, -1, 15}));

    orv::chart::PicList_Click(list, 1);
    EXPECT_FALSE(list.checked(1, 1));
    EXPECT_EQ(heights(), (QList<double>{-1, 0, 0, -1, 15})) << "the next date's group stays";
    // Row 3 comes back at 55 and not 15: folding hides a marked row but keeps its mark.
    orv::chart::PicList_Click(list, 1);
    EXPECT_EQ(heights(), (QList<double>{-1, 15, 55, -1, 15}));

    // A second click on the marked row takes the mark away: white background, normal height.
    orv::chart::PicList_Click(list, 3);
    EXPECT_EQ(list.cell(3, 2).back, WinColor_To_QColor(Class_W_Const::Color_White));
    EXPECT_EQ(heights(), (QList<double>{-1, 15, 15, -1, 15}));
}

TEST_P(CaptureImages, DrawingSerialsPictureNumbersAndKeys)
{
    const orv::chart::DrawingSave first =
        orv::chart::saveDrawing(AdoEngine().Db, QStringLiteral(" 100"), QStringLiteral("20050610"), drawn(), m_folder);
    ASSERT_TRUE(first.verdict.ok) << first.verdict.text.toStdString();
    EXPECT_EQ(first.picnm, QStringLiteral("B000000001")) << "the first drawing ever";
    EXPECT_EQ(QFileInfo(first.file).fileName(), QStringLiteral("B000000001.BMP"));
    QFile file(first.file);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(2), QByteArray("BM")) << "a Windows bitmap";
    EXPECT_EQ(QImage(first.file).pixel(3, 4), qRgb(0, 0, 0));

    // Another patient's highest drawing is B000000041.
    image("300", "20040101", 1, "B000000041", 0, "", "", " ", 9);
    // The serial in the name runs over all patients, so 41 is followed by 42. The picture number
    // counts only this patient and day, so it becomes 2. The key joins date, code and picture
    // number.
    const orv::chart::DrawingSave second =
        orv::chart::saveDrawing(AdoEngine().Db, QStringLiteral("100"), QStringLiteral("20050610"), drawn(), m_folder);
    ASSERT_TRUE(second.verdict.ok);
    EXPECT_EQ(second.picnm, QStringLiteral("B000000042"));
    EXPECT_EQ(second.picno, 2);
    EXPECT_EQ(second.key, QStringLiteral("20050610_100_2"));

    EXPECT_EQ(captureRows(), (QStringList{QStringLiteral("20050610_100_1|100|20050610|1|B000000001|9"),
                                          QStringLiteral("20040101_x|300|20040101|1|B000000041|9"),
                                          QStringLiteral("20050610_100_2|100|20050610|2|B000000042|9")}));
}

TEST_P(CaptureImages, LeftoverFileIsNeverOverwritten)
{
    // The highest serial in the table is 41, so 42 would be next, but a file for it exists as
    // ".bmp" while drawings are saved as ".BMP". The search for a free name has to ignore case and
    // move on to 43.
    image("300", "20040101", 1, "B000000041", 0, "", "", " ", 9);
    // The file of a deleted drawing, spelt in small letters.
    QFile leftover(QDir(m_folder).filePath(QStringLiteral("B000000042.bmp")));
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.write("old drawing");
    // Closed before the save so that the text is on disk; the same object is opened again below to
    // compare it.
    leftover.close();

    const orv::chart::DrawingSave saved =
        orv::chart::saveDrawing(AdoEngine().Db, QStringLiteral("100"), QStringLiteral("20050610"), drawn(), m_folder);

    ASSERT_TRUE(saved.verdict.ok);
    EXPECT_EQ(saved.picnm, QStringLiteral("B000000043"));
    ASSERT_TRUE(leftover.open(QIODevice::ReadOnly));
    EXPECT_EQ(leftover.readAll(), QByteArray("old drawing"));
}

TEST_P(CaptureImages, DeletingADrawingKeepsItsFile)
{
    const orv::chart::DrawingSave a =
        orv::chart::saveDrawing(AdoEngine().Db, QStringLiteral("100"), QStringLiteral("20050609"), drawn(), m_folder);
    const orv::chart::DrawingSave b =
        orv::chart::saveDrawing(AdoEngine().Db, QStringLiteral("100"), QStringLiteral("20050610"), drawn(), m_folder);
    const orv::chart::DrawingSave c =
        orv::chart::saveDrawing(AdoEngine().Db, QStringLiteral("100"), QStringLiteral("20050610"), drawn(), m_folder);
    // This photo is dated after all the drawings, so it would head the list if photos were not
    // filtered out.
    image("100", "20050611", 1, "A0001", 0, "", "", " ");

    orv::chart::DrawingList list = orv::chart::DrawingList_Load(QStringLiteral(" 100"));
    // Within one date the later drawing comes first, so c stands before b.
    EXPECT_EQ(list.names, (QStringList{c.picnm, b.picnm, a.picnm})) << "newest first, photos left out";
    EXPECT_EQ(list.dates, (QStringList{"20050610", "20050610", "20050609"}));

    EXPECT_TRUE(orv::chart::deleteDrawing(AdoEngine().Db, QStringLiteral("100"), b.picnm).ok);
    list = orv::chart::DrawingList_Load(QStringLiteral("100"));
    EXPECT_EQ(list.names, (QStringList{c.picnm, a.picnm}));
    // Only the row goes. That is how a file can remain for a serial the table no longer knows, the
    // situation in LeftoverFileIsNeverOverwritten.
    EXPECT_TRUE(QFile::exists(b.file));
}

TEST_P(CaptureImages, SaveWithoutTheTableIsRefusedAndWritesNoFile)
{
    exec(Sql("DROP TABLE capture"));
    const orv::chart::DrawingSave saved =
        orv::chart::saveDrawing(AdoEngine().Db, QStringLiteral("100"), QStringLiteral("20050610"), drawn(), m_folder);
    EXPECT_FALSE(saved.verdict.ok);
    EXPECT_FALSE(saved.verdict.text.isEmpty()) << "the database's error";
    // A refused save must leave nothing behind, whether the file is written after the row or
    // removed on failure.
    EXPECT_TRUE(QDir(m_folder).entryList(QDir::Files).isEmpty());
}

// Two workstations, one connection each, keep drawings of one patient and
// day at the same time into the shared folder.
TEST_P(CaptureImages, TwoWorkstationsNeverShareASerialOrAFile)
{
    constexpr int kEach = 8;
    // Each thread fills its own Kept and the main thread reads it only after the join, so no lock
    // is needed.
    struct Kept {
        QStringList names, keys, failures;
    };
    // Settings and folder are copied into locals before the threads start, so the threads don't
    // reach into the fixture. The lambda holds references to them, which stay valid because both
    // threads are joined in this function.
    const ConnectionSettings settings = db;
    const QString folder = m_folder;
    auto workstation = [&settings, &folder](Kept *out) {
        AdoConnection conn;
        if (!conn.Open(settings, 15)) {
            // value(0) gives an empty string if there is no error text, yet the list then has one
            // entry and the check below still fails.
            out->failures << conn.Errors.value(0);
            return;
        }
        for (int i = 0; i < kEach; ++i) {
            const orv::chart::DrawingSave s =
                orv::chart::saveDrawing(conn, QStringLiteral("100"), QStringLiteral("20050610"), drawn(), folder);
            if (!s.verdict.ok)
                out->failures << s.verdict.text;
            // Names and keys are added even after a failed save, so look at `failures` first when
            // the counts below are off.
            out->names << s.picnm;
            out->keys << s.key;
        }
        conn.Disconnect();
    };
    Kept a, b;
    std::thread first(workstation, &a);
    std::thread second(workstation, &b);
    // Both joins come before any check, because destroying a std::thread that is still joinable
    // ends the program.
    first.join();
    second.join();

    EXPECT_EQ(a.failures, QStringList());
    EXPECT_EQ(b.failures, QStringList());
    const QStringList names = a.names + b.names;
    const QStringList keys = a.keys + b.keys;
    // Duplicates collapse in a set, so 2 times 8 saves have to leave 16 entries.
    EXPECT_EQ(QSet<QString>(names.cbegin(), names.cend()).size(), 2 * kEach) << "a serial kept twice";
    EXPECT_EQ(QSet<QString>(keys.cbegin(), keys.cend()).size(), 2 * kEach) << "a picture number given twice";
    // An overwritten file would show up here as fewer than 16.
    EXPECT_EQ(QDir(m_folder).entryList(QDir::Files).size(), 2 * kEach);
    EXPECT_EQ(captureRows().size(), 2 * kEach);
}

} // namespace

ORV_DB_TEST_SUITE(CaptureImages);
