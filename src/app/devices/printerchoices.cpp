/*
 * Builds the fixed list of printer names on the first call and returns the same list afterwards;
 * the number before each dot equals its index, so reordering entries would change what stored
 * settings mean.
 */
#include "app/devices/printerchoices.h"

namespace orv::app {

const QStringList &printerChoices()
{
    static const QStringList choices = {
        QStringLiteral("0.출력 않함"),         QStringLiteral("1.LPT1-도트프린터"),  QStringLiteral("2.LPT2-도트프린터"),
        QStringLiteral("3.LPT3-도트프린터"),   QStringLiteral("4.LPT4-도트프린터"),  QStringLiteral("5.LPT5-도트프린터"),
        QStringLiteral("6.LPT6-도트프린터"),   QStringLiteral("7.LPT7-도트프린터"),  QStringLiteral("8.LPT8-도트프린터"),
        QStringLiteral("9.일반프린터"),        QStringLiteral("10.사용자정의1"),     QStringLiteral("11.사용자정의2"),
        QStringLiteral("12.사용자정의3"),      QStringLiteral("13.SRP770-라벨프린터"),
    };
    return choices;
}

} // namespace orv::app
