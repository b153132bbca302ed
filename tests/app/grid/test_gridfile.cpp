#include "support/dbtest.h"

#include "app/grid/gridfile.h"
#include "app/grid/spreadmodel.h"
#include "support/cases.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

using namespace orv::app;

using orvtest::u;

namespace {

void fill(SpreadModel &g)
{
    g.setMaxRows(3);
    g.setMaxCols(2);
    g.setText(0, 1, u("명칭"));
    g.setText(1, 1, u("초진료"));
    g.setText(3, 2, u("  AA157 "));
    g.setColumnWidth(1, 30);
    g.setColumnHidden(2, true);
    g.setBackColor(2, 1, QColor(0x12, 0x34, 0x56));
    g.setForeColor(2, 2, Qt::red);
    g.setBold(1, 1, true);
}

TEST(GridFile, RoundTripKeepsSizeTextsWidthsAndFormats)
{
    SpreadModel a;
    fill(a);
    SpreadModel b(7, 9);
    b.setText(5, 5, u("old"));
    b.setText(0, 3, u("old header"));
    ASSERT_TRUE(GridFile::fromBytes(GridFile::toBytes(a), b));
    EXPECT_EQ(b.MaxRows(), 3);
    EXPECT_EQ(b.MaxCols(), 2);
    EXPECT_EQ(b.text(0, 1), u("명칭"));
    EXPECT_EQ(b.text(1, 1), u("초진료"));
    EXPECT_EQ(b.text(3, 2), u("  AA157 ")) << "texts as they stand";
    EXPECT_EQ(b.text(2, 1), QString());
    EXPECT_EQ(b.columnWidth(1), 30);
    EXPECT_TRUE(b.columnHidden(2));
    EXPECT_EQ(b.cell(2, 1).back, QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(b.cell(2, 2).fore, QColor(Qt::red));
    EXPECT_TRUE(b.cell(1, 1).bold);
    EXPECT_FALSE(b.cell(3, 2).bold);
}

struct DamagedCase {
    const char *name;
    const char *bytes;
};

const DamagedCase kDamaged[] = {
    {"not_json", "ss3 binary"},
    {"empty", ""},
    {"other_format", R"({"format":"x","version":1,"rows":1,"cols":1})"},
    {"other_version", R"({"format":"orvsql-grid","version":2,"rows":1,"cols":1})"},
    {"negative_size", R"({"format":"orvsql-grid","version":1,"rows":-1,"cols":1})"},
    {"cell_outside", R"({"format":"orvsql-grid","version":1,"rows":1,"cols":1,"cells":[{"r":2,"c":1,"text":"x"}]})"},
    {"cell_not_object", R"({"format":"orvsql-grid","version":1,"rows":1,"cols":1,"cells":[3]})"},
    {"height_outside", R"({"format":"orvsql-grid","version":1,"rows":1,"cols":1,"rowHeights":[{"r":2,"points":9}]})"},
    {"picture_outside",
     R"({"format":"orvsql-grid","version":1,"rows":1,"cols":1,"pictures":[{"r":1,"c":2,"png":"iVBORw0KGgo="}]})"},
    {"picture_not_png", R"({"format":"orvsql-grid","version":1,"rows":1,"cols":1,"pictures":[{"r":1,"c":1,"png":"eHg="}]})"},
};

class DamagedGridFiles : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedGridFiles, LeaveTheGridUntouched)
{
    SpreadModel g;
    fill(g);
    EXPECT_FALSE(GridFile::fromBytes(QByteArray(GetParam().bytes), g));
    EXPECT_EQ(g.MaxRows(), 3);
    EXPECT_EQ(g.text(1, 1), u("초진료"));
}

INSTANTIATE_TEST_SUITE_P(GridFile, DamagedGridFiles, ::testing::ValuesIn(kDamaged), orvtest::caseName);

// A printed form's row heights, alignments and picture cell come back with it; a grid
// without them writes neither key.
TEST(GridFile, RoundTripKeepsRowHeightsAndPictures)
{
    SpreadModel a;
    fill(a);
    EXPECT_FALSE(GridFile::toBytes(a).contains("rowHeights"));
    EXPECT_FALSE(GridFile::toBytes(a).contains("pictures"));
    a.setRowHeight(2, 30);
    a.cellRef(2, 2).align = Qt::AlignCenter;
    QImage logo(12, 8, QImage::Format_RGB32);
    logo.fill(QColor(10, 200, 30));
    logo.setPixelColor(3, 4, Qt::black);
    a.setPicture(3, 1, {logo, Qt::AlignLeft | Qt::AlignTop, false});
    SpreadModel b;
    ASSERT_TRUE(GridFile::fromBytes(GridFile::toBytes(a), b));
    EXPECT_EQ(b.rowHeight(1), 0);
    EXPECT_EQ(b.rowHeight(2), 30);
    ASSERT_NE(b.picture(3, 1), nullptr);
    EXPECT_EQ(b.picture(3, 1)->image.convertToFormat(QImage::Format_RGB32), logo);
    EXPECT_EQ(b.picture(3, 1)->align, Qt::AlignLeft | Qt::AlignTop);
    EXPECT_FALSE(b.picture(3, 1)->stretch);
    EXPECT_EQ(b.picture(2, 1), nullptr);
    EXPECT_EQ(b.cell(2, 2).align, Qt::AlignCenter);
    EXPECT_EQ(b.cell(2, 1).align, SpreadModel::Cell().align);
}

TEST(GridFile, SaveAndLoadThroughAFile)
{
    orvtest::TempHome home;
    const QString path = QDir(home.path()).filePath(QStringLiteral("a.ss3"));
    SpreadModel a;
    fill(a);
    QString error;
    ASSERT_TRUE(GridFile::save(path, a, &error)) << error.toStdString();
    SpreadModel b;
    ASSERT_TRUE(GridFile::load(path, b));
    EXPECT_EQ(b.text(1, 1), u("초진료"));

    EXPECT_FALSE(GridFile::load(QDir(home.path()).filePath(QStringLiteral("missing.ss3")), b));
    EXPECT_EQ(b.text(1, 1), u("초진료"));
    EXPECT_FALSE(GridFile::save(QDir(home.path()).filePath(QStringLiteral("no/such/dir.ss3")), a, &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
