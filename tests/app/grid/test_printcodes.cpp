#include "app/grid/printcodes.h"
#include "support/cases.h"

#include <gtest/gtest.h>

using namespace orv::app;
using orvtest::u;

namespace {

struct PrintCodeCase {
    const char *name;
    const char *codes;
    int page;
    QStringList lines;
    bool centred, bold;
    int pointSize;
};

const PrintCodeCase kPrintCodes[] = {
    {"footer_page_of_pages", "/fz\"10\"/fb1/c/p//3", 2, {"2/3"}, true, true, 10},
    {"header_with_new_line", "수납대장현황표 (2005년 06월 15일)/n", 1, {u("수납대장현황표 (2005년 06월 15일)")}, false,
     false, 0},
    {"two_lines", "a/nb", 1, {"a", "b"}, false, false, 0},
    {"double_slash_is_a_slash", "1//2", 1, {"1/2"}, false, false, 0},
    {"unknown_code_stays", "/x", 1, {"/x"}, false, false, 0},
    {"trailing_slash_stays", "a/", 1, {"a/"}, false, false, 0},
    {"unclosed_size_kept_as_text", "/fz\"10", 1, {"/fz\"10"}, false, false, 0},
    {"empty", "", 1, {}, false, false, 0},
};

class PrintCodes : public ::testing::TestWithParam<PrintCodeCase> {};

} // namespace

TEST_P(PrintCodes, Parsed)
{
    const PrintCodeCase &c = GetParam();
    const PrintCodeText t = printCodeText(u(c.codes), c.page);
    EXPECT_EQ(t.lines, c.lines);
    EXPECT_EQ(t.centred, c.centred);
    EXPECT_EQ(t.bold, c.bold);
    EXPECT_EQ(t.pointSize, c.pointSize);
}

INSTANTIATE_TEST_SUITE_P(Grid, PrintCodes, ::testing::ValuesIn(kPrintCodes), orvtest::caseName);
