/*
 * Keeps drawings as pairs of a BMP file and a `capture` row, lists and deletes the rows, and
 * serves the drawing counter and the error texts. saveDrawing does its work inside one
 * transaction: it locks the table, reads the highest numbers, claims a free name by creating the
 * file, adds the row and commits. The file system is outside the transaction, so a file whose row
 * could not be stored is removed by hand. The helpers report a database error as -1, which keeps
 * it apart from a valid 0.
 */
#include "chart/images/drawings.h"

#include "app/db/adoconnection.h"
#include "app/db/adorecordset.h"
#include "app/db/class_adoengine.h"
#include "app/db/sqldialect.h"
#include "app/text/trimspaces.h"
#include "chart/images/capturefiles.h"
#include "chart/records/rowwriter.h"

#include <QDir>
#include <QFile>

using namespace orv::app;

namespace orv::chart {

namespace {

constexpr auto kDrawingsOf = "SELECT picnm, ymd FROM capture WHERE code = ? AND tn1 = 9 ORDER BY ymd DESC, picno DESC";
// There is no condition on tn1 here: a drawing shares the run of picture numbers of its date with
// the patient's other images.
constexpr auto kHighestPicNo = "SELECT MAX(picno) FROM capture WHERE code = ? AND ymd = ?";
// The patient is left out on purpose of the condition, because serials run across the drawings of
// all patients and become file names in a shared folder.
constexpr auto kDrawingNameTaken = "SELECT COUNT(*) FROM capture WHERE CI_EQ(picnm, ?) AND tn1 = 9";
constexpr auto kDeleteDrawing = "DELETE FROM capture WHERE code = ? AND picnm = ? AND tn1 = 9";
// Each underscore stands for exactly one character, so only names of ten characters beginning with
// the B count towards the highest serial.
constexpr auto kDrawingPattern = "B_________";
constexpr int kDrawingTries = 1000;

// Pads the serial with zeros to nine digits: 42 becomes "B000000042".
QString drawingName(qint64 serial) { return QStringLiteral("B%1").arg(serial, 9, 10, QLatin1Char('0')); }

// The highest serial of the drawings of every patient; -1 on an error.
qint64 highestSerial(AdoConnection &db)
{
    // The maximum is taken over text. It equals the numeric maximum because the digits are padded
    // to one length: "000000099" sorts before "000000100".
    const QString number = SqlDialect::bytewise(db.database(), QStringLiteral("substr(picnm, 2, 9)"));
    const QString text = QStringLiteral("SELECT MAX(%1) FROM capture WHERE CI_LIKE(picnm, ?) AND tn1 = 9").arg(number);
    AdoRecordset rs;
    const QueryResult got = rs.Open(db, Sql(text, {QString::fromLatin1(kDrawingPattern)}));
    if (got == QueryResult::Error)
        return -1;
    bool ok = false;
    // MAX over no rows still returns a row, holding NULL. Its text does not convert, ok stays
    // false and the result is 0, so the first drawing gets serial 1.
    const qint64 top = got == QueryResult::Rows ? rs.Fields(0).toString().toLongLong(&ok) : 0;
    return ok ? top : 0;
}

// The highest picture number of the patient's date; -1 on an error.
int highestPicNo(AdoConnection &db, const QString &code, const QString &ymd)
{
    AdoRecordset rs;
    const QueryResult got = rs.Open(db, Sql(kHighestPicNo, {code, ymd}));
    if (got == QueryResult::Error)
        return -1;
    // The NULL of a date without pictures converts to 0, which makes the first picture number 1.
    return got == QueryResult::Rows ? rs.Fields(0).toInt() : 0;
}

// Whether a row names the drawing; -1 on an error.
int nameTaken(AdoConnection &db, const QString &name)
{
    AdoRecordset rs;
    const QueryResult got = rs.Open(db, Sql(kDrawingNameTaken, {name}));
    if (got == QueryResult::Error)
        return -1;
    return got == QueryResult::Rows && rs.Fields(0).toInt() > 0 ? 1 : 0;
}

// Taken tells saveDrawing to go on with the next serial, while Failed ends the save with the
// file's error.
enum class FileClaim { Written, Taken, Failed };

// Creates the drawing's file, new, and writes the picture as a Windows
// bitmap; a file that cannot be written is removed again (it is ours).
FileClaim writeNewFile(const QString &path, const QImage &picture, QString *error)
{
    QFile f(path);
    // NewOnly makes the open fail when the path exists, so the check and the creation are one step
    // and two workstations cannot both claim the name.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        if (f.exists())
            return FileClaim::Taken;
        *error = f.errorString();
        return FileClaim::Failed;
    }
    // The flush hands the buffered bytes to the system now, so that an error such as a full disk
    // shows up here and not unnoticed at the close.
    const bool written = picture.save(&f, "BMP") && f.flush();
    if (!written)
        *error = f.errorString().isEmpty() ? QStringLiteral("Error writing file") : f.errorString();
    // Closed before the removal below, because Windows does not normally delete a file that is
    // still open.
    f.close();
    if (!written) {
        QFile::remove(path);
        return FileClaim::Failed;
    }
    return FileClaim::Written;
}

} // namespace

DrawingList DrawingList_Load(const QString &chartNo, AdoConnection &db)
{
    DrawingList out;
    const QString code = trimSpaces(chartNo);
    if (code.isEmpty() || !captureTableExists(db))
        return out;
    AdoRecordset rs;
    if (rs.Open(db, Sql(kDrawingsOf, {code})) == QueryResult::Rows)
        for (; !rs.Eof(); rs.MoveNext()) {
            // Both lists grow together, so the same index in names and dates means the same
            // drawing.
            out.names << trimSpaces(rs.Text(QStringLiteral("picnm")));
            out.dates << trimSpaces(rs.Text(QStringLiteral("ymd")));
        }
    return out;
}

DrawingSave saveDrawing(AdoConnection &db, const QString &chartNo, const QString &ymd, const QImage &picture,
                        const QString &folder)
{
    DrawingSave out;
    const QString code = trimSpaces(chartNo);
    TransactionScope tx(db);
    // The lock comes before the highest numbers are read; otherwise another workstation could add
    // a row between the reading and the insert and both would work out the same numbers.
    if (!tx.ok() || !db.Exec(Sql(SqlDialect::writeLockSql(db.backend(), QStringLiteral("capture"))))) {
        out.verdict = failureOn(db);
        return out;
    }
    qint64 serial = highestSerial(db);
    const int picno = highestPicNo(db, code, ymd);
    if (serial < 0 || picno < 0) {
        out.verdict = failureOn(db);
        return out;
    }
    out.picno = picno + 1;
    // For example, the third picture of chart 123 on 20240105 gets the key "20240105_123_3".
    out.key = ymd + u'_' + code + u'_' + QString::number(out.picno);
    // With 41 as the highest serial the first try is 42. If that name is taken the loop goes on to
    // 43, and gives up after kDrawingTries names.
    for (int tries = 0; tries < kDrawingTries; ++tries) {
        const QString name = drawingName(++serial);
        const int taken = nameTaken(db, name);
        if (taken < 0) {
            out.verdict = failureOn(db);
            return out;
        }
        // The folder is asked as well as the table, because deleteDrawing leaves the file behind:
        // a serial can be free in the table and still have its picture on disk.
        if (taken > 0 || !fileWithAnyExtension(folder, name).isEmpty())
            continue;
        const QString path = QDir(folder).filePath(name + QStringLiteral(".BMP"));
        QString error;
        const FileClaim claim = writeNewFile(path, picture, &error);
        // The name was free a moment ago but the file exists now, so the next serial is tried
        // instead of reporting an error.
        if (claim == FileClaim::Taken)
            continue;
        if (claim == FileClaim::Failed) {
            out.verdict = Verdict::refused(error);
            return out;
        }
        // The commit is part of the condition: the drawing counts as stored only when the insert
        // and the commit have both succeeded.
        const bool stored =
            db.Exec(Sql::insert(QStringLiteral("capture"),
                                {QStringLiteral("\"key\""), QStringLiteral("code"), QStringLiteral("ymd"),
                                 QStringLiteral("picno"), QStringLiteral("picnm"), QStringLiteral("tn1")},
                                {out.key, code, ymd, out.picno, name, 9}))
            && tx.commit();
        if (!stored) {
            // The database's error is picked up first; then the file, which this call created
            // itself, is removed so that no picture stays without a row.
            out.verdict = failureOn(db);
            QFile::remove(path);
            return out;
        }
        out.picnm = name;
        out.file = path;
        return out;
    }
    // Reached only when every one of the tries met a name already taken.
    out.verdict = Verdict::refused(QStringLiteral("Error writing file"));
    return out;
}

Verdict deleteDrawing(AdoConnection &db, const QString &chartNo, const QString &picnm)
{
    // The chart number is part of the condition, so a picture name alone cannot remove another
    // patient's row. The verdict tells whether the statement ran, not whether it found a row.
    if (!db.Exec(Sql(kDeleteDrawing, {trimSpaces(chartNo), trimSpaces(picnm)})))
        return failureOn(db);
    return Verdict::done();
}

DrawingSave saveDrawing(const QString &chartNo, const QString &ymd, const QImage &picture, const QString &folder)
{
    return saveDrawing(programDb(), chartNo, ymd, picture, folder);
}

Verdict deleteDrawing(const QString &chartNo, const QString &picnm) { return deleteDrawing(programDb(), chartNo, picnm); }

int pagedDrawing(const QString &counter, int step, int count)
{
    if (counter.trimmed().isEmpty())
        return 0;
    // Takes the part before the slash, 3 from "3/7". Text that is no number gives 0, which the
    // test below turns into the answer 0.
    const int n = counter.section(QLatin1Char('/'), 0, 0).trimmed().toInt();
    const int next = n + step;
    // With a count of 7, "3/7" and step 1 give 4, while "7/7" and step 1 give 8, which is out of
    // range and becomes 0. The limit is the argument `count`, not the number after the slash.
    return n >= 1 && next >= 1 && next <= count ? next : 0;
}

QString drawingCounter(int n, int count) { return QString::number(n) + u'/' + QString::number(count); }

QString DecodeError(int number)
{
    struct Entry {
        int from;
        int to;
        const char *text;
    };
    // An entry covers the numbers from `from` to `to`, both included, so 20074 to 20077 share one
    // text. A new range must not overlap an earlier one, as the first match wins.
    static constexpr Entry kErrors[] = {
        {53, 53, "File not found"},
        {20000, 20000, "General failure"},
        {20001, 20001, "Not enough memory available"},
        {20002, 20002, "Invalid bitmap handle"},
        {20003, 20003, "Not enough memory available"},
        {20004, 20004, "Error seeking to position"},
        {20005, 20005, "Error writing file"},
        {20006, 20006, "File not present - abort"},
        {20007, 20007, "Error reading file"},
        {20008, 20008, "Invalid filename specified"},
        {20009, 20009, "Invalid file format"},
        {20011, 20011, "Invalid width/height"},
        {20012, 20012, "Image format recognized, but sub-type not supported"},
        {20013, 20013, "Invalid parmameter passed"},
        {20014, 20014, "Not able to open file"},
        {20015, 20015, "Unknown compression format"},
        {20017, 20017, "VGA card only supports 256 colors (8 bit)"},
        {20018, 20018, "Printer error"},
        {20019, 20019, "Data CRC check error"},
        {20021, 20021, "Invalid QFactor specified"},
        {20022, 20022, "TARGA not installed"},
        {20023, 20023, "Invalid compression format"},
        {20024, 20024, "X origin specified invalid"},
        {20025, 20025, "Y origin specified invalid"},
        {20026, 20026, "Invalid video mode"},
        {20027, 20027, "Invalid bits/pixel"},
        {20028, 20028, "Invalid window size"},
        {20029, 20029, "Escape key pressed"},
        {20063, 20064, "Fixed palette data not found"},
        {20065, 20065, "Stamp not found"},
        {20070, 20070, "Invalid group 3 code"},
        {20071, 20071, "Group3 code end of file"},
        {20072, 20072, "Group3 code end of code"},
        {20073, 20073, "Premature EOF at scanline"},
        {20074, 20077, "Premature end-of-line code"},
        {20078, 20078, "Bad version number"},
        {20079, 20079, "Twain source manager not found"},
        {20080, 20080, "Twain failure due to unknown causes"},
        {20081, 20081, "Twain not enough memory to perform operation"},
        {20082, 20082, "Twain no Data Source"},
        {20083, 20083, "Twain DS is connected to max possible apps"},
        {20084, 20084, "Twain DS or DSM reported error, app shouldn't"},
        {20085, 20085, "Twain unknown capability"},
        {20086, 20086, "Twain unrecognized MSG DG DAT combination"},
        {20087, 20087, "Twain data parameter out of range"},
        {20088, 20088, "Twain DG DAT MSG out of expected sequence"},
        {20089, 20089, "Twain unknown destination App/Src in DSM_Entry"},
        {20090, 20090, "Twain operation was cancelled"},
    };
    for (const Entry &e : kErrors)
        if (number >= e.from && number <= e.to)
            return QString::fromLatin1(e.text);
    return {};
}

} // namespace orv::chart
