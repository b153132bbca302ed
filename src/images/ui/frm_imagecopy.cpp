/*
 * Lets the user pick a target folder and copies the viewer's images into it. The constructor turns
 * the viewer's lists into copy entries once, so run() works from m_entries and m_folder alone.
 * setFolder brings the drive box, the tree and m_folder into step, and chooseDrive tests that a
 * drive can be read before calling it. The drive functions translate between an entry of the box
 * and the folder behind it.
 */
#include "images/ui/frm_imagecopy.h"

#include "app/base/msgservice.h"
#include "app/base/orvpaths.h"
#include "app/ui/fileicons.h"
#include "images/ui/frm_m_picshow.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

using namespace orv::app;

namespace orv::images {

namespace {

constexpr int kDeviceUnavailable = 68;

QString driveCFolder() { return QDir::cleanPath(OrvPaths::map(QStringLiteral("c:\\"))); }

} // namespace

QString driveFolder(const QString &drive) { return drive == QLatin1String("C:") ? driveCFolder() : drive; }

QString driveOfFolder(const QString &folder)
{
    // The added '/' keeps a neighbour out: with "/data/c" as the folder, "/data/c/x" matches but
    // "/data/c2" does not.
    const QString c = driveCFolder();
    if (folder == c || folder.startsWith(c + QLatin1Char('/')))
        return QStringLiteral("C:");
    // Comes second because the folder behind "C:" itself lies on some mounted volume and would
    // otherwise be reported as that volume.
    return QStorageInfo(folder).rootPath();
}

bool driveReadable(const QString &drive)
{
    const QString root = driveFolder(drive);
    if (drive == QLatin1String("C:"))
        QDir().mkpath(root);
    const QFileInfo info(root);
    return info.isDir() && info.isReadable() && QDir(root).isReadable();
}

Verdict driveError(const QString &drive)
{
    return copyError(kDeviceUnavailable, QStringLiteral("Device unavailable: ") + drive);
}

QStringList copyDrives()
{
    QStringList out{QStringLiteral("C:")};
    // One root path can be mounted more than once; the contains test keeps it to a single entry.
    for (const QStorageInfo &v : QStorageInfo::mountedVolumes())
        if (v.isValid() && !out.contains(v.rootPath()))
            out << v.rootPath();
    return out;
}

Frm_ImageCopy::Frm_ImageCopy(const Frm_M_Picshow &viewer, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm_ImageCopy"));
    setWindowTitle(QStringLiteral("이미지 복사"));
    auto *layout = new QVBoxLayout(this);
    auto *where = new QGroupBox(QStringLiteral("복사 위치"), this);
    auto *whereLayout = new QVBoxLayout(where);
    Drive_ImageCopy = new QComboBox(where);
    Drive_ImageCopy->setObjectName(QStringLiteral("Drive_ImageCopy"));
    Drive_ImageCopy->addItems(copyDrives());
    Dir_ImageCopy = new QTreeView(where);
    Dir_ImageCopy->setObjectName(QStringLiteral("Dir_ImageCopy"));
    m_model = new QFileSystemModel(this);
    showFilesByKind(*m_model);
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    Dir_ImageCopy->setModel(m_model);
    for (int c = 1; c < m_model->columnCount(); ++c)
        Dir_ImageCopy->hideColumn(c);
    Dir_ImageCopy->header()->hide();
    whereLayout->addWidget(Drive_ImageCopy);
    whereLayout->addWidget(Dir_ImageCopy);
    auto *files = new QGroupBox(QStringLiteral("이미지 파일"), this);
    auto *filesLayout = new QVBoxLayout(files);
    List_ImageCopy = new QListWidget(files);
    List_ImageCopy->setObjectName(QStringLiteral("List_ImageCopy"));
    filesLayout->addWidget(List_ImageCopy);
    auto *top = new QHBoxLayout;
    top->addWidget(where);
    top->addWidget(files, 1);
    layout->addLayout(top);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    const QString captions[2] = {QStringLiteral("실행(&E)"), QStringLiteral("취소(&C)")};
    for (int i = 0; i < 2; ++i) {
        Command_ImageCopy[i] = new QPushButton(captions[i], this);
        Command_ImageCopy[i]->setObjectName(QStringLiteral("Command_ImageCopy_%1").arg(i));
        Command_ImageCopy[i]->setAutoDefault(false);
        buttons->addWidget(Command_ImageCopy[i]);
    }
    layout->addLayout(buttons);
    connect(Command_ImageCopy[0], &QPushButton::clicked, this, &Frm_ImageCopy::run);
    connect(Command_ImageCopy[1], &QPushButton::clicked, this, &QDialog::reject);
    // activated comes from a user's choice and not from setCurrentIndex, so setFolder can move the
    // box without calling chooseDrive again.
    connect(Drive_ImageCopy, &QComboBox::activated, this,
            [this](int i) { chooseDrive(Drive_ImageCopy->itemText(i)); });
    connect(Dir_ImageCopy, &QTreeView::clicked, this,
            [this](const QModelIndex &i) { m_folder = m_model->filePath(i); });
    resize(640, 360);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // Needs the filled drive box and the tree's model, so it stands after both are built.
    setFolder(openingCopyFolder(rememberedCopyFolder()));
    QList<ImageRef> images;
    // Slot 0 of the viewer's lists is spare, hence 1 up to and including ImageCount(): three
    // images are read at 1, 2 and 3.
    for (int i = 1; i <= viewer.ImageCount(); ++i)
        images.append({viewer.ImageFile(i), viewer.ImageYMD(i), viewer.ImageNo(i)});
    m_entries = copyEntries(viewer.PatientChartNo, viewer.PatientName, images);
    for (const CopyEntry &e : m_entries)
        List_ImageCopy->addItem(copyListText(e));
}

void Frm_ImageCopy::setFolder(const QString &folder)
{
    m_folder = folder;
    const QString drive = driveOfFolder(folder);
    const int at = Drive_ImageCopy->findText(drive);
    // With no matching entry findText gives -1 and the box keeps its present choice.
    if (at >= 0)
        Drive_ImageCopy->setCurrentIndex(at);
    const QString root = driveFolder(drive);
    // setRootPath starts the loading of the drive's folder and returns its index, which limits the
    // tree to that drive.
    Dir_ImageCopy->setRootIndex(m_model->setRootPath(root));
    const QModelIndex current = m_model->index(folder);
    Dir_ImageCopy->setCurrentIndex(current);
    Dir_ImageCopy->scrollTo(current);
}

void Frm_ImageCopy::chooseDrive(const QString &drive)
{
    if (!driveReadable(drive)) {
        Msg::show(driveError(drive));
        // m_folder is still the old folder here, so the box goes back to the drive that the tree
        // shows.
        const int at = Drive_ImageCopy->findText(driveOfFolder(m_folder));
        if (at >= 0)
            Drive_ImageCopy->setCurrentIndex(at);
        return;
    }
    setFolder(driveFolder(drive));
}

void Frm_ImageCopy::run()
{
    const Verdict v = copyImages(m_entries, m_folder);
    // On failure the entries and the folder stay as they are, so the user can pick another folder
    // and run again.
    if (!v.ok) {
        Msg::show(v);
        return;
    }
    MsgBox(QStringLiteral("이미지 복사 완료"));
    accept();
}

// Both accept and reject end here, so a cancelled dialog stores its folder too.
void Frm_ImageCopy::done(int result)
{
    rememberCopyFolder(m_folder);
    QDialog::done(result);
}

} // namespace orv::images
