/*
 * Shows a grid as printed pages on the screen, with a tool bar for paging, zoom, printing and page
 * set-up. The caller sets the source grid and whether it is a form before the window is first
 * shown, because the first show event binds the grid, sets the zoom and counts the pages. The page
 * view draws with the same renderers it prints with. The tool bar is itself a one-row grid whose
 * locked flag says whether a button works. Zoom changes reach the window through a pointer to the
 * open preview, and the set-up dialog writes its margins and orientation into the source grid.
 */
#include "examdesks/ui/preview/frmspreadpreview.h"

#include "app/base/regularfile.h"
#include "app/base/orvpaths.h"
#include "app/grid/formpage.h"
#include "app/ui/eventwatch.h"
#include "app/ui/gridprinter.h"
#include "app/ui/spreadview.h"

#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolTip>
#include <QVBoxLayout>

#include <cmath>

using namespace orv::app;

namespace orv::examdesks {

namespace {

// The preview made last, not owned here. Preview_Zoom_Set works through it and does nothing while
// it is null.
frmSpreadPreview *g_openPreview = nullptr;

const QColor kToolGrey(192, 192, 192);
const QColor kDisabledText(128, 128, 128);
// Page sizes come in points, 72 to the inch, and are multiplied by 96 / 72: a page of 612 x 792
// points becomes 816 x 1056 pixels.
constexpr int kScreenDpi = 96;

// One button of the tool bar: its column from 1, its caption, which is also its tool tip, and the
// stem of its picture's file name.
struct ToolButton {
    int col;
    const char *text;
    const char *picture;
};
constexpr ToolButton kToolButtons[] = {
    {frmSpreadPreview::kNextCol, "Next", "RIGHT"},    {frmSpreadPreview::kPreviousCol, "Previous", "LEFT"},
    {frmSpreadPreview::kZoomCol, "Zoom", "ZOOM"},     {frmSpreadPreview::kPrintCol, "Print", "PRINT"},
    {frmSpreadPreview::kSetupCol, "Setup", "SETUP"},  {frmSpreadPreview::kCloseCol, "Close", "CLOSE"},
};

// Columns outside the table are gaps or the page text, and clicks on them are ignored.
bool isToolButton(int col)
{
    for (const ToolButton &b : kToolButtons)
        if (b.col == col)
            return true;
    return false;
}

QString backgroundPicture(const QString &name)
{
    return OrvPaths::programPath(QStringLiteral("background/") + name + QStringLiteral(".BMP"));
}

// Counting, drawing and printing a form all take their options from here, so that the preview
// breaks pages as the print does. Each of them also sets keepOrientation, having turned the
// printer through prepare() already.
FormPrintOptions previewFormOptions(const SpreadModel &grid)
{
    FormPrintOptions o;
    o.scale = FormPrintOptions::Smart;
    o.orientation = grid.printSettings().orientation;
    o.inchColumns = true;
    return o;
}

} // namespace

// ---- Page view

PreviewPageView::PreviewPageView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("fpSpreadPreview1"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 128));
    setPalette(pal);
}

// The grid is not copied or owned, so it must outlive the view's use of it. Showing starts again
// at page 1.
void PreviewPageView::bind(SpreadModel *grid, bool form)
{
    m_grid = grid;
    m_form = form;
    m_current = 1;
    updateGeometry();
    update();
}

// Reads m_grid without testing it, so each caller makes sure first that a grid is bound.
void PreviewPageView::prepare(QPrinter &printer) const
{
    printer.setPageOrientation(m_grid->printSettings().orientation);
    applyPrintMargins(printer, m_grid->printSettings());
}

// 0 without a grid, otherwise at least 1, so that an empty grid still shows a sheet. Nothing is
// kept between calls: a change of margins or orientation counts from the next call.
int PreviewPageView::pageCount()
{
    if (!m_grid)
        return 0;
    QPrinter measure(QPrinter::HighResolution);
    // Measuring on a PDF printer gives page sizes without asking a real printer for them.
    measure.setOutputFormat(QPrinter::PdfFormat);
    if (m_form) {
        prepare(measure);
        FormPrintOptions o = previewFormOptions(*m_grid);
        o.keepOrientation = true;
        return std::max(1, FormPageRenderer(*m_grid, o).pageCount(measure));
    }
    return std::max(1, GridPrinter(*m_grid).pageCount(measure));
}

// The whole sheet with its margins, in screen pixels and already turned to the grid's orientation.
QSizeF PreviewPageView::pageSizePx()
{
    QPrinter measure(QPrinter::HighResolution);
    measure.setOutputFormat(QPrinter::PdfFormat);
    if (m_grid)
        prepare(measure);
    return measure.pageLayout().fullRectPoints().size() * (kScreenDpi / 72.0);
}

// Draws one page on a white sheet of full size. The content goes only into the printable area, so
// the margins stay white as on paper. Without a grid the sheet is blank.
QImage PreviewPageView::pageImage(int page)
{
    const QSizeF size = pageSizePx();
    QImage image(size.toSize(), QImage::Format_RGB32);
    // Dots per metre, 96 / 0.0254 = 3779 after the cut to a whole number. Font sizes given in
    // points depend on it to match the page's scale.
    image.setDotsPerMeterX(int(kScreenDpi / 0.0254));
    image.setDotsPerMeterY(int(kScreenDpi / 0.0254));
    image.fill(Qt::white);
    if (!m_grid)
        return image;
    QPrinter measure(QPrinter::HighResolution);
    measure.setOutputFormat(QPrinter::PdfFormat);
    prepare(measure);
    const QRectF paint = measure.pageLayout().paintRectPoints();
    // The printable area moved from points to pixels: a left margin of 36 points puts its edge at
    // pixel 48.
    const QRect area(QPointF(paint.topLeft() * (kScreenDpi / 72.0)).toPoint(),
                     QSizeF(paint.size() * (kScreenDpi / 72.0)).toSize());
    QPainter p(&image);
    if (m_form) {
        FormPrintOptions o = previewFormOptions(*m_grid);
        o.keepOrientation = true;
        FormPageRenderer(*m_grid, o).paintPage(p, area, page);
    } else {
        GridPrinter(*m_grid).paintPage(p, area, page);
    }
    return image;
}

void PreviewPageView::setView(const ZoomView &view)
{
    m_view = view;
    updateGeometry();
    // The view sits in the scroll area's viewport, so the area is two parents up. At a fixed
    // percentage the view keeps its own size and scrolls; in the other views the area stretches it
    // to the room there is.
    if (auto *area = qobject_cast<QScrollArea *>(parentWidget() ? parentWidget()->parentWidget() : nullptr))
        area->setWidgetResizable(view.fit != ZoomView::Percent);
    adjustSize();
    update();
}

void PreviewPageView::setCurrentPage(int page)
{
    // Only the lower end is held here. Past the last page paintEvent draws no sheet at all.
    m_current = std::max(1, page);
    update();
}

QSize PreviewPageView::sizeHint() const
{
    // The fitted views follow the window, so a small fixed size is enough for them. At a
    // percentage the size is that of the sheet plus 40: 816 x 1056 at 50% gives 448 x 568, enough
    // for paintEvent's border of 10 on each side.
    if (m_view.fit != ZoomView::Percent)
        return {200, 200};
    QPrinter measure(QPrinter::HighResolution);
    measure.setOutputFormat(QPrinter::PdfFormat);
    if (m_grid)
        prepare(measure);
    const QSizeF page = measure.pageLayout().fullRectPoints().size() * (kScreenDpi / 72.0) * (m_view.percent / 100.0);
    return page.toSize() + QSize(40, 40);
}

// Lays out one sheet, or across by down sheets starting at the current page, and renders each page
// anew at every repaint.
void PreviewPageView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF page = pageSizePx();
    const QRectF room = QRectF(rect()).adjusted(10, 10, -10, -10);
    const int across = m_view.fit == ZoomView::Pages ? m_view.across : 1;
    const int down = m_view.fit == ZoomView::Pages ? m_view.down : 1;
    const QSizeF cell(room.width() / across, room.height() / down);
    qreal scale = m_view.percent / 100.0;
    switch (m_view.fit) {
    case ZoomView::Percent: break;
    case ZoomView::PageWidth: scale = room.width() / page.width(); break;
    case ZoomView::PageHeight: scale = room.height() / page.height(); break;
    case ZoomView::WholePage:
    case ZoomView::Pages:
        // The smaller ratio is taken so that the sheet fits both ways, and 10 pixels of each cell
        // are left free to keep neighbours and shadows apart.
        scale = std::min((cell.width() - 10) / page.width(), (cell.height() - 10) / page.height());
        break;
    }
    const int count = pageCount();
    for (int i = 0; i < across * down; ++i) {
        // Sheets run row by row: with 3 across, i = 4 falls in the second column of the second
        // row. The run stops after the last page, leaving the other cells empty.
        const int n = m_current + i;
        if (n > count)
            break;
        const QSizeF size = page * scale;
        // Centred in its cell from side to side but set at the top. The floor of 0 keeps a sheet
        // wider than its cell from starting left of it.
        const QPointF origin(room.left() + (i % across) * cell.width() + std::max(0.0, (cell.width() - size.width()) / 2),
                             room.top() + (i / across) * cell.height());
        const QRectF target(origin, size);
        // The shadow goes first, shifted by 3 pixels, so that the sheet covers all but its right
        // and lower edges.
        p.fillRect(target.translated(3, 3), QColor(64, 64, 64));
        p.drawImage(target, pageImage(n));
    }
}

bool PreviewPageView::print(QPrinter &printer)
{
    if (!m_grid)
        return false;
    // A form needs the printer turned and its margins set beforehand. GridPrinter is handed the
    // printer as it is, both here and in pageCount.
    if (m_form) {
        prepare(printer);
        FormPrintOptions o = previewFormOptions(*m_grid);
        o.keepOrientation = true;
        return FormPageRenderer(*m_grid, o).print(printer) > 0;
    }
    return GridPrinter(*m_grid).print(printer);
}

// ---- Preview window

std::function<void(QPrinter &)> &frmSpreadPreview::printerSetup()
{
    // One function shared by all preview windows, empty until someone sets it, so it has to be
    // tested before it is called.
    static std::function<void(QPrinter &)> setup;
    return setup;
}

// Only builds the window. The source grid is not known yet, so everything that depends on it waits
// for load().
frmSpreadPreview::frmSpreadPreview(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSpreadPreview"));
    setWindowTitle(QStringLiteral("Sample Picture 미리보기 출력"));
    resize(900, 700);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    fpSpread1_View = new SpreadView(&fpSpread1, this);
    fpSpread1_View->setObjectName(QStringLiteral("fpSpread1"));
    // This and the settings below take away editing, headers, scroll bars, grid lines, selection
    // and focus, so that the grid looks and acts like a tool bar.
    fpSpread1_View->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fpSpread1_View->horizontalHeader()->hide();
    fpSpread1_View->verticalHeader()->hide();
    fpSpread1_View->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fpSpread1_View->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fpSpread1_View->setFrameShape(QFrame::NoFrame);
    fpSpread1_View->setShowGrid(false);
    fpSpread1_View->setSelectionMode(QAbstractItemView::NoSelection);
    fpSpread1_View->setFocusPolicy(Qt::NoFocus);
    orv::app::watchEvents(fpSpread1_View->viewport(), this);
    QFont tools(QStringLiteral("MS Sans Serif"), 8);
    fpSpread1_View->setFont(tools);
    QPalette pal = fpSpread1_View->palette();
    pal.setColor(QPalette::Base, kToolGrey);
    pal.setColor(QPalette::Text, Qt::black);
    fpSpread1_View->setPalette(pal);
    connect(fpSpread1_View, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) { toolClick(i.column() + 1); });
    v->addWidget(fpSpread1_View);

    auto *area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("previewArea"));
    // Made without a parent; the scroll area takes ownership in setWidget.
    fpSpreadPreview1 = new PreviewPageView;
    area->setWidget(fpSpreadPreview1);
    area->setAlignment(Qt::AlignHCenter);
    v->addWidget(area, 1);
    SetupToolbar();
    g_openPreview = this;
}

frmSpreadPreview::~frmSpreadPreview()
{
    // A newer preview may have taken the pointer over, and that one must stay reachable.
    if (g_openPreview == this)
        g_openPreview = nullptr;
}

void frmSpreadPreview::SetupToolbar()
{
    fpSpread1.setMaxRows(1);
    fpSpread1.setMaxCols(kToolCols);
    for (int c = 1; c <= kToolCols; ++c) {
        // Odd columns are narrow gaps and even ones have button width; the page text's column is
        // widened after the loop. Every cell starts locked, and EnableButton then unlocks those in
        // the table.
        fpSpread1.setColumnWidth(c, c % 2 == 1 ? 1 : 9);
        fpSpread1.cellRef(1, c).locked = true;
        fpSpread1.setBackColor(1, c, kToolGrey);
    }
    fpSpread1.setColumnWidth(kPageCol, 15);
    for (const ToolButton &b : kToolButtons) {
        fpSpread1.setText(1, b.col, QString::fromLatin1(b.text));
        fpSpread1.cellRef(1, b.col).align = Qt::AlignCenter;
        EnableButton(b.col, QString::fromLatin1(b.picture));
    }
    fpSpread1_View->applyLayout();
    fpSpread1_View->verticalHeader()->setDefaultSectionSize(22);
    fpSpread1_View->setFixedHeight(24);
}

void frmSpreadPreview::EnableButton(int col, const QString &bitmapdirection)
{
    fpSpread1_View->setUpdatesEnabled(false);
    // The locked flag is the button's real state, which toolClick and the tool tips test; the
    // colour and picture only show it.
    fpSpread1.cellRef(1, col).locked = false;
    fpSpread1.setForeColor(1, col, Qt::black);
    buttonPicture[col] = backgroundPicture(bitmapdirection);
    QImage picture;
    // If the file gives no picture, the cell keeps the one it had, and buttonPicture still names
    // the file that was wanted.
    if (picture.loadFromData(RegularFile::read(buttonPicture[col]).bytes))
        fpSpread1.setPicture(1, col, {picture, Qt::AlignLeft | Qt::AlignVCenter, false});
    fpSpread1_View->setUpdatesEnabled(true);
}

void frmSpreadPreview::DisableButton(int col, const QString &bitmapdirection)
{
    fpSpread1_View->setUpdatesEnabled(false);
    fpSpread1.cellRef(1, col).locked = true;
    fpSpread1.setForeColor(1, col, kDisabledText);
    // The greyed picture has the same stem with DIS added, so LEFT becomes LEFTDIS.BMP.
    buttonPicture[col] = backgroundPicture(bitmapdirection + QStringLiteral("DIS"));
    QImage picture;
    if (picture.loadFromData(RegularFile::read(buttonPicture[col]).bytes))
        fpSpread1.setPicture(1, col, {picture, Qt::AlignLeft | Qt::AlignVCenter, false});
    fpSpread1_View->setUpdatesEnabled(true);
}

void frmSpreadPreview::UpdatePageCount()
{
    paging.count = fpSpreadPreview1->pageCount();
    fpSpread1.setText(1, kPageCol, paging.pageText());
}

// The order matters: the grid is bound before its pages are counted, and the zoom is set before
// paging starts, because the zoom decides how many pages a screen holds.
void frmSpreadPreview::load()
{
    fpSpreadPreview1->bind(SourceSpread, SourceIsForm);
    PreviewZoom_I() = kPreviewStartZoom;
    Preview_Zoom_Set(kPreviewStartZoom);
    paging = PreviewPaging::opened(fpSpreadPreview1->pageCount(), fpSpreadPreview1->view().perScreen());
    // The preview opens on the first page, so there is nothing to go back to.
    DisableButton(kPreviousCol, QStringLiteral("LEFT"));
    if (!paging.nextEnabled)
        DisableButton(kNextCol, QStringLiteral("RIGHT"));
    UpdatePageCount();
}

void frmSpreadPreview::showEvent(QShowEvent *event)
{
    // Runs at the first show only; hiding the window and showing it again keeps the page and the
    // zoom.
    if (!m_loaded) {
        m_loaded = true;
        load();
    }
    QDialog::showEvent(event);
}

void frmSpreadPreview::toolClick(int col)
{
    // Gaps, the page text and disabled buttons end here.
    if (!isToolButton(col) || fpSpread1.cell(1, col).locked)
        return;
    switch (col) {
    case kNextCol:
    case kPreviousCol:
        // The zoom may have changed since the last step, so the number of pages on a screen is
        // taken afresh before moving.
        paging.perScreen = fpSpreadPreview1->view().perScreen();
        if (col == kNextCol)
            paging.next();
        else
            paging.previous();
        fpSpreadPreview1->setCurrentPage(paging.current);
        if (paging.nextEnabled)
            EnableButton(kNextCol, QStringLiteral("RIGHT"));
        else
            DisableButton(kNextCol, QStringLiteral("RIGHT"));
        if (paging.previousEnabled)
            EnableButton(kPreviousCol, QStringLiteral("LEFT"));
        else
            DisableButton(kPreviousCol, QStringLiteral("LEFT"));
        UpdatePageCount();
        break;
    case kZoomCol:
        // Switches between view 9 and the zoom last stored in PreviewZoom_I. Preview_Zoom_Set also
        // clears the flag, so the next click zooms out again.
        zoomedOut = !zoomedOut;
        if (zoomedOut)
            fpSpreadPreview1->setView(*zoomView(9));
        else
            Preview_Zoom_Set(PreviewZoom_I());
        break;
    case kPrintCol: {
        QPrinter printer(QPrinter::HighResolution);
        if (printerSetup())
            printerSetup()(printer);
        fpSpreadPreview1->print(printer);
        // The window closes whatever print() returned.
        close();
        break;
    }
    case kSetupCol:
        if (SourceSpread) {
            pagesetup dialog(*SourceSpread, this);
            dialog.exec();
            // New margins or a new orientation can change the number of pages, so the text is
            // renewed and the sheets are drawn again. This also runs after Cancel, where it
            // changes nothing.
            UpdatePageCount();
            fpSpreadPreview1->update();
        }
        break;
    case kCloseCol: close(); break;
    default: break;
    }
}

bool frmSpreadPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == fpSpread1_View->viewport() && event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex i = fpSpread1_View->indexAt(help->pos());
        const int col = i.column() + 1;
        const QString text = i.isValid() ? fpSpread1.text(1, col) : QString();
        // A disabled button gives no tip. The page text is not a button, so it shows its own text
        // whether locked or not.
        const bool tip = i.isValid() && !text.isEmpty() && (!isToolButton(col) || !fpSpread1.cell(1, col).locked);
        if (tip) {
            QPalette pal = QToolTip::palette();
            pal.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
            // QToolTip has one palette for the whole program, so tips elsewhere take this
            // background as well.
            QToolTip::setPalette(pal);
            QToolTip::showText(help->globalPos(), text, fpSpread1_View);
        } else {
            QToolTip::hideText();
        }
        // The event is used up even without a tip, so the grid does not show one of its own.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// An index without a view, or no open preview, leaves everything as it is. The choice is not
// stored here: load() and pagesetup::ok() write PreviewZoom_I themselves.
void Preview_Zoom_Set(int index)
{
    const std::optional<ZoomView> view = zoomView(index);
    if (!view || !g_openPreview)
        return;
    g_openPreview->zoomedOut = false;
    g_openPreview->fpSpreadPreview1->setView(*view);
}

// ---- Page set-up

pagesetup::pagesetup(SpreadModel &grid, QWidget *parent) : QDialog(parent), SourceSpread(grid)
{
    // The dialog holds the caller's grid by reference and writes to it only in ok(), so Cancel
    // leaves the settings untouched.
    setObjectName(QStringLiteral("pagesetup"));
    setWindowTitle(QStringLiteral("Setup"));
    auto *v = new QVBoxLayout(this);
    auto *margins = new QGroupBox(QStringLiteral("Page Margins (inch)"), this);
    auto *mg = new QGridLayout(margins);
    const char *labels[] = {"Left:", "Right:", "Top:", "Bottom:"};
    const GridPrintSettings &s = grid.printSettings();
    // A margin left to the printer shows the printer's own.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QMarginsF own = printer.pageLayout().margins(QPageLayout::Point);
    // Margins are kept in twips, 20 to a point, and a negative one means the printer's own. A
    // printer margin of 36 points shows as 720 twips, half an inch.
    const auto twipsOf = [](int set, qreal points) { return set >= 0 ? set : int(std::lround(points * 20)); };
    // The order left, right, top, bottom matches the labels, and ok() reads the fields back by the
    // same indexes.
    const int twips[] = {twipsOf(s.marginLeft, own.left()), twipsOf(s.marginRight, own.right()),
                         twipsOf(s.marginTop, own.top()), twipsOf(s.marginBottom, own.bottom())};
    for (int i = 0; i < 4; ++i) {
        pagemargin[i] = new QLineEdit(margins);
        pagemargin[i]->setObjectName(QStringLiteral("pagemargin_%1").arg(i));
        // One digit, a point and two digits, so a margin can be at most 9.99 inches.
        pagemargin[i]->setInputMask(QStringLiteral("9.99"));
        pagemargin[i]->setText(marginInches(twips[i]));
        // Two label and field pairs to a row: field 3 has its label in row 1, column 2 and its box
        // in column 3.
        mg->addWidget(new QLabel(QString::fromLatin1(labels[i]), margins), i / 2, (i % 2) * 2);
        mg->addWidget(pagemargin[i], i / 2, (i % 2) * 2 + 1);
    }
    v->addWidget(margins);
    auto *zoom = new QGroupBox(QStringLiteral("Preview Zoom"), this);
    auto *zh = new QHBoxLayout(zoom);
    Combo1 = new QComboBox(zoom);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    for (int i = 0; i < kZoomChoices; ++i)
        Combo1->addItem(zoomText(i));
    Combo1->setCurrentIndex(PreviewZoom_I());
    zh->addWidget(new QLabel(QStringLiteral("Zoom:"), zoom));
    zh->addWidget(Combo1, 1);
    v->addWidget(zoom);
    auto *orient = new QGroupBox(QStringLiteral("Page Orientation"), this);
    auto *oh = new QHBoxLayout(orient);
    porientation[0] = new QRadioButton(QStringLiteral("Portrait"), orient);
    porientation[1] = new QRadioButton(QStringLiteral("Landscape"), orient);
    for (int i = 0; i < 2; ++i) {
        porientation[i]->setObjectName(QStringLiteral("porientation_%1").arg(i));
        oh->addWidget(porientation[i]);
    }
    porientation[s.orientation == QPageLayout::Landscape ? 1 : 0]->setChecked(true);
    v->addWidget(orient);
    auto *hf = new QGroupBox(QStringLiteral("Header / Footer Display"), this);
    auto *hh = new QHBoxLayout(hf);
    Command1 = new QPushButton(QStringLiteral("Change Header/Footer Attributes"), hf);
    Command1->setObjectName(QStringLiteral("Command1"));
    hh->addWidget(Command1);
    v->addWidget(hf);
    auto *buttons = new QHBoxLayout;
    const char *captions[] = {"OK", "Cancel"};
    for (int i = 0; i < 2; ++i) {
        Command2[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        Command2[i]->setObjectName(QStringLiteral("Command2_%1").arg(i));
        buttons->addWidget(Command2[i]);
    }
    v->addLayout(buttons);
    connect(Command2[0], &QPushButton::clicked, this, &pagesetup::ok);
    connect(Command2[1], &QPushButton::clicked, this, &QDialog::reject);
}

// Zooms the open preview, then writes the margins and orientation into the source grid. The
// preview is redrawn by the tool bar's code once the dialog has closed.
void pagesetup::ok()
{
    const int zoom = Combo1->currentIndex();
    Preview_Zoom_Set(zoom);
    GridPrintSettings &s = SourceSpread.printSettings();
    // Each field holds a number from the start, so a margin that was left to the printer is
    // written back as the figure shown.
    s.marginTop = marginTwips(pagemargin[2]->text());
    s.marginBottom = marginTwips(pagemargin[3]->text());
    s.marginLeft = marginTwips(pagemargin[0]->text());
    s.marginRight = marginTwips(pagemargin[1]->text());
    s.orientation = porientation[0]->isChecked() ? QPageLayout::Portrait : QPageLayout::Landscape;
    // Stored so that the Zoom button comes back to this choice, and the dialog shows it when
    // opened again.
    PreviewZoom_I() = short(zoom);
    accept();
}

} // namespace orv::examdesks
