/*
 * Shows a patient's images in panes, enlarges one on a click, draws pen marks into it, and feeds a
 * slide show, printing and copying. Iq_Pic_In moves the images from TempLead into the panes, and
 * Show_Setting then lays the panes out by the sizes of the images they hold, so it has to come
 * second. The mouse handlers do nothing until Show_Setting has set m_layoutReady. In the side by
 * side view pane i holds TempLead position i and belongs to entry i + 1 of the file, date and
 * number lists. Layouts are worked out in twips, and placePane turns them into pixels.
 */
#include "images/ui/frm_m_picshow.h"

#include "app/base/clockservice.h"
#include "app/base/msgservice.h"
#include "app/base/orvpaths.h"
#include "app/grid/formpage.h"
#include "app/grid/printcodes.h"
#include "app/rules/class_w_const.h"
#include "images/ui/frm_imagecopy.h"
#include "images/viewer/picshowcount.h"
#include "images/viewer/picshowlayout.h"

#include <QAction>
#include <QApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

using namespace orv::app;

namespace orv::images {

namespace {

// Equals the length of Leadshow; loops over the images test it because count() is limited by
// TempLead and not by the panes.
constexpr int kPanes = 8;
constexpr double kDesignWidth = 15240, kDesignHeight = 11115; // inner size in twips
constexpr int kSlideMs = 5000;
// Much shorter than kSlideMs, so a transition has run out before the next slide comes in.
constexpr int kTransitionMs = 400;
constexpr int kTransitionKinds = 4; // cut, cross-fade, wipe across, wipe down
constexpr int kPenWidth = 3;

// Lets hides, shows and paints take effect between steps while clicks and keys wait until the work
// is done.
void letWindowEventsRun() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

} // namespace

// Starts hidden; the viewer shows a pane once it has placed it. The index is what the viewer gets
// back with each mouse event, and -1 marks a pane whose presses it ignores.
PicPane::PicPane(Frm_M_Picshow *viewer, int index, QWidget *parent)
    : QWidget(parent), m_viewer(viewer), m_index(index)
{
    hide();
}

void PicPane::setImage(const QImage &image, int transition)
{
    m_previous = m_image;
    m_image = image;
    // Transition numbers may run on without limit: 6 gives kind 2, the wipe across, and 4 gives 0,
    // a cut. Zero and negative numbers also cut.
    m_kind = transition > 0 ? transition % kTransitionKinds : 0;
    // A first image has nothing to blend from, so it appears at once; progress 1 makes paintEvent
    // draw the new image alone.
    if (m_kind == 0 || m_previous.isNull()) {
        m_progress = 1;
        update();
        return;
    }
    // Made at the first real transition and then reused, so the signal is connected once per pane.
    if (!m_animation) {
        m_animation = new QVariantAnimation(this);
        m_animation->setStartValue(qreal(0));
        m_animation->setEndValue(qreal(1));
        m_animation->setDuration(kTransitionMs);
        connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            m_progress = v.toReal();
            update();
        });
    }
    // Stopping first makes a transition that is still running begin again from 0 for the new
    // image.
    m_animation->stop();
    m_progress = 0;
    m_animation->start();
}

void PicPane::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The image is stretched to the whole pane. Its proportions are kept by the pane's geometry
    // and not here.
    const QRect all = rect();
    if (m_progress >= 1 || m_previous.isNull()) {
        if (!m_image.isNull())
            p.drawImage(all, m_image);
        return;
    }
    // The old image lies below, and the new one covers more of it as m_progress goes from 0 to 1.
    p.drawImage(all, m_previous);
    switch (m_kind) {
    case 1:
        p.setOpacity(m_progress);
        p.drawImage(all, m_image);
        break;
    case 2:
        // At progress 0.25 a pane 800 pixels wide shows the new image in its left 200 pixels.
        p.setClipRect(QRect(0, 0, int(all.width() * m_progress), all.height()));
        p.drawImage(all, m_image);
        break;
    default:
        p.setClipRect(QRect(0, 0, all.width(), int(all.height() * m_progress)));
        p.drawImage(all, m_image);
        break;
    }
}

void PicPane::mousePressEvent(QMouseEvent *e) { m_viewer->panePress(m_index, e->button(), e->position()); }
void PicPane::mouseMoveEvent(QMouseEvent *e) { m_viewer->paneMove(m_index, e->buttons(), e->position()); }

void PicPane::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton)
        m_viewer->paneRelease(m_index);
}

Frm_M_Picshow::Frm_M_Picshow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm_M_Picshow"));
    setWindowTitle(QStringLiteral("화상비교"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ToolBar_M_Picshow = new QToolBar(this);
    ToolBar_M_Picshow->setObjectName(QStringLiteral("ToolBar_M_Picshow"));
    ToolBar_M_Picshow->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    const struct {
        const char *id, *caption, *picture;
    } tools[] = {{"ID_출력", "출력", "print.gif"}, {"ID_전자메일전송", "전자메일전송", "mail.gif"},
                 {"ID_이미지복사", "이미지복사", "copy.gif"}};
    for (const auto &t : tools) {
        QAction *a = ToolBar_M_Picshow->addAction(
            QIcon(OrvPaths::programPath(QStringLiteral("background/") + QString::fromUtf8(t.picture))),
            QString::fromUtf8(t.caption));
        a->setObjectName(QString::fromUtf8(t.id));
    }
    // The handlers are connected by position, so the order of the tools table decides which button
    // prints and which copies.
    const QList<QAction *> actions = ToolBar_M_Picshow->actions();
    connect(actions.at(0), &QAction::triggered, this, &Frm_M_Picshow::printTool);
    // "전자메일전송" has no action.
    connect(actions.at(2), &QAction::triggered, this, &Frm_M_Picshow::copyTool);
    layout->addWidget(ToolBar_M_Picshow);
    auto *area = new QWidget(this);
    area->setObjectName(QStringLiteral("PaneArea"));
    area->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    layout->addWidget(area, 1);
    for (int i = 0; i < kPanes; ++i) {
        Leadshow[i] = new PicPane(this, i, area);
        Leadshow[i]->setObjectName(QStringLiteral("Leadshow_%1").arg(i));
    }
    // Index -1 makes panePress, paneMove and paneRelease pass over this pane.
    ShowTemp = new PicPane(this, -1, area);
    ShowTemp->setObjectName(QStringLiteral("ShowTemp"));
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kSlideMs);
    connect(Timer1, &QTimer::timeout, this, &Frm_M_Picshow::slideTick);

    // The design size is the inner area below the tool bar.
    const QSizeF tpp = twipsPerPixel();
    // At 96 dpi a pixel is 15 twips, which gives 1016 by 741 pixels plus the tool bar's height.
    resize(int(kDesignWidth / tpp.width()),
           int(kDesignHeight / tpp.height()) + ToolBar_M_Picshow->sizeHint().height());
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

Frm_M_Picshow::~Frm_M_Picshow() = default;

void Frm_M_Picshow::setImageFile(int i, const QString &v)
{
    if (i < 0)
        return;
    // Setting entry 3 in a fresh list adds empty entries 1 and 2 as well, and ImageCount() becomes
    // 3.
    while (m_files.size() <= i)
        m_files.append(QString());
    m_files[i] = v;
}

void Frm_M_Picshow::setImageYMD(int i, const QString &v)
{
    // Does not grow the list, so NewImage has to make the entry first.
    if (i >= 0 && i < m_ymds.size())
        m_ymds[i] = v;
}

void Frm_M_Picshow::setImageNo(int i, const QString &v)
{
    if (i >= 0 && i < m_nos.size())
        m_nos[i] = v;
}

// Leaves just the spare slot 0 in each list, so ImageCount() is 0. TempLead and PicShow_Count_I
// are not touched.
void Frm_M_Picshow::ClearImage()
{
    m_files = {QString()};
    m_ymds = {QString()};
    m_nos = {QString()};
}

// The three lists grow together; the new entry's index is ImageCount() after the call.
void Frm_M_Picshow::NewImage()
{
    m_files.append(QString());
    m_ymds.append(QString());
    m_nos.append(QString());
}

// PicShow_Count_I is raised by the caller, so it is held within TempLead: 5 announced with 3
// images loaded gives 3, and a negative count gives 0.
int Frm_M_Picshow::count() const { return std::clamp(int(PicShow_Count_I), 0, int(TempLead.size())); }

QSizeF Frm_M_Picshow::twipsPerPixel() const
{
    // An inch has 1440 twips; the max keeps a reported dpi of 0 from dividing by zero.
    return QSizeF(1440.0 / std::max(1, logicalDpiX()), 1440.0 / std::max(1, logicalDpiY()));
}

QSizeF Frm_M_Picshow::innerTwips() const
{
    // Measures the widget that holds the panes, which leaves out the tool bar.
    const QWidget *area = Leadshow[0]->parentWidget();
    const QSizeF tpp = twipsPerPixel();
    return QSizeF(area->width() * tpp.width(), area->height() * tpp.height());
}

void Frm_M_Picshow::placePane(PicPane *pane, const QRectF &twips)
{
    const QSizeF tpp = twipsPerPixel();
    pane->setGeometry(QRectF(twips.left() / tpp.width(), twips.top() / tpp.height(), twips.width() / tpp.width(),
                             twips.height() / tpp.height())
                          .toRect());
}

// The reverse of placePane. enlarge uses it to note where a pane was, and restore hands the result
// back to placePane.
QRectF Frm_M_Picshow::paneTwips(const PicPane *pane) const
{
    const QSizeF tpp = twipsPerPixel();
    const QRect g = pane->geometry();
    return QRectF(g.x() * tpp.width(), g.y() * tpp.height(), g.width() * tpp.width(), g.height() * tpp.height());
}

void Frm_M_Picshow::Iq_Pic_In()
{
    if (!m_fillPending)
        return;
    // Cleared before the count is looked at, so a second call does nothing even when the first one
    // found no image and closed the viewer.
    m_fillPending = false;
    const int n = count();
    if (n == 0) {
        reject();
        return;
    }
    for (int i = 0; i < n && i < kPanes; ++i) {
        Leadshow[i]->setImage(TempLead.at(i));
        // Ends at the last pane filled: 2 for three images. Pic_Show uses it for its first
        // backdrop.
        m_selected = i;
    }
}

void Frm_M_Picshow::Show_Setting()
{
    // Events run while the panes are being placed; with the flag down, the mouse handlers return
    // at once.
    m_layoutReady = false;
    // Gives the pane area its final size before innerTwips() measures it.
    layout()->activate();
    for (PicPane *p : Leadshow)
        p->hide();
    letWindowEventsRun();
    const int n = count();
    QList<QSize> sizes;
    for (int i = 0; i < n; ++i)
        sizes << Leadshow[i]->image().size();
    const QList<QRectF> panes = paneLayout(n, innerTwips(), sizes, twipsPerPixel());
    for (int i = 0; i < panes.size(); ++i) {
        placePane(Leadshow[i], panes.at(i));
        Leadshow[i]->show();
        letWindowEventsRun();
    }
    m_layoutReady = true;
}

void Frm_M_Picshow::enlarge(int pane)
{
    m_zoomed = true;
    m_zoomedPane = pane;
    // Must be read before the pane is moved, since restore puts the pane back to this rectangle.
    m_saved = paneTwips(Leadshow[pane]);
    for (PicPane *p : Leadshow)
        p->hide();
    placePane(Leadshow[pane], enlargedPane(innerTwips(), Leadshow[pane]->image().size(), twipsPerPixel()));
    Leadshow[pane]->show();
}

void Frm_M_Picshow::restore(bool clearPen)
{
    m_zoomed = false;
    // A null point means that no stroke has begun; paneMove draws nothing while m_previous is
    // null.
    if (clearPen)
        m_previous = m_current = QPointF();
    placePane(Leadshow[m_zoomedPane], m_saved);
    for (int i = 0; i < count() && i < kPanes; ++i)
        Leadshow[i]->show();
}

// The pen works on the enlarged pane, or on the single pane of a one-image viewer, which needs no
// enlarging. The index test also turns away ShowTemp.
bool Frm_M_Picshow::drawsOn(int pane) const
{
    return pane >= 0 && ((m_zoomed && pane == m_zoomedPane) || count() == 1);
}

void Frm_M_Picshow::panePress(int pane, Qt::MouseButton button, const QPointF &pos)
{
    if (!m_layoutReady || pane < 0)
        return;
    const int n = count();
    if (button == Qt::LeftButton) {
        // With several images the first left press enlarges and sets no start point; a later press
        // on the enlarged pane starts a stroke.
        if (n > 1 && !m_zoomed) {
            enlarge(pane);
        } else if (drawsOn(pane)) {
            Leadshow[pane]->setCursor(Qt::CrossCursor);
            m_previous = m_current = pos;
        }
    } else if (button == Qt::RightButton) {
        // The right button goes back one step: from the enlarged pane to all panes, and from there
        // out of the viewer.
        if (m_zoomed && n > 1)
            restore(true);
        else
            reject();
    }
}

void Frm_M_Picshow::paneMove(int pane, Qt::MouseButtons buttons, const QPointF &pos)
{
    if (!m_layoutReady || !(buttons & Qt::LeftButton) || !drawsOn(pane) || m_previous.isNull())
        return;
    PicPane *p = Leadshow[pane];
    p->setCursor(Qt::CrossCursor);
    m_current = pos;
    // This is the pane's own QImage. Painting detaches it from the shared data, so TempLead and
    // the slide show stay unmarked, while printedImages() reads the panes and includes the marks.
    QImage &image = p->imageRef();
    if (!image.isNull() && p->width() > 0 && p->height() > 0) {
        // The pane shows the whole image: pane positions scale to pixels.
        const qreal sx = qreal(image.width()) / p->width(), sy = qreal(image.height()) / p->height();
        // QPainter cannot paint on an Indexed8 image, and a one-bit image has no room for the
        // pen's colour, so these become RGB32 first.
        if (image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Mono
            || image.format() == QImage::Format_MonoLSB)
            image = image.convertToFormat(QImage::Format_RGB32);
        QPainter painter(&image);
        painter.setPen(QPen(WinColor_To_QColor(Class_W_Const::Color_Blue), kPenWidth, Qt::SolidLine));
        painter.setBrush(Qt::NoBrush);
        // With an image 1600 pixels wide in a pane of 800, sx is 2 and pane position 100 lands on
        // image pixel 200.
        painter.drawLine(QPointF(m_previous.x() * sx, m_previous.y() * sy), QPointF(m_current.x() * sx, m_current.y() * sy));
        painter.end();
        p->update();
    }
    // The next move goes on from here, so a drag becomes a chain of short lines.
    m_previous = m_current;
}

void Frm_M_Picshow::paneRelease(int pane)
{
    if (pane >= 0 && pane < kPanes)
        Leadshow[pane]->unsetCursor();
}

// Sees presses beside the panes, because PicPane handles its own and does not pass them up to the
// dialog.
void Frm_M_Picshow::mousePressEvent(QMouseEvent *e)
{
    if (!m_layoutReady || e->button() != Qt::RightButton)
        return;
    if (m_zoomed)
        restore(false);
    else
        reject();
}

void Frm_M_Picshow::Pic_Show()
{
    const int n = count();
    if (n == 0)
        return;
    const QSizeF inner = innerTwips();
    // Pane 0 is stretched over the whole area as the backdrop; ShowTemp lies above it at the size
    // that enlargedPane gives for the slide.
    placePane(Leadshow[0], QRectF(QPointF(0, 0), inner));
    // m_selected is -1 until a pane has been filled; the max then falls back to the first image.
    Leadshow[0]->setImage(TempLead.value(std::max(m_selected, 0)));
    Leadshow[0]->show();
    ShowTemp->setImage(TempLead.at(0));
    placePane(ShowTemp, enlargedPane(inner, TempLead.at(0).size(), twipsPerPixel()));
    ShowTemp->show();
    ShowTemp->raise();
    m_slideCount = n;
    Timer1->start();
}

void Frm_M_Picshow::slideTick()
{
    m_transition = nextTransition(m_transition);
    m_slideIndex = nextSlide(m_slideIndex, m_slideCount);
    // The backdrop is the image before the slide; slide 0 has none before it and uses itself.
    const int backdrop = std::max(m_slideIndex - 1, 0);
    // A missing or null image skips this step. The index goes to -1, the timer keeps running, and
    // the next tick takes its slide from there.
    if (m_slideIndex >= TempLead.size() || TempLead.at(m_slideIndex).isNull()) {
        m_slideIndex = -1;
        return;
    }
    // The backdrop's transition is numbered one lower: with m_transition 5 the backdrop cuts (4 %
    // 4 = 0) and the slide cross-fades (5 % 4 = 1).
    Leadshow[0]->setImage(TempLead.value(backdrop), m_transition - 1);
    const QImage &slide = TempLead.at(m_slideIndex);
    ShowTemp->setImage(slide, m_transition);
    placePane(ShowTemp, enlargedPane(innerTwips(), slide.size(), twipsPerPixel()));
    setWindowTitle(QString::number(m_slideIndex));
}

QList<PrintedImage> Frm_M_Picshow::printedImages() const
{
    QList<PrintedImage> images;
    if (m_zoomed) {
        // Panes count from 0 and the file list from 1, so enlarged pane 2 is labelled with
        // ImageFile(3).
        images.append({Leadshow[m_zoomedPane]->image(), ImageFile(m_zoomedPane + 1)});
    } else {
        const int n = ImageCount();
        // The test on n does not change inside the loop: nine images give an empty list and not
        // the first eight.
        for (int i = 0; i < n && n <= kPanes; ++i)
            images.append({Leadshow[i]->image(), ImageFile(i + 1)});
    }
    return images;
}

bool Frm_M_Picshow::PrintComparedImages(QPrinter &printer, QString *error)
{
    SpreadModel page;
    // An empty page counts as success, and the printer is not started for it.
    if (!fillComparePage(page, printedImages()))
        return true;
    const PrintCodeText header = printCodeText(comparePageHeader(PatientChartNo, PatientName, Clock::today()), 1);
    printer.setColorMode(QPrinter::Color);
    QPainter p;
    if (!p.begin(&printer)) {
        if (error)
            *error = QStringLiteral("프린터를 시작하지 못하였습니다.");
        return false;
    }
    QFont font = p.font();
    font.setPointSize(header.pointSize > 0 ? header.pointSize : 12);
    p.setFont(font);
    const QFontMetricsF fm(font, p.device());
    const QRect whole(0, 0, printer.width(), printer.height());
    // One and a half line spacings for each header line: two lines at a spacing of 100 take 300
    // device units.
    const qreal headerHeight = fm.lineSpacing() * header.lines.size() * 1.5;
    QRectF headerBox(whole.left(), whole.top(), whole.width(), headerHeight);
    p.drawText(headerBox, int(header.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop,
               header.lines.join(QLatin1Char('\n')));
    FormPrintOptions options;
    options.scale = FormPrintOptions::Smart;
    options.keepOrientation = true;
    options.inchColumns = true;
    // The page with the images starts below the header, in what is left of the sheet.
    FormPageRenderer(page, options).paintPage(p, whole.adjusted(0, int(headerHeight), 0, 0), 1);
    // end() finishes the job, so the printer's state is read after it.
    const bool ok = p.end() && printer.printerState() != QPrinter::Error;
    if (!ok && error)
        *error = QStringLiteral("인쇄 중 프린터에 오류가 났습니다.");
    return ok;
}

// Returns a reference to one static function; assigning to it changes the printer for later calls
// too.
std::function<std::unique_ptr<QPrinter>()> &Frm_M_Picshow::printerFactory()
{
    static std::function<std::unique_ptr<QPrinter>()> make = [] {
        return std::make_unique<QPrinter>(QPrinter::HighResolution);
    };
    return make;
}

void Frm_M_Picshow::printTool()
{
    const std::unique_ptr<QPrinter> printer = printerFactory()();
    QString error;
    // A null printer is caught before it is dereferenced and gets its own text; otherwise the text
    // comes from PrintComparedImages.
    if (!printer || !PrintComparedImages(*printer, &error))
        MsgBox(QStringLiteral("출력하지 못하였습니다.\n") + (printer ? error : QStringLiteral("프린터가 없습니다.")),
               Msg::OKOnly | Msg::Exclamation, QStringLiteral("출력"));
}

void Frm_M_Picshow::copyTool()
{
    Frm_ImageCopy dialog(*this, this);
    dialog.exec();
}

} // namespace orv::images
