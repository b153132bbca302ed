// The image file viewer's thumbnail list: a folder of 100 JPEG files of
// 2048 × 1536 pixels, filled from its first file as one click does
// (fillThumbnails with the reduced-size reader at the viewer's box).
#include "benchmain.h"

#include "images/browse/thumbnails.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void BM_Thumbnails(benchmark::State &state)
{
    QTemporaryDir dir;
    QStringList files;
    for (int i = 0; i < orv::images::kThumbnailRows; ++i) {
        QImage img(2048, 1536, QImage::Format_RGB32);
        img.fill(QColor::fromHsv((i * 7) % 360, 200, 200));
        QPainter p(&img);
        p.drawEllipse(100 + i, 100, 1200, 900);
        p.end();
        const QString name = QStringLiteral("img%1.jpg").arg(i, 3, 10, QLatin1Char('0'));
        img.save(QDir(dir.path()).filePath(name), "JPEG", 90);
        files << name;
    }
    const QDir folder(dir.path());
    for (auto _ : state) {
        const orv::images::ThumbnailFill fill = orv::images::fillThumbnails(files, 0, [&](const QString &f) {
            return orv::images::thumbnailPicture(folder.filePath(f), QSize(512, 384));
        });
        if (fill.rows.size() != orv::images::kThumbnailRows)
            state.SkipWithError("not every picture was read");
        benchmark::DoNotOptimize(fill);
    }
}

} // namespace

BENCHMARK(BM_Thumbnails)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv) { return runBenchmarks(argc, argv); }
