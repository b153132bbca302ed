#pragma once
#include "app/rules/helpers.h"

#include <QList>
#include <QString>

// The patient card (진료카드): what goes where, in character units (1/12 inch
// across, 1/6 inch down) at the station's four card positions.
namespace orv::reception {

// A trimmed text longer than 6 characters as its first six, "-", its
// seventh and "XXXXXX"; otherwise the trimmed text.
QString maskedCardText(const QString &text);

// Down-distance between the barcode's two copies.
inline constexpr double kCardBarcodeRepeat = 1.2;

struct CardLayout {
    struct Text {
        double x = 0;
        double y = 0;
        QString text;
    };
    QList<Text> texts;    // chart number, name, resident number (12 points)
    QList<Text> barcodes; // "*" + chart number + "*", twice
};
CardLayout cardLayout(const QString &chartNo, const QString &name, const QString &juMin,
                      const std::array<orv::app::CardPos, 4> &pos);

} // namespace orv::reception
