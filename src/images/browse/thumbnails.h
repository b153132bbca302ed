#pragma once
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

// The image file viewer's rules: the thumbnail list a click fills and its
// caption (the slide show steps with the comparison viewer's `nextSlide`).
// No widgets.
namespace orv::images {

// Rows a click on a file fills at most.
constexpr int kThumbnailRows = 100;

// One thumbnail row: the file's name and its picture.
struct ThumbnailRow {
    QString file;
    QImage picture;
};

// What a click on file `clicked` of `files` gives.
struct ThumbnailFill {
    QList<ThumbnailRow> rows;
    // The file the list moves its selection to: the one that gave the last
    // row when the list filled up, else the folder's last file; -1 for an
    // empty folder.
    int selected = -1;
};

// The caption while file n (from 1) of the c files from the clicked one on
// is loaded: "화상 보기 [" + the whole part of n ÷ c × 100 + "% Loding]".
QString loadingCaption(int n, int c);

// Fills the list from file `clicked` on, one file at a time: `load` gives a
// file's picture (a null image passes the file over), `progress` is told
// the caption before each file. Stops at 100 rows or the last file.
ThumbnailFill fillThumbnails(const QStringList &files, int clicked,
                             const std::function<QImage(const QString &)> &load,
                             const std::function<void(const QString &)> &progress = {});

// A file's picture decoded at reduced size to fit `box` (never enlarged);
// null when the file is no picture Qt's image reader can read.
QImage thumbnailPicture(const QString &path, const QSize &box);

} // namespace orv::images
