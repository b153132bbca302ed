/*
 * Lays out the patient card as positioned texts and barcodes without drawing anything; `pos` gives
 * the places of chart number, name, resident number and barcode, in that order.
 */
#include "reception/frontdesk/patientcard.h"

namespace orv::reception {

QString maskedCardText(const QString &text)
{
    const QString t = text.trimmed();
    return t.size() > 6 ? t.left(6) + u'-' + t.at(6) + QStringLiteral("XXXXXX") : t;
}

CardLayout cardLayout(const QString &chartNo, const QString &name, const QString &juMin,
                      const std::array<orv::app::CardPos, 4> &pos)
{
    CardLayout l;
    l.texts << CardLayout::Text{pos[0].x, pos[0].y, maskedCardText(chartNo)}
            << CardLayout::Text{pos[1].x, pos[1].y, name.trimmed()}
            << CardLayout::Text{pos[2].x, pos[2].y, maskedCardText(juMin)};
    // Uses the full chart number, not the masked text: 12345678 is printed as 123456-7XXXXXX but
    // coded as *12345678*.
    const QString code = u'*' + chartNo.trimmed() + u'*';
    l.barcodes << CardLayout::Text{pos[3].x, pos[3].y, code}
               << CardLayout::Text{pos[3].x, pos[3].y + kCardBarcodeRepeat, code};
    return l;
}

} // namespace orv::reception
