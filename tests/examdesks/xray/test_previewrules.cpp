/*
 * Checks the preview's rules for paging, zoom choices and margins as plain values, with no window
 * or printer. Paging is a small state that opened creates and next and previous change, so its
 * cases are sequences of presses. Zoom and margin cases are independent lookups and conversions,
 * including input outside the valid range.
 */
#include "examdesks/preview/previewrules.h"

#include <gtest/gtest.h>

using namespace orv::examdesks;

// Pages per screen x current page x page count: what "Next" and "Previous"
// leave enabled and the page text after each press.
TEST(PreviewPaging, NextAndPreviousByPagesPerScreen)
{
    struct Step {
        char press; // 'o' opened, 'n' next, 'p' previous
        int current;
        bool next, previous;
    };
    struct Case {
        const char *name;
        int count, perScreen;
        std::vector<Step> steps;
    };
    // Next and Previous move by the pages per screen, not by one: ten pages by four go 1, 5, 9,
    // and Previous returns to 5. Pressing a disabled button, as with one page, leaves the current
    // page where it is.
    const Case cases[] = {
        {"one_page", 1, 1, {{'o', 1, false, false}, {'n', 1, false, false}, {'p', 1, false, false}}},
        {"three_pages",
         3,
         1,
         {{'o', 1, true, false}, {'n', 2, true, true}, {'n', 3, false, true}, {'p', 2, true, true}, {'p', 1, true, false}}},
        {"two_across_five", 5, 2, {{'o', 1, true, false}, {'n', 3, false, true}, {'p', 1, true, false}}},
        {"four_of_ten", 10, 4, {{'o', 1, true, false}, {'n', 5, true, true}, {'n', 9, false, true}, {'p', 5, true, true}}},
        {"four_of_three", 3, 4, {{'o', 1, true, false}, {'n', 3, false, true}, {'p', 1, true, false}}},
        {"six_of_twelve", 12, 6, {{'o', 1, true, false}, {'n', 7, false, true}, {'p', 1, true, false}}},
        {"three_of_seven", 7, 3, {{'o', 1, true, false}, {'n', 4, false, true}, {'p', 1, true, false}}},
    };
    for (const Case &c : cases) {
        // One state lives through all steps of a case, so each case must begin with 'o', and a
        // wrong step also upsets those after it.
        PreviewPaging p;
        for (const Step &s : c.steps) {
            if (s.press == 'o')
                p = PreviewPaging::opened(c.count, c.perScreen);
            else if (s.press == 'n')
                p.next();
            else
                p.previous();
            EXPECT_EQ(p.current, s.current) << c.name << " " << s.press;
            EXPECT_EQ(p.nextEnabled, s.next) << c.name << " " << s.press << " " << s.current;
            EXPECT_EQ(p.previousEnabled, s.previous) << c.name << " " << s.press << " " << s.current;
            // The text counts pages, not screens: after one Next in ten pages by four it reads
            // "Page 5 of 10".
            EXPECT_EQ(p.pageText(), QStringLiteral("Page %1 of %2").arg(s.current).arg(c.count)) << c.name;
        }
    }
}

TEST(PreviewZoom, ChoicesAndViews)
{
    struct Case {
        int index;
        const char *text;
        ZoomView view;
    };
    // The fields after the kind are the percentage, then the pages across and down, so Six Pages
    // is 3 by 2. The indexes are positions in the list of choices and must match its order.
    const Case cases[] = {
        {0, "200%", {ZoomView::Percent, 200}},
        {3, "75%", {ZoomView::Percent, 75}},
        {6, "10%", {ZoomView::Percent, 10}},
        {7, "Page Width", {ZoomView::PageWidth}},
        {8, "Page Height", {ZoomView::PageHeight}},
        {9, "Whole Page", {ZoomView::WholePage}},
        {10, "Two Pages", {ZoomView::Pages, 0, 2, 1}},
        {11, "Three Pages", {ZoomView::Pages, 0, 3, 1}},
        {12, "Four Pages", {ZoomView::Pages, 0, 2, 2}},
        {13, "Six Pages", {ZoomView::Pages, 0, 3, 2}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(zoomText(c.index), QString::fromLatin1(c.text));
        // Stops before the next line reads the optional, which would be undefined if it were
        // empty.
        ASSERT_TRUE(zoomView(c.index).has_value()) << c.index;
        EXPECT_EQ(*zoomView(c.index), c.view) << c.index;
    }
    EXPECT_EQ(zoomView(13)->perScreen(), 6);
    EXPECT_EQ(zoomView(3)->perScreen(), 1);
    // The choices run from 0 to 13, so -1 and 14 are the nearest indexes outside them.
    for (int outside : {-1, 14, 100}) {
        EXPECT_FALSE(zoomView(outside).has_value()) << outside;
        EXPECT_TRUE(zoomText(outside).isEmpty()) << outside;
    }
}

TEST(PreviewSetup, MarginsInInchesAndTwips)
{
    // An inch has 1440 twips. Two decimals must survive the way back: 14 twips are 0.0097 inches,
    // shown as 0.01, and 0.01 times 1440 is 14.4, which gives 14 again.
    const std::pair<int, const char *> cases[] = {
        {720, "0.50"}, {1440, "1.00"}, {0, "0.00"}, {360, "0.25"}, {1800, "1.25"}, {14, "0.01"},
    };
    for (const auto &[twips, inches] : cases) {
        EXPECT_EQ(marginInches(twips), QString::fromLatin1(inches)) << twips;
        EXPECT_EQ(marginTwips(QString::fromLatin1(inches)), twips) << inches;
    }
    EXPECT_EQ(marginTwips(QStringLiteral(" 0.5")), 720);
    EXPECT_EQ(marginTwips(QStringLiteral("x")), 0);
    EXPECT_EQ(marginTwips(QString()), 0);
    // Unlike "x", these words can be read as floating-point values, but they have no twip count
    // and must also give 0.
    for (const char *word : {"nan", "inf", "-inf"})
        EXPECT_EQ(marginTwips(QString::fromLatin1(word)), 0) << word;
}
