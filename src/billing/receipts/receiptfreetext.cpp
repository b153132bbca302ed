/*
 * Keeps one process-wide array of free receipt text in step with a file and with the receipt
 * grids. YS_TempText_Read loads the array, YS_TempText_In copies it into a grid, and
 * YS_TempText_Write takes it back from a grid and saves it. YS_TempText_In never reads the file,
 * so it writes blank lines until something has filled the array.
 */
#include "billing/receipts/receiptfreetext.h"

#include "app/base/orvpaths.h"
#include "app/base/savefile.h"
#include "app/grid/spreadmodel.h"
#include "app/text/cp949.h"

#include <QDir>
#include <QFileInfo>

using namespace orv::app;

namespace orv::billing {

namespace {

constexpr int kFreeTextLines = 18;
constexpr int kFreeTextFirstRow = 18;
constexpr int kFreeTextColumn = 6;

} // namespace

QString receiptFreeTextFile() { return OrvPaths::map(QStringLiteral("\\ini\\영수증임의활용.txt")); }

} // namespace orv::billing

namespace Class_W_SubFunction {

std::array<QString, 19> &YS_TempText_T()
{
    static std::array<QString, 19> lines;
    return lines;
}

void YS_TempText_Read()
{
    std::array<QString, 19> &lines = YS_TempText_T();
    lines.fill(QString());
    const QStringList read = Cp949::readLines(orv::billing::receiptFreeTextFile());
    for (int i = 1; i <= orv::billing::kFreeTextLines && i <= read.size(); ++i)
        lines[i] = read.at(i - 1);
}

void YS_TempText_In(SpreadModel &grid, short AddCol)
{
    using namespace orv::billing;
    for (int i = 1; i <= kFreeTextLines; ++i)
        grid.setText(kFreeTextFirstRow - 1 + i, AddCol + kFreeTextColumn, YS_TempText_T()[i]);
}

Verdict YS_TempText_Write(const SpreadModel &grid)
{
    using namespace orv::billing;
    std::array<QString, 19> &lines = YS_TempText_T();
    QByteArray bytes;
    for (int i = 1; i <= kFreeTextLines; ++i) {
        lines[i] = grid.text(kFreeTextFirstRow - 1 + i, kFreeTextColumn);
        bytes += Cp949::encodeLine(lines[i]) + "\r\n";
    }
    const QString path = receiptFreeTextFile();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString error;
    if (!SaveFile::save(path, bytes, SaveFile::Access::Kept, &error))
        return Verdict::refused(error);
    return Verdict::told(QStringLiteral("저장완료"));
}

} // namespace Class_W_SubFunction
