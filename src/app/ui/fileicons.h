#pragma once
#include <QFileIconProvider>

class QFileDialog;
class QFileSystemModel;

namespace orv::app {

// Icons and type names of the file views (folder trees, file dialogs) told
// by what the file system says of an entry (a drive, a folder, a file) and
// by its name, never by what a file holds. Qt's own provider opens a file to
// read its first bytes, and a native dialog does the same: a view of the
// data folder would then close a descriptor of the embedded database's own
// file, which drops every lock the program's connections hold on it.
class FileKindIcons : public QFileIconProvider
{
public:
    QIcon icon(const QFileInfo &info) const override;
    QString type(const QFileInfo &info) const override;
    using QFileIconProvider::icon;
};

// `model` and `dialog` show their entries through FileKindIcons; the dialog
// is Qt's own, since a native one reads the files it lists.
void showFilesByKind(QFileSystemModel &model);
void showFilesByKind(QFileDialog &dialog);

} // namespace orv::app
