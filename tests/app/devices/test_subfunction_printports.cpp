#include "support/cases.h"
#include "support/dbtest.h"

#include "app/base/orvpaths.h"
#include "app/devices/subfunction_printports.h"
#include "app/settings/setup_rec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace orv::app;

using namespace Class_W_SubFunction;

namespace {
using orvtest::u;
} // namespace

TEST(PrintPort, ConfiguredPathKeepsItsCase)
{
    SetupRecord rec;
    rec.User.Printer_LPT2_T = u(" \\\\Desk\\Printer ");
    rec.User.Printer_LPT8_T = u("/dev/usb/lp0");
    EXPECT_EQ(Print_Port_T(u("lpt2"), rec), u("\\\\Desk\\Printer"));
    EXPECT_EQ(Print_Port_T(u(" LPT8 "), rec), u("/dev/usb/lp0"));
    EXPECT_EQ(Print_Port_T(u("lpt1"), rec), u("LPT1")) << "blank setting: the port itself";
    EXPECT_EQ(Print_Port_T(u("com1"), rec), u("COM1"));
    EXPECT_EQ(Print_Port_T(u("LPT9"), rec), u("LPT9"));
}

TEST(PrintPort, ProgramSettingsUnlessGiven)
{
    Setup_Rec().User.Printer_LPT3_T = u("/dev/lp3");
    EXPECT_EQ(Print_Port_T(u("LPT3")), u("/dev/lp3"));
}

namespace {

// Folders are Windows paths, or local ones under "<home>" (the test's data folder).
struct CaptureCase {
    const char *name;
    const char *folder;            // the department's capture folder
    QList<const char *> holding;   // folders that hold the image
    const char *found;             // the folder of the path given; nullptr: none
};

const CaptureCase kCaptures[] = {
    {"existing_file_in_the_folder", "d:\\Capture05", {"d:\\Capture05"}, "d:\\Capture05"},
    {"earlier_numbered_folder_holds_the_file", "d:\\Capture05", {"d:\\Capture03", "d:\\Capture02"}, "d:\\Capture03"},
    {"two_digits_count_down_across_ten", "d:\\Cap10", {"d:\\Cap09"}, "d:\\Cap09"},
    {"one_digit_counts_down_to_zero", "d:\\Cap5", {"d:\\Cap0"}, "d:\\Cap0"},
    {"file_nowhere_gives_empty", "d:\\Capture05", {"d:\\Capture06"}, nullptr},
    {"folder_ending_in_00_gives_the_path_even_when_missing", "d:\\Capture00", {}, "d:\\Capture00"},
    {"unnumbered_folder_gives_the_path_even_when_missing", "d:\\CaptureA", {}, "d:\\CaptureA"},
    {"local_absolute_folder", "<home>/images12", {"<home>/images07"}, "<home>/images07"},
};

} // namespace

class CapturePath : public ::testing::TestWithParam<CaptureCase>
{
protected:
    QString folder(const char *f) const { return u(f).replace(u("<home>"), home.path()); }
    // The image's path in a folder.
    QString imageIn(const char *f) const
    {
        const QString dir = folder(f);
        return OrvPaths::map(dir + (dir.startsWith(QLatin1Char('/')) ? u("/") : u("\\")) + u("img.jpg"));
    }
    orvtest::TempHome home;
};

TEST_P(CapturePath, FolderOfTheUsersDepartment)
{
    const CaptureCase &c = GetParam();
    SetupRecord rec;
    rec.User.UserKwaTabIndex = 2;
    rec.Kwa(2).Path.Capture_T = folder(c.folder);
    rec.Kwa(1).Path.Capture_T = folder("d:\\Other");
    for (const char *f : c.holding) {
        const QString path = imageIn(f);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile image(path);
        ASSERT_TRUE(image.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(Capture_Path_T(u("img.jpg"), rec), c.found ? imageIn(c.found) : QString());
}

INSTANTIATE_TEST_SUITE_P(Images, CapturePath, ::testing::ValuesIn(kCaptures), orvtest::caseName);
