#include "support/dbtest.h"

#include "../stock/stockdb.h"

#include "app/appschema.h"
#include "app/base/publicstate.h"
#include "app/ui/deskregistry.h"
#include "treatment/stock/suppliers.h"
#include "treatment/ui/frm_w_stock.h"
#include "treatment/ui/treatmentwindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

using namespace orv::app;
using namespace orv::treatment;
using orvtest::u;

namespace {

void press(QWidget *target, int key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &down);
}

// A screenshot for the documentation when ORVSQL_SHOTS_DIR names a folder.
void shot(QWidget *w, const char *file)
{
    const QString dir = qEnvironmentVariable("ORVSQL_SHOTS_DIR");
    if (dir.isEmpty())
        return;
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    w->grab().save(QDir(dir).filePath(QString::fromLatin1(file)));
}

QString focused() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

// The postal-code window in pick mode: records what it was asked to search
// and picks what `pick` holds then (nothing when empty). One instance serves
// every opening, as the registry keeps it.
class PostPicker : public QDialog
{
public:
    PostPicker(QStringList *searched, const QString *pick) : m_searched(searched), m_pick(pick) {}
    int exec() override
    {
        *m_searched << (Public_Dim().Program_I == 99 ? Public_Dim().Code_T : QStringLiteral("?"));
        Public_Dim().Code_T = *m_pick;
        return m_pick->isEmpty() ? QDialog::Rejected : QDialog::Accepted;
    }

private:
    QStringList *m_searched;
    const QString *m_pick;
};

class StockWindow : public DbTest
{
protected:
    QList<QList<Schema::Table>> initialTables() const override
    {
        QList<QList<Schema::Table>> t = stocktest::ledgerTables();
        t << orvtest::tablesNamed(orv::masterdata::tables(), {u("post")})
          << orvtest::tablesNamed(orv::app::tables(), {u("holiday")});
        return t;
    }
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        registerWindows();
        w = qobject_cast<frm_W_Stock *>(DeskRegistry::instance(u("frm_W_Stock")));
        ASSERT_NE(w.data(), nullptr);
        w->show();
        QApplication::setActiveWindow(w.data());
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        delete w.data();
        DeskRegistry::remove(u("frm_W_Stock"));
        DeskRegistry::remove(u("frm_W_Data_Post"));
        DbTest::TearDown();
    }
    QPointer<frm_W_Stock> w;
};

TEST_P(StockWindow, OpensWithItsTabsListsAndSupplierList)
{
    Supplier s;
    s.code = u("S1");
    s.name = u("첫째약품");
    ASSERT_TRUE(saveSupplier(s).ok);
    delete w.data();
    DeskRegistry::remove(u("frm_W_Stock"));
    registerWindows();
    w = qobject_cast<frm_W_Stock *>(DeskRegistry::instance(u("frm_W_Stock")));
    ASSERT_NE(w.data(), nullptr);
    EXPECT_EQ(w->windowTitle(), u("재고관리"));
    ASSERT_EQ(w->SSTab1->count(), 3);
    EXPECT_EQ(w->SSTab1->tabText(0), u("거래처별 약품/물품 등록"));
    EXPECT_EQ(w->SSTab1->tabText(2), u("사용량 자동 장부 등록"));
    EXPECT_EQ(w->Sp_W_OfficeList.MaxRows(), 1);
    EXPECT_EQ(w->Sp_W_OfficeList.text(1, 2), u("첫째약품"));
    EXPECT_EQ(w->Combo_W_Search[0]->count(), 76);
    EXPECT_EQ(w->Combo_W_Search[5]->count(), 3);
    EXPECT_EQ(w->Combo_W_Search[6]->count(), 0);
    EXPECT_EQ(w->Sp_W_MediList.MaxRows(), 1) << "the design row until the first activation";
    w->show();
    EXPECT_EQ(w->Sp_W_MediList.MaxRows(), 0);
    EXPECT_EQ(w->Sp_W_MediList.dataField(2), u("code_t"));
    EXPECT_EQ(w->Sp_W_MediList.dataField(23), u("codedisadd2_t"));
}

// The card's keyboard table: from each box, where Enter, Down and Up go
// (no supplier is loaded and no look-up finds anything).
struct KeyCase {
    const char *name;
    const char *from;
    int key;
    const char *to;
};

const KeyCase kKeys[] = {
    {"code_down", "Text_W_Stock_0", Qt::Key_Down, "Text_W_Stock_1"},
    {"code_enter_loads", "Text_W_Stock_0", Qt::Key_Return, "Text_W_Stock_1"},
    {"code_up_stays", "Text_W_Stock_0", Qt::Key_Up, "Text_W_Stock_0"},
    {"name_enter", "Text_W_Stock_1", Qt::Key_Return, "Text_W_Stock_2"},
    {"name_up", "Text_W_Stock_1", Qt::Key_Up, "Text_W_Stock_0"},
    {"mobile_down", "Text_W_Stock_5", Qt::Key_Down, "Text_W_Stock_6"},
    {"fax_enter", "Text_W_Stock_6", Qt::Key_Return, "Mask_W_Stock"},
    {"fax_up", "Text_W_Stock_6", Qt::Key_Up, "Text_W_Stock_5"},
    {"post_down", "Mask_W_Stock", Qt::Key_Down, "Text_W_Stock_7"},
    {"post_up", "Mask_W_Stock", Qt::Key_Up, "Text_W_Stock_6"},
    {"post_enter_empty", "Mask_W_Stock", Qt::Key_Return, "Text_W_Stock_7"},
    {"address_down", "Text_W_Stock_7", Qt::Key_Down, "Text_W_Stock_8"},
    {"address_up", "Text_W_Stock_7", Qt::Key_Up, "Mask_W_Stock"},
    {"address_enter_empty", "Text_W_Stock_7", Qt::Key_Return, "Text_W_Stock_8"},
    {"address2_enter", "Text_W_Stock_8", Qt::Key_Return, "Text_W_Stock_9"},
    {"kind_enter", "Text_W_Stock_10", Qt::Key_Return, "Com_W_Office_Insert"},
    {"kind_down", "Text_W_Stock_10", Qt::Key_Down, "Com_W_Office_Insert"},
    {"kind_up", "Text_W_Stock_10", Qt::Key_Up, "Text_W_Stock_9"},
};


TEST_P(StockWindow, CardKeyboardTable)
{
    for (const KeyCase &c : kKeys) {
        auto *from = w->findChild<QLineEdit *>(u(c.from));
        ASSERT_NE(from, nullptr) << c.name;
        from->setFocus(Qt::OtherFocusReason);
        press(from, c.key);
        EXPECT_EQ(focused(), u(c.to)) << c.name;
    }
    EXPECT_TRUE(msgs->shown().isEmpty());
}

TEST_P(StockWindow, PostalLookUpAndPickerForOneToSixCharacters)
{
    exec(Sql("INSERT INTO post (code_t, ucode_t, addr_t, uaddr_t) VALUES ('100011', '1', ?, ?)",
             {u("서울 중구 충무로1가"), u("충무로")}));
    QStringList searched;
    QString pick = u("100011");
    DeskRegistry::add(u("frm_W_Data_Post"), [&searched, &pick] { return new PostPicker(&searched, &pick); });

    w->Mask_W_Stock->setText(u("999999"));
    w->Mask_W_Stock->setFocus(Qt::OtherFocusReason);
    press(w->Mask_W_Stock, Qt::Key_Return);
    EXPECT_EQ(focused(), u("Text_W_Stock_7")) << "not in the master";
    EXPECT_EQ(w->Text_W_Stock[7]->text(), QString());

    w->Mask_W_Stock->setText(u("100011"));
    press(w->Mask_W_Stock, Qt::Key_Return);
    EXPECT_EQ(w->Text_W_Stock[7]->text(), u("서울 중구 충무로1가"));
    EXPECT_EQ(focused(), u("Text_W_Stock_8"));

    struct Word {
        const char *text;
        bool picker;
    };
    for (const Word &word : {Word{"중", true}, Word{"충무로1가중", true}, Word{"충무로1가중구", false}}) {
        searched.clear();
        w->Mask_W_Stock->clear();
        w->Text_W_Stock[7]->setText(u(word.text));
        w->Text_W_Stock[7]->setFocus(Qt::OtherFocusReason);
        press(w->Text_W_Stock[7], Qt::Key_Return);
        if (word.picker) {
            EXPECT_EQ(searched, QStringList{u(word.text)}) << word.text;
            EXPECT_EQ(w->Mask_W_Stock->text(), u("100-011")) << word.text;
            EXPECT_EQ(w->Text_W_Stock[7]->text(), u("서울 중구 충무로1가")) << word.text;
        } else {
            EXPECT_EQ(searched, QStringList()) << word.text;
        }
        EXPECT_EQ(focused(), u("Text_W_Stock_8")) << word.text;
        EXPECT_EQ(Public_Dim().Program_I, 0);
    }

    pick.clear();
    w->Text_W_Stock[7]->setText(u("없는곳"));
    w->Text_W_Stock[7]->setFocus(Qt::OtherFocusReason);
    press(w->Text_W_Stock[7], Qt::Key_Return);
    EXPECT_EQ(searched, QStringList{u("없는곳")});
    EXPECT_EQ(w->Text_W_Stock[7]->text(), u("없는곳")) << "closed without a choice: nothing more happens";
    EXPECT_EQ(focused(), u("Text_W_Stock_7"));
}

TEST_P(StockWindow, ExitAsksWithNoAsTheDefault)
{
    msgs->answer(Msg::No);
    w->Com_W_Office_Exit->click();
    ASSERT_EQ(msgs->shown().size(), 1);
    EXPECT_EQ(msgs->shown()[0].text, u("재고관리를 종료할까요?"));
    EXPECT_EQ(msgs->shown()[0].title, u("종료"));
    EXPECT_EQ(msgs->shown()[0].style, Msg::YesNo | Msg::Question | Msg::DefaultButton2);
    EXPECT_TRUE(w->isVisible());
    msgs->answer(Msg::Yes);
    w->Com_W_Office_Exit->click();
    EXPECT_FALSE(w->isVisible());
}

TEST_P(StockWindow, SupplierSavedLoadedAndDeletedFromTheCard)
{
    exec(stocktest::entrySql({"20240105", 1, "S1", "A100", 10, 5000, 0, 1200}));
    w->Text_W_Stock[0]->setText(u("S1"));
    w->Text_W_Stock[0]->setFocus(Qt::OtherFocusReason);
    press(w->Text_W_Stock[0], Qt::Key_Return);
    EXPECT_EQ(w->Text_W_Stock[1]->text(), QString()) << "an unknown code gives an empty card";
    EXPECT_EQ(w->Sp_W_StockOffice.text(11, 3), u("3800"));
    w->Text_W_Stock[1]->setText(u("첫째약품"));
    w->Mask_W_Stock->setText(u("123456"));
    w->Com_W_Office_Insert->click();
    EXPECT_EQ(msgs->texts(), QStringList{u("거래처를 등록하였습니다.")});
    ASSERT_EQ(w->Sp_W_OfficeList.MaxRows(), 1);
    EXPECT_EQ(w->Sp_W_OfficeList.text(1, 8), u("123456"));

    w->Com_W_Office_Clear->click();
    EXPECT_EQ(w->Text_W_Stock[0]->text(), QString());
    w->Sp_W_OfficeList_DblClick(1);
    EXPECT_EQ(w->Text_W_Stock[1]->text(), u("첫째약품"));
    EXPECT_EQ(w->Sp_W_StockOffice.text(9, 3), u("2024-01-05"));
    EXPECT_EQ(w->Sp_W_StockOffice.text(10, 5), u("5000"));

    msgs->clear();
    msgs->answer(Msg::Yes);
    w->Com_W_Office_Delete->click();
    EXPECT_EQ(msgs->texts(), (QStringList{u("거래처 정보를 삭제합니다."), u("거래처를 삭제하였습니다.")}));
    EXPECT_EQ(w->Sp_W_OfficeList.MaxRows(), 0);
    EXPECT_EQ(w->Text_W_Stock[0]->text(), QString());
}

TEST_P(StockWindow, SearchRegisterInitialStockAndRemoveADrug)
{
    exec(Sql("INSERT INTO medi (code_t, ymd_t, codey_t, nmk_t, bunbohum_i, nmoffice_t, JeGoJukJungSu_S) "
             "VALUES ('A100', '20240101', 'Y100', ?, 1, ?, 30)",
             {u("아스피린"), u("한국제약")}));
    exec(Sql("INSERT INTO medi (code_t, ymd_t, nmk_t) VALUES ('B200', '20240101', ?)", {u("붕대")}));
    exec(stocktest::levelSql("A100", 12, 10));
    Supplier s;
    s.code = u("S1");
    s.name = u("첫째약품");
    ASSERT_TRUE(saveSupplier(s).ok);
    w->Office_List_Read();
    w->Sp_W_OfficeList_DblClick(1);

    w->Check_W_Search[0]->setChecked(true);
    w->Text_W_Search[2]->setText(u("스피"));
    w->Text_W_Search[2]->setFocus(Qt::OtherFocusReason);
    press(w->Text_W_Search[2], Qt::Key_Return);
    ASSERT_EQ(w->Sp_W_MediList.MaxRows(), 1);
    EXPECT_EQ(w->Sp_W_MediList.text(1, 2), u("A100"));
    EXPECT_EQ(focused(), u("Sp_W_MediList"));

    w->Sp_W_MediList.setActiveCell(1, 1);
    w->Com_W_Medi_Add->click();
    EXPECT_EQ(msgs->texts(), QStringList{u("거래처별 약품을 등록하였습니다.")});
    ASSERT_EQ(w->Sp_W_StockMediList.MaxRows(), 1);
    EXPECT_EQ(w->Sp_W_StockMediList.text(1, 4), u("아스피린"));
    EXPECT_EQ(w->Sp_W_StockMediList.text(1, 14), u("10"));

    msgs->clear();
    msgs->type(u("25개"));
    w->Sp_W_StockMediList.setActiveCell(1, 1);
    w->Com_W_Medi_DefJego->click();
    ASSERT_EQ(msgs->asked().size(), 1);
    EXPECT_EQ(msgs->asked()[0].prompt, u("처음 재고량을 입력하세요."));
    EXPECT_EQ(msgs->asked()[0].title, u("처음 재고량"));
    EXPECT_EQ(msgs->asked()[0].defaultText, u("10"));
    EXPECT_EQ(w->Sp_W_StockMediList.text(1, 14), u("25"));
    EXPECT_EQ(w->Sp_W_StockMediList.text(1, 15), u("12")) << "not recomputed";
    shot(w, "stock-suppliers.png");

    msgs->clear();
    msgs->answer(Msg::No);
    w->Com_W_Medi_Del->click();
    EXPECT_EQ(w->Sp_W_StockMediList.MaxRows(), 1) << "No keeps it";
    msgs->answer(Msg::Yes);
    w->Com_W_Medi_Del->click();
    EXPECT_EQ(msgs->texts(), (QStringList{u("거래처별 약품를 삭제합니다."), u("거래처별 약품를 삭제합니다."),
                                          u("거래처별 약품를 삭제하였습니다.")}));
    EXPECT_EQ(msgs->shown()[0].style, Msg::YesNo | Msg::Question | Msg::DefaultButton2);
    EXPECT_EQ(w->Sp_W_StockMediList.MaxRows(), 0);
}

} // namespace

ORV_DB_TEST_SUITE(StockWindow);
