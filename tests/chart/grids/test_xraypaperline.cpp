/*
 * Checks the deletion of the active line from the X-ray order paper, with the user's reply
 * scripted in advance. The line goes only if it has a code, its column 0 names the given doctor
 * and the question is answered with yes.
 */
#include "support/cases.h"

#include "app/base/msgservice.h"
#include "chart/grids/xraypaperline.h"

#include <gtest/gtest.h>

using namespace orv::app;
using orvtest::u;

namespace {

struct PaperLineCase {
    const char *name;
    const char *header;
    const char *code;
    int answer;
    bool asked;
    bool deleted;
};

class XrayPaperLine : public ::testing::TestWithParam<PaperLineCase>
{};

TEST_P(XrayPaperLine, OnlyTheUsersOwnLineAfterTheQuestion)
{
    const PaperLineCase &c = GetParam();
    Msg::Scripted &msgs = Msg::installScripted();
    // The reply has to be queued before the call, since the question is asked inside it.
    msgs.answer(c.answer);
    SpreadModel paper(3, 20);
    for (int r = 1; r <= 3; ++r) {
        paper.setText(r, 0, u("김의사"));
        paper.setText(r, 4, QStringLiteral("X%1").arg(r));
        paper.setText(r, 5, QStringLiteral("Chest %1").arg(r));
    }
    paper.setText(2, 0, u(c.header));
    paper.setText(2, 4, u(c.code));
    // The column comes first here, unlike in setText: this selects row 2, the line the question
    // names.
    paper.setActiveCell(1, 2);
    EXPECT_EQ(orv::chart::XrayOrderPaper_LineDel(paper, u("김의사")), c.deleted);
    ASSERT_EQ(msgs.shown().size(), c.asked ? 1 : 0);
    if (c.asked) {
        EXPECT_EQ(msgs.shown().at(0).text, u("'Chest 2'을(를) 삭제합니다."));
        EXPECT_EQ(msgs.shown().at(0).title, u("한라인 삭제"));
    }
    EXPECT_EQ(paper.MaxRows(), c.deleted ? 2 : 3);
    // After a deletion the third line moves up into row 2, where the cursor is then expected.
    EXPECT_EQ(paper.text(2, 4), c.deleted ? u("X3") : u(c.code));
    if (c.deleted) {
        EXPECT_EQ(paper.activeRow(), 2);
        EXPECT_EQ(paper.activeCol(), 5);
    }
}

const PaperLineCase kPaperLines[] = {
    {"own_line_yes", "김의사", "X2", Msg::Yes, true, true},
    {"own_line_no", "김의사", "X2", Msg::No, true, false},
    {"other_doctor_silently_refused", "이의사", "X2", Msg::Yes, false, false},
    {"no_code_nothing", "김의사", "", Msg::Yes, false, false},
};
INSTANTIATE_TEST_SUITE_P(Lines, XrayPaperLine, ::testing::ValuesIn(kPaperLines), orvtest::caseName);

} // namespace
