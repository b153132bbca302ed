#pragma once
#include <ostream>

// Rows of case tables print as their name in test output.
template <typename Case>
    requires requires(const Case &c) { c.name; }
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}
