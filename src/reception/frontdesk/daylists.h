#pragma once
#include "app/db/adoconnection.h"
#include "app/db/directquery.h"
#include "app/db/readpipeline.h"
#include "app/grid/spreadmodel.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QTime>

#include <array>
#include <memory>
#include <vector>

// The front desk's three lists of the day, built from the database without
// widgets: the waiting list `Sp_W_Degi`, the cash-desk list `Sp_W_SuNap` and
// the passbook list `Sp_W_SuNapBank`, with the waiting tabs' counts.
namespace orv::reception {

// Columns of the waiting list.
enum DegiCol {
    kDegiName = 1, kDegiAge, kDegiTime, kDegiState, kDegiJubSu, kDegiKwa, kDegiSil, kDegiChartNo, kDegiIpWe,
    kDegiYmd, kDegiReserveNm, kDegiCols = kDegiReserveNm
};
// Columns of the cash-desk list used by other rules.
inline constexpr int kSuNapState = 2;
inline constexpr int kSuNapKwa = 10;
inline constexpr int kSuNapChartNo = 12;
inline constexpr int kSuNapIpWe = 13;
inline constexpr int kSuNapYmd = 14;
inline constexpr int kSuNapCols = 16;
// Columns of the passbook list that tell its payment rows apart.
inline constexpr int kBankKwa = 8;
inline constexpr int kBankNo = 9;
inline constexpr int kBankChartNo = 24;
inline constexpr int kBankYmd = 25;
inline constexpr int kBankIpWe = 38;
inline constexpr int kBankCols = 40;

// What a rebuild reads besides the database: the waiting panel's controls
// and the settings.
struct ListFilter {
    QString ymd;             // the working date "YYYYMMDD"
    int kwaTab = 0;          // selected department tab, 0 all departments
    int roomTab = 0;         // selected room sub-tab (its position is the room), 0 all rooms
    // The department codes of the department tabs 1.. (index 0 unused):
    // the number formed by the first two characters of each tab's caption.
    QList<short> tabKwa;
    int degiFilter = 1;      // ComBo_W_Degi list index; -1 none selected
    bool suNapOnly = false;  // "수납대기만"
    bool ipwonInclude = false; // "입원포함"
    bool reserveDegi = false;  // JubSu_ReserveDegi_B
    bool timeSort = false;     // JubSu_TimeSort_B
    bool ipYsAfterSunap = false; // IpYs_After_Sunap_B of the user's department slot
    bool bankListUse = false;    // Bank_List_Use_B of the user's department slot

    short selectedKwa() const { return kwaTab > 0 && kwaTab < tabKwa.size() ? tabKwa.at(kwaTab) : short(-1); }
};

// Tab counts: [room 0..20][department tab 0..9], index 0 standing for all.
struct TabCounts {
    static constexpr int kRooms = 21;
    static constexpr int kTabs = 10;
    std::array<std::array<short, kTabs>, kRooms> n{};
    short at(int room, int tab) const { return n[room][tab]; }
};

enum class CountMode { AllDepartments, Department, None };

// The counting mode of a tab selection: all departments with department
// tab 0 and room sub-tab 0, one department with tab k and room sub-tab 0,
// none with a room sub-tab selected.
CountMode countModeOf(int kwaTab, int roomTab);

// A tab caption cut back to the text before its first CR LF.
QString baseCaption(const QString &caption);
// The caption with CR LF "(n)" appended when n is at least 1.
QString countedCaption(const QString &caption, int n);

// Texts of the waiting list's column 4 for a visit: the state word, "1종검"
// for a screening visit, and the desks' marks for states 1 and 9.
QString degiStateText(short swDegi, short ipWe, short swLab, short swXray, short swPhysic);

// Windows colour number to a colour (0x00BBGGRR).
QColor winColor(qint32 c);

// The three lists, their flags and a second connection with the program's
// connection settings, kept open for the life of the window.
class DayLists
{
public:
    DayLists();
    ~DayLists();

    orv::app::SpreadModel Sp_W_Degi;
    orv::app::SpreadModel Sp_W_SuNap;
    orv::app::SpreadModel Sp_W_SuNapBank;
    TabCounts counts;
    CountMode lastMode = CountMode::None;
    int degiRows = 0;
    int suNapRows = 0;

    bool Degi_Refreshing_B = false;
    bool Degi_TabSetting_B = false;
    bool SuNap_Loading_B = false;
    short Refresh_Tick_I = 0;

    // Rebuilds the three lists and the counts for `f` through the second
    // connection; sets the shared tick counter Timer_Count_I to 0. Does
    // nothing while a rebuild runs. Each list keeps the row picked active
    // (app/grid/keptactiverow.h): a visit by its chart number, date,
    // department and kind, a payment row also by its number. A list whose query failed (the server
    // away) keeps the rows it showed, the waiting list its counts too; the
    // database's texts of the failures, each once and never a statement,
    // are kept in `errors` for the window to show. False when it did nothing.
    // The lists' connection opens on `server`, and a link the server dropped
    // is connected afresh there.
    bool Refresh_Waiting_Lists(const ListFilter &f, const orv::app::ConnectionSettings &server);
    QStringList errors;

    // One tick of the refresh timer: true when the lists are due for a
    // rebuild (the 10th tick of every 11 while `keepReading`).
    bool tick(bool keepReading);

    // The connection the lists read through (tests point it elsewhere).
    orv::app::AdoConnection &connection() { return m_db; }

private:
    bool open(const orv::app::ConnectionSettings &server);
    struct WaitingRows;
    // The waiting list's reads of a rebuild: the appointments, the visits,
    // or both (first and second).
    struct WaitingReads {
        bool appointments = false;
        bool visits = false;
        std::size_t count() const { return std::size_t(appointments) + std::size_t(visits); }
    };
    static WaitingReads waitingReads(const ListFilter &f);
    // Each list's read, sent together and then taken in this order; each
    // taken as read `n` of the rebuild. A list is written only once its
    // reads opened: the waiting list's reads are both opened first; false
    // (the list and its order left as they were) when one failed.
    bool readWaiting(const ListFilter &f, CountMode mode, const WaitingReads &reads);
    void readAppointments(const ListFilter &f, CountMode mode, WaitingRows &rows, orv::app::DirectQuery &rs);
    void readVisits(const ListFilter &f, CountMode mode, WaitingRows &rows, orv::app::DirectQuery &rs);
    void count(const ListFilter &f, CountMode mode, short kwa, short room);
    void readCashDesk(const ListFilter &f, std::size_t n);
    void readPassbook(const ListFilter &f, std::size_t n);
    // Read `n` of the rebuild in `rs`; false with `errors` told why.
    bool open(std::size_t n, orv::app::DirectQuery &rs);

    orv::app::AdoConnection m_db;
    orv::app::ReadPipeline m_reads{m_db};
    // The order the waiting list and the passbook were last put in, from
    // the order read (empty when they were left as read).
    std::vector<int> m_waitingOrder;
    std::vector<int> m_passbookOrder;
    std::vector<orv::app::Sql> m_readSql;
    // The texts read by each list, and the last text and amount of each of
    // its columns, kept for the rebuilds of one day: a rebuild finds the
    // texts the grid's cells already hold.
    enum { kWaitingPool, kCashDeskPool, kPassbookPool, kPools };
    class ColumnTexts;
    ColumnTexts &texts(int list, int columns);
    std::unique_ptr<ColumnTexts> m_texts[kPools];
    QString m_poolDay;
};

// Whether a text set on the refresh hook asks for a rebuild: its first 16
// characters, trimmed and upper-cased, read "MODIFY".
bool isModifyRequest(const QString &text);

// The tool bar's clock text "오전 h:mm:ss" / "오후 h:mm:ss".
QString clockCaption(const QTime &t);

} // namespace orv::reception
