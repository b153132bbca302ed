/*
 * Turns day counts into rows of the automatic-fee table and gives those rows their display names.
 * The five day lookups share bandRow and differ only in their first row, band table and last row.
 * DesignName reads a list whose order is the row numbering, so the bands, the name list and the
 * row constants of the class have to change together.
 */
#include "billing/rules/class_w_zxconst.h"

#include <QStringList>

#include <array>

namespace {

// One band: counts from..to give `row`, or first + count when `row` is 0.
struct Band {
    // Both bounds are inclusive. A `row` of 0 is only the marker for one row per day, so a band
    // cannot point at a table row 0.
    short from;
    short to;
    short row;
};

// The row of a count: 0 counts as one day; anything past the bands (or
// negative) takes the last band.
template <std::size_t N>
short bandRow(short days, short zeroRow, const std::array<Band, N> &bands, short lastRow)
{
    // Handled apart because the bands start at 1; 0 days and 1 day both give zeroRow.
    if (days == 0)
        return zeroRow;
    // In a band marked 0 each day has its own row: with zeroRow 21, 1 day gives 21 and 15 days
    // give 35.
    for (const Band &b : bands)
        if (days >= b.from && days <= b.to)
            return b.row == 0 ? short(zeroRow - 1 + days) : b.row;
    // For dispensing, 61 days and -3 days both end here and give row 38.
    return lastRow;
}

// The per-day rows must end just before the first fixed row: 15 days reach row 35, and 16 to 30
// days share row 36.
constexpr std::array<Band, 3> kDispensing{{{1, 15, 0}, {16, 30, 36}, {31, 60, 37}}};
constexpr std::array<Band, 3> kPrescription{{{1, 15, 0}, {16, 30, 96}, {31, 60, 97}}};
// Counted from row 103, 13 days give 115, right before 116. 89 days still give 120, while 90 pass
// the bands and give 121.
constexpr std::array<Band, 6> kManagementOut{
    {{1, 13, 0}, {14, 19, 116}, {20, 27, 117}, {28, 39, 118}, {40, 59, 119}, {60, 89, 120}}};
constexpr std::array<Band, 6> kManagementIn{
    {{1, 13, 0}, {14, 19, 135}, {20, 27, 136}, {28, 39, 137}, {40, 59, 138}, {60, 89, 139}}};
constexpr std::array<Band, 2> kExceptionDispensing{{{1, 15, 0}, {16, 30, 156}}};

QString u(const char *s) { return QString::fromUtf8(s); }

// "1일분" for the first row of a band, then indented day texts.
void dayRows(QStringList &names, const char *first, int days, const QStringList &tail)
{
    // Adds `days` names plus one for each tail text: 15 days with three tail texts fill 18 rows.
    names << u(first);
    for (int d = 2; d <= days; ++d)
        names << QStringLiteral("          %1").arg(u("%1일분").arg(d));
    for (const QString &t : tail)
        names << QStringLiteral("          ") + t;
}

QStringList designNames()
{
    // The position in this list is the row number, starting at 1. Adding or dropping a name shifts
    // all the names after it away from their rows.
    QStringList n;
    const QString in = QStringLiteral("          ");
    n << u("초진료 (성인진료)") << in + u("심야진료") << in + u("공휴진료") << in + u("6세미만 가산금")
      << u("재진료 (성인진료)") << in + u("심야진료") << in + u("공휴진료") << in + u("6세미만 가산금")
      << u("진찰 없이 물리치료") << u("타인이 처방전 수령") << u("방사선전문의 판독료 가산율")
      << u("피하주사수기료") << u("정맥주사수기료") << u("점적주사 100ml미만 수기료")
      << u("점적주사 100~500ml미만 수기료") << u("점적주사 501~1000ml미만 수기료") << u("점적주사 8세미만 가산율")
      << u("기타주사 8세미만 가산율") << u("입원 처방조제 복약 지도료") << u("처방조제 6세미만 가산율");
    const QStringList longBands{u("16~30일분"), u("31~60일분"), u("60일분 초가")};
    // Fills rows 21 to 38, the range of JJ_Day_P.
    dayRows(n, "내복약조제료 1일분", 15, longBands);
    n << u("외용약조제료 단독") << u("외용약조제료 내복과동시") << u("의약품관리료 외래") << in + u("입원")
      << u("점수당 단가") << u("보험외래 정액시 본인부담금(원내/원외)")
      << u("보험외래 65세이상 정액시 본인부담금(원내/원외)") << u("보험외래 정율시 본인부담율(원내/원외)")
      << u("의료보호1종 본인부담금(원내/원외)") << u("의료보호2종 본인부담금(원내/원외)")
      << u("의료보호2종 장애인 본인부담금(원내/원외)") << u("의료보호2종 장애인 기금(원내/원외)")
      << u("의료보호2종 본인부담율(원내/원외)") << u("공제 본인부담금(원내/원외)") << u("보험외래 정액 기준금액")
      << u("보험 행위료 가산율") << u("보호 행위료 가산율") << u("자보 행위료 가산율") << u("산재 행위료 가산율")
      << u("자보 의료 보수율") << u("자보 약가 가산율") << u("마취 1세미만 가산율") << u("마취 8세미만 가산율")
      << u("마취 70세이상 가산율") << u("마취, 처치, 수술 심야 가산율") << u("마취, 처치, 수술 공휴 가산율")
      << u("캐스트 8세미만 가산율") << u("방사선 8세미만 가산율") << u("방사선 횟수 가산율")
      << u("방사선 특수촬영 8세미만 가산율") << u("보험입원료 16~30일 가산율") << u("보험입원료 30일 초과 가산율")
      << u("자보입원 180일 초가 가산율") << u("산재입원료 51~150일 가산율") << u("산재입원료 150일초과 가산율")
      << u("투석환자 본인부담율") << u("보험입원 본인부담율") << u("보호1종입원 본인부담율")
      << u("보호2종입원 본인부담율") << u("보호2종장애입원 본인부담율") << u("제2수술 산정율")
      << u("기능검사 8세미만 가산율");
    // Fills rows 81 to 98, the range of CJ_Day_P; the four single names after it take rows 99 to
    // 102.
    dayRows(n, "내복약처방전 1일분", 15, longBands);
    n << u("외용약단독처방전료") << u("외용약내복과동시처방전료") << u("주사단독처방전료") << u("주사내복과동시처방전료");
    const QStringList managementBands{u("14일분이상 19일분"), u("20일분이상 27일분"), u("28일분이상 39일분"),
                                      u("40일분이상 59일분"), u("60일분이상 89일분"), u("90일분이상")};
    // Fills rows 103 to 121, and the inpatient call after it rows 122 to 140, each with 13 day
    // rows and 6 bands.
    dayRows(n, "의약품관리료 외래 1일분", 13, managementBands);
    dayRows(n, "의약품관리료 입원 1일분", 13, managementBands);
    // Fills rows 141 to 157. Two tail texts suffice here, for row 156 and the last row 157.
    dayRows(n, "예외환자 외래 조제료 1일분", 15, {u("16일분이상 30일분"), u("31일분이상")});
    return n;
}

} // namespace

short Class_W_ZxConst::JJ_Day_P(short JoJeilsu) { return bandRow(JoJeilsu, 21, kDispensing, 38); }
short Class_W_ZxConst::CJ_Day_P(short ChoBangilsu) { return bandRow(ChoBangilsu, 81, kPrescription, 98); }
short Class_W_ZxConst::YK_Day_We_P(short JoJeilsu) { return bandRow(JoJeilsu, 103, kManagementOut, 121); }
short Class_W_ZxConst::YK_Day_Ip_P(short JoJeilsu) { return bandRow(JoJeilsu, 122, kManagementIn, 140); }
short Class_W_ZxConst::JJ_Day_YeWe_P(short JoJeilsu) { return bandRow(JoJeilsu, 141, kExceptionDispensing, 157); }

QString Class_W_ZxConst::DesignName(short row)
{
    // Built on the first call and kept for the life of the process.
    static const QStringList names = designNames();
    return row >= 1 && row <= names.size() ? names.at(row - 1) : QString();
}

const Class_W_ZxConst &ZxConst()
{
    static const Class_W_ZxConst instance;
    return instance;
}
