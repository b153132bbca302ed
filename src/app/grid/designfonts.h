#pragma once
#include <QFont>
#include <QString>

// The fonts the designed print pages name, mapped onto the faces installed
// with the program: 가는각진제목체 and 굴림 print in NanumGothic, HY울릉도E
// in NanumMyeongjo ExtraBold (its bold cut where
// the extra-bold one is missing), 굴림체 in NanumGothicCoding. Any other name
// is taken as the face itself.
namespace orv::app {

QString designFontFamily(const QString &designFace);
// The font of a design face at `points` (the size left alone when 0).
QFont designFont(const QString &designFace, qreal points, bool bold);

} // namespace orv::app
