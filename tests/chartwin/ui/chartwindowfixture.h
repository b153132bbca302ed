#pragma once
#include "app/session/usertestsupport.h"

#include "app/base/clockservice.h"
#include "app/base/publicstate.h"
#include "app/db/schema.h"
#include "app/settings/setup_rec.h"
#include "app/ui/deskregistry.h"
#include "chart/chartschema.h"
#include "chart/save/cashdesk.h"
#include "chart/save/readchart.h"
#include "chartwin/chartwinschema.h"
#include "chartwin/ui/chartwindow.h"
#include "chartwin/ui/chartwinwindows.h"
#include "examdesks/examdesksschema.h"
#include "masterdata/masterdataschema.h"
#include "reception/receptionschema.h"
#include "support/cases.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTimer>

#include <memory>

namespace orvtest {

// A desk that records the hand-over record it was shown with, and whether
// the chart's timer ran meanwhile, then closes.
class ChartRecordingDesk : public QDialog
{
public:
    explicit ChartRecordingDesk(std::function<void()> onShow = {}) : m_onShow(std::move(onShow)) {}
    int opened = 0;
    bool wasModal = false;
    orv::app::PublicDimRecord seen;

protected:
    void showEvent(QShowEvent *e) override
    {
        QDialog::showEvent(e);
        ++opened;
        wasModal = isModal() || windowModality() != Qt::NonModal;
        seen = Public_Dim();
        if (m_onShow)
            m_onShow();
        QTimer::singleShot(0, this, &QDialog::accept);
    }

private:
    std::function<void()> m_onShow;
};

// Saves the window's picture as `file` in the folder ORVSQL_SHOTS_DIR names
// (nothing without it).
inline void chartShot(QWidget *w, const char *file)
{
    const QString dir = qEnvironmentVariable("ORVSQL_SHOTS_DIR");
    if (dir.isEmpty())
        return;
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();
    w->grab().save(QDir(dir).filePath(QString::fromLatin1(file)));
}

// The window as it opens on a screen whose available area is `screen` at the
// top left, then enlarged to fill that area (as the screenshots show it).
inline void fillScreen(orv::chartwin::ChartWindow &w, const QSize &screen)
{
    w.openIn(QRect(QPoint(0, 0), screen));
    w.resize(screen);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// Puts an open patient on the window's screen: the screen holds the chart
// of its visit as an opening reads it.
inline void showChartPatient(orv::chartwin::ChartWindow &w)
{
    orv::chart::ChartScreen &s = w.screen();
    s.Mask_W_In.at(0) = QStringLiteral(" 100");
    s.Panel_W_Inf.at(0) = orvtest::u("홍길동");
    s.Panel_W_Inf.at(1) = QStringLiteral("800101-1234567");
    s.Panel_W_Inf.at(2) = orvtest::u("남");
    s.Panel_W_Inf.at(3) = QStringLiteral("25.05");
    s.DateCombo_W_Slip = QStringLiteral("20050610");
    s.Mask_W_In.at(1) = QStringLiteral("20050610");
    orv::chart::rememberReadChart(s);
    orv::chart::rememberShownClasses(s);
    w.showScreen();
}

// The reloads of a window's waiting list: WaitingList_Load empties
// Sp_W_Degi before it lists, so a marker row left in the grid is gone after
// a reload. take() answers whether the list was reloaded since the last
// look and puts the marker back.
class WaitingListReloads
{
public:
    explicit WaitingListReloads(orv::chartwin::ChartWindow &w) : m_grid(w.screen().Sp_W_Degi) { mark(); }
    int take()
    {
        const bool reloaded = m_grid.MaxRows() == 0 || m_grid.text(1, 1) != marker();
        mark();
        return reloaded ? 1 : 0;
    }

private:
    static QString marker() { return QStringLiteral("(not reloaded)"); }
    void mark()
    {
        m_grid.setMaxRows(1);
        m_grid.setText(1, 1, marker());
    }
    orv::app::SpreadModel &m_grid;
};

// A cash desk that records each time a chart save opens it, with the hold
// key's flag (BoRou_Key_B) and the desk's exit switch (set by the save-only
// modes) at that moment; installed as the chart's desk.
class RecordingCashDesk : public orv::chart::CashDesk
{
public:
    QList<bool> held;
    QList<bool> exitOnly;
    void frm_W_Price() override
    {
        held << orv::app::PublicState::BoRou_Key_B;
        exitOnly << Exit_Sw_B;
    }

    static RecordingCashDesk *install()
    {
        auto desk = std::make_unique<RecordingCashDesk>();
        RecordingCashDesk *d = desk.get();
        orv::chart::installCashDesk(std::move(desk));
        return d;
    }
};

// A database with the tables the chart windows read, a logged-in user with
// every right at 2, a fixed clock, three claim departments and the chart
// windows registered.
class ChartWindowTest : public UserDbTest
{
protected:
    void SetUp() override
    {
        UserDbTest::SetUp();
        if (IsSkipped())
            return;
        orv::app::Clock::setFixed(QDateTime(QDate(2005, 6, 10), QTime(9, 3, 5)));
        UserRec().UserLogin_B = true;
        UserRec().UserId_T = QStringLiteral("kim");
        UserRec().UserName_T = orvtest::u("김의사");
        Pass().Pass_Clear(true);
        orv::app::SetupRecord &s = Setup_Rec();
        s.User.AskKwaSu_I = 3;
        s.User.UserKwaTabIndex = 1;
        s.User.User_JinRouSil_I = 2;
        const short kwa[3] = {1, 13, 11};
        for (int n = 1; n <= 3; ++n) {
            s.Kwa(n).Hos.Kwa_I = kwa[n - 1];
            s.Kwa(n).Ask.AskGroup_I = short(n);
        }
        s.Kwa(1).Hang.setDrName(1, orvtest::u("김의사"));
        s.Kwa(1).Hang.setDrName(2, orvtest::u("이의사"));
        orv::chartwin::registerWindows();
    }
    QList<QList<orv::app::Schema::Table>> initialTables() const override
    {
        // The order papers read the desks' catalogues when the window is set up.
        return {orv::app::tables(),      orv::masterdata::tables(), orv::chart::tables(),
                orv::reception::tables(), orv::chartwin::tables(),   orv::examdesks::tables()};
    }
    void TearDown() override
    {
        for (const QString &name : {QStringLiteral("frm_W_Chart_Main"), QStringLiteral("frm_W_Chart_WonMoo")})
            delete orv::app::DeskRegistry::instance(name);
        for (const QString &d : m_desks)
            orv::app::DeskRegistry::remove(d);
        orv::app::Clock::reset();
        UserDbTest::TearDown();
    }

    // The window of the variant, shown and first-activated.
    orv::chartwin::ChartWindow &open(orv::chart::ChartVariant v)
    {
        const QString name = orv::chart::traits(v).windowName;
        orv::app::DeskRegistry::open(name, false);
        auto *w = qobject_cast<orv::chartwin::ChartWindow *>(orv::app::DeskRegistry::instance(name));
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        return *w;
    }

    // A recording desk registered under `name`.
    ChartRecordingDesk *desk(const QString &name, std::function<void()> onShow = {})
    {
        auto *d = new ChartRecordingDesk(std::move(onShow));
        orv::app::DeskRegistry::add(name, [d] { return d; });
        m_desks << name;
        m_owned.emplace_back(d);
        return d;
    }

private:
    QStringList m_desks;
    std::vector<std::unique_ptr<ChartRecordingDesk>> m_owned;
};

} // namespace orvtest
