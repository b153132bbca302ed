#pragma once
#include <QString>

#include <memory>

namespace orv::screening {

class TotLabReport;

// A worksheet written cell by cell (rows and columns from 1).
class SheetWriter
{
public:
    virtual ~SheetWriter() = default;
    virtual void cell(int row, int col, const QString &text) = 0;
};

// `TotLab_ExportExcel`: the four sections of the filled report, each under
// its bracketed title two empty rows below the section before: rows 1-14 of
// the first page with its form, every row of the basic-test page, of the
// detailed-test page and of the findings lines, each grid cell's text at its
// own column.
void TotLab_ExportExcel(SheetWriter &sheet, const TotLabReport &report);

// A workbook of one worksheet "Sheet1" in libxlsxwriter: every written cell
// a string in the font "굴림체", the used columns in that font too. The file
// is written under a temporary name in the target's folder and renamed over
// the target when complete, readable by its owner only.
class XlsxSheetWriter : public SheetWriter
{
public:
    explicit XlsxSheetWriter(const QString &path);
    ~XlsxSheetWriter() override;
    void cell(int row, int col, const QString &text) override;
    // Writes the file; an empty text when it went through, else the
    // writer's error (no file is then left under the target's name).
    QString finish();

private:
    struct Book;
    std::unique_ptr<Book> m_book;
};

// The name the save dialog proposes: chart number "_" exam date ".xlsx".
QString exportFileName(const QString &chartNo, const QString &examDate);

} // namespace orv::screening
