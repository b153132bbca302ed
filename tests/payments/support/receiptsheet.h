#pragma once
#include "support/cases.h"

#include "app/grid/spreadmodel.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvtest {

// A sheet cell by (row, column) and its text.
struct CellText {
    int row, col;
    const char *text;
};

// Types `cells` into `sheet` in their order.
inline void typeCells(orv::app::SpreadModel &sheet, const std::vector<CellText> &cells)
{
    for (const CellText &c : cells)
        sheet.setText(c.row, c.col, u(c.text));
}

// Expects every cell of `cells` to hold its text.
inline void expectCells(const orv::app::SpreadModel &sheet, const std::vector<CellText> &cells)
{
    for (const CellText &c : cells)
        EXPECT_EQ(sheet.text(c.row, c.col), u(c.text)) << "cell (" << c.row << ", " << c.col << ")";
}

// A filled outpatient receipt sheet, one copy, printed.
inline void fillOutpatientSheet(orv::app::SpreadModel &s)
{
    s.setMaxRows(44);
    s.setMaxCols(15);
    typeCells(s, {
        {0, 1, "출력완료"},        {1, 7, "현금(소득공제)"},    {6, 2, " 1234 "},          {6, 3, "650312-1******"},
        {6, 4, "홍길동"},          {6, 5, "2005/08/01 부터"},   {6, 6, "2005/08/01 까지"}, {6, 7, "■야간 □공휴일"},
        {8, 2, "01.내과"},         {8, 4, "   "},               {8, 5, "1"},               {8, 6, "건강보험"},
        {8, 7, "20050801-00012"},  {10, 4, "12,000"},           {10, 5, "0"},              {13, 4, "3000"},
        {20, 5, "5,000"},          {29, 3, "기타항목"},         {33, 4, "15000"},          {34, 4, "4500"},
        {35, 4, "10500"},          {10, 7, "20,000"},           {12, 7, "9500"},           {14, 7, "0"},
        {15, 7, "9500"},           {18, 6, "자유문구"},         {30, 3, "  "},             {36, 4, "123-45-67890"},
        {37, 4, "서울시 중구"},    {38, 4, "김원장"},           {36, 6, "좋은의원"},       {38, 6, "2005-08-01"},
    });
}

} // namespace orvtest
