/*
 * Supplies the surroundings an order-entry test needs and records what the entry rule does to
 * them. SetUp fills a setup record, a patient record and the service callbacks; a test then
 * adjusts these, writes earlier lines with line() and passes a code to enter(), which hands them
 * to Slip_Code_Enter. Results are read back from the grid through cell() and cursorAt(), from the
 * scripted messages, and from looked, nightPanels and reprices, which the callbacks fill. The
 * screen is built on first use and kept while the same variant is asked for.
 */
#pragma once
// A small drug and fee master, disease master and chart screen for the
// order-entry tests: every look-up answered from the tables below, the
// messages scripted, the clock fixed on Monday 2005-08-22 at 12:00.
#include "support/cases.h"
#include "support/verdict.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/rules/zxdim.h"
#include "app/settings/setup_rec.h"
#include "chart/orders/orderentry.h"
#include "chart/orders/slipkeys.h"
#include "chart/records/chartrec.h"
#include "chart/screen/chartscreen.h"
#include "masterdata/dis/class_w_rec_dis.h"
#include "masterdata/medi/class_w_rec_medi.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QStringList>

namespace orvtest::orders {

// The rows of kItems are initialised by position, so a new field belongs at the end with a
// default; put in the middle it would shift the values of the existing rows. The fields from
// chongGu on may be left out.
struct Item {
    const char *code;
    const char *nmK;
    short bunBoHum;
    short bunIlBan;
    short hakJang;
    double priceJe;
    double priceHeng;
    short chongGu = 0;
    const char *durSw = "";
    const char *sungBun = "";
    const char *add1 = "";
    const char *disAdd1 = "";
};

// Names and prices are test data too: a marker inside a name, such as (삭제), leads to a refusal,
// and a drug with priceJe 0 leads to the zero-price notice.
inline const Item kItems[] = {
    {"A100", "아스피린", 12, 3, 0, 100, 0},
    {"A200", "타이레놀", 12, 3, 0, 50, 0},
    {"E100", "연고", 13, 4, 0, 80, 0},
    {"INJ1", "주사약", 16, 5, 17, 300, 0},
    {"INJ2", "주사약2", 16, 5, 0, 300, 0},
    {"P26", "처치", 26, 0, 0, 0, 1000},
    {"P29", "깁스", 29, 0, 0, 0, 1000},
    {"P18", "초진처치", 26, 0, 18, 0, 1000},
    {"P14", "가산없는처치", 26, 0, 14, 0, 1000},
    {"PT01", "점수행위", 26, 0, 0, 0, 50.5, 1},
    {"STOP1", "정지약(급여정지)", 12, 3, 0, 100, 0},
    {"GONE", "약(미생산)(삭제)", 12, 3, 0, 100, 0},
    {"DEL", "약(삭제)", 12, 3, 0, 100, 0},
    {"ZERO", "영원약", 12, 3, 0, 0, 0},
    {"ZADD", "영원부가약", 13, 4, 0, 0, 0, 0, "", "", "ZERO"},
    {"DUR1", "병용약1", 12, 3, 0, 100, 0, 0, "Y", "1234A01"},
    {"DUR2", "병용약2", 12, 3, 0, 100, 0, 0, "Y", "5678B01"},
    {"DUR3", "병용약3", 12, 3, 0, 100, 0, 0, "Y", "567"},
    {"AGE1", "나이약", 12, 3, 0, 100, 0},
    {"BAND", "용량약", 12, 3, 0, 100, 0},
    {"ADD", "부가약", 12, 3, 0, 100, 0, 0, "", "", "A200", "J20.9"},
    {"ADDX", "부가처치", 26, 0, 0, 0, 500, 0, "", "", "INJ2", ""},
    {"LAB1", "수탁검사", 30, 0, 3, 0, 2000},
    {"TXT", "특기사항", 53, 0, 0, 0, 0},
    {"PHY1", "물리치료", 26, 0, 0, 0, 800},
};

struct Disease {
    const char *code;
    const char *nmK;
};
inline const Disease kDiseases[] = {{"J20.9", "급성 기관지염"}, {"I10", "본태성 고혈압"}};

// Fills `m` from the fixture master.
inline bool fixtureItem(const QString &code, Class_W_Rec_Medi &m)
{
    for (const Item &i : kItems) {
        if (code.compare(QString::fromLatin1(i.code), Qt::CaseInsensitive) != 0)
            continue;
        // Cleared on a match and not before: a miss returns false with m as the caller left it,
        // and a hit carries nothing over from an earlier item.
        m.Clear();
        m.Finded_B = true;
        // The table's spelling replaces the caller's, so a look-up of a100 yields A100.
        m.Code_T = QString::fromLatin1(i.code);
        m.CodeY_T = QStringLiteral("Y") + m.Code_T;
        m.NmK_T = u(i.nmK);
        m.NmE_T = m.Code_T.toLower();
        m.BunBoHum_I = i.bunBoHum;
        m.BunILBan_I = i.bunIlBan;
        m.BunHakJang_I = i.hakJang;
        m.PriceJe_S = i.priceJe;
        m.PriceHeng_S = i.priceHeng;
        m.BunChongGu_I = i.chongGu;
        m.DurSw_T = QString::fromLatin1(i.durSw);
        m.BunSungBun_T = QString::fromLatin1(i.sungBun);
        m.CodeMediAdd1_T = QString::fromLatin1(i.add1);
        m.CodeDisAdd1_T = QString::fromLatin1(i.disAdd1);
        // The limit is 4 in unit 2, which the age tests expect to be months: 4 x 30 = 120 days.
        if (m.Code_T == QLatin1String("AGE1")) {
            m.DurAge_I = 4;
            m.DurAgeSw_I = 2;
        }
        // Two bands by upper bound: up to 5 gives dose 0.5 for 3 days TID, up to 99 gives dose 2
        // for 5 days BID. A value of 120 fits neither.
        if (m.Code_T == QLatin1String("BAND")) {
            m.AgeWt_I = 1;
            m.AgeWtCount_I = 2;
            m.setAgeWt_S(1, 5);
            m.setDos_S(1, 0.5);
            m.setDay_S(1, 3);
            m.setYB_T(1, QStringLiteral("TID"));
            m.setWonNeWe_I(1, 1);
            m.setAgeWt_S(2, 99);
            m.setDos_S(2, 2);
            m.setDay_S(2, 5);
            m.setYB_T(2, QStringLiteral("BID"));
        }
        // Number 1 is filled and number 2 left blank, so the per-department test gets a laboratory
        // for department 01 and none for 02.
        if (m.Code_T == QLatin1String("LAB1"))
            m.setSuTakHosNo_T(1, QStringLiteral("11111111"));
        return true;
    }
    return false;
}

// The chart screen, settings and services of one test.
class OrderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        msgs = &orv::app::Msg::installScripted();
        orv::app::Clock::setFixed(QDateTime(QDate(2005, 8, 22), QTime(12, 0)));
        setup.User.UserKwaTabIndex = 1;
        setup.User.Cho_KorMedi_B = true;
        jin().TimeJinrouStart_T = QStringLiteral("09:00");
        jin().TimeJinrouEnd_T = QStringLiteral("18:00");
        // 70.5 is exact in a float, so the price of the point item can be compared as text without
        // a rounding tail.
        Zx_Dim()[orv::app::kZxUnitValueRow].PriceJe_S = 70.5f;
        // About 27 years, well above the highest age limit tested (1460 days); the age tests lower
        // it.
        rec.List.Age_ilSu_L = 10000;
        // The code is logged before it is answered, so misses appear in looked as well. A test
        // that assigns its own find gives up this log.
        svc.find = [this](const QString &, const QString &code, Class_W_Rec_Medi &m) {
            looked << code;
            return fixtureItem(code, m);
        };
        svc.exists = [](const QString &code) {
            Class_W_Rec_Medi m;
            return fixtureItem(code, m);
        };
        // Gets the leading parts of two ingredient codes; 1234 and 5678 are a forbidden pair in
        // either order.
        svc.durPair = [](const QString &a, const QString &b) {
            const QString pair = a + b;
            return pair == QLatin1String("12345678") || pair == QLatin1String("56781234");
        };
        // Case and surrounding blanks are ignored, so j20.9 finds J20.9. A miss leaves found
        // untouched.
        svc.dis.find = [](const QString &text, Class_W_Rec_Dis &found) {
            for (const Disease &d : kDiseases)
                if (text.trimmed().compare(QString::fromLatin1(d.code), Qt::CaseInsensitive) == 0) {
                    found.Code_T = QString::fromLatin1(d.code);
                    found.NmK_T = u(d.nmK);
                    found.NmE_T = found.Code_T;
                    return true;
                }
            return false;
        };
        svc.dis.pick = [] { return QString(); };
        svc.nightPanel = [this](orv::chart::ChartScreen &) { ++nightPanels; };
        // Stands in for the fee calculation: the count shows whether the entry asked for it.
        svc.reprice = [this](orv::chart::ChartScreen &s) { ++reprices; s.Sp_W_Slip.setText(1, 5, QStringLiteral("12345")); };
    }
    // The fixed time is set through a static call and would otherwise outlast the test.
    void TearDown() override { orv::app::Clock::reset(); }

    Class_W_Setup_Public_Jin &jin() { return setup.Kwa(1).Jin; }
    orv::chart::ChartScreen &screen(orv::chart::ChartVariant v)
    {
        // Asking again for the same variant returns the same grid with its contents. Asking for
        // the other one destroys the old screen, so references taken before that are no longer
        // valid.
        if (!m_screen || m_screen->variant != v) {
            m_screen = std::make_unique<orv::chart::ChartScreen>(v);
            m_screen->DateCombo_W_Slip = QStringLiteral("20050822");
            m_screen->Mask_W_In.at(1) = QStringLiteral("20050822");
            m_screen->Panel_W_Kwa = QStringLiteral("01.내과");
            m_screen->Panel_W_Inf.at(3) = QStringLiteral("40.03");
            m_screen->Sp_W_Slip.setText(1, 2, QStringLiteral("2005-08-22"));
        }
        return *m_screen;
    }
    orv::chart::ChartScreen &doctor() { return screen(orv::chart::ChartVariant::Doctor); }

    // Enters `code` into `row` with everything from the master; the entry's
    // notices shown as the window shows them.
    orv::chart::OrderResult enter(orv::chart::ChartScreen &s, int row, const QString &code,
                                  const orv::chart::OrderArgs &args = {})
    {
        // The services and settings are passed at this point, so a test must change them before
        // calling.
        const orv::chart::OrderResult r = orv::chart::Slip_Code_Enter(s, row, code, args, svc, setup, rec);
        // Questions are asked while the entry runs, but notices come back in the result. Showing
        // them here puts both into msgs.
        orvtest::showAll(r.notices);
        return r;
    }
    // An earlier order line written straight into the grid.
    static void line(orv::chart::ChartScreen &s, int row, const char *code, int bun, double dos = 1, double day = 1,
                     const char *yb = "")
    {
        s.Sp_W_Slip.setText(row, 1, QString::fromLatin1(code));
        s.Sp_W_Slip.setText(row, 2, QString::fromLatin1(code).toLower());
        s.Sp_W_Slip.setValue(row, 3, dos);
        s.Sp_W_Slip.setValue(row, 4, day);
        s.Sp_W_Slip.setText(row, 5, QString::fromLatin1(yb));
        // Column 20 holds the category by which the duplicate and dose rules pick earlier lines;
        // without it the line would not count for them.
        s.Sp_W_Slip.setValue(row, 20, bun);
    }
    static QString cell(const orv::chart::ChartScreen &s, int row, int col) { return s.Sp_W_Slip.text(row, col); }
    static QString cursorAt(const orv::chart::ChartScreen &s)
    {
        return QStringLiteral("%1,%2").arg(s.Sp_W_Slip.activeRow()).arg(s.Sp_W_Slip.activeCol());
    }

    // Points at the scripted messages installed by SetUp and is not deleted here. Answers are
    // queued before the entry, and the log is read after it.
    orv::app::Msg::Scripted *msgs = nullptr;
    orv::app::SetupRecord setup;
    ChartRecord rec;
    orv::chart::OrderEntryServices svc;
    // Codes given to svc.find, in call order and in the caller's own letter case.
    QStringList looked;
    int nightPanels = 0;
    int reprices = 0;

private:
    std::unique_ptr<orv::chart::ChartScreen> m_screen;
};

} // namespace orvtest::orders
