#include "reception/receptiontest.h"
#include "reception/registration/firstrow.h"
#include "support/celltyping.h"
#include "support/modalbox.h"

#include "app/base/clockservice.h"
#include "app/base/publicstate.h"
#include "app/db/schema.h"
#include "app/grid/spreadmodel.h"
#include "app/session/class_w_pass.h"
#include "app/session/class_w_rec_user.h"
#include "app/settings/setup_rec.h"
#include "app/ui/deskregistry.h"
#include "app/ui/setup/frm_w_setup.h"
#include "app/ui/spreadview.h"
#include "masterdata/masterdataschema.h"
#include "reception/receptionschema.h"
#include "reception/ui/registrationpanelwidget.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>

#include <memory>

using namespace orv::app;

namespace {

using orvtest::u;

void press(QWidget *target, int key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &down);
}

// The postal-code window in pick mode: picks the code it was told to.
class PostPicker : public QDialog
{
public:
    explicit PostPicker(QString *searched) : m_searched(searched) {}
    int exec() override
    {
        *m_searched = Public_Dim().Program_I == 99 ? Public_Dim().Code_T : QString();
        Public_Dim().Code_T = QStringLiteral("100011");
        return QDialog::Accepted;
    }

private:
    QString *m_searched;
};

class RegistrationWindow : public ReceptionDbTest
{
protected:
    QList<QList<Schema::Table>> moreTables() const override { return {orv::masterdata::tables()}; }
    void SetUp() override
    {
        ReceptionDbTest::SetUp();
        if (!ready())
            return;
        Clock::setFixed(QDateTime(QDate(2005, 6, 15), QTime(9, 10, 11)));
        UserRec().UserLogin_B = true;
        Pass().Pass_Jubsu_I = 2;
        SetupRecord &s = Setup_Rec();
        s.User.AskKwaSu_I = 1;
        s.User.UserKwaTabIndex = 1;
        s.User.User_Kwa_Ask_I = 1;
        s.Kwa(1).Hos.Kwa_I = 1;
        exec(Sql("INSERT INTO person (chartno_t, chartno_s, nm_t, jumin_t, telhome_t, ymdstart_t, ymdlast_t, kwa_i, "
                 "family_i, familysw_i, pijumin_t, bunbohum_i, post_t, addr1_t, addr2_t, telhp_t) VALUES ('100', 100, '홍길동', "
                 "'8001011234560', '02-111-2222', '20000101', '20050601', 1, 0, 0, '8001011234560', 1, '100011', "
                 "'서울 중구 충무로1가', '12번지', '010-1234-5678')"));
        exec(Sql("INSERT INTO personjohap (chartno_t, ymdjohap_t, johapno_t, johapnm_t, jungno_t, piname_t, pijumin_t, "
                 "family_i, johapbun_i) VALUES ('100', '20050101', '12345678', '서울지역', 'J-1', '홍길동', "
                 "'8001011234560', 0, 1)"));
        exec(Sql("INSERT INTO person (chartno_t, chartno_s, nm_t, jumin_t, kwa_i, family_i, pijumin_t) "
                 "VALUES ('101', 101, '김영희', '8203042234567', 1, 1, '8001011234560')"));
        w = std::make_unique<RegistrationPanelWidget>();
        w->setWorkingDate(u("20050615"));
        w->resize(900, 600);
        w->show();
        QApplication::setActiveWindow(w.get());
        QCoreApplication::processEvents();
    }

    void TearDown() override
    {
        w.reset();
        DeskRegistry::remove(QStringLiteral("frm_W_Data_Post"));
        DbTest::TearDown();
    }

    QWidget *child(const QString &name) const { return w->findChild<QWidget *>(name); }
    // The control with the cursor, once the window is active again after a
    // box.
    QString focused() const
    {
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }

    void enterChartNumber(const char *text)
    {
        w->Mask_W_In[0]->setFocus(Qt::OtherFocusReason);
        w->Mask_W_In[0]->setText(u(text));
        press(w->Mask_W_In[0], Qt::Key_Return);
    }

    int patientsNamed(const QString &name) const
    {
        AdoEngine().Open_Db_B();
        QSqlQuery *q = AdoEngine().Db.run(Sql("SELECT COUNT(*) FROM person WHERE nm_t = ?", {name}));
        const int n = q && q->next() ? q->value(0).toInt() : -1;
        AdoEngine().Db.release(q);
        return n;
    }

    std::unique_ptr<RegistrationPanelWidget> w;
};

TEST_P(RegistrationWindow, ArrowsAndEnterMoveThroughTheBoxes)
{
    struct Move {
        const char *from;
        int key;
        const char *to;
    };
    const Move moves[] = {
        {"Text_W_In_0", Qt::Key_Return, "Mask_W_In_1"}, {"Text_W_In_0", Qt::Key_Up, "Mask_W_In_0"},
        {"Text_W_In_1", Qt::Key_Up, "Mask_W_In_1"},     {"Text_W_In_2", Qt::Key_Down, "Text_W_In_3"},
        {"Text_W_In_3", Qt::Key_Return, "Mask_W_In_2"}, {"Mask_W_In_2", Qt::Key_Up, "Text_W_In_3"},
        {"Mask_W_In_2", Qt::Key_Down, "Text_W_In_4"},   {"Text_W_In_4", Qt::Key_Up, "Mask_W_In_2"},
        {"Text_W_In_5", Qt::Key_Return, "Combo_W_In_0"}, {"Combo_W_In_0", Qt::Key_Up, "Text_W_In_5"},
        {"Combo_W_In_2", Qt::Key_Down, "Combo_W_In_3"}, {"Combo_W_In_5", Qt::Key_Return, "Text_W_In_6"},
        {"Text_W_In_6", Qt::Key_Up, "Combo_W_In_5"},    {"Text_W_In_8", Qt::Key_Return, "Sp_W_JoHap"},
        {"Mask_W_In_1", Qt::Key_Down, "Text_W_In_1"},
    };
    for (const Move &m : moves) {
        SCOPED_TRACE(std::string(m.from) + " -> " + m.to);
        QWidget *from = child(u(m.from));
        ASSERT_NE(from, nullptr);
        from->setFocus(Qt::OtherFocusReason);
        const int listIndex = w->Combo_W_In[2]->currentIndex();

        press(from, m.key);

        EXPECT_EQ(focused(), u(m.to));
        EXPECT_EQ(w->Combo_W_In[2]->currentIndex(), listIndex) << "arrows do not change a list's selection";
    }
}

TEST_P(RegistrationWindow, BoxesSelectTheirTextOnFocus)
{
    w->Text_W_In[5]->setText(u("1번지"));
    w->Text_W_In[5]->setFocus(Qt::TabFocusReason);

    EXPECT_EQ(w->Text_W_In[5]->selectedText(), u("1번지"));
}

TEST_P(RegistrationWindow, ChartNumberBoxClearsThePanelAndProposesTheNextNumber)
{
    Setup_Rec().Kwa(1).Jin.AutoChtNo_B = true;
    enterChartNumber("100");
    ASSERT_EQ(w->Panel_W_Inf->text(), u("수 정"));
    w->Text_W_In[0]->setFocus(Qt::OtherFocusReason);

    w->Mask_W_In[0]->setFocus(Qt::TabFocusReason);

    EXPECT_EQ(w->Mask_W_In[0]->text(), u("102"));
    EXPECT_EQ(w->Text_W_In[0]->text(), QString());
    EXPECT_EQ(w->Panel_W_Inf->text(), QString());
    EXPECT_EQ(w->Sp_W_Family->grid()->MaxRows(), 0);
    EXPECT_EQ(w->Sp_W_JoHap->grid()->MaxRows(), 20);
}

TEST_P(RegistrationWindow, HyphensAreRemovedWithAMessageAndThePatientStillLoads)
{
    enterChartNumber("1-0-0");

    EXPECT_EQ(msgs->texts(), QStringList{u("챠트번호에 '-'를 사용할 수 없습니다.\r\n\r\n챠트번호에 '-'를 \r\n\r\n챠트번호를 확인 하세요.")});
    EXPECT_EQ(w->Mask_W_In[0]->text(), u("100"));
    EXPECT_EQ(w->Panel_W_Inf->text(), u("수 정"));
    EXPECT_EQ(w->Text_W_In[0]->text(), u("홍길동"));
    EXPECT_EQ(w->Panel_W_LastDay->text(), u("최근내원일:2005-06-01/재"));
    EXPECT_EQ(w->Sp_W_JoHap->grid()->text(1, 2), u("12345678"));
    EXPECT_EQ(w->Sp_W_JoHap->grid()->MaxRows(), 6);
    EXPECT_EQ(w->Sp_W_Family->grid()->MaxRows(), 2) << "the stored criterion finds the family";
    EXPECT_EQ(focused(), u("Text_W_In_0"));
}

TEST_P(RegistrationWindow, PostalCodeLookUpAndAddressPicker)
{
    exec(Sql("INSERT INTO post (code_t, ucode_t, addr_t, uaddr_t) VALUES ('100011', '1', '서울 중구 충무로1가', '충무로')"));
    QString searched;
    DeskRegistry::add(QStringLiteral("frm_W_Data_Post"), [&searched] { return new PostPicker(&searched); });

    w->Mask_W_In[2]->setText(u("999999"));
    w->Mask_W_In[2]->setFocus(Qt::OtherFocusReason);
    press(w->Mask_W_In[2], Qt::Key_Return);
    EXPECT_EQ(focused(), u("Text_W_In_4")) << "not found";

    w->Text_W_In[4]->setText(u("충무로"));
    press(w->Text_W_In[4], Qt::Key_Return);

    EXPECT_EQ(searched, u("충무로"));
    EXPECT_EQ(w->Mask_W_In[2]->text(), u("100011"));
    EXPECT_EQ(w->Text_W_In[4]->text(), u("서울 중구 충무로1가"));
    EXPECT_EQ(w->Text_W_In[5]->text(), u("충무로"));
    EXPECT_EQ(focused(), u("Text_W_In_5"));
    EXPECT_EQ(Public_Dim().Program_I, 0);

    w->Text_W_In[4]->setText(u("서울특별시 중구"));
    searched.clear();
    press(w->Text_W_In[4], Qt::Key_Return);
    EXPECT_EQ(searched, QString()) << "more than 6 characters go on to the rest of the address";
}

TEST_P(RegistrationWindow, SameResidentNumberOffersTheOtherPatient)
{
    enterChartNumber("500");
    ASSERT_EQ(w->Panel_W_Inf->text(), u("신 규"));
    w->Mask_W_In[1]->setText(u("8203042234567"));
    msgs->answer(Msg::Yes);

    press(w->Mask_W_In[1], Qt::Key_Return);

    ASSERT_EQ(msgs->shown().size(), 1);
    EXPECT_EQ(msgs->shown()[0].title, u("같은 신상 존재"));
    EXPECT_EQ(msgs->shown()[0].text, u("환자성명 : 김영희\r\n\r\n챠트번호 : 101\r\n\r\n과 같은 주민번호로 존재하는 신상이 있습니다."
                                       "\r\n\r\n위 신상으로 전환할까요?"));
    EXPECT_EQ(msgs->shown()[0].style, Msg::YesNo | Msg::Question);
    EXPECT_EQ(w->Mask_W_In[0]->text(), u("101"));
    EXPECT_EQ(w->Text_W_In[0]->text(), u("김영희"));
    EXPECT_EQ(w->Panel_W_Inf->text(), u("수 정"));
}

TEST_P(RegistrationWindow, FamilyGridModesMenuAndPane)
{
    w->resize(900, 1200);
    QCoreApplication::processEvents();
    enterChartNumber("100");
    w->Sp_W_Family->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(w->Pan_W_Person->sizes().value(0), 145) << "most of the height to the family";
    w->Sp_W_JoHap->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(w->Pan_W_Person->sizes().value(0), 717);

    SpreadModel *family = w->Sp_W_Family->grid();
    ASSERT_EQ(family->MaxRows(), 2);
    EXPECT_EQ(family->text(1, 2), u("101")) << "relationship descending";

    w->Sp_W_Family->horizontalHeader()->sectionClicked(0);
    EXPECT_TRUE(w->familyRegistrationMode());
    EXPECT_EQ(family->MaxRows(), 12);

    family->setText(3, 2, u("102"));
    family->setText(3, 3, u("홍아들"));
    const QPoint at = w->Sp_W_Family->visualRect(family->index(2, 1)).center();
    w->Sp_W_Family->customContextMenuRequested(at);
    const bool expected[7] = {true, true, false, false, true, false, false};
    for (int i : {0, 1, 2, 4, 6})
        EXPECT_EQ(w->Menu_Family_Insert[i]->isEnabled(), expected[i]) << "item " << i;
    w->Menu_Family->hide();

    w->Sp_W_Family->horizontalHeader()->sectionClicked(0);
    EXPECT_FALSE(w->familyRegistrationMode());
    EXPECT_EQ(family->MaxRows(), 3);


    const QString dir = qEnvironmentVariable("ORVSQL_SHOTS_DIR");
    if (!dir.isEmpty()) {
        w->resize(900, 640);
        QCoreApplication::processEvents();
        w->Pan_W_Person->setSizes({145, 230});
        w->grab().save(QDir(dir).filePath(QStringLiteral("registration-panel.png")));
    }
}

// The family menu's save of a member that the panel's checks refuse: the
// panel shows the refusal, then the command's closing message.
TEST_P(RegistrationWindow, FamilyMemberRefusedShowsTheRefusalThenNotSaved)
{
    enterChartNumber("100");
    w->Sp_W_Family->horizontalHeader()->sectionClicked(0);
    SpreadModel *family = w->Sp_W_Family->grid();
    family->setText(3, 2, u("102"));
    family->setText(3, 3, u("홍아들"));
    family->setText(3, 4, u("0501014"));
    family->setText(3, 8, u("05.없는과"));
    w->Sp_W_Family->setCurrentIndex(family->index(2, 1));
    Setup_Rec().User.AskKwaSu_I = 2;
    msgs->clear();

    w->Menu_Family_Insert[0]->trigger();

    EXPECT_EQ(msgs->texts(), (QStringList{u("진료과를 정확하게 선택하세요"), u("저장하지 못하였습니다.")}));
    EXPECT_EQ(msgs->titles().value(0), u("진료과 선택"));
}

TEST_P(RegistrationWindow, DoubleClickOnAFamilyRowOpensTheMemberAndKeepsTheFamily)
{
    enterChartNumber("100");

    const QModelIndex first = w->Sp_W_Family->grid()->index(0, 1);
    w->Sp_W_Family->doubleClicked(first);

    EXPECT_EQ(w->Mask_W_In[0]->text(), u("101"));
    EXPECT_EQ(w->Text_W_In[0]->text(), u("김영희"));
    EXPECT_EQ(w->Sp_W_Family->grid()->MaxRows(), 2);
}

TEST_P(RegistrationWindow, SaveAndReceiveWritesThePatientAndClearsThePanel)
{
    enterChartNumber("100");
    w->Text_W_In[7]->setText(u("새 메모"));

    EXPECT_TRUE(w->Save_Patient(true));

    EXPECT_EQ(w->Panel_W_Inf->text(), QString());
    EXPECT_EQ(w->receptionRecord().ChartNo_T, u("100"));
    EXPECT_TRUE(PublicState::JubSu_Refresh_B);
    AdoEngine().Open_Db_B();
    QSqlQuery *q = AdoEngine().Db.run(Sql("SELECT p.memo_t, l.sw_degi_i FROM person p, list l WHERE p.chartno_t = '100' "
                                          "AND l.chartno_t = p.chartno_t AND l.ymd_t = '20050615'"));
    ASSERT_NE(q, nullptr);
    ASSERT_TRUE(q->next());
    EXPECT_EQ(q->value(0).toString().trimmed(), u("새 메모"));
    EXPECT_EQ(q->value(1).toInt(), 1);
    AdoEngine().Db.release(q);
}

// Text typed into the card and family grids' cell editors as a user types
// it: Enter reads the cell as typed.
TEST_P(RegistrationWindow, TypedCellIsReadWhenEnterLooksItUp)
{
    exec(Sql("INSERT INTO johap (code_t, nm_t, bun_i) VALUES ('7654321', ?, 2)", {u("부산지사")}));
    AdoEngine().Close_Db();
    const struct {
        const char *name;
        bool family; // the family grid (in registration mode), else the card grid
        int row, col;
        const char *typed;
        QPoint cell;        // (row, column) read after the Enter; (0, 0): none
        const char *shown;  // its text
        const char *told;   // the start of the message shown; "" none
    } typed[] = {
        {"card_insurer", false, 2, 2, "7654321", {2, 3}, "부산지사", ""},
        {"family_resident", true, 3, 4, "8203042234567", {}, "", "해당 주민번호로 챠트번호 '101' 환자 '김영희'"},
    };
    for (const auto &c : typed) {
        SCOPED_TRACE(c.name);
        msgs->clear();
        msgs->answer(Msg::No);
        enterChartNumber("100");
        SpreadView *view = c.family ? w->Sp_W_Family : w->Sp_W_JoHap;
        if (c.family) {
            view->horizontalHeader()->sectionClicked(0);
            ASSERT_TRUE(w->familyRegistrationMode());
            view->grid()->setText(c.row, 2, u("102"));
        }
        const QStringList warnings = orvtest::typeIntoCell(view, c.row, c.col, QString::fromLatin1(c.typed));
        if (!c.cell.isNull()) {
            EXPECT_EQ(view->grid()->text(c.cell.x(), c.cell.y()), QString::fromUtf8(c.shown));
        }
        EXPECT_EQ(msgs->texts().value(0).left(int(QString::fromUtf8(c.told).size())), QString::fromUtf8(c.told));
        EXPECT_EQ(msgs->texts().isEmpty(), *c.told == 0) << msgs->texts().join(u("|")).toStdString();
        EXPECT_EQ(warnings.join(u("\n")).toStdString(), "");
        EXPECT_FALSE(view->editing());
    }
}

// A new patient saved without a chart number: with automatic chart numbers
// off the save says why and puts the cursor in the chart-number box.
TEST_P(RegistrationWindow, SaveWithoutAChartNumberSaysWhyWhileAutomaticNumbersAreOff)
{
    const QString told = u("챠트번호가 없어 저장하지 않았습니다.\r\n\r\n"
                           "챠트번호를 입력하시거나, 환경설정의 [진료기본] 페이지에서 "
                           "\"챠트번호 일련번호 사용\"을 선택하여 챠트번호를 자동으로 매기십시오.");
    const struct {
        const char *name;
        bool autoNumbers;
        const char *chartNo;
        bool refused; // the message shown, the cursor in the chart-number box, nothing written
    } cases[] = {
        {"off_empty", false, "", true},
        {"off_blank", false, "   ", true},
        {"on_empty", true, "", false},
        {"off_typed", false, "200", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        msgs->clear();
        Setup_Rec().Kwa(1).Jin.AutoChtNo_B = c.autoNumbers;
        w->Mask_W_In[0]->setText(u(c.chartNo));
        w->Text_W_In[0]->setText(u("새환자"));
        w->Text_W_In[0]->setFocus(Qt::OtherFocusReason);

        const bool saved = w->Save_Patient(false);

        EXPECT_EQ(msgs->texts().contains(told), c.refused) << msgs->texts().join(u("|")).toStdString();
        if (c.refused) {
            EXPECT_FALSE(saved);
            EXPECT_EQ(msgs->texts().size(), 1);
            EXPECT_EQ(msgs->titles().value(0), u("챠트번호 입력"));
            EXPECT_EQ(focused(), u("Mask_W_In_0"));
            EXPECT_EQ(patientsNamed(u("새환자")), 0);
        }
    }

    // The page and the box are named as the settings window captions them,
    // the box on that page.
    const QRegularExpression named(u("\\[(.+)\\] .* \"(.+)\"을"));
    const QRegularExpressionMatch m = named.match(told);
    ASSERT_TRUE(m.hasMatch());
    frm_W_Setup setup;
    auto *pages = setup.findChild<QTabWidget *>(u("Tab_W_KwaPages"));
    ASSERT_NE(pages, nullptr);
    QWidget *page = nullptr;
    for (int i = 0; i < pages->count(); ++i)
        if (pages->tabText(i) == m.captured(1))
            page = pages->widget(i);
    ASSERT_NE(page, nullptr) << m.captured(1).toStdString();
    QStringList boxes;
    for (const QCheckBox *box : page->findChildren<QCheckBox *>())
        boxes << box->text();
    EXPECT_TRUE(boxes.contains(m.captured(2))) << boxes.join(u("|")).toStdString();
}

// What the clerk types into a panel for a new patient after the number is
// in the chart-number box: Down to the name, the name, Enter to the
// resident number, the number, and an insurance class that needs no card.
void typeNewPatient(RegistrationPanelWidget &panel, const QString &name, const char *juMin)
{
    QTest::keyClick(panel.Mask_W_In[0], Qt::Key_Down);
    QInputMethodEvent typed; // Hangul comes through the input method
    typed.setCommitString(name);
    QApplication::sendEvent(panel.Text_W_In[0], &typed);
    QTest::keyClick(panel.Text_W_In[0], Qt::Key_Return);
    QTest::keyClicks(panel.Mask_W_In[1], QString::fromLatin1(juMin));
    panel.Combo_W_In[0]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(panel.Combo_W_In[0], Qt::Key_Home);
}

// The clerk clicks into the chart-number box of `panel`'s window, from
// the name box.
void clickChartNumberBox(RegistrationPanelWidget &panel)
{
    QApplication::setActiveWindow(&panel);
    QTest::mouseClick(panel.Text_W_In[0], Qt::LeftButton);
    QTest::mouseClick(panel.Mask_W_In[0], Qt::LeftButton);
}

// A number typed for a patient without Enter (the panel not loaded), saved
// while another patient is stored under it: the question names that
// patient. While it is open a second workstation stores another patient
// under the number; the Yes was for the one named, so the save asks again,
// naming the new one, and writes only after a second Yes.
TEST_P(RegistrationWindow, OverwriteYesHoldsOnlyForThePatientItNamed)
{
    const struct {
        const char *name;
        int second;          // the answer to the second question
        const char *stored;  // name and resident number under 100 afterwards
    } cases[] = {
        {"second_question_no", Msg::No, "김철수|6502021234561"},
        {"second_question_yes", Msg::Yes, "새환자|7505051123455"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        exec(Sql("UPDATE person SET nm_t = ?, jumin_t = ? WHERE chartno_t = '100'", {u("홍길동"), u("8001011234560")}));
        auto boxes = std::make_unique<orvtest::ModalBox>();
        orvtest::ModalBox *shown = boxes.get();
        msgs = shown;
        Msg::install(std::move(boxes));
        QString otherWorkstation;
        shown->whileOpen = [&] {
            AdoConnection other;
            if (!other.Open(db, 15) || !other.Exec(Sql("UPDATE person SET nm_t = ?, jumin_t = ? WHERE chartno_t = '100'",
                                                       {u("김철수"), u("6502021234561")})))
                otherWorkstation = other.Errors.join(u("|"));
            other.Disconnect();
        };
        msgs->answer(Msg::Yes);
        msgs->answer(c.second);
        clickChartNumberBox(*w);
        QTest::keyClick(w->Mask_W_In[0], Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->Mask_W_In[0], QStringLiteral("100"));
        typeNewPatient(*w, u("새환자"), "7505051123455");

        const bool saved = w->Save_Patient(false);

        EXPECT_EQ(otherWorkstation, QString());
        EXPECT_EQ(msgs->titles(), (QStringList{u("같은 챠트번호 존재"), u("같은 챠트번호 존재")}));
        EXPECT_TRUE(msgs->texts().value(0).contains(u("등록된 환자 : 홍길동"))) << msgs->texts().value(0).toStdString();
        EXPECT_TRUE(msgs->texts().value(1).contains(u("등록된 환자 : 김철수"))) << msgs->texts().value(1).toStdString();
        EXPECT_EQ(saved, c.second == Msg::Yes);
        EXPECT_EQ(orvtest::firstRow(Sql("SELECT nm_t, jumin_t FROM person WHERE chartno_t = '100'")), u(c.stored));
        EXPECT_EQ(patientsNamed(u("새환자")), c.second == Msg::Yes ? 1 : 0) << "under no other number";
    }
}

// Two front desks with automatic numbering propose the same next number;
// the first saves under it. The second, its panel as the focus-in left it
// (never Enter in the chart-number box), gets the next free number without
// a question and leaves the first patient as saved.
TEST_P(RegistrationWindow, NumberProposedToTwoPanelsGoesToTheNextFreeOneForTheSecondSave)
{
    Setup_Rec().Kwa(1).Jin.AutoChtNo_B = true;
    RegistrationPanelWidget second;
    second.setWorkingDate(u("20050615"));
    second.resize(900, 600);
    second.show();
    clickChartNumberBox(*w);
    clickChartNumberBox(second);
    ASSERT_EQ(w->Mask_W_In[0]->text(), u("102"));
    ASSERT_EQ(second.Mask_W_In[0]->text(), u("102"));

    clickChartNumberBox(*w);
    EXPECT_EQ(w->Mask_W_In[0]->text(), u("102"));
    typeNewPatient(*w, u("갑환자"), "7505051123455");
    ASSERT_TRUE(w->Save_Patient(false)) << msgs->texts().join(u("|")).toStdString();
    QApplication::setActiveWindow(&second);
    typeNewPatient(second, u("을환자"), "8203042234569");
    msgs->clear();

    EXPECT_TRUE(second.Save_Patient(false));

    EXPECT_EQ(msgs->titles(), QStringList()) << msgs->texts().join(u("|")).toStdString();
    EXPECT_EQ(orvtest::firstRow(Sql("SELECT nm_t, jumin_t FROM person WHERE chartno_t = '102'")),
              u("갑환자|7505051123455"));
    EXPECT_EQ(orvtest::firstRow(Sql("SELECT nm_t, jumin_t FROM person WHERE chartno_t = '103'")),
              u("을환자|8203042234569"));

    // A number typed over the proposal is the clerk's: the question stays.
    msgs->clear();
    msgs->answer(Msg::No);
    clickChartNumberBox(*w);
    QTest::keyClick(w->Mask_W_In[0], Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w->Mask_W_In[0], QStringLiteral("102"));
    typeNewPatient(*w, u("병환자"), "8001011234560");
    EXPECT_FALSE(w->Save_Patient(false));
    EXPECT_EQ(msgs->titles(), QStringList{u("같은 챠트번호 존재")});
    EXPECT_EQ(patientsNamed(u("병환자")), 0);
}

// Front desk B stores patient 100's home telephone; A, still showing the
// panel it loaded before, types a mobile number and saves. A is asked,
// naming the patient and when its panel was read: No writes nothing and
// loads the stored patient, Yes stores A's panel. Stored once more
// elsewhere while the question is open, the patient is asked about again.
TEST_P(RegistrationWindow, APatientStoredElsewhereSinceTheLoadAsksFirst)
{
    const struct {
        const char *name;
        QList<int> answers;
        const char *storedWhileAsked; // the home telephone B stores while A's question is open
        const char *stored;           // home and mobile telephone afterwards
    } cases[] = {
        {"no_loads_the_stored_patient", {Msg::No}, nullptr, "02-999-8888|010-1234-5678"},
        {"yes_keeps_this_panel", {Msg::Yes}, nullptr, "02-111-2222|010-7777-6666"},
        {"stored_again_while_asked", {Msg::Yes, Msg::No}, "02-555-4444", "02-555-4444|010-1234-5678"},
    };
    const auto storeElsewhere = [this](const char *home) {
        orvtest::execElsewhere(db, {Sql("UPDATE person SET telhome_t = ? WHERE chartno_t = '100'", {u(home)})});
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        exec(Sql("UPDATE person SET telhome_t = '02-111-2222', telhp_t = '010-1234-5678' WHERE chartno_t = '100'"));
        auto boxes = std::make_unique<orvtest::ModalBox>();
        orvtest::ModalBox *shown = boxes.get();
        msgs = shown;
        Msg::install(std::move(boxes));
        if (c.storedWhileAsked)
            shown->whileOpen = [&] { storeElsewhere(c.storedWhileAsked); };
        enterChartNumber("100");
        ASSERT_EQ(w->Panel_W_Inf->text(), u("수 정"));
        storeElsewhere("02-999-8888");
        w->Text_W_In[3]->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(w->Text_W_In[3], Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->Text_W_In[3], u("010-7777-6666"));
        for (const int a : c.answers)
            msgs->answer(a);

        const bool saved = w->Save_Patient(false);

        EXPECT_EQ(msgs->titles(), QStringList(c.answers.size(), u("다른 곳에서 바뀐 신상")));
        EXPECT_TRUE(msgs->texts().value(0).contains(u("챠트번호 : 100\r\n환자성명 : 홍길동\r\n"
                                                      "이 화면에 불러온 시각 : 09:10:11")))
            << msgs->texts().value(0).toStdString();
        EXPECT_EQ(msgs->shown().value(0).style, Msg::YesNo | Msg::Question | Msg::DefaultButton2);
        EXPECT_EQ(saved, c.answers.last() == Msg::Yes);
        EXPECT_EQ(orvtest::firstRow(Sql("SELECT telhome_t, telhp_t FROM person WHERE chartno_t = '100'")), u(c.stored));
        if (!saved) {
            EXPECT_EQ(w->Text_W_In[1]->text(), u(c.stored).section(u'|', 0, 0)) << "the stored patient loaded";
        }
    }
}

// A name and a memo typed through the input method or pasted with CR LF, a
// tab and other control characters: the boxes leave them out, so the patient
// is stored without them (a character the code page lacks stays, and is told
// when a claim file is written).
TEST_P(RegistrationWindow, ControlCharactersTypedOrPastedAreNotStored)
{
    Setup_Rec().Kwa(1).Jin.AutoChtNo_B = true;
    clickChartNumberBox(*w);
    ASSERT_EQ(w->Mask_W_In[0]->text(), u("102"));
    typeNewPatient(*w, u("가\r\n나\t다\x01𝄞"), "7505051123455");
    QApplication::clipboard()->setText(u("\t메모\r\n둘째\x1b줄"));
    w->Text_W_In[7]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w->Text_W_In[7], Qt::Key_V, Qt::ControlModifier);
    QApplication::clipboard()->setText(u("\x02라"));
    w->Text_W_In[0]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w->Text_W_In[0], Qt::Key_End);
    QTest::keyClick(w->Text_W_In[0], Qt::Key_V, Qt::ControlModifier);

    ASSERT_TRUE(w->Save_Patient(false)) << msgs->texts().join(u("|")).toStdString();
    EXPECT_EQ(orvtest::firstRow(Sql("SELECT nm_t, memo_t FROM person WHERE chartno_t = '102'")),
              u("가나다𝄞라|메모둘째줄"));
}

// Each box takes no more than its column holds, in code page 949 bytes (a
// Korean character two): the name (20) refuses the eleventh syllable typed
// and the memo (60) keeps what fits of a paste, so the save cuts nothing.
TEST_P(RegistrationWindow, BoxesTakeNoMoreThanTheirColumnHolds)
{
    Setup_Rec().Kwa(1).Jin.AutoChtNo_B = true;
    clickChartNumberBox(*w);
    typeNewPatient(*w, u("가나다라마바사아자"), "7505051123455");
    for (const char *typed : {"A", "차", "카"}) {
        QInputMethodEvent syllable;
        syllable.setCommitString(u(typed));
        QApplication::sendEvent(w->Text_W_In[0], &syllable);
    }
    EXPECT_EQ(w->Text_W_In[0]->text(), u("가나다라마바사아자A")) << "19 bytes: no room for a syllable";
    QApplication::clipboard()->setText(QString(70, u'x'));
    w->Text_W_In[7]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w->Text_W_In[7], Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w->Text_W_In[7]->text(), QString(60, u'x'));

    ASSERT_TRUE(w->Save_Patient(false)) << msgs->texts().join(u("|")).toStdString();
    EXPECT_EQ(orvtest::firstRow(Sql("SELECT nm_t, memo_t FROM person WHERE chartno_t = '102'")),
              u("가나다라마바사아자A|") + QString(60, u'x'));
}

ORV_DB_TEST_SUITE(RegistrationWindow);

} // namespace
