#include "support/dbtest.h"

#include "app/base/clockservice.h"
#include "app/grid/spreadmodel.h"
#include "app/records/tableexport.h"
#include "app/ui/frm_j_backup.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

using namespace orv::app;

namespace {

struct BackupCase {
    const char *name;
    QList<int> ticked;  // grid rows ticked
    bool folderInTheWay; // a folder stands where the Person file goes
    bool personFile;
    const char *end;     // the last box begins so; %1: the Person file's path
};

const BackupCase kCases[] = {
    {"nothing_ticked_only_says_done", {}, false, false, "DB백업 끝"},
    {"failed_table_is_reported_after_the_others_are_exported", {2, 3}, false, true,
     "DB백업을 마치지 못하였습니다. 백업하지 못한 테이블:\nChart_head"},
    {"file_that_cannot_be_saved_is_reported_with_its_path", {2}, true, false,
     "DB백업을 마치지 못하였습니다. 백업하지 못한 테이블:\nPerson: %1\n"},
};

} // namespace

class BackupWindow : public DbTest
{
};

TEST_P(BackupWindow, ExecExportsTickedTablesThenSaysDone)
{
    Clock::setFixed(QDateTime(QDate(2005, 1, 31), QTime(9, 0)));
    exec(Sql("CREATE TABLE Person (chartno_t varchar(15) NOT NULL DEFAULT ' ', ymdlast_t varchar(8) NOT NULL "
             "DEFAULT ' ', PRIMARY KEY (chartno_t))"));
    exec(Sql::insert(QStringLiteral("Person"), {QStringLiteral("chartno_t"), QStringLiteral("ymdlast_t")},
                     {QStringLiteral("00001"), QStringLiteral("20050115")}));
    const QString path =
        TableExport::filePath(QStringLiteral("Person"), QStringLiteral("20050101"), QStringLiteral("20050131"));
    for (const BackupCase &c : kCases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        QDir(path).removeRecursively();
        if (c.folderInTheWay) {
            ASSERT_TRUE(QDir().mkpath(path));
        }
        msgs->clear();
        Frm_J_Backup w;
        EXPECT_EQ(w.windowTitle(), QStringLiteral("DB백업"));
        EXPECT_EQ(w.Dcombo_date(1)->text(), QStringLiteral("2005-01-31")) << "today";
        w.Dcombo_date(0)->setDate(QDate(2005, 1, 1));
        for (int row : c.ticked)
            w.Sp()->setChecked(row, 3, true);

        w.findChild<QPushButton *>(QStringLiteral("Cmd_Exec"))->click();

        EXPECT_EQ(QFileInfo(path).isFile(), c.personFile);
        // Chart_head has no table here: the summary names it with the
        // database's text; the statement never reaches the screen.
        ASSERT_EQ(msgs->texts().size(), 1);
        EXPECT_EQ(msgs->texts().last().contains(QStringLiteral("Chart_head: ")), c.ticked.contains(3));
        EXPECT_FALSE(msgs->texts().last().contains(QStringLiteral("SELECT")));
        QString end = QString::fromUtf8(c.end);
        if (end.contains(QStringLiteral("%1")))
            end = end.arg(path);
        EXPECT_TRUE(msgs->texts().last().startsWith(end)) << msgs->texts().last().toStdString();
        EXPECT_EQ(msgs->titles().last(), c.ticked.isEmpty() ? Msg::defaultTitle() : QStringLiteral("DB백업"));
    }
    Clock::reset();
}

ORV_DB_TEST_SUITE(BackupWindow);

TEST(BackupWindowList, TablesFromRowTwoUntickedThenNoName)
{
    orvtest::TempHome home;
    Frm_J_Backup w;
    const SpreadModel *sp = w.Sp();
    EXPECT_EQ(sp->text(0, 2), QStringLiteral("DB명"));
    EXPECT_EQ(sp->text(0, 3), QStringLiteral("선택"));
    EXPECT_EQ(sp->text(1, 2).trimmed(), QString());
    const QStringList names{"Person", "Chart_head", "Chart_dis", "Chart_slip"};
    for (int i = 0; i < names.size(); ++i) {
        EXPECT_EQ(sp->text(2 + i, 2), names.at(i));
        EXPECT_FALSE(sp->checked(2 + i, 3));
    }
    for (int row = 2 + names.size(); row <= sp->MaxRows(); ++row)
        EXPECT_EQ(sp->text(row, 2).trimmed(), QString()) << row;
}
