#pragma once
#include <QString>

#include <ostream>
#include <string>

// Rows of case tables print as their name in test output.
template <typename Case>
    requires requires(const Case &c) { c.name; }
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

namespace orvtest {
// Test names of a table of cases: each test is named after its row.
//   INSTANTIATE_TEST_SUITE_P(Codes, FeeGroup, ::testing::ValuesIn(kGroups), orvtest::caseName);
inline constexpr auto caseName = [](const auto &info) { return std::string(info.param.name); };

// The texts of case rows are UTF-8 literals: u("김의사").
inline QString u(const char *utf8) { return QString::fromUtf8(utf8); }
} // namespace orvtest
