/*
 * Finds a design face in a small fixed table and builds a font from the family it maps to.
 */
#include "app/grid/designfonts.h"

#include <array>
#include <utility>

namespace orv::app {

namespace {
const QString kHeavyDesign = QStringLiteral("HY울릉도E");
} // namespace

QString designFontFamily(const QString &designFace)
{
    static const std::array<std::pair<QString, QString>, 4> kMap = {{
        {QStringLiteral("가는각진제목체"), QStringLiteral("NanumGothic")},
        {QStringLiteral("굴림"), QStringLiteral("NanumGothic")},
        {kHeavyDesign, QStringLiteral("NanumMyeongjo")},
        {QStringLiteral("굴림체"), QStringLiteral("NanumGothicCoding")},
    }};
    for (const auto &[design, family] : kMap)
        if (design == designFace)
            return family;
    return designFace;
}

QFont designFont(const QString &designFace, qreal points, bool bold)
{
    QFont f(designFontFamily(designFace));
    // Qt takes only point sizes above 0, so any other value leaves the default size.
    if (points > 0)
        f.setPointSizeF(points);
    // Set before the extra-bold weight below, because setBold changes the weight too and would
    // undo it.
    f.setBold(bold);
    // The face's extra-bold cut, where it is installed.
    if (designFace == kHeavyDesign)
        f.setWeight(QFont::ExtraBold);
    return f;
}

} // namespace orv::app
