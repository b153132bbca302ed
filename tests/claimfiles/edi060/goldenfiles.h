#pragma once
#include "app/text/cp949.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <string>

// What the golden cases of the form-060 files share: where they are and how
// a written file is compared with the expected bytes.
namespace edi060golden {

// tests/claimfiles/<folder> of the source tree, found from the test program.
inline QDir caseRoot(const QString &folder)
{
    const QFileInfo program(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget());
    return QDir(QDir(program.dir().filePath(QStringLiteral(ORV_GOLDEN_DIR))).filePath(QStringLiteral("../") + folder));
}

// Where two files first differ: the byte offset, the record (line) and the
// column in it, with both records from there on; empty when they are equal.
inline std::string firstDifference(const QByteArray &expected, const QByteArray &actual)
{
    qsizetype at = 0;
    while (at < expected.size() && at < actual.size() && expected.at(at) == actual.at(at))
        ++at;
    if (at == expected.size() && at == actual.size())
        return {};
    const qsizetype lineStart = at == 0 ? 0 : expected.lastIndexOf('\n', at - 1) + 1;
    const qsizetype record = expected.left(lineStart).count('\n') + 1;
    const auto rest = [at](const QByteArray &b) {
        const qsizetype end = b.indexOf('\r', at);
        return orv::app::Cp949::decode(b.mid(at, std::min<qsizetype>(end < 0 ? 40 : end - at, 40))).toStdString();
    };
    return "first difference at byte offset " + std::to_string(at) + " (record " + std::to_string(record) +
           ", byte " + std::to_string(at - lineStart + 1) + " of it); sizes " + std::to_string(expected.size()) +
           " expected, " + std::to_string(actual.size()) + " written\n  expected: [" + rest(expected) +
           "]\n  written:  [" + rest(actual) + "]";
}

} // namespace edi060golden
