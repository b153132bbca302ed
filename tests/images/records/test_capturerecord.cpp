/*
 * Runs the capture record against a real capture table. Tests put rows in with plain SQL or
 * through Insert and read them back with rows(), which does not depend on the record's own Find. A
 * record is steered by FindItem, which names the row for Find, Insert and Delete; a Find that
 * misses empties it, so it has to be set again before the next search. The last test leaves the
 * record class aside and lets two threads save drawings into the same table.
 */
#include "support/dbtest.h"
#include "support/verdict.h"

#include "app/db/adorecordset.h"
#include "chart/images/drawings.h"
#include "images/imagesschema.h"
#include "images/records/class_w_capture.h"
#include "images/records/w_capmodule.h"

#include <QImage>
#include <QSet>
#include <QTemporaryDir>

#include <thread>

using namespace orv::app;
using orvtest::u;

namespace {

class CaptureRecord : public DbTest
{
protected:
    QList<QList<Schema::Table>> initialTables() const override { return {orv::images::tables()}; }

    // Every row as "key|code|ymd|picno|picnm|picmm|tn1|tn2|tn3|tt1|tt2|tt3" in key order, NULL as "~".
    QStringList rows()
    {
        QStringList out;
        AdoRecordset rs;
        // The twelve columns match the loop bound below. picno settles the order of rows that
        // share a key. A query that returns no row set gives an empty list, the same as an empty
        // table.
        if (rs.Open(programDb(), Sql("SELECT \"key\", code, ymd, picno, picnm, picmm, tn1, tn2, tn3, tt1, tt2, tt3"
                                     " FROM capture ORDER BY \"key\", picno"))
            == QueryResult::Rows)
            for (; !rs.Eof(); rs.MoveNext()) {
                QStringList cells;
                for (int i = 0; i < 12; ++i)
                    cells << (rs.Fields(i).isNull() ? QStringLiteral("~") : rs.Fields(i).toString());
                out << cells.join(QLatin1Char('|'));
            }
        return out;
    }
};

TEST_P(CaptureRecord, FindOfAMissingKeyClearsEveryField)
{
    // The first Find has to fill the record, or the miss below would have nothing to clear.
    exec(Sql("INSERT INTO capture (\"key\", code, picno, tn1) VALUES ('k1', '100', 4, 9)"));
    Class_W_Capture c;
    c.FindItem = QStringLiteral("k1");
    c.Find();
    ASSERT_TRUE(c.Finded);
    c.FindItem = QStringLiteral("nothing");
    c.Find();
    EXPECT_FALSE(c.Finded);
    EXPECT_EQ(c.FindItem, QString());
    EXPECT_EQ(c.Rec_Key(), QString());
    EXPECT_EQ(c.Rec_Code(), QString());
    EXPECT_EQ(c.Rec_PicNo(), 0);
    EXPECT_EQ(c.Rec_Tn(1), 0);
}

// Rows of the capture program may leave any column but the key NULL: a
// text reads as one blank (trimmed: empty), a number as 0.
TEST_P(CaptureRecord, FindReadsNullColumnsAsBlankOrZero)
{
    exec(Sql("INSERT INTO capture (\"key\", code, ymd, picno, picnm, picmm, tn1, tn2, tn3, tt1, tt2, tt3)"
             " VALUES ('20240105_77_1', '77', '20240105', 1, 'P1', 'memo', 0, 2, 8, 'a', NULL, NULL)"));
    // Two columns turn NULL after holding values, while tt2 and tt3 were NULL from the start; both
    // kinds must read alike.
    exec(Sql("UPDATE capture SET tn3 = NULL, picmm = NULL"));
    Class_W_Capture c;
    c.FindItem = QStringLiteral("20240105_77_1");
    c.Find();
    ASSERT_TRUE(c.Finded);
    EXPECT_EQ(c.Rec_Key(), QStringLiteral("20240105_77_1"));
    EXPECT_EQ(c.Rec_Code(), QStringLiteral("77"));
    EXPECT_EQ(c.Rec_Ymd(), QStringLiteral("20240105"));
    EXPECT_EQ(c.Rec_PicNm(), QStringLiteral("P1"));
    EXPECT_EQ(c.Rec_PicNo(), 1);
    EXPECT_EQ(c.Rec_Tn(2), 2);
    EXPECT_EQ(c.Rec_Tn(3), 0);
    EXPECT_EQ(c.Rec_Tt(1), QStringLiteral("a"));
    EXPECT_EQ(c.Rec_Tt(2), QString());
    EXPECT_EQ(c.Rec_PicMm(), QString());
}

// Insert writes a new row when FindItem finds none, the found row when it
// does, and a Rec_Key other than FindItem renames that row.
TEST_P(CaptureRecord, InsertAddsThenRenamesThroughFindItem)
{
    Class_W_Capture c;
    c.Clear();
    c.FindItem = QStringLiteral("20240105_77_1");
    c.setRec_Key(QStringLiteral("20240105_77_1"));
    c.setRec_Code(QStringLiteral("77"));
    c.setRec_Ymd(QStringLiteral("20240105"));
    c.setRec_PicNo(1);
    c.setRec_PicNm(QStringLiteral("B000000001"));
    c.setRec_Tn(1, 9);
    c.setRec_Tt(3, u("메모"));
    ASSERT_TRUE(c.Insert({}));
    // Fields that were not set are stored as one blank or 0, not as NULL, which would show as ~
    // here.
    EXPECT_EQ(rows(), QStringList{u("20240105_77_1|77|20240105|1|B000000001| |9|0|0| | |메모")});

    // FindItem is not set again: the second Insert still has to find the row written by the first,
    // and a miss would leave two rows in the table.
    c.setRec_Key(QStringLiteral("20240106_77_1"));
    c.setRec_Ymd(QStringLiteral("20240106"));
    ASSERT_TRUE(c.Insert({}));
    EXPECT_EQ(rows(), QStringList{u("20240106_77_1|77|20240106|1|B000000001| |9|0|0| | |메모")});
    EXPECT_FALSE(c.RollBack_Db);
    EXPECT_TRUE(msgs->shown().isEmpty());
}

// The capture program may leave two rows of one key: a write changes the
// first of them only.
TEST_P(CaptureRecord, InsertWritesOnlyOneRowOfADuplicatedKey)
{
    exec(Sql("INSERT INTO capture (\"key\", code, picno) VALUES ('dup', '1', 1)"));
    exec(Sql("INSERT INTO capture (\"key\", code, picno) VALUES ('dup', '1', 2)"));
    Class_W_Capture c;
    c.FindItem = QStringLiteral("dup");
    c.Find();
    c.FindItem = QStringLiteral("dup");
    c.setRec_Key(QStringLiteral("moved"));
    ASSERT_TRUE(c.Insert({}));
    const QStringList all = rows();
    // The key dup sorts before moved, so the row left alone comes first whichever of the two was
    // renamed.
    ASSERT_EQ(all.size(), 2);
    EXPECT_TRUE(all.at(0).startsWith(QStringLiteral("dup|1|")));
    EXPECT_TRUE(all.at(1).startsWith(QStringLiteral("moved|1|")));
}

TEST_P(CaptureRecord, DeleteRemovesTheRowsOfItsKeyOnly)
{
    exec(Sql("INSERT INTO capture (\"key\", code) VALUES ('a', '1')"));
    exec(Sql("INSERT INTO capture (\"key\", code) VALUES ('a', '2')"));
    exec(Sql("INSERT INTO capture (\"key\", code) VALUES ('b', '3')"));
    Class_W_Capture c;
    c.FindItem = QStringLiteral("a");
    // Delete goes by FindItem and takes both rows of a duplicated key, unlike Insert, which
    // changes one.
    c.Delete();
    ASSERT_EQ(rows().size(), 1);
    EXPECT_TRUE(rows().at(0).startsWith(QStringLiteral("b|3|")));
}

// A write that fails asks whether to try again; each Yes tries once more
// and No gives up with nothing written. The question names the error.
TEST_P(CaptureRecord, FailedWriteAsksUntilNo)
{
    exec(Sql("DROP TABLE capture"));
    // One run of the dialogue: the scripted answers and the number of questions they lead to. Yes,
    // Yes, No means the first try and two more, each of them failing, so three questions.
    struct Script {
        QList<bool> answers;
        int questions;
    };
    for (const Script &s : {Script{{false}, 1}, Script{{true, true, false}, 3}}) {
        QList<bool> answers = s.answers;
        QStringList questions;
        Class_W_Capture c;
        c.FindItem = QStringLiteral("k");
        c.setRec_Key(QStringLiteral("k"));
        EXPECT_FALSE(c.Insert([&](const Class_W_Capture &failed) {
            questions << captureRetryQuestion(failed);
            // Running out of answers counts as No, which ends the retries and keeps takeFirst off
            // an empty list.
            return !answers.isEmpty() && answers.takeFirst();
        }));
        EXPECT_TRUE(c.RollBack_Db);
        ASSERT_EQ(questions.size(), s.questions);
        for (const QString &q : questions) {
            EXPECT_TRUE(q.startsWith(u("에러번호: "))) << q.toStdString();
            EXPECT_TRUE(q.contains(u(" 내용: ") + c.ErrText + QLatin1Char('\n')));
            EXPECT_TRUE(q.endsWith(u("\n 화상자료를 저장하지 못하였습니다. 다시 저장 할까요?")));
            EXPECT_FALSE(c.ErrText.isEmpty());
        }
    }
}

TEST_P(CaptureRecord, HighestCapturedPictureNumberByItsLastTwoDigits)
{
    EXPECT_EQ(W_CapModule::Capture_MaxPicNo_T(), QStringLiteral("00"));
    exec(Sql("INSERT INTO capture (\"key\", picno, tn1) VALUES ('a', 107, 0)"));
    exec(Sql("INSERT INTO capture (\"key\", picno, tn1) VALUES ('b', 7, 0)"));
    // The row with tn1 9 is not counted, or the answer would be 99. The last two digits of 107
    // come back as text, which keeps the leading zero.
    exec(Sql("INSERT INTO capture (\"key\", picno, tn1) VALUES ('c', 999, 9)"));
    EXPECT_EQ(W_CapModule::Capture_MaxPicNo_T(), QStringLiteral("07"));
    exec(Sql("DELETE FROM capture WHERE picno = 107"));
    EXPECT_EQ(W_CapModule::Capture_MaxPicNo_T(), QStringLiteral("07"));
    exec(Sql("UPDATE capture SET picno = 123 WHERE \"key\" = 'b'"));
    EXPECT_EQ(W_CapModule::Capture_MaxPicNo_T(), QStringLiteral("23"));
}

// The doctor's chart keeps drawings in this table from two workstations
// at once: every drawing of one patient and day is kept, numbered apart.
TEST_P(CaptureRecord, TwoConnectionsKeepEveryDrawingOfOnePatientAndDay)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    constexpr int kEach = 4;
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // Copied before the threads start, so neither of them reads the fixture's settings while
    // running.
    const ConnectionSettings settings = db;
    auto workstation = [&](QStringList *keys) {
        AdoConnection conn;
        // A failed open just ends the thread; the missing keys then fail the count after the
        // joins.
        if (!conn.Open(settings, 15))
            return;
        for (int i = 0; i < kEach; ++i) {
            const orv::chart::DrawingSave s =
                orv::chart::saveDrawing(conn, QStringLiteral("77"), QStringLiteral("20240105"), picture, folder.path());
            if (s.verdict.ok)
                *keys << s.key + QLatin1Char('/') + s.picnm;
        }
        conn.Disconnect();
    };
    QStringList a, b;
    std::thread first(workstation, &a);
    std::thread second(workstation, &b);
    // Each thread fills its own list, so no lock is needed, but the lists may be read only once
    // both threads have ended.
    first.join();
    second.join();
    const QStringList all = a + b;
    // Four saves from each of two threads make eight. The checks ask in turn that all of them
    // succeeded, that no pair of key and picture name repeats, and that the table holds as many
    // rows.
    EXPECT_EQ(all.size(), 2 * kEach);
    EXPECT_EQ(QSet<QString>(all.cbegin(), all.cend()).size(), 2 * kEach);
    EXPECT_EQ(rows().size(), 2 * kEach);
    // The number in the key and the one in the picture name need not agree: with two threads at
    // work, the first key may come with the second name.
    EXPECT_TRUE(all.contains(QStringLiteral("20240105_77_1/B000000001")) || all.contains(QStringLiteral("20240105_77_1/B000000002")));
}

} // namespace

ORV_DB_TEST_SUITE(CaptureRecord);
