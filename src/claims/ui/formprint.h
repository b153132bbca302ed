#pragma once
#include <QPainter>

class QPrinter;
class QRect;

namespace orv::app {
class SpreadModel;
}

namespace orv::claims {

// Paints a form grid as one page into `area`: rows and columns 1 to the last
// but one, the columns in the proportions of their widths (equal when none
// is set), every cell framed and its text shrunk to the row's height.
void paintForm(QPainter &p, const orv::app::SpreadModel &form, const QRect &area);

// A print job of form grids, one page each, on `printer` with all four
// margins 0. Pages start on the first form; the job ends when destroyed.
class FormPrintJob
{
public:
    explicit FormPrintJob(QPrinter &printer);
    ~FormPrintJob();
    FormPrintJob(const FormPrintJob &) = delete;
    FormPrintJob &operator=(const FormPrintJob &) = delete;

    void page(const orv::app::SpreadModel &form);
    // Pages printed; false once the printer could not be started.
    int pages() const { return m_pages; }
    bool ok() const { return m_ok; }

private:
    QPrinter &m_printer;
    QPainter m_painter;
    int m_pages = 0;
    bool m_ok = true;
};

} // namespace orv::claims
