#pragma once
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <string>

// Printed bytes checked against the files under tests/reception/golden: one
// folder per case holding the expected bytes (the inputs are the test's own).
namespace orvtest {

// ORV_GOLDEN_DIR is relative to the test program's folder.
inline QByteArray golden(const QString &caseName)
{
    const QFileInfo program(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget());
    QFile f(QDir(program.dir().filePath(QStringLiteral(ORV_GOLDEN_DIR))).filePath(caseName + QStringLiteral("/expected.bin")));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caseName.toStdString();
    return f.readAll();
}

// Empty when equal; otherwise where the bytes first differ.
inline std::string firstDifference(const QByteArray &got, const QByteArray &want)
{
    const qsizetype n = std::min(got.size(), want.size());
    for (qsizetype i = 0; i < n; ++i)
        if (got.at(i) != want.at(i))
            return "first difference at offset " + std::to_string(i);
    if (got.size() != want.size())
        return "sizes " + std::to_string(got.size()) + " and " + std::to_string(want.size()) + " from offset " +
               std::to_string(n);
    return {};
}

} // namespace orvtest
