#pragma once
#include "images/copy/imagecopy.h"

#include <QDialog>

class QComboBox;
class QFileSystemModel;
class QListWidget;
class QPushButton;
class QTreeView;

namespace orv::images {

class Frm_M_Picshow;

// "이미지 복사": copies the files of the images the comparison viewer shows
// into a folder the user picks, under the patient's name, the image date
// and number. Filled once when it opens; the last folder is remembered in
// ini/imgcopy.ini under the data folder, written whenever it closes.
class Frm_ImageCopy : public QDialog
{
    Q_OBJECT
public:
    Frm_ImageCopy(const Frm_M_Picshow &viewer, QWidget *parent = nullptr);

    QComboBox *Drive_ImageCopy = nullptr;
    QTreeView *Dir_ImageCopy = nullptr;
    QListWidget *List_ImageCopy = nullptr;
    QPushButton *Command_ImageCopy[2] = {};

    // The folder list's current folder.
    QString folder() const { return m_folder; }
    void setFolder(const QString &folder);
    const QList<CopyEntry> &entries() const { return m_entries; }

    // "실행(&E)": copies every entry; "이미지 복사 완료" and closes, or the
    // error box and stays open.
    void run();
    // Moves the folder list to `drive` (a mounted volume); the error box and
    // back to the folder's drive when it cannot be read.
    void chooseDrive(const QString &drive);

    void done(int result) override;

private:
    QFileSystemModel *m_model = nullptr;
    QString m_folder;
    QList<CopyEntry> m_entries;
};

// The drives the dialog offers: "C:" (the folder where the program keeps
// paths on drive c:) and the mounted volumes, as their root paths.
QStringList copyDrives();
// The folder a drive entry stands for ("C:" the folder of drive c: paths).
QString driveFolder(const QString &drive);
// The drive entry a folder lies on.
QString driveOfFolder(const QString &folder);
// Whether a drive entry can be read; "C:" is made when missing.
bool driveReadable(const QString &drive);
// The box of a drive that cannot be read.
orv::app::Verdict driveError(const QString &drive);

} // namespace orv::images
