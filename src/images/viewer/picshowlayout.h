#pragma once
#include "app/grid/spreadmodel.h"

#include <QDate>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

// The comparison viewer's rules without widgets: where its panes go, what
// its print page holds, and the slide show's steps. Positions and sizes are
// in twips, as the window lays them out.
namespace orv::images {

// The pane rectangles of `count` images (one per size in `images`, in
// order) in an inner area of `inner`, with the screen's twips per pixel
// across and down. Each pane is as high as its band less 200 and as wide as
// the image's proportions make it (never limited to its column), centred in
// its column or, alone in its band, in the whole width. Empty for a count
// other than 1 to 8.
QList<QRectF> paneLayout(int count, const QSizeF &inner, const QList<QSize> &images, const QSizeF &twipsPerPixel);

// The enlarged pane of an image: two thirds of the inner height less 200
// high, in proportion, centred in the inner area.
QRectF enlargedPane(const QSizeF &inner, const QSize &image, const QSizeF &twipsPerPixel);

// One image on the print page: the picture as shown and its label.
struct PrintedImage {
    QImage picture;
    QString label;
};

// Fills `page`, a new grid, with the print page of `images`: a label
// row (centred, at the bottom of the row) above a picture row (centred,
// at the top, in proportion) per image, in one column for one or two
// images and two columns with a gap for three to eight; the column widths
// in the grid's character units, the row heights in points. One image is
// not stretched. False, the page left empty, for no image or more than 8.
bool fillComparePage(orv::app::SpreadModel &page, const QList<PrintedImage> &images);

// The page header in the print codes: 12 points, centred, the chart
// number, the name and the print date.
QString comparePageHeader(const QString &chartNo, const QString &name, const QDate &today);

// The slide show's transition number after `n`: one more, 113 followed by
// 2, and 6 to 13 skipped to 14.
int nextTransition(int n);

// The slide after `index` of `count` slides (wrapping to 0).
int nextSlide(int index, int count);

} // namespace orv::images
