/*
 * Holds the fixed table of catalogue modes and looks one up by number.
 */
#include "examdesks/catalogue/cataloguemode.h"

namespace orv::examdesks {

const CatalogueMode &catalogueMode(int mode)
{
    static const CatalogueMode kModes[] = {
        {1, "lab_setup", "lab_list", QStringLiteral("검사 항목 설정"), QStringLiteral("검사 항목 수정"),
         QStringLiteral("Laboratory"), true},
        {2, "xray_setup", "xray_list", QStringLiteral("방사선 항목 설정"), QStringLiteral("방사선 항목 수정"),
         QStringLiteral("Xray"), false},
        {3, "physic_setup", "physic_list", QStringLiteral("물리치료 항목 설정"), QStringLiteral("물리치료 항목 수정"),
         QStringLiteral("Physic"), false},
    };
    // The entries stand in mode order, so mode 3 reads index 2, while 0 or 4 falls back to index
    // 0.
    return kModes[mode >= 1 && mode <= 3 ? mode - 1 : 0];
}

} // namespace orv::examdesks
