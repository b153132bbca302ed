#include "examdesks/worklist/deskoptions.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orv::examdesks;

namespace {

struct OptionFileCase {
    const char *name;
    const char *bytes; // nullptr: no file
    std::optional<int> read;
};

const OptionFileCase kOptionFiles[] = {
    {"ticked_as_written", "-1\r\n", -1},
    {"first_line_only", "0\r\n-1\r\n", 0},
    {"without_line_end", "3", 3},
    {"ticked_without_line_end", "-1", -1},
    {"empty", "", 0},
    {"missing", nullptr, std::nullopt},
};

} // namespace

// An option file holds its number on its first line, also when a hand or
// another program wrote it without a line end.
TEST(DeskOptions, ReadsTheFirstLinesNumber)
{
    for (const OptionFileCase &c : kOptionFiles) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("labstd.ini"));
        if (c.bytes) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
        }
        EXPECT_EQ(DeskOptions::read(path), c.read);
    }
}
