#pragma once
#include "masterdata/db/masterwrite.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace orv::app {
class DirectQuery;
class ReadPipeline;
} // namespace orv::app

// One dated version of an item of the drug and fee master (`medi`), with the
// version's consignment numbers per department (`medisutakkwa`) and the
// item's dose bands (`mediagewt`, shared by all versions of the item).
//
// Versions: a version applies from its start date `Ymd_t` until the next
// version's start date; dates compare as "YYYYMMDD" texts. "Valid at D" is
// the version with the greatest start date not after D ("99999999" gives
// the newest); "exactly at D" the version starting on D.
//
// Item, insurance and disease codes compare without regard to letter case
// (a100 and A100 are one item); item codes are stored as typed, insurance
// and linked disease codes upper-case.
//
// Lookups and the save run on `db` (the program's connection when not
// given), each in record sets of its own. A lookup whose read fails answers
// false or an empty name, the failure left for the windows' reporter. The
// reads of a lookup (and of several, Find_Each) go to the shared server
// together: one round trip.
class Class_W_Rec_Medi
{
public:
    static constexpr int kBands = 20;
    // Bytes of the item code's column (`code_t`): the code box takes no more.
    static constexpr int kCodeBytes = 10;
    // Per-department slots; the department-list positions 1..36 are used.
    static constexpr int kKwaSlots = 60;
    static constexpr int kKwaPositions = 36;

    // True when the last Find_B loaded a version.
    bool Finded_B = false;
    // True when the last Find_B could not read the master (the database
    // failed; the failure is left for the windows' reporter): the code was
    // not looked up, which is not "no such item".
    bool ReadFailed_B = false;
    QString Ymd_t;
    QString Code_T;
    QString CodeY_T;
    QString NmK_T;
    QString NmE_T;
    short BunHouNung_I = 0;
    QString BunSungBun_T;
    QString NmOffice_T;
    QString UnitMeYak_T;
    QString UnitJoJe_T;
    QString JoGunJoJe_T;
    QString JoGunChongGu_T;
    double JeGoJukJungSu_S = 0;
    short DeChe_I = 0;
    short JunMun_I = 0;
    short MyMedi_I = 0;
    short BunBoHum_I = 0;
    short BunHakJang_I = 0;
    short BunWonNeWe_I = 0;
    short BunChongGu_I = 0;
    short BunILBan_I = 0;
    short BunMaYak_I = 0;
    // Prices in won.
    double PriceJe_S = 0;
    double PriceHeng_S = 0;
    double PriceIL_S = 0;
    double PriceSan_S = 0;
    double PriceJa_S = 0;
    double PriceGan_S = 0;
    QString CodeMediAdd1_T;
    QString CodeMediAdd2_T;
    QString CodeMediAdd3_T;
    QString CodeDisAdd1_T;
    QString CodeDisAdd2_T;
    double AskGiGan_S = 0;
    double AskWeek_S = 0;
    double AskMonth_S = 0;
    // Basis of the dose bands: 0 none, 1 age, 2 body weight.
    short AgeWt_I = 0;
    short AgeWtCount_I = 0;
    QString DurSw_T;
    short DurAge_I = 0;
    short DurAgeSw_I = 0;

    // Dose bands 1..20: upper bound (inclusive), daily dose, days, usage code
    // (trimmed when set and read) and PS flag. Outside 1..20 a read gives
    // 0 or "" and a write changes nothing.
    double AgeWt_S(int band) const;
    void setAgeWt_S(int band, double v);
    double Dos_S(int band) const;
    void setDos_S(int band, double v);
    double Day_S(int band) const;
    void setDay_S(int band, double v);
    QString YB_T(int band) const;
    void setYB_T(int band, const QString &v);
    short WonNeWe_I(int band) const;
    void setWonNeWe_I(int band, short v);
    // Consignment number at a department-list position (1..60; trimmed). A
    // caller holding a department code converts it with
    // Class_W_Const::Kwa_Position_I (dental 50..59 are positions 27..36).
    QString SuTakHosNo_T(int position) const;
    void setSuTakHosNo_T(int position, const QString &v);

    // Every text empty, every number 0, Finded_B false, bands and slots empty.
    void Clear();

    // Loads one version of `FindItem` (trimmed):
    //  - `Ycode` not blank: the version valid at `Ymd` of the item whose
    //    insurance code is `Ycode`;
    //  - else the version of the item code valid at `Ymd` (`NotYmdFindSw`)
    //    or exactly at `Ymd`; when there is none, the version valid at `Ymd`
    //    of an item whose insurance code is `FindItem`.
    // Texts are loaded trimmed (Ymd_t and DurSw_T as stored), CodeY_T
    // upper-case. When the loaded item code is `FindItem`, the version's
    // consignment numbers and, unless `NotAgeSw`, the item's first 20 bands
    // by ascending bound are loaded too (AgeWtCount_I then counts them; with
    // no band rows it keeps the row's value). False, with Finded_B false,
    // when nothing was found or the database failed.
    bool Find_B(const QString &Ymd, const QString &FindItem, bool NotYmdFindSw, bool NotAgeSw,
                const QString &Ycode = QString(), orv::app::AdoConnection &db = orv::app::programDb());
    // Each of `items` loaded as Find_B(Ymd, item, NotYmdFindSw, true) loads
    // it, in their order (Finded_B tells which were found).
    static std::vector<Class_W_Rec_Medi> Find_Each(const QString &Ymd, const QStringList &items, bool NotYmdFindSw,
                                                   orv::app::AdoConnection &db = orv::app::programDb());
    // Whether any version of the item code exists; false for a blank code or
    // a database error. Leaves the record alone.
    bool Find_Is_B(const QString &FindItem, orv::app::AdoConnection &db = orv::app::programDb()) const;
    // The name of one version (valid at `Ymd` or exactly at it) of the item
    // code, or of the insurance code when `YcodeFind_B`: the Korean name
    // (`NmkSw`) or the English one, each falling back on the other; empty
    // when blank, not found or failed. Leaves the record alone.
    QString Find_MediName_T(const QString &Ymd, const QString &FindItem, bool NmkSw, bool NotYmdFindSw,
                            bool YcodeFind_B, orv::app::AdoConnection &db = orv::app::programDb()) const;

    // Saves the record as the version (Code_T, Ymd_t), replacing the row of
    // that item and date or adding one; other versions stay. The item code is
    // trimmed and cut to kCodeBytes, and every row of the version is looked
    // up and written by the code so cut: a longer code saved twice updates
    // the version it was cut to.
    //  - Refused without a message when the trimmed Ymd_t is not 8
    //    characters or Code_T is blank.
    //  - AgeWtCount_I becomes the number of bands whose bound is above 0.
    //  - When the version exists under another insurance code, asks
    //    "수가코드 <code>에 <name> 자료가 있습니다." / "저장하시겠습니까?"
    //    (OK/Cancel, "확인"); Cancel writes nothing.
    //  - One transaction writes the row (texts cut to their column widths,
    //    the basis AgeWt_I only with `AgeWtInsert`), replaces the version's
    //    consignment numbers (positions 1..36 that have one) and, with
    //    `AgeWtInsert`, the item's bands (bands with a bound above 0,
    //    numbered 1..n). Any failure rolls everything back; the verdict then
    //    carries the database's first error for the caller to show, as it
    //    does when the version could not be read first.
    // A refusal or a cancelled question give Verdict::failed() (nothing more
    // to show); a connection that could not be opened gives its failure,
    // taken.
    orv::app::Verdict Insert_B(bool AgeWtInsert, orv::app::AdoConnection &db = orv::app::programDb());

private:
    struct Band {
        double bound = 0;
        double dos = 0;
        double day = 0;
        QString yb;
        short wonNeWe = 0;
    };
    static bool bandInRange(int band) { return band >= 1 && band <= kBands; }
    Band *band(int n) { return bandInRange(n) ? &m_bands[n - 1] : nullptr; }
    const Band *band(int n) const { return bandInRange(n) ? &m_bands[n - 1] : nullptr; }
    orv::app::Verdict confirmReplacing(const QString &code, const QString &ymd, orv::app::AdoConnection &db) const;
    struct Lookup;
    // Loads what `l` asked of `reads`, the reads `sent`; Find_B's answer.
    bool take(orv::app::ReadPipeline &reads, const std::vector<orv::app::Sql> &sent, const Lookup &l,
              orv::app::AdoConnection &db);
    void loadVersion(const orv::app::DirectQuery &rs);
    void loadSuTak(orv::app::DirectQuery &rs);
    void loadBands(orv::app::DirectQuery &rs);

    std::array<Band, kBands> m_bands{};
    std::array<QString, kKwaSlots> m_suTak{};
};

// The program-wide record shared by every desk: each Find_B overwrites it.
Class_W_Rec_Medi &MediRec();
