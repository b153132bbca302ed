#include "app/ui/fileicons.h"

#include <QFileDialog>
#include <QFileSystemModel>

namespace orv::app {

namespace {
FileKindIcons &fileKindIcons()
{
    static FileKindIcons icons;
    return icons;
}
} // namespace

QIcon FileKindIcons::icon(const QFileInfo &info) const
{
    if (info.isRoot())
        return icon(QFileIconProvider::Drive);
    return icon(info.isDir() ? QFileIconProvider::Folder : QFileIconProvider::File);
}

QString FileKindIcons::type(const QFileInfo &info) const
{
    if (info.isDir())
        return QStringLiteral("Folder");
    const QString suffix = info.suffix();
    return suffix.isEmpty() ? QStringLiteral("File") : suffix.toUpper() + QStringLiteral(" File");
}

void showFilesByKind(QFileSystemModel &model) { model.setIconProvider(&fileKindIcons()); }

void showFilesByKind(QFileDialog &dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(&fileKindIcons());
}

} // namespace orv::app
