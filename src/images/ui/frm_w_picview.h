#pragma once
#include <QImage>
#include <QWidget>

class QComboBox;
class QFileSystemModel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTimer;
class QTreeView;

namespace orv::images {

// The single view of the file viewer: the picture fitted into the pane; a
// double click is handed on.
class PicViewPane : public QWidget
{
    Q_OBJECT
public:
    explicit PicViewPane(QWidget *parent);
    const QImage &image() const { return m_image; }
    void setImage(const QImage &image);

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseDoubleClickEvent(QMouseEvent *) override;

private:
    QImage m_image;
};

// "화상 보기": browses the image files of a folder, one at a time with an
// optional slide show (tab "1 Frame") or up to 100 at a click as thumbnails
// (tab "100 Frames"). Modeless, one instance; it writes nothing.
class frm_W_PicView : public QWidget
{
    Q_OBJECT
public:
    explicit frm_W_PicView(QWidget *parent = nullptr);

    QComboBox *Drive1 = nullptr;
    QTreeView *Dir1 = nullptr;
    QListWidget *File1 = nullptr;
    QLineEdit *Text1 = nullptr;
    QTabWidget *SSActiveTabs1 = nullptr;
    PicViewPane *Lead1 = nullptr;
    QTableWidget *Sp_W_Picture = nullptr;
    QPushButton *Ribbon_W_Command[2] = {};
    QTimer *Timer1 = nullptr;

    // The folder the file list shows.
    QString folder() const { return m_folder; }
    // Moves the folder and file lists to `folder` (and the drive list to its drive).
    void setFolder(const QString &folder);
    // A drive chosen; the error box and back to the folder's drive when it
    // cannot be read.
    void Drive1_Change(const QString &drive);
    // Enter in the path box.
    void Text1_Enter();
    // A file clicked (or selected by code): the single view or the thumbnails.
    void File1_Click(int row);
    void Timer1_Timer();
    void Clear_Click();
    bool busy() const { return m_busy; }

    // Row heights of the thumbnail list, in points.
    static constexpr int kRowPoints = 46;
    static constexpr int kCurrentRowPoints = 446;
    // Pixels of `points` on this window's screen.
    int pointsToPixels(int points) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showSingle(const QString &path);
    void fillThumbnails(int row);
    void thumbnailRowChanged(int row, int previous);

    QFileSystemModel *m_dirs = nullptr;
    QString m_folder;
    bool m_busy = false;
    int m_rowBeforePress = -1;
};

} // namespace orv::images
