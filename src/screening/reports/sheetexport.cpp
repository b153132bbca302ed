/*
 * Copies the filled report grids into one worksheet, section below section, and writes it as an
 * xlsx file. The export sees only the SheetWriter interface; XlsxSheetWriter builds the workbook
 * under a temporary name and moves it to the target in finish(). Cells must be written before
 * finish(), and a writer destroyed without it leaves no file behind.
 */
#include "screening/reports/sheetexport.h"

#include "app/grid/spreadmodel.h"
#include "screening/reports/totlabreport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <utility>

using orv::app::SpreadModel;

namespace orv::screening {

namespace {

// Copies rows `first`..`last` of `grid` below row `r`; the last row written.
int copyRows(SheetWriter &sheet, int r, const SpreadModel &grid, int first, int last)
{
    for (int i = first; i <= last; ++i) {
        // Advancing before writing makes `r` the last row used, so an empty range returns it
        // unchanged.
        ++r;
        for (int j = 1; j <= grid.MaxCols(); ++j)
            sheet.cell(r, j, grid.text(i, j));
    }
    return r;
}

} // namespace

void TotLab_ExportExcel(SheetWriter &sheet, const TotLabReport &report)
{
    int r = 1;
    sheet.cell(r, 1, QStringLiteral("[신상양식]"));
    // Rows 1 to 14 land in sheet rows 2 to 15. The next title is three rows on, in row 18, which
    // leaves two rows empty.
    r = copyRows(sheet, r, report.Sp_W_Print[kFirstPage], 1, 14);
    const std::pair<const char16_t *, const SpreadModel *> sections[] = {
        {u"[기초검사]", &report.Sp_W_Print[kBasicPage]},
        {u"[세부검사]", &report.Sp_W_Print[kDetailPage]},
        {u"[종합소견/판정]", &report.excel_tot},
    };
    for (const auto &[title, grid] : sections) {
        r += 3;
        sheet.cell(r, 1, QString::fromUtf16(title));
        r = copyRows(sheet, r, *grid, 1, grid->MaxRows());
    }
}

// A non-null `workbook` means the book is still open and has to be closed exactly once.
struct XlsxSheetWriter::Book {
    QString target, partial;
    lxw_workbook *workbook = nullptr;
    lxw_worksheet *sheet = nullptr;
    lxw_format *font = nullptr;
    int lastCol = 0;
};

XlsxSheetWriter::XlsxSheetWriter(const QString &path) : m_book(std::make_unique<Book>())
{
    const QFileInfo info(path);
    m_book->target = info.absoluteFilePath();
    // Staying in the target's directory keeps the later rename within one file system, and the
    // process id separates programs exporting the same name: "a.xlsx" in process 42 becomes
    // ".a.xlsx.42.part".
    m_book->partial = info.absoluteDir().filePath(QStringLiteral(".%1.%2.part")
                                                      .arg(info.fileName())
                                                      .arg(QCoreApplication::applicationPid()));
    m_book->workbook = workbook_new(QFile::encodeName(m_book->partial).constData());
    if (!m_book->workbook)
        return;
    m_book->sheet = workbook_add_worksheet(m_book->workbook, "Sheet1");
    m_book->font = workbook_add_format(m_book->workbook);
    format_set_font_name(m_book->font, "굴림체");
}

XlsxSheetWriter::~XlsxSheetWriter()
{
    // Closing is the way to free the workbook, but it also writes the file, so the removal comes
    // after it.
    if (m_book->workbook) {
        workbook_close(m_book->workbook);
        QFile::remove(m_book->partial);
    }
}

void XlsxSheetWriter::cell(int row, int col, const QString &text)
{
    // After a failed creation cells are dropped silently; finish() then reports the error.
    if (!m_book->sheet || row < 1 || col < 1)
        return;
    m_book->lastCol = std::max(m_book->lastCol, col);
    // Callers count from 1, the library from 0.
    worksheet_write_string(m_book->sheet, lxw_row_t(row - 1), lxw_col_t(col - 1), text.toUtf8().constData(),
                           m_book->font);
}

QString XlsxSheetWriter::finish()
{
    if (!m_book->workbook)
        return QStringLiteral("엑셀 파일을 만들 수 없습니다.");
    // Gives the used columns the font as their default, so cells never written have it too.
    if (m_book->lastCol > 0)
        worksheet_set_column(m_book->sheet, 0, lxw_col_t(m_book->lastCol - 1), LXW_DEF_COL_WIDTH, m_book->font);
    // workbook_close frees the workbook even when it fails, so the pointer is cleared first to
    // keep the destructor from closing it again.
    const lxw_error err = workbook_close(std::exchange(m_book->workbook, nullptr));
    if (err != LXW_NO_ERROR) {
        QFile::remove(m_book->partial);
        return QStringLiteral("엑셀 파일을 쓰지 못했습니다: %1").arg(QString::fromUtf8(lxw_strerror(err)));
    }
    // Access is narrowed before the rename, so the target name never appears with wider
    // permissions.
    QFile::setPermissions(m_book->partial, QFile::ReadOwner | QFile::WriteOwner);
    if (std::rename(QFile::encodeName(m_book->partial).constData(), QFile::encodeName(m_book->target).constData())
        != 0) {
        QFile::remove(m_book->partial);
        return QStringLiteral("엑셀 파일을 쓰지 못했습니다: %1").arg(m_book->target);
    }
    // An empty text means success.
    return {};
}

QString exportFileName(const QString &chartNo, const QString &examDate)
{
    return chartNo.trimmed() + u'_' + examDate + QStringLiteral(".xlsx");
}

} // namespace orv::screening
