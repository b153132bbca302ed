/*
 * Pins the printer choices to their exact texts and order; each text opens with its own position,
 * 0 to 13, so an item added, dropped or moved fails the comparison.
 */
#include "support/cases.h"

#include "app/devices/printerchoices.h"

#include <gtest/gtest.h>

namespace {
using orvtest::u;
} // namespace

TEST(PrinterChoices, ItemByItem)
{
    QStringList expected;
    for (const char *item : {"0.출력 않함", "1.LPT1-도트프린터", "2.LPT2-도트프린터", "3.LPT3-도트프린터",
                             "4.LPT4-도트프린터", "5.LPT5-도트프린터", "6.LPT6-도트프린터", "7.LPT7-도트프린터",
                             "8.LPT8-도트프린터", "9.일반프린터", "10.사용자정의1", "11.사용자정의2",
                             "12.사용자정의3", "13.SRP770-라벨프린터"})
        expected << u(item);
    EXPECT_EQ(orv::app::printerChoices(), expected);
}
