/*
 * Lets tests run the claim page and the statement page without a real chart window. The pages talk
 * to FakeClaimHost, which writes their requests to one log and keeps just enough state to answer
 * them: the in/out side, the department steps and whether a chart was found. ClaimPagesFixture
 * builds the surrounding widgets, hands the host to the tab and keeps plain pointers to everything
 * for the tests. The QWidget in top owns the widgets, so those pointers are valid from SetUp()
 * until TearDown() resets it.
 */
#pragma once
#include "claims/claimstest.h"

#include "app/appschema.h"
#include "app/ui/spreadview.h"
#include "chart/screen/chartscreen.h"
#include "chartwin/ui/claimtabhost.h"
#include "claims/ui/adminclaimtab.h"
#include "claims/ui/statementpage.h"

#include <QComboBox>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace claimstest {

// The chart side of the claim pages: records what the pages asked of it, in
// order, and finds a chart once the department panel was stepped
// `foundAfterKwa` times (never when negative).
class FakeClaimHost : public orv::chartwin::ClaimTabHost
{
public:
    FakeClaimHost(orv::chart::ChartScreen &s, QWidget *top, QAbstractItemView *day) : m_s(s), m_top(top), m_day(day) {}

    // Actions share this one list, so a test can check their order across kinds; plain queries
    // such as screen() or chartFound() leave no entry.
    QStringList log;
    bool inpatient = false;
    int foundAfterKwa = 0;
    int kwaClicks = 0;
    bool found = false;

    orv::chart::ChartScreen &screen() override { return m_s; }
    QWidget *window() override { return m_top; }
    void focusBox(int box) override { log << QStringLiteral("focus %1").arg(box); }
    bool mayReplaceChart() override { return true; }
    void setBox(int box, const QString &text) override
    {
        // The text goes into the shared screen as well as the log, so code that reads the box
        // afterwards sees the new value.
        m_s.Mask_W_In.at(std::size_t(box)) = text;
        log << QStringLiteral("box%1 %2").arg(box).arg(text);
    }
    void enterBox(int box) override
    {
        log << QStringLiteral("enter %1").arg(box);
        // The result is worked out when box 1 is entered, not when the panel is clicked. With
        // foundAfterKwa = 2 the first entry fails, two panel clicks change nothing by themselves,
        // and the next entry succeeds; with 0 the first entry already succeeds.
        if (box == 1)
            found = foundAfterKwa >= 0 && kwaClicks >= foundAfterKwa;
    }
    bool chartFound() const override { return found; }
    bool inpatientShown() const override { return inpatient; }
    void Panel_W_IpWe_Click() override
    {
        inpatient = !inpatient;
        log << QStringLiteral("ipwe");
    }
    void Panel_W_Kwa_Click() override
    {
        ++kwaClicks;
        log << QStringLiteral("kwa");
    }
    // Shares its prefix with a panel click: a bare "kwa" is a step, "kwa " followed by text is a
    // caption.
    void setKwaCaption(const QString &caption) override { log << QStringLiteral("kwa ") + caption; }
    void setCalendarDate(const QString &ymd) override { log << QStringLiteral("calendar ") + ymd; }
    void Slip_Screen_Clear() override { log << QStringLiteral("clear"); }
    void showSlipPage(SlipPage page) override
    {
        log << (page == SlipPage::Statement ? QStringLiteral("page statement") : QStringLiteral("page order"));
    }
    void setTimerRunning(bool running) override { log << (running ? QStringLiteral("timer on") : QStringLiteral("timer off")); }
    QAbstractItemView *gridView(const QString &grid) override
    {
        // The day grid is the one view on offer; asking for another name yields null.
        return grid == QStringLiteral("Sp_W_Day") ? m_day : nullptr;
    }

private:
    orv::chart::ChartScreen &m_s;
    QWidget *m_top;
    QAbstractItemView *m_day;
};

// The claim page and the statement page on a stand-in window with the
// window's claim lists (January 2026, group 1, every type), over the claims
// fixture's database with the holiday table.
template <typename Base>
class ClaimPagesFixture : public ClaimsFixture<Base>
{
protected:
    void SetUp() override
    {
        ClaimsFixture<Base>::SetUp();
        // A skip raised in the base SetUp() ends just that function, so it has to be checked here
        // before anything is built.
        if (this->IsSkipped())
            return;
        top = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(top.get());
        const char *lists[][2] = {{"Combo_W_YY", "2026 년"},        {"Combo_W_MM", "01 월"},
                                  {"Combo_W_AskGroup", "1 01.내과"}, {"Combo_W_AskBohum", "00.All"},
                                  {"Combo_W_ErrKwa", "00.All"},      {"Combo_W_ErrBoHum", "00.All"}};
        for (const auto &l : lists) {
            auto *box = new QComboBox(top.get());
            box->setObjectName(QString::fromLatin1(l[0]));
            // The first item added to an empty combo box becomes the current one, so these lists
            // have a selection without further calls.
            box->addItem(QString::fromUtf8(l[1]));
            layout->addWidget(box);
        }
        dayView = new orv::app::SpreadView(&screen.Sp_W_Day, top.get());
        auto fake = std::make_unique<FakeClaimHost>(screen, top.get(), dayView);
        // Taken before the move below, which leaves the unique_ptr null. The tab owns the host
        // from then on.
        host = fake.get();
        tab = new orv::claims::AdminClaimTab(std::move(fake), top.get());
        statement = new orv::claims::StatementPage(top.get());
        layout->addWidget(tab);
        layout->addWidget(statement);
        layout->addWidget(dayView);
    }
    QList<QList<orv::app::Schema::Table>> moreTables() const override { return {orv::app::tables()}; }
    void TearDown() override
    {
        // The widgets go first, while the screen and the base fixture they work on still exist.
        // This also runs after a skipped SetUp(), where top is null and the reset does nothing.
        top.reset();
        ClaimsFixture<Base>::TearDown();
    }

    // Declared before top so that it is destroyed after it: the day view and the host refer to
    // this screen.
    orv::chart::ChartScreen screen{orv::chart::ChartVariant::Administration};
    std::unique_ptr<QWidget> top;
    orv::app::SpreadView *dayView = nullptr;
    FakeClaimHost *host = nullptr;
    orv::claims::AdminClaimTab *tab = nullptr;
    orv::claims::StatementPage *statement = nullptr;
};

} // namespace claimstest
