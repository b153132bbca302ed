/*
 * Links a drive list, a folder tree and a path box to one file list, and shows the chosen file
 * through either the single pane or the thumbnail table. Every change of folder runs through
 * setFolder, which refills File1; a new current row there leads to File1_Click, which picks the
 * display by the open tab. Code that changes the list or its row itself raises m_busy first, so
 * that the row signal does not load anything. A press on the row that is already current sends no
 * such signal and is recognised through m_rowBeforePress instead. The slide show merely moves the
 * current row and lets the same path load the picture.
 */
#include "images/ui/frm_w_picview.h"

#include "app/base/msgservice.h"
#include "app/base/orvpaths.h"
#include "app/db/embeddeddb.h"
#include "app/settings/setup_rec.h"
#include "app/ui/eventwatch.h"
#include "app/ui/fileicons.h"
#include "app/ui/formhelpers.h"
#include "images/browse/thumbnails.h"
#include "images/ui/frm_imagecopy.h"
#include "images/viewer/picshowlayout.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

using namespace orv::app;

namespace orv::images {

namespace {

constexpr int kViewerSlideMs = 3000;
// Thumbnails are decoded at most this large (a JPEG then decodes at a
// quarter of 2048 × 1536).
const QSize kThumbnailBox(512, 384);

// The picture column: the row's picture fitted into the cell.
class ThumbnailDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The base class paints first, so the cell's background and selection lie under the
        // picture; in the other order they would cover it.
        QStyledItemDelegate::paint(p, option, index);
        const QImage img = index.data(Qt::UserRole).value<QImage>();
        if (img.isNull())
            return;
        // Two pixels are kept off each dimension as a margin. A 512 × 384 picture in a 302 × 62
        // cell gets a 300 × 60 box; the height is the tighter limit, so it is drawn at 80 × 60 and
        // centred.
        const QSize size = img.size().scaled(option.rect.size() - QSize(2, 2), Qt::KeepAspectRatio);
        QRect target(QPoint(0, 0), size);
        target.moveCenter(option.rect.center());
        p->save();
        p->setRenderHint(QPainter::SmoothPixmapTransform);
        p->drawImage(target, img);
        p->restore();
    }
};

} // namespace

PicViewPane::PicViewPane(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Lead1"));
    // Qt fills the pane with the Dark role before each paint, so paintEvent draws only the
    // picture, and a null image leaves a plain dark pane.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Dark);
}

void PicViewPane::setImage(const QImage &image)
{
    m_image = image;
    update();
}

void PicViewPane::paintEvent(QPaintEvent *)
{
    if (m_image.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Pictures are only ever shrunk. One of 1024 × 768 in a 512 × 512 pane is drawn at 512 × 384,
    // while one of 100 × 100 keeps its size and is centred.
    const QSize size = m_image.size().width() > width() || m_image.size().height() > height()
                           ? m_image.size().scaled(this->size(), Qt::KeepAspectRatio)
                           : m_image.size();
    QRect target(QPoint(0, 0), size);
    target.moveCenter(rect().center());
    p.drawImage(target, m_image);
}

void PicViewPane::mouseDoubleClickEvent(QMouseEvent *) { emit doubleClicked(); }

frm_W_PicView::frm_W_PicView(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frm_W_PicView"));
    setWindowTitle(QStringLiteral("화상 보기"));
    // Closing destroys the window together with its child widgets, so a plain pointer to it must
    // not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);

    Drive1 = new QComboBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Drive1->addItems(copyDrives());
    Dir1 = new QTreeView(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    m_dirs = new QFileSystemModel(this);
    showFilesByKind(*m_dirs);
    m_dirs->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    Dir1->setModel(m_dirs);
    for (int c = 1; c < m_dirs->columnCount(); ++c)
        Dir1->hideColumn(c);
    Dir1->header()->hide();
    File1 = new QListWidget(this);
    File1->setObjectName(QStringLiteral("File1"));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));

    SSActiveTabs1 = new QTabWidget(this);
    SSActiveTabs1->setObjectName(QStringLiteral("SSActiveTabs1"));
    Lead1 = new PicViewPane(SSActiveTabs1);
    SSActiveTabs1->addTab(Lead1, QStringLiteral("1 Frame"));
    Sp_W_Picture = new QTableWidget(0, 2, SSActiveTabs1);
    Sp_W_Picture->setObjectName(QStringLiteral("Sp_W_Picture"));
    Sp_W_Picture->setHorizontalHeaderLabels({QStringLiteral("File Name"), QStringLiteral("Picture")});
    Sp_W_Picture->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The table does not take ownership of a column delegate; passing the table as parent is what
    // gets it deleted.
    Sp_W_Picture->setItemDelegateForColumn(1, new ThumbnailDelegate(Sp_W_Picture));
    Sp_W_Picture->setColumnWidth(0, 160);
    Sp_W_Picture->horizontalHeader()->setStretchLastSection(true);
    SSActiveTabs1->addTab(Sp_W_Picture, QStringLiteral("100 Frames"));

    const QString captions[2] = {QStringLiteral("C l e a r"), QStringLiteral("종  료 (Esc)")};
    for (int i = 0; i < 2; ++i) {
        Ribbon_W_Command[i] = new QPushButton(captions[i], this);
        Ribbon_W_Command[i]->setObjectName(QStringLiteral("Ribbon_W_Command_%1").arg(i));
        Ribbon_W_Command[i]->setAutoDefault(false);
        Class_W_SubFunction::LoadPictures(Ribbon_W_Command[i]);
    }
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kViewerSlideMs);

    auto *left = new QVBoxLayout;
    left->addWidget(Drive1);
    left->addWidget(Dir1, 1);
    left->addWidget(File1, 2);
    left->addWidget(Text1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Ribbon_W_Command[0]);
    buttons->addWidget(Ribbon_W_Command[1]);
    left->addLayout(buttons);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addWidget(SSActiveTabs1, 3);

    // The activated signal comes only from the user's choice. setFolder and the error path can
    // therefore set the drive's index in code without calling Drive1_Change again.
    connect(Drive1, &QComboBox::activated, this, [this](int i) { Drive1_Change(Drive1->itemText(i)); });
    connect(Dir1, &QTreeView::clicked, this, [this](const QModelIndex &i) { setFolder(m_dirs->filePath(i)); });
    connect(Text1, &QLineEdit::returnPressed, this, &frm_W_PicView::Text1_Enter);
    connect(File1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_busy && row >= 0)
            File1_Click(row);
    });
    // A press on the file already selected is a click too (it starts the
    // next hundred thumbnails).
    orv::app::watchEvents(File1->viewport(), this);
    // The row pressed is compared with the row that was current before the press. With row 5
    // current, a press on 5 changes nothing in the list and is handled here; a press on 8 was
    // already handled by currentRowChanged, and 8 differs from 5, so the file is not loaded twice.
    connect(File1, &QListWidget::itemPressed, this, [this](QListWidgetItem *item) {
        const int row = File1->row(item);
        if (row == m_rowBeforePress)
            File1_Click(row);
        // Reset so that a remembered row serves one press only.
        m_rowBeforePress = -1;
    });
    connect(Sp_W_Picture, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previous, int) { thumbnailRowChanged(row, previous); });
    connect(Lead1, &PicViewPane::doubleClicked, this, [this] { Timer1->isActive() ? Timer1->stop() : Timer1->start(); });
    connect(Timer1, &QTimer::timeout, this, &frm_W_PicView::Timer1_Timer);
    connect(Ribbon_W_Command[0], &QPushButton::clicked, this, &frm_W_PicView::Clear_Click);
    connect(Ribbon_W_Command[1], &QPushButton::clicked, this, &QWidget::close);
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WindowShortcut);
    connect(esc, &QShortcut::activated, this, &QWidget::close);

    Class_W_SubFunction::Form_Center(this, 900, 640);
    // The capture path is only offered in the box; the window opens on drive C:, and Enter in the
    // box goes to the path.
    const QString capture = Setup_Rec().Kwa(1).Path.Capture_T.trimmed();
    Text1->setText(capture.isEmpty() ? QString() : OrvPaths::map(capture));
    Drive1->setCurrentIndex(Drive1->findText(QStringLiteral("C:")));
    driveReadable(QStringLiteral("C:"));
    setFolder(driveFolder(QStringLiteral("C:")));
}

bool frm_W_PicView::eventFilter(QObject *watched, QEvent *event)
{
    // The filter runs before the list handles the press, so currentRow is still the old row. The
    // event is passed on, and the list then selects as usual.
    if (watched == File1->viewport() && event->type() == QEvent::MouseButtonPress)
        m_rowBeforePress = File1->currentRow();
    return QWidget::eventFilter(watched, event);
}

// A point is 1/72 inch. At 96 dpi the 46 points of a normal row give 61 pixels and the 446 of the
// current row give 595.
int frm_W_PicView::pointsToPixels(int points) const { return qRound(points * logicalDpiY() / 72.0); }

void frm_W_PicView::setFolder(const QString &folder)
{
    m_folder = QDir::cleanPath(folder);
    const QString drive = driveOfFolder(m_folder);
    const int at = Drive1->findText(drive);
    if (at >= 0)
        Drive1->setCurrentIndex(at);
    // The tree is rooted at the drive rather than at the folder, so the folder is marked among its
    // neighbours and the user can still move up.
    Dir1->setRootIndex(m_dirs->setRootPath(driveFolder(drive)));
    const QModelIndex current = m_dirs->index(m_folder);
    Dir1->setCurrentIndex(current);
    Dir1->scrollTo(current);
    m_busy = true;
    File1->clear();
    // The embedded database's files are no pictures, and opening one here
    // would drop its connections' locks.
    const QDir dir(m_folder);
    // Names are not filtered by picture type, and hidden and system files are listed too. A file
    // that cannot be decoded stays in the list and simply does not replace the picture in the
    // single view. No row is current after the refill.
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        if (!EmbeddedDb::isDatabaseFile(dir.filePath(name)))
            File1->addItem(name);
    m_busy = false;
}

void frm_W_PicView::Drive1_Change(const QString &drive)
{
    if (!driveReadable(drive)) {
        Msg::show(driveError(drive));
        // m_folder still holds the folder on display, as setFolder has not run, so it tells which
        // drive to go back to.
        const int at = Drive1->findText(driveOfFolder(m_folder));
        if (at >= 0)
            Drive1->setCurrentIndex(at);
        return;
    }
    setFolder(driveFolder(drive));
}

void frm_W_PicView::Text1_Enter()
{
    const QString typed = Text1->text().trimmed();
    if (typed.isEmpty())
        return;
    const QString target = OrvPaths::map(typed);
    // Anything that is not an existing folder, a file's path included, leads to the folder of the
    // drive now chosen in the list; no message is shown.
    if (QFileInfo(target).isDir())
        setFolder(target);
    else
        setFolder(driveFolder(Drive1->currentText()));
}

void frm_W_PicView::File1_Click(int row)
{
    if (row < 0 || row >= File1->count())
        return;
    if (SSActiveTabs1->currentIndex() == 0)
        showSingle(QDir(m_folder).filePath(File1->item(row)->text()));
    else if (!m_busy)
        fillThumbnails(row);
}

void frm_W_PicView::showSingle(const QString &path)
{
    // Lets pending repaints, such as the new selection in the list, appear before the decoding
    // blocks the window. The path was built by the caller, so a change of folder handled here does
    // not alter which file is read.
    QApplication::processEvents();
    QImageReader reader(path);
    const QImage image = reader.read();
    // A file that cannot be read leaves the previous picture standing.
    if (!image.isNull())
        Lead1->setImage(image);
    QApplication::processEvents();
}

void frm_W_PicView::fillThumbnails(int row)
{
    Sp_W_Picture->setRowCount(0);
    if (File1->count() == 0)
        return;
    QStringList files;
    for (int i = 0; i < File1->count(); ++i)
        files << File1->item(i)->text();
    const QDir dir(m_folder);
    // The qualified name is needed because this method hides the free function of the same name.
    // That function gets the names and the clicked row, calls back for each picture and for
    // captions, and returns the rows plus the file row to select.
    const ThumbnailFill fill = orv::images::fillThumbnails(
        files, row, [&](const QString &f) { return thumbnailPicture(dir.filePath(f), kThumbnailBox); },
        [this](const QString &caption) {
            setWindowTitle(caption);
            // The title is repainted during the long fill, but clicks and keys are held back, so
            // the user cannot start a second fill or change the folder in the middle of it.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    const int height = pointsToPixels(kRowPoints);
    Sp_W_Picture->setRowCount(int(fill.rows.size()));
    for (int r = 0; r < fill.rows.size(); ++r) {
        auto *name = new QTableWidgetItem(fill.rows.at(r).file);
        name->setToolTip(fill.rows.at(r).file);
        auto *picture = new QTableWidgetItem;
        // The image goes under the role that ThumbnailDelegate reads; the item has no text of its
        // own to show beneath it.
        picture->setData(Qt::UserRole, fill.rows.at(r).picture);
        picture->setToolTip(fill.rows.at(r).file);
        Sp_W_Picture->setItem(r, 0, name);
        Sp_W_Picture->setItem(r, 1, picture);
        Sp_W_Picture->setRowHeight(r, height);
    }
    setWindowTitle(QStringLiteral("화상 보기"));
    // Without the flag, selecting the row would call File1_Click and start another fill at once.
    m_busy = true;
    File1->setCurrentRow(fill.selected);
    m_busy = false;
}

void frm_W_PicView::thumbnailRowChanged(int row, int previous)
{
    // The row is negative when the table is emptied, and equals the previous one when only the
    // column changed; neither needs a new height.
    if (row < 0 || row == previous)
        return;
    // There is no previous row (−1) on the first selection, and after a refill the old number may
    // lie beyond the table's end.
    if (previous >= 0 && previous < Sp_W_Picture->rowCount())
        Sp_W_Picture->setRowHeight(previous, pointsToPixels(kRowPoints));
    Sp_W_Picture->setRowHeight(row, pointsToPixels(kCurrentRowPoints));
    if (const QTableWidgetItem *name = Sp_W_Picture->item(row, 0))
        Sp_W_Picture->setToolTip(name->text());
}

void frm_W_PicView::Timer1_Timer()
{
    // The timer keeps running while the thumbnail tab is open, but its ticks do nothing there, not
    // even those delivered during a fill. The show goes on once the first tab is back.
    if (SSActiveTabs1->currentIndex() != 0 || File1->count() == 0)
        return;
    // The change of row loads the picture through currentRowChanged. If the next row is the
    // current one, no signal is sent and the picture is not read again.
    File1->setCurrentRow(nextSlide(File1->currentRow(), File1->count()));
    QApplication::processEvents();
}

void frm_W_PicView::Clear_Click()
{
    // Only the open tab is cleared. The file list keeps its current row, and a press on that row
    // loads it again.
    if (SSActiveTabs1->currentIndex() == 0)
        Lead1->setImage(QImage());
    else
        Sp_W_Picture->setRowCount(0);
}

} // namespace orv::images
