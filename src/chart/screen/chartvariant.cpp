/*
 * Holds one fixed set of window differences for each chart window and hands out a reference to it.
 * Both sets are built once, on the first call, and live until the program ends, so callers may
 * keep the reference.
 */
#include "chart/screen/chartvariant.h"

namespace orv::chart {

const ChartVariantTraits &traits(ChartVariant v)
{
    // The values go by position and must follow the field order of ChartVariantTraits. The
    // outpatient caption stands before the inpatient one; swapped, every caption comparison would
    // read the opposite state.
    static const ChartVariantTraits doctor{QStringLiteral("frm_W_Chart_Main"),
                                           15360,
                                           11520,
                                           QStringLiteral("외래 입력 상태"),
                                           QStringLiteral("입원 입력 상태"),
                                           QStringLiteral("사용자 권한 제한"),
                                           26,
                                           37,
                                           true,
                                           true};
    static const ChartVariantTraits admin{QStringLiteral("frm_W_Chart_WonMoo"),
                                          15360,
                                          11490,
                                          QStringLiteral("외래 [F12]"),
                                          QStringLiteral("입원 [F12]"),
                                          QStringLiteral("사용자 권한 제안"),
                                          22,
                                          39,
                                          false,
                                          false};
    return v == ChartVariant::Doctor ? doctor : admin;
}

} // namespace orv::chart
