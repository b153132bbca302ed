#pragma once
#include "app/base/hookslot.h"
#include "app/grid/spreadmodel.h"

#include <QString>

#include <memory>

// The statement grids of the administration chart's statement page and the
// hook through which the statement builder fills them.
namespace orv::claims::claimtab {

// Rows and columns the forms are laid out in. A form prints rows and
// columns 1 to its last but one; the itemised statement grows below row 63
// with its order lines.
constexpr int kMyuRows = 64;
constexpr int kMyuCols = 21;
constexpr int kMyuFirstLine = 18;
constexpr int kMyuPageLast = 63;
constexpr int kSanSlipFirst = 4;
constexpr int kSanSlipPageLast = 63;

// The itemised statement Sp_W_Myu and its print twin, the industrial-accident
// head sheet, full detail list and printed detail page, and the
// industrial-accident claim cover sheet.
struct StatementGrids {
    orv::app::SpreadModel Sp_W_Myu;
    orv::app::SpreadModel Sp_W_Myu_Print;
    // The itemised statement's summary: labels in column 1, values in 2.
    orv::app::SpreadModel Sp_W_Hot;
    orv::app::SpreadModel Sp_SanHead;
    orv::app::SpreadModel Sp_SanSlip;
    orv::app::SpreadModel Sp_SanSlip2;
    orv::app::SpreadModel Sp_W_SanChong;
    // The drugs of the statement's outside prescriptions.
    orv::app::SpreadModel SpPs;
};

// Sizes the forms and writes their fixed texts (titles, headings, labels).
void layoutStatementGrids(StatementGrids &g);

// Empties the statement's cell texts (formats stay): (2, 3), rows 2-6 ×
// columns 4-7, rows 3-6 × 9-14 and 17-18, (6, 20), rows 8-13 × 2-20,
// (14, 4), (14, 7), column 6 rows 18-53, columns 8 and 10 rows 18-62, and
// columns 12-20 from row 18 to the last row; the row count stays, (1, 1) is
// left active. With `row` above 0 the last row's and then `row`'s first
// cell become active, so a view scrolls `row` to its top.
void ClearStatementGrids(orv::app::SpreadModel &grid, int row);

// Rebuilds the itemised statement of a claim-list row of the claim month
// "YYYYMM" into the grids: for
// categories other than 61 and 62 Sp_W_Myu (title in (2, 10), the number of
// the last row filled in (0, 0), 17 without order lines), for 61 and 62
// Sp_SanHead and Sp_SanSlip (its last detail row in (0, 0)). The statement
// builder installs its form; the built-in one only clears Sp_W_Myu from row
// 18 and writes 17 into (0, 0).
class ClaimStatementBuilder
{
public:
    virtual ~ClaimStatementBuilder() = default;
    virtual void BuildClaimStatement(const orv::app::SpreadModel &askList, int row, const QString &claimMonth,
                                     StatementGrids &grids);
};

ClaimStatementBuilder &Statement_Builder();
// The installed form for the hook walk (tests/startup/test_hookwalk.cpp).
orv::app::HookSlots hookSlots(const ClaimStatementBuilder &inUse);
void installStatementBuilder(std::unique_ptr<ClaimStatementBuilder> builder);

} // namespace orv::claims::claimtab
