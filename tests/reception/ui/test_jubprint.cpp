/*
 * Tests the reception slip window with a settings file on disk and a plain file as the printer.
 * The fixture supplies the slip's values through frontDeskLists() and deletes the settings file
 * before and after each test, so that marks saved by one cannot reach the next.
 */
#include "support/answers.h"

#include "app/base/msgservice.h"
#include "app/grid/spreadmodel.h"
#include "app/settings/setup_rec.h"
#include "app/text/cp949.h"
#include "reception/frontdesk/receptionslip.h"
#include "reception/registration/frontdeskservices.h"
#include "reception/ui/slips/frm_w_jubprint.h"

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orv::app;
using namespace orv::reception;

namespace {

class JubPrint : public ::testing::Test
{
protected:
    void SetUp() override
    {
        msgs = &orvtest::installAnswers();
        QFile::remove(slipSettingsFile());
        // Item i of the list shows in grid row i + 1, column 2: v[1], the name, is read back as
        // text(2, 2).
        frontDeskLists().receptionSlipValues = [] {
            QStringList v(kSlipItems);
            v[0] = QStringLiteral("1234");
            v[1] = QStringLiteral("홍길동");
            return v;
        };
    }
    void TearDown() override
    {
        QFile::remove(slipSettingsFile());
        resetFrontDeskServices();
    }
    Msg::Scripted *msgs = nullptr;
    QTemporaryDir dir;
};

TEST_F(JubPrint, LoadsValuesSavesSettingsAndPrintsMarkedItems)
{
    const QString out = dir.filePath(QStringLiteral("slip.prn"));
    {
        // The inner scope destroys this window, so the second one can know the mark and the
        // destination only from the saved file.
        frm_W_JubPrint w;
        EXPECT_EQ(w.windowTitle(), QStringLiteral("접수증 발행"));
        ASSERT_EQ(w.Sp_W_Paper->MaxRows(), frm_W_JubPrint::kRows);
        EXPECT_EQ(w.Sp_W_Paper->text(26, 1), QStringLiteral("프린터위치"));
        EXPECT_EQ(w.Sp_W_Paper->text(2, 2), QStringLiteral("홍길동"));
        EXPECT_EQ(w.Sp_W_Paper->text(2, 3), QString()) << "no settings file: nothing marked";
        w.Sp_W_Paper->setText(2, 3, QStringLiteral("1"));
        w.Sp_W_Paper->setText(26, 2, out);
        w.saveSettings();
        EXPECT_EQ(msgs->texts(), QStringList{QStringLiteral("저장완료")});
    }
    frm_W_JubPrint w;
    EXPECT_EQ(w.Sp_W_Paper->text(2, 3), QStringLiteral("1"));
    EXPECT_EQ(w.Sp_W_Paper->text(26, 2), out);
    w.show();
    // Insert prints and closes the window; the output is complete once sendEvent returns.
    QKeyEvent insert(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &insert);
    EXPECT_FALSE(w.isVisible());
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Only row 2 was marked, so its label and value form one line, while an unmarked item's label
    // must be missing.
    EXPECT_TRUE(bytes.contains(Cp949::encode(QStringLiteral("\r\n환자성명 : 홍길동\r\n"))));
    EXPECT_FALSE(bytes.contains(Cp949::encode(QStringLiteral("챠트번호"))));
}

TEST_F(JubPrint, UnopenableDestinationIsReported)
{
    frm_W_JubPrint w;
    // The parent folders do not exist, so the file cannot be created.
    w.Sp_W_Paper->setText(26, 2, dir.filePath(QStringLiteral("missing/folder/slip.prn")));
    w.printAndClose();
    EXPECT_EQ(msgs->texts(), QStringList{QStringLiteral("접수증을 출력하지 못하였습니다.")});
}

} // namespace
