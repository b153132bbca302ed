#pragma once
#include <QDir>
#include <QFileInfo>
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

// A path relative to the running test program's folder. The build hands the
// tests such paths rather than absolute ones: the same compile flags in every
// clone let the compiler cache share the test programs between them.
inline QString besideProgram(const char *relative)
{
    const QFileInfo program(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget());
    return QDir::cleanPath(program.dir().filePath(QString::fromUtf8(relative)));
}
} // namespace orvtest
