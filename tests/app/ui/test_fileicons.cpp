// The program's file views (folder trees, file dialogs) on the data folder
// while the embedded database is open there.
#include "support/cases.h"
#include "support/dbtest.h"
#include "support/embeddedinuse.h"
#include "support/folderloads.h"

#include "app/ui/fileicons.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QTreeView>

#include <functional>
#include <memory>

using namespace orv::app;

namespace {

// A view that lists the folder `folder` through FileKindIcons; the model it
// reads the folder with.
struct View {
    std::unique_ptr<QWidget> widget;
    QFileSystemModel *model = nullptr;
};

struct ViewCase {
    const char *name;
    std::function<View(const QString &folder)> open;
};

const ViewCase kViews[] = {
    {"folder_tree",
     [](const QString &folder) {
         auto tree = std::make_unique<QTreeView>();
         auto *model = new QFileSystemModel(tree.get());
         showFilesByKind(*model);
         tree->setModel(model);
         tree->setRootIndex(model->setRootPath(folder));
         return View{std::move(tree), model};
     }},
    {"file_dialog",
     [](const QString &folder) {
         auto dialog = std::make_unique<QFileDialog>(nullptr, QString(), folder);
         showFilesByKind(*dialog);
         QFileSystemModel *model = dialog->findChild<QFileSystemModel *>();
         return View{std::move(dialog), model};
     }},
};

class FileViews : public ::testing::TestWithParam<ViewCase> {};

} // namespace

// Every entry of the data folder is shown, the database's files too, and
// none of them is opened to tell its type: another process reading the
// database meanwhile leaves the program's later saves stored.
TEST_P(FileViews, ShowTheDataFolderWithoutOpeningTheDatabasesFiles)
{
    orvtest::TempHome home;
    orvtest::EmbeddedInUse database;
    View view = GetParam().open(home.path());
    ASSERT_NE(view.model, nullptr);
    orvtest::FolderLoads loads(*view.model);
    view.widget->show();
    ASSERT_TRUE(loads.waitFor(home.path())) << "the view read the data folder";
    EXPECT_TRUE(view.model->index(database.file()).isValid()) << "the database's file is shown";
    EXPECT_EQ(view.model->type(view.model->index(database.file())).toStdString(), "DB File") << "told by its name";

    database.expectLaterSavesStored();
}
INSTANTIATE_TEST_SUITE_P(Db, FileViews, ::testing::ValuesIn(kViews), orvtest::caseName);
