#pragma once
#include "app/grid/spreadmodel.h"
#include "examdesks/preview/previewrules.h"

#include <QDialog>
#include <QImage>
#include <QList>
#include <QWidget>

#include <functional>

class QPrinter;
class QScrollArea;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QPushButton;

namespace orv::app {
class SpreadView;
}

namespace orv::examdesks {

// The pages of a previewed grid: a list grid through the grid printer, or
// a designed form (the report layout) through the form renderer, each with
// the grid's own print settings.
class PreviewPageView;

// "Sample Picture 미리보기 출력": how a grid will print, page by page, with
// paging, zoom, page set-up and print. The caller prepares the grid's print
// settings, sets SourceSpread and shows the window modally.
class frmSpreadPreview : public QDialog
{
    Q_OBJECT
public:
    explicit frmSpreadPreview(QWidget *parent = nullptr);
    ~frmSpreadPreview() override;

    // The grid to preview, and whether it is a designed form.
    orv::app::SpreadModel *SourceSpread = nullptr;
    bool SourceIsForm = false;

    // The tool bar: one row of 17 columns, the button cells 2, 4, 6, 8, 10
    // and 16, the page text in 14.
    static constexpr int kToolCols = 17;
    static constexpr int kNextCol = 2, kPreviousCol = 4, kZoomCol = 6, kPrintCol = 8, kSetupCol = 10,
                         kPageCol = 14, kCloseCol = 16;
    orv::app::SpreadModel fpSpread1;
    orv::app::SpreadView *fpSpread1_View = nullptr;
    PreviewPageView *fpSpreadPreview1 = nullptr;
    // The picture file each button cell shows (under "background").
    QString buttonPicture[kToolCols + 1];

    void SetupToolbar();
    void EnableButton(int col, const QString &bitmapdirection);
    void DisableButton(int col, const QString &bitmapdirection);
    void UpdatePageCount();
    // A click on a tool-bar cell.
    void toolClick(int col);

    PreviewPaging paging;
    // The zoom state the "Zoom" button switches: the chosen zoom, or the
    // whole page.
    bool zoomedOut = false;

    // Prepares the printer "Print" prints on (the program's default
    // printer when empty); a test turns it into a file.
    static std::function<void(QPrinter &)> &printerSetup();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void load();
    bool m_loaded = false;
};

// Sets the view of the open preview to zoom choice `index`; an index
// outside 0..13 does nothing.
void Preview_Zoom_Set(int index);

// The page view: the pages of the grid drawn at the zoom chosen, one or
// several to a screen.
class PreviewPageView : public QWidget
{
    Q_OBJECT
public:
    explicit PreviewPageView(QWidget *parent = nullptr);
    void bind(orv::app::SpreadModel *grid, bool form);
    int pageCount();
    // Paints page `page` (from 1) of the bound grid at 96 dots an inch.
    QImage pageImage(int page);
    void setView(const ZoomView &view);
    ZoomView view() const { return m_view; }
    void setCurrentPage(int page);
    int currentPage() const { return m_current; }
    bool print(QPrinter &printer);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSizeF pageSizePx();
    void prepare(QPrinter &printer) const;
    orv::app::SpreadModel *m_grid = nullptr;
    bool m_form = false;
    ZoomView m_view{ZoomView::Percent, 75};
    int m_current = 1;
};

// "Setup": the page margins in inches, the preview zoom and the orientation
// of the grid's print settings. OK writes them, Cancel nothing.
class pagesetup : public QDialog
{
    Q_OBJECT
public:
    explicit pagesetup(orv::app::SpreadModel &grid, QWidget *parent = nullptr);
    orv::app::SpreadModel &SourceSpread;
    QLineEdit *pagemargin[4] = {}; // left, right, top, bottom
    QComboBox *Combo1 = nullptr;
    QRadioButton *porientation[2] = {};
    QPushButton *Command1 = nullptr;
    QPushButton *Command2[2] = {}; // OK, Cancel
    void ok();
};

} // namespace orv::examdesks
