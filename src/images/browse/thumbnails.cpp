/*
 * Fills a thumbnail list from the clicked file onwards through a loader the caller supplies, and
 * offers a reduced-size decoder for single pictures.
 */
#include "images/browse/thumbnails.h"

#include <QImageReader>

namespace orv::images {

QString loadingCaption(int n, int c)
{
    // Multiplies before dividing, in 64 bits, so nothing is lost or overflows: file 1 of 3 gives
    // 33. A count of 0 gives 0.
    const qint64 percent = c > 0 ? qint64(n) * 100 / c : 0;
    return QStringLiteral("화상 보기 [%1% Loding]").arg(percent);
}

ThumbnailFill fillThumbnails(const QStringList &files, int clicked,
                             const std::function<QImage(const QString &)> &load,
                             const std::function<void(const QString &)> &progress)
{
    ThumbnailFill out;
    const int count = int(files.size());
    if (count == 0 || clicked < 0 || clicked >= count)
        return out;
    const int c = count - clicked;
    int at = clicked;
    for (int n = 1; at < count; ++n, ++at) {
        if (progress)
            progress(loadingCaption(n, c));
        QImage picture = load(files.at(at));
        if (picture.isNull())
            continue;
        out.rows.append({files.at(at), std::move(picture)});
        if (out.rows.size() == kThumbnailRows)
            break;
    }
    // A full list leaves the loop by `break` with `at` still on the file of the last row; running
    // out leaves it at `count`, hence the step back.
    out.selected = at < count ? at : count - 1;
    return out;
}

QImage thumbnailPicture(const QString &path, const QSize &box)
{
    QImageReader reader(path);
    if (!reader.canRead())
        return {};
    // Formats that don't tell their size before decoding are read at full size.
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > box.width() || size.height() > box.height()))
        reader.setScaledSize(size.scaled(box, Qt::KeepAspectRatio));
    return reader.read();
}

} // namespace orv::images
