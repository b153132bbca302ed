#include "support/cases.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/base/publicstate.h"
#include "app/base/verdict.h"
#include "app/grid/spreadhelpers.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/helpers.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace orv::app;

struct AnswerCase { const char *name; int style; int answer; };
const AnswerCase kAnswers[] = {
    {"ok_only", Msg::OKOnly, Msg::OK},
    {"yes_no_default_yes", Msg::YesNo | Msg::Question, Msg::Yes},
    {"yes_no_default_no", Msg::YesNo | Msg::DefaultButton2, Msg::No},
    {"yes_no_cancel_third", Msg::YesNoCancel | Msg::DefaultButton3, Msg::Cancel},
    {"ok_cancel_second", Msg::OKCancel | Msg::DefaultButton2, Msg::Cancel},
};
class DefaultAnswer : public ::testing::TestWithParam<AnswerCase> {};
TEST_P(DefaultAnswer, IsTheDefaultButton) { EXPECT_EQ(Msg::defaultAnswer(GetParam().style), GetParam().answer); }
INSTANTIATE_TEST_SUITE_P(Msg, DefaultAnswer, ::testing::ValuesIn(kAnswers), orvtest::caseName);

TEST(Scripted, RecordsTextsAndTitlesAndGivesQueuedAnswers)
{
    Msg::Scripted &s = Msg::installScripted();
    s.answer(Msg::No);
    EXPECT_EQ(MsgBox(QStringLiteral("q"), Msg::YesNo, QStringLiteral("t")), Msg::No);
    EXPECT_EQ(MsgBox(QStringLiteral("m")), Msg::OK);
    EXPECT_EQ(s.texts(), (QStringList{QStringLiteral("q"), QStringLiteral("m")}));
    EXPECT_EQ(s.titles(), (QStringList{QStringLiteral("t"), Msg::defaultTitle()}));
}

// Typed answers in their order, Cancel as nullopt, then the default text as
// Enter gives it; every question recorded with the default title for none.
TEST(Scripted, AnswersQuestionsForTextAsTypedThenWithTheDefault)
{
    Msg::Scripted &s = Msg::installScripted();
    s.type(QStringLiteral("5"));
    s.type(std::nullopt);
    s.type(QString());
    const std::optional<QString> expected[] = {QStringLiteral("5"), std::nullopt, QString(), QStringLiteral("7")};
    for (const std::optional<QString> &e : expected)
        EXPECT_EQ(Msg::service().ask(QStringLiteral("p"), QStringLiteral("t"), QStringLiteral("7")), e);
    EXPECT_EQ(Msg::service().ask(QStringLiteral("q"), QString(), QString()), QString());
    ASSERT_EQ(s.asked().size(), 5);
    EXPECT_EQ(s.asked()[0].prompt, QStringLiteral("p"));
    EXPECT_EQ(s.asked()[0].title, QStringLiteral("t"));
    EXPECT_EQ(s.asked()[0].defaultText, QStringLiteral("7"));
    EXPECT_EQ(s.asked()[4].title, Msg::defaultTitle());
    EXPECT_TRUE(s.texts().isEmpty()) << "a question for text is no message";
    s.type(QStringLiteral("9"));
    s.clear();
    EXPECT_TRUE(s.asked().isEmpty());
    EXPECT_EQ(Msg::service().ask(QStringLiteral("p"), QStringLiteral("t"), QStringLiteral("3")), QStringLiteral("3"))
        << "clear drops the queued answers";
}

struct ShownCase {
    const char *name;
    Verdict verdict;
    bool ok;
    QList<Msg::Scripted::Shown> shown;
};
const ShownCase kShown[] = {
    {"done_shows_nothing", Verdict::done(), true, {}},
    {"told_shows_its_text", Verdict::told(QStringLiteral("saved")), true,
     {{QStringLiteral("saved"), Msg::defaultTitle(), Msg::OKOnly}}},
    {"failed_shows_nothing", Verdict::failed(), false, {}},
    {"refused_without_text_shows_nothing", Verdict::refused({}, QStringLiteral("T"), Msg::Critical), false, {}},
    {"boxed_without_text_shows_an_empty_box", Verdict::refusedBox({}, QStringLiteral("T"), Msg::Critical), false,
     {{QString(), QStringLiteral("T"), Msg::Critical}}},
    {"boxed_with_text", Verdict::refusedBox(QStringLiteral("m"), QStringLiteral("T"), Msg::Critical), false,
     {{QStringLiteral("m"), QStringLiteral("T"), Msg::Critical}}},
};
class ShowVerdict : public ::testing::TestWithParam<ShownCase> {};
TEST_P(ShowVerdict, ShowsItsMessageOrNothing)
{
    Msg::Scripted &s = Msg::installScripted();
    EXPECT_EQ(Msg::show(GetParam().verdict), GetParam().ok);
    ASSERT_EQ(s.shown().size(), GetParam().shown.size());
    for (qsizetype i = 0; i < s.shown().size(); ++i) {
        EXPECT_EQ(s.shown()[i].text, GetParam().shown[i].text);
        EXPECT_EQ(s.shown()[i].title, GetParam().shown[i].title);
        EXPECT_EQ(s.shown()[i].style, GetParam().shown[i].style);
    }
}
INSTANTIATE_TEST_SUITE_P(Msg, ShowVerdict, ::testing::ValuesIn(kShown), orvtest::caseName);

// Within one action a notice its rule accepts is shown once; questions and
// other notices always; once the outermost action ends it is shown again.
TEST(MsgAction, TellsAnAcceptedNoticeOnceAndTheRestAsAlways)
{
    Msg::Scripted &msgs = Msg::installScripted();
    const auto away = [](const QString &t) { return t == QStringLiteral("away"); };
    {
        Msg::Action outer(away);
        MsgBox(QStringLiteral("away"));
        {
            Msg::Action inner(away);
            MsgBox(QStringLiteral("away"), Msg::Critical);
            MsgBox(QStringLiteral("other"));
        }
        MsgBox(QStringLiteral("other"));
        EXPECT_EQ(MsgBox(QStringLiteral("away"), Msg::YesNo), Msg::Yes) << "a question is asked";
        EXPECT_EQ(Msg::Action::told(), QStringList{QStringLiteral("away")});
    }
    MsgBox(QStringLiteral("away"));
    EXPECT_EQ(msgs.texts(), (QStringList{QStringLiteral("away"), QStringLiteral("other"), QStringLiteral("other"),
                                         QStringLiteral("away"), QStringLiteral("away")}));
}

// Work nobody asked for shows no notice its rule accepts, the others as always.
TEST(MsgQuiet, ShowsNoAcceptedNotice)
{
    Msg::Scripted &msgs = Msg::installScripted();
    {
        Msg::Quiet timer([](const QString &t) { return t == QStringLiteral("away"); });
        MsgBox(QStringLiteral("away"));
        MsgBox(QStringLiteral("other"));
    }
    MsgBox(QStringLiteral("away"));
    EXPECT_EQ(msgs.texts(), (QStringList{QStringLiteral("other"), QStringLiteral("away")}));
}

// While a window is destroyed no box opens: a notice waits for the event
// loop, a question takes its default answer, a question for text is
// cancelled.
TEST(MsgWhileDestroying, ToldOnceTheEventLoopRunsAndAsksNothing)
{
    Msg::Scripted &msgs = Msg::installScripted();
    {
        const Msg::WhileDestroying going;
        EXPECT_EQ(MsgBox(QStringLiteral("failed"), Msg::Critical, QStringLiteral("title")), Msg::OK);
        EXPECT_EQ(MsgBox(QStringLiteral("keep?"), Msg::YesNo | Msg::DefaultButton2), Msg::No);
        EXPECT_EQ(Msg::service().ask(QStringLiteral("why?"), {}, QStringLiteral("typed")), std::nullopt);
        EXPECT_TRUE(msgs.shown().isEmpty());
        EXPECT_TRUE(msgs.asked().isEmpty());
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("failed")});
    EXPECT_EQ(msgs.titles(), QStringList{QStringLiteral("title")});
    EXPECT_EQ(msgs.shown().value(0).style, int(Msg::Critical));
}

TEST(Clock, FixedAndAdvanced)
{
    Clock::setFixed(QDateTime(QDate(2004, 2, 29), QTime(23, 59, 59)));
    EXPECT_EQ(Clock::todayYmd(), QStringLiteral("20040229"));
    Clock::advance(1000);
    EXPECT_EQ(Clock::todayYmd(), QStringLiteral("20040301"));
    EXPECT_EQ(Clock::nowHms(), QStringLiteral("00:00:00"));
    Clock::reset();
    EXPECT_EQ(Clock::today(), QDate::currentDate());
}

// A pause on a fixed clock moves the clock on without sleeping, and still
// lets pending events run.
TEST(Clock, DelayOnAFixedClockMovesItOn)
{
    Clock::setFixed(QDateTime(QDate(2005, 6, 15), QTime(9, 10, 11)));
    bool ran = false;
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { ran = true; }, Qt::QueuedConnection);
    QElapsedTimer t;
    t.start();
    Class_W_SubFunction::Delay(1.5);
    EXPECT_LT(t.elapsed(), 500);
    EXPECT_TRUE(ran);
    EXPECT_EQ(Clock::now(), QDateTime(QDate(2005, 6, 15), QTime(9, 10, 12, 500)));
}

TEST(PublicDim, ClearKeepsTelephoneOnly)
{
    Public_Dim().ChartNo_T = QStringLiteral("00001");
    Public_Dim().Program_I = 3;
    Public_Dim().Kwa_I = 1;
    Public_Dim().Tel_T = QStringLiteral("010");
    Class_W_SubFunction::Public_Dim_Clear();
    EXPECT_TRUE(Public_Dim().ChartNo_T.isEmpty());
    EXPECT_EQ(Public_Dim().Program_I, -1);
    EXPECT_EQ(Public_Dim().Kind_I, -1);
    EXPECT_EQ(Public_Dim().Kwa_I, 0);
    EXPECT_EQ(Public_Dim().Tel_T, QStringLiteral("010"));
}

TEST(Spread, OneBasedCellsWithHeadersAtZero)
{
    SpreadModel g(3, 2);
    g.setText(0, 1, QStringLiteral("이름"));
    g.setText(1, 1, QStringLiteral("a"));
    g.setText(3, 2, QStringLiteral("12.5원"));
    EXPECT_EQ(g.rowCount(), 3);
    EXPECT_EQ(g.data(g.index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("a"));
    EXPECT_EQ(g.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("이름"));
    EXPECT_DOUBLE_EQ(g.value(3, 2), 12.5);
    EXPECT_TRUE(g.text(4, 1).isEmpty()) << "outside the grid reads empty";
    g.setText(9, 9, QStringLiteral("x"));
    EXPECT_EQ(g.MaxRows(), 3) << "writes outside grow nothing";
}

TEST(Spread, DateCellsKeepTheRawValueAndShowItWithDashes)
{
    SpreadModel g(2, 2);
    g.setCellType(1, SpreadModel::CellType::Date);
    g.setText(1, 1, QStringLiteral("20050810"));
    g.setText(1, 2, QStringLiteral("20050810"));
    g.setText(2, 1, QStringLiteral("2005"));

    EXPECT_EQ(g.data(g.index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("2005-08-10"));
    EXPECT_EQ(g.data(g.index(0, 0), Qt::EditRole).toString(), QStringLiteral("2005-08-10"));
    EXPECT_EQ(g.data(g.index(0, 1), Qt::DisplayRole).toString(), QStringLiteral("20050810")) << "a text column";
    EXPECT_EQ(g.data(g.index(1, 0), Qt::DisplayRole).toString(), QStringLiteral("2005")) << "no date, shown as it is";

    g.setData(g.index(1, 0), QStringLiteral(" 2006-01-02 "), Qt::EditRole);
    EXPECT_EQ(g.text(2, 1), QStringLiteral("20060102")) << "typed with dashes, kept raw";
    g.setData(g.index(1, 0), QStringLiteral("20060103"), Qt::EditRole);
    EXPECT_EQ(g.text(2, 1), QStringLiteral("20060103"));
}

TEST(Spread, SortBlockByKeyColumnNumbersAsNumbers)
{
    SpreadModel g(4, 2);
    const char *keys[] = {"10", "9", "100", "1"};
    for (int r = 1; r <= 4; ++r) {
        g.setText(r, 1, QString::fromLatin1(keys[r - 1]));
        g.setText(r, 2, QStringLiteral("r%1").arg(r));
    }
    M_DefModule::Spread_Sort(g, 1, Qt::AscendingOrder, 0, 0, 0, 0);
    EXPECT_EQ(g.text(1, 1), QStringLiteral("1"));
    EXPECT_EQ(g.text(1, 2), QStringLiteral("r4")) << "the row moves with its key";
    EXPECT_EQ(g.text(4, 1), QStringLiteral("100"));
    M_DefModule::Spread_Sort(g, 1, Qt::DescendingOrder, 1, 2, 2, 3);
    EXPECT_EQ(g.text(2, 1), QStringLiteral("10"));
    EXPECT_EQ(g.text(3, 1), QStringLiteral("9"));
}

TEST(Spread, FieldSettingBindsRowOneAndEmpties)
{
    SpreadModel g(2, 3);
    g.setText(1, 1, QStringLiteral("chartno_t"));
    g.setText(1, 3, QStringLiteral(" nm_t "));
    Class_W_SubFunction::Spread_Field_Setting(g);
    EXPECT_EQ(g.MaxRows(), 0);
    EXPECT_EQ(g.dataField(1), QStringLiteral("chartno_t"));
    EXPECT_TRUE(g.dataField(2).isEmpty());
    EXPECT_EQ(g.dataField(3), QStringLiteral("nm_t"));

    SpreadModel h(3, 2);
    h.setText(2, 1, QStringLiteral("x"));
    Class_W_SubFunction::Spread_Clear(h, -1, -1, -1, -1, SpreadAction::ClearText, 5, 1, 2);
    EXPECT_TRUE(h.text(2, 1).isEmpty());
    EXPECT_EQ(h.MaxRows(), 5);
    EXPECT_EQ(h.activeRow(), 2);
    EXPECT_DOUBLE_EQ(S_Module::Spread_Cell_Value_S(h, 1, 1), 0.0);
}
