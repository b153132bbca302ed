#include "reception/frontdesk/daylists.h"

#include "app/base/publicstate.h"
#include "app/db/adorecordset.h"
#include "app/db/class_adoengine.h"
#include "app/grid/spreadhelpers.h"
#include "app/rules/class_w_const.h"

#include <algorithm>

using namespace orv::app;

namespace orv::reception {

namespace {

constexpr auto kAppointments =
    "SELECT reserve.ymd_t ymd_t, reserve.chartno_t chartno_t, person.nm_t nm_t, person.age_t age_t,"
    " reserve.reservenm_t reservenm_t, reserve.time_t time_t, reserve.kwa_i kwa_i, reserve.sil_i sil_i"
    " FROM reserve LEFT JOIN person ON reserve.chartno_t = person.chartno_t"
    " WHERE reserve.ymd_t = ? AND reserve.sw_i = 0";
constexpr auto kAppointmentsOrder = " ORDER BY reserve.time_t ASC";

constexpr auto kVisits =
    "SELECT nm_t, age_t, timejubsu_t, sw_degi_i, bunjubsu_i, sw_lab_i, sw_xray_i, sw_physic_i,"
    " kwa_i, sil_i, chartno_t, ipwe_i, ymd_t, new_i FROM list WHERE ymd_t = ? AND ipwe_i <> 3";
constexpr auto kVisitsOrder = " ORDER BY sw_degi_i ASC, bunjubsu_i DESC, timejubsu_t ASC";

// The added condition of each state-filter item, by list index.
constexpr const char *kDegiFilters[] = {
    " AND (sw_degi_i = 1 OR sw_degi_i = 2 OR sw_etc1_i = 1 OR sw_etc1_i = 3) AND bunjubsu_i < 21",
    " AND sw_degi_i = 1",
    " AND sw_degi_i = 2",
    "", // appointments only
    " AND sw_etc1_i = 1",
    " AND sw_etc1_i = 3",
    " AND sw_etc1_i = 9",
    " AND bunjubsu_i >= 21",
};
constexpr int kAppointmentFilter = 3;

constexpr auto kCashDesk =
    "SELECT nm_t, sw_sunap_i, age_t, price_s_dc_s, price_s_sunap_s, price_s_sunapii_s, price_s_sunapedii_s,"
    " price_s_sunaped_s, price_s_misu_s, price_s_misuip_s, price_s_hunmisu_s, kwa_i, sil_i, chartno_t, ipwe_i,"
    " ymd_t, price_s_misuipcd_s, cardname_t, timejinrou_t FROM list WHERE sw_degi_i = 9";
constexpr auto kCashDeskDay = " AND ymd_t = ? AND (ipwe_i = 1 OR ipwe_i = 25)";
constexpr auto kCashDeskAllKinds = " AND ymd_t = ?";
constexpr auto kCashDeskIpReceipts =
    " AND (((ipwe_i = 1 OR ipwe_i = 25) AND ymd_t = ?) OR (ipwe_i = 3 AND (ymd_t = ? OR sw_sunap_i = 0)))";
constexpr auto kCashDeskOrder = " ORDER BY sw_sunap_i ASC, timejinrou_t DESC, nm_t";

constexpr auto kPassbook = "SELECT * FROM list_append WHERE ymd_t = ? AND delete_i = 0";
constexpr auto kPassbookOrder = " ORDER BY sw_sunap_i ASC, timejinrou_t DESC";
constexpr int kPassbookStartRows = 500;

constexpr short kScreeningKind = 25;

// The department and room conditions of the selected tabs, for a column
// prefix ("" or "reserve.").
void addTabConditions(Sql &q, const ListFilter &f, const char *prefix)
{
    const QString p = QLatin1String(prefix);
    if (f.kwaTab > 0) {
        q.text += QStringLiteral(" AND %1kwa_i = ?").arg(p);
        q.args << int(f.selectedKwa());
    }
    if (f.roomTab > 0) {
        q.text += QStringLiteral(" AND %1sil_i = ?").arg(p);
        q.args << f.roomTab;
    }
}

QString num(const QVariant &v) { return QString::number(v.toInt()); }

QString mark(short state, QChar desk)
{
    switch (state) {
    case 1: return QString(desk) + QLatin1Char('>');
    case 2: return QString(desk) + QLatin1Char('-');
    case 3: return QString(desk) + QLatin1Char('<');
    case 9: return QString(desk) + QLatin1Char('*');
    default: return {};
    }
}

} // namespace

CountMode countModeOf(int kwaTab, int roomTab)
{
    if (roomTab > 0)
        return CountMode::None;
    return kwaTab == 0 ? CountMode::AllDepartments : CountMode::Department;
}

QString baseCaption(const QString &caption)
{
    const qsizetype at = caption.indexOf(QLatin1String("\r\n"));
    return at < 0 ? caption : caption.left(at);
}

QString countedCaption(const QString &caption, int n)
{
    return n >= 1 ? caption + QStringLiteral("\r\n(%1)").arg(n) : caption;
}

QString degiStateText(short swDegi, short ipWe, short swLab, short swXray, short swPhysic)
{
    QString t;
    switch (swDegi) {
    case 1: t = QStringLiteral("1대기"); break;
    case 2: t = QStringLiteral("2보류"); break;
    case 3: t = QStringLiteral("3삭제"); break;
    case 9: t = QStringLiteral("9완료"); break;
    default: break;
    }
    if (ipWe == kScreeningKind)
        t = QStringLiteral("1종검");
    if (swDegi == 1 || swDegi == 9)
        t += mark(swLab, QLatin1Char('L')) + mark(swXray, QLatin1Char('X')) + mark(swPhysic, QLatin1Char('P'));
    return t;
}

QColor winColor(qint32 c) { return QColor(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff); }

bool isModifyRequest(const QString &text) { return text.left(16).trimmed().toUpper() == QLatin1String("MODIFY"); }

QString clockCaption(const QTime &t)
{
    const int h12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    return (t.hour() < 12 ? QStringLiteral("오전 ") : QStringLiteral("오후 "))
           + QStringLiteral("%1:%2:%3").arg(h12).arg(t.minute(), 2, 10, QLatin1Char('0')).arg(t.second(), 2, 10,
                                                                                             QLatin1Char('0'));
}

DayLists::DayLists()
    : Sp_W_Degi(0, kDegiCols), Sp_W_SuNap(0, kSuNapCols), Sp_W_SuNapBank(0, kBankCols)
{
}

DayLists::~DayLists() { m_db.Close(); }

bool DayLists::open() { return m_db.IsOpen() || Class_W_SubFunction::Open_TempDb_B(m_db); }

bool DayLists::tick(bool keepReading)
{
    ++Refresh_Tick_I;
    const bool due = Refresh_Tick_I == 10 && keepReading;
    if (Refresh_Tick_I > 10)
        Refresh_Tick_I = 0;
    return due;
}

bool DayLists::Refresh_Waiting_Lists(const ListFilter &f)
{
    if (Degi_Refreshing_B)
        return false;
    Degi_Refreshing_B = true;
    errors.clear();
    PublicState::Timer_Count_I = 0;
    const CountMode mode = countModeOf(f.kwaTab, f.roomTab);
    if (mode != CountMode::None) {
        counts = TabCounts();
        lastMode = mode;
    }
    Sp_W_Degi.setMaxRows(0);
    Sp_W_SuNap.setMaxRows(0);
    if (open()) {
        const bool appointmentsOnly = f.degiFilter == kAppointmentFilter;
        if (appointmentsOnly || f.reserveDegi)
            readAppointments(f, mode);
        if (!appointmentsOnly)
            readVisits(f, mode);
        sortAndColour(f, appointmentsOnly);
        readCashDesk(f);
        if (f.bankListUse)
            readPassbook(f);
    }
    degiRows = Sp_W_Degi.MaxRows();
    suNapRows = Sp_W_SuNap.MaxRows();
    SuNap_Loading_B = false;
    Degi_Refreshing_B = false;
    return true;
}

void DayLists::count(const ListFilter &f, CountMode mode, short kwa, short room)
{
    auto add = [&](int r, int k) {
        if (r >= 0 && r < TabCounts::kRooms && k >= 0 && k < TabCounts::kTabs)
            ++counts.n[r][k];
    };
    if (mode == CountMode::AllDepartments) {
        add(0, 0);
        for (int k = 1; k < f.tabKwa.size(); ++k) {
            if (f.tabKwa.at(k) != kwa)
                continue;
            if (k <= 9) {
                add(0, k);
                if (room >= 1 && room <= 20) {
                    add(room, k);
                    add(room, 0);
                }
            }
            break;
        }
    } else if (mode == CountMode::Department) {
        add(0, f.kwaTab);
        if (room >= 1 && room <= 20)
            add(room, f.kwaTab);
    }
}

void DayLists::readAppointments(const ListFilter &f, CountMode mode)
{
    Sql q(kAppointments, {f.ymd});
    addTabConditions(q, f, "reserve.");
    q.text += QLatin1String(kAppointmentsOrder);
    AdoRecordset rs;
    const short r = rs.Open(m_db, q);
    if (r == 0) {
        errors << m_db.Errors.value(0) << q.text;
        return;
    }
    const QString jubsu0 = Class_W_Const::Item_PersonJubSuBun_T(0);
    for (; !rs.Eof(); rs.MoveNext()) {
        const int row = Sp_W_Degi.MaxRows() + 1;
        Sp_W_Degi.setMaxRows(row);
        const short kwa = short(rs.Int(QStringLiteral("kwa_i")));
        const short sil = short(rs.Int(QStringLiteral("sil_i")));
        Sp_W_Degi.setText(row, kDegiName, rs.Text(QStringLiteral("nm_t")).trimmed());
        Sp_W_Degi.setText(row, kDegiAge, rs.Text(QStringLiteral("age_t")).trimmed());
        Sp_W_Degi.setText(row, kDegiTime, rs.Text(QStringLiteral("time_t")).trimmed());
        Sp_W_Degi.setText(row, kDegiState, QStringLiteral("1예약"));
        Sp_W_Degi.setText(row, kDegiJubSu, jubsu0);
        Sp_W_Degi.setText(row, kDegiKwa, QString::number(kwa));
        Sp_W_Degi.setText(row, kDegiSil, QString::number(sil));
        Sp_W_Degi.setText(row, kDegiChartNo, rs.Text(QStringLiteral("chartno_t")).trimmed());
        Sp_W_Degi.setText(row, kDegiIpWe, QStringLiteral("1"));
        Sp_W_Degi.setText(row, kDegiYmd, rs.Text(QStringLiteral("ymd_t")).trimmed());
        Sp_W_Degi.setText(row, kDegiReserveNm, rs.Text(QStringLiteral("reservenm_t")).trimmed());
        if (mode == CountMode::AllDepartments)
            count(f, mode, kwa, sil);
    }
}

void DayLists::readVisits(const ListFilter &f, CountMode mode)
{
    Sql q(kVisits, {f.ymd});
    if (f.degiFilter >= 0 && f.degiFilter < int(std::size(kDegiFilters)))
        q.text += QLatin1String(kDegiFilters[f.degiFilter]);
    addTabConditions(q, f, "");
    q.text += QLatin1String(kVisitsOrder);
    AdoRecordset rs;
    if (rs.Open(m_db, q) == 0) {
        errors << m_db.Errors.value(0) << q.text;
        return;
    }
    for (; !rs.Eof(); rs.MoveNext()) {
        const int row = Sp_W_Degi.MaxRows() + 1;
        Sp_W_Degi.setMaxRows(row);
        const short kwa = short(rs.Int(QStringLiteral("kwa_i")));
        const short sil = short(rs.Int(QStringLiteral("sil_i")));
        const short ipWe = short(rs.Int(QStringLiteral("ipwe_i")));
        QString name = rs.Text(QStringLiteral("nm_t")).trimmed();
        if (rs.Int(QStringLiteral("new_i")) == 1)
            name += QStringLiteral("(신");
        Sp_W_Degi.setText(row, kDegiName, name);
        Sp_W_Degi.setText(row, kDegiAge, rs.Text(QStringLiteral("age_t")).trimmed());
        Sp_W_Degi.setText(row, kDegiTime, rs.Text(QStringLiteral("timejubsu_t")).trimmed());
        Sp_W_Degi.setText(row, kDegiState,
                          degiStateText(short(rs.Int(QStringLiteral("sw_degi_i"))), ipWe,
                                        short(rs.Int(QStringLiteral("sw_lab_i"))),
                                        short(rs.Int(QStringLiteral("sw_xray_i"))),
                                        short(rs.Int(QStringLiteral("sw_physic_i")))));
        Sp_W_Degi.setText(row, kDegiJubSu,
                          Class_W_Const::Item_PersonJubSuBun_T(short(rs.Int(QStringLiteral("bunjubsu_i")))));
        Sp_W_Degi.setText(row, kDegiKwa, QString::number(kwa));
        Sp_W_Degi.setText(row, kDegiSil, QString::number(sil));
        Sp_W_Degi.setText(row, kDegiChartNo, rs.Text(QStringLiteral("chartno_t")).trimmed());
        Sp_W_Degi.setText(row, kDegiIpWe, QString::number(ipWe));
        Sp_W_Degi.setText(row, kDegiYmd, rs.Text(QStringLiteral("ymd_t")).trimmed());
        count(f, mode, kwa, sil);
    }
}

void DayLists::sortAndColour(const ListFilter &f, bool appointmentsOnly)
{
    if (!appointmentsOnly) {
        // Stable sorts from the last key to the first give the three-key order.
        const int keys[3][2] = {{kDegiState, Qt::AscendingOrder}, {kDegiJubSu, Qt::DescendingOrder},
                                {kDegiTime, Qt::AscendingOrder}};
        const int timeKeys[3][2] = {{kDegiTime, Qt::AscendingOrder}, {kDegiJubSu, Qt::DescendingOrder},
                                    {kDegiState, Qt::AscendingOrder}};
        const auto &k = f.timeSort ? timeKeys : keys;
        for (int i = 2; i >= 0; --i)
            M_DefModule::Spread_Sort(Sp_W_Degi, k[i][0], Qt::SortOrder(k[i][1]), 1, kDegiCols, 1,
                                     Sp_W_Degi.MaxRows());
    }
    for (int row = 1; row <= Sp_W_Degi.MaxRows(); ++row) {
        const QString word = Sp_W_Degi.text(row, kDegiState).trimmed().mid(1, 2);
        qint32 c = 0;
        if (word == QStringLiteral("보류"))
            c = Class_W_Const::Color_Green;
        else if (word == QStringLiteral("예약"))
            c = Class_W_Const::Color_Blue;
        for (int col = 1; col <= kDegiCols; ++col)
            Sp_W_Degi.setForeColor(row, col, winColor(c));
    }
}

void DayLists::readCashDesk(const ListFilter &f)
{
    SuNap_Loading_B = true;
    Sql q(kCashDesk);
    addTabConditions(q, f, "");
    if (f.suNapOnly)
        q.text += QLatin1String(" AND sw_sunap_i = 0");
    if (!f.ipwonInclude) {
        q.text += QLatin1String(kCashDeskDay);
        q.args << f.ymd;
    } else if (!f.ipYsAfterSunap) {
        q.text += QLatin1String(kCashDeskAllKinds);
        q.args << f.ymd;
    } else {
        q.text += QLatin1String(kCashDeskIpReceipts);
        q.args << f.ymd << f.ymd;
    }
    q.text += QLatin1String(kCashDeskOrder);
    AdoRecordset rs;
    if (rs.Open(m_db, q) == 0) {
        errors << m_db.Errors.value(0) << q.text;
        return;
    }
    const QColor orange = winColor(Class_W_Const::Color_Pinc);
    const QColor red = winColor(Class_W_Const::Color_Red);
    SpreadModel &g = Sp_W_SuNap;
    for (; !rs.Eof(); rs.MoveNext()) {
        const int row = g.MaxRows() + 1;
        g.setMaxRows(row);
        const short ipWe = short(rs.Int(QStringLiteral("ipwe_i")));
        const double dc = rs.Num(QStringLiteral("price_s_dc_s"));
        if (ipWe == kScreeningKind)
            g.setText(row, 0, QStringLiteral("종검"));
        QString name = rs.Text(QStringLiteral("nm_t")).trimmed();
        if (dc > 0)
            name += QStringLiteral("(%1)").arg(QString::number(dc, 'f', 0));
        g.setText(row, 1, name);
        g.setText(row, 2, num(rs.Fields(QStringLiteral("sw_sunap_i"))));
        g.setValue(row, 3, rs.Num(QStringLiteral("price_s_sunap_s")));
        g.setText(row, 4, rs.Text(QStringLiteral("age_t")).trimmed());
        const double suNapII = rs.Num(QStringLiteral("price_s_sunapii_s"));
        g.setValue(row, 5, suNapII);
        g.setValue(row, 6, rs.Num(QStringLiteral("price_s_sunapedii_s")) - suNapII);
        g.setValue(row, 7, rs.Num(QStringLiteral("price_s_misu_s")));
        g.setValue(row, 8, rs.Num(QStringLiteral("price_s_misuip_s")));
        g.setValue(row, 9, rs.Num(QStringLiteral("price_s_hunmisu_s")));
        g.setText(row, 10, num(rs.Fields(QStringLiteral("kwa_i"))));
        g.setText(row, 11, num(rs.Fields(QStringLiteral("sil_i"))));
        g.setText(row, 12, rs.Text(QStringLiteral("chartno_t")).trimmed());
        g.setText(row, 13, QString::number(ipWe));
        g.setText(row, 14, rs.Text(QStringLiteral("ymd_t")).trimmed());
        g.setValue(row, 15, rs.Num(QStringLiteral("price_s_misuipcd_s")));
        g.setText(row, 16, rs.Text(QStringLiteral("cardname_t")).trimmed());
        const bool awaitingIpReceipt = (ipWe == 3 && f.ipYsAfterSunap) || (ipWe == 2 && !f.ipYsAfterSunap);
        const bool paidBefore = rs.Num(QStringLiteral("price_s_sunaped_s")) > 0;
        for (int col = 1; col <= 14; ++col) {
            if (awaitingIpReceipt)
                g.setBackColor(row, col, orange);
            if (paidBefore)
                g.setForeColor(row, col, red);
        }
    }
}

void DayLists::readPassbook(const ListFilter &f)
{
    SpreadModel &g = Sp_W_SuNapBank;
    g.setMaxRows(0);
    g.setMaxRows(kPassbookStartRows);
    Sql q(kPassbook, {f.ymd});
    if (!f.ipwonInclude)
        q.text += QLatin1String(" AND ipwe_i = 1");
    addTabConditions(q, f, "");
    if (f.suNapOnly)
        q.text += QLatin1String(" AND sw_sunap_i = 0");
    q.text += QLatin1String(kPassbookOrder);
    AdoRecordset rs;
    int row = 0;
    if (rs.Open(m_db, q) == 0) {
        errors << m_db.Errors.value(0) << q.text;
    } else {
        // Columns 1..40: the field of each, and whether it is an amount.
        static const char *const kFields[kBankCols] = {
            "nm_t", "age_t", "sw_sunap_i", "price_s_sunaphal_s", nullptr, "price_s_dc_s", nullptr, "kwa_i", "no_i",
            "price_s_sunaphan_s", "price_s_sunaphan_cd_s", "price_s_sunaphan_ch_s", "price_s_misu_s",
            "price_s_misuip_cd_s", "price_s_misuip_ch_s", "price_s_dc_s", "price_s_bi_s", "price_b_tot_s",
            "price_b_cho_s", "price_b_bu_s", "price_b_jang_s", "price_b_de_s", "memo_t", "chartno_t", "ymd_t",
            "timejinrou_t", "nm_dr_t", "nm_sunap_t", "price_s_hanbul_s", "price_s_hanbul_cd_s",
            "price_s_hanbul_ch_s", "cardnm_sunaphan_cd_t", "cardnm_misuip_cd_t", "cardnm_hanbul_cd_t",
            "price_s_sunaphan_s", "price_s_sunaphan_ch_s", "price_s_sunaphan_cd_s", "ipwe_i", "delete_i",
            "price_s_dc_sunap_s"};
        auto amount = [](int col) { return (col >= 4 && col <= 6) || (col >= 10 && col <= 22) || (col >= 29 && col <= 31); };
        QList<int> pos(kBankCols + 1, -1);
        for (int col = 1; col <= kBankCols; ++col)
            if (kFields[col - 1])
                pos[col] = rs.FieldIndex(QLatin1String(kFields[col - 1]));
        const int hal = rs.FieldIndex(QStringLiteral("price_s_sunaphal_s"));
        const int dc = rs.FieldIndex(QStringLiteral("price_s_dc_s"));
        const int ipWe = rs.FieldIndex(QStringLiteral("ipwe_i"));
        for (; !rs.Eof(); rs.MoveNext()) {
            ++row;
            if (row > g.MaxRows())
                g.setMaxRows(row);
            for (int col = 1; col <= kBankCols; ++col) {
                if (pos[col] < 0)
                    continue;
                const QVariant v = rs.Fields(pos[col]);
                if (amount(col))
                    g.setValue(row, col, v.toDouble());
                else if (v.typeId() == QMetaType::QString)
                    g.setText(row, col, v.toString().trimmed());
                else
                    g.setText(row, col, QString::number(v.toDouble(), 'f', 0));
            }
            g.setValue(row, 5, rs.Fields(hal).toDouble() + rs.Fields(dc).toDouble());
            g.setText(row, 7, rs.Fields(ipWe).toInt() == 1 ? QStringLiteral("1") : QStringLiteral("0"));
        }
    }
    g.setMaxRows(row);
}

} // namespace orv::reception
