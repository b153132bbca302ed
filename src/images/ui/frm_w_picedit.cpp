/*
 * Draws on a copy of the doctor chart's picture and hands the result back to the chart.
 * PicEditView passes mouse positions to frm_W_PicEdit, which takes the current tool from
 * picEditState() and paints into m_image; the view and the magnifier repaint from that image. An
 * undo copy is saved before the picture changes: at the press for strokes and shapes, and just
 * ahead of a text or an effect. Colour, line width, font and zoom sit in the same state, are read
 * when the window opens and are written in done(). Without a chart picture m_image stays null, and
 * the drawing handlers return early.
 */
#include "images/ui/frm_w_picedit.h"

#include "app/rules/class_w_const.h"
#include "app/ui/deskregistry.h"
#include "app/ui/eventwatch.h"
#include "app/ui/formhelpers.h"
#include "chart/screen/chartscreen.h"
#include "chartwin/ui/chartwindow.h"
#include "chartwin/ui/images/drawingpane.h"

#include <QAction>
#include <QColorDialog>
#include <QFontDialog>
#include <QStyle>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace orv::app;
using C = Class_W_Const;

namespace orv::images {

namespace {

// The magnifier's size in pixels.
const QSize kMagnifierSize(240, 180);

// A button's position here is passed on as the mode, so the order has to agree with the C::Mode_
// constants.
const char *const kToolCaptions[8] = {"Point", "Free", "Line", "Box", "Ellipse", "Text", "Fit", "Zoom"};
// applySettings compares these texts whole with zoomCaption's result, so the blank in front of 50%
// counts.
const char *const kZoomCaptions[6] = {" 50%", "100%", "150%", "200%", "250%", "300%"};

QString utf8(const char *text) { return QString::fromUtf8(text); }

// The modes that show a band while dragging and paint once on release. Free drawing is not among
// them because it paints during the drag.
bool drawsShape(short mode) { return mode == C::Mode_Line_I || mode == C::Mode_Box_I || mode == C::Mode_Ellipse_I; }

// Paints a line, box or ellipse spanned by two points.
void paintShape(QPainter &p, short mode, const QPoint &a, const QPoint &b)
{
    // Serves both the band on the screen and the final shape in the picture, so the two agree.
    // Other modes draw nothing.
    switch (mode) {
    case C::Mode_Line_I: p.drawLine(a, b); break;
    case C::Mode_Box_I: p.drawRect(spannedRect(a, b)); break;
    case C::Mode_Ellipse_I: p.drawEllipse(spannedRect(a, b)); break;
    default: break;
    }
}

} // namespace

PicEditMagnifier::PicEditMagnifier(frm_W_PicEdit *editor, QWidget *parent) : QWidget(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("LEAD_W_Zoom"));
    resize(kMagnifierSize);
    hide();
}

void PicEditMagnifier::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    // The part of the picture in `source` is stretched over the whole magnifier, so a smaller
    // source rectangle means a stronger magnification.
    if (!m_editor->image().isNull())
        p.drawImage(QRectF(rect()), m_editor->image(), picEditState().source);
    p.setPen(Qt::gray);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

PicEditView::PicEditView(frm_W_PicEdit *editor, QWidget *parent) : QWidget(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("Lead_W_Sel"));
    setFocusPolicy(Qt::StrongFocus);
}

// The size for an empty picture is the same one that setImage uses.
QSize PicEditView::sizeHint() const { return m_editor->image().isNull() ? QSize(400, 300) : m_editor->image().size(); }

void PicEditView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().dark());
    if (m_editor->image().isNull())
        return;
    // Drawn unscaled from the corner, so a position in the view is also a pixel of the picture;
    // the mouse handlers paint at the reported positions without converting them.
    p.drawImage(0, 0, m_editor->image());
    const frm_W_PicEdit::Band &band = m_editor->band();
    // A negative mode means that no shape is being dragged.
    if (band.mode < 0)
        return;
    // Inverted on the screen, as an outline: it never reaches the picture.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // White sets all colour bits, so the XOR flips each of them: a pixel 204060 turns into dfbf9f
    // and the outline shows on light and dark parts alike.
    p.setPen(QPen(Qt::white, 1, Qt::SolidLine));
    p.setBrush(Qt::NoBrush);
    paintShape(p, band.mode, band.a, band.b);
}

void PicEditView::mousePressEvent(QMouseEvent *e) { m_editor->viewPressed(e->button(), e->position().toPoint()); }

void PicEditView::mouseMoveEvent(QMouseEvent *e) { m_editor->viewMoved(e->buttons(), e->position().toPoint()); }

void PicEditView::mouseReleaseEvent(QMouseEvent *e) { m_editor->viewReleased(e->position().toPoint()); }

frm_W_PicEdit::frm_W_PicEdit(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_W_PicEdit"));
    setWindowTitle(QStringLiteral("그림그리기"));
    // Closing deletes the window, so it has to be created with new, and a pointer to it is no
    // longer good after that.
    setAttribute(Qt::WA_DeleteOnClose);

    auto *tools = new QHBoxLayout;
    for (int m = 0; m < 8; ++m) {
        Ribbon_W_Command[m] = new QPushButton(utf8(kToolCaptions[m]), this);
        Ribbon_W_Command[m]->setObjectName(QStringLiteral("Ribbon_W_Command_%1").arg(m));
        // Keeps Enter in the dialog from pressing one of the buttons.
        Ribbon_W_Command[m]->setAutoDefault(false);
        tools->addWidget(Ribbon_W_Command[m]);
        connect(Ribbon_W_Command[m], &QPushButton::clicked, this, [this, m] { Ribbon_W_Command_Click(short(m)); });
    }
    tools->addStretch();
    const QString commands[7] = {QStringLiteral("완료 적용"), QStringLiteral("Tick"), QStringLiteral("200%"),
                                 QStringLiteral("Font"),      QStringLiteral("Color"), QStringLiteral("Reset"),
                                 QStringLiteral("Etc.")};
    auto *commandRow = new QHBoxLayout;
    for (int i = 0; i < 7; ++i) {
        Com_W_Tool[i] = new QPushButton(commands[i], this);
        Com_W_Tool[i]->setObjectName(QStringLiteral("Com_W_Tool_%1").arg(i));
        Com_W_Tool[i]->setAutoDefault(false);
        commandRow->addWidget(Com_W_Tool[i]);
    }
    Com_W_Tool[0]->setToolTip(QStringLiteral("그린 사진을 원본그림으로 보내기"));
    cmdCapture = new QPushButton(this);
    cmdCapture->setObjectName(QStringLiteral("cmdCapture"));
    cmdCapture->setAutoDefault(false);
    cmdCapture->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    Class_W_SubFunction::LoadPictures(cmdCapture);
    commandRow->addStretch();
    commandRow->addWidget(cmdCapture);

    Menu_W_Line = new QMenu(QStringLiteral("선 굵기"), this);
    Menu_W_Line->setObjectName(QStringLiteral("Menu_W_Line"));
    const QString widths[3] = {QStringLiteral("가는선"), QStringLiteral("중간선"), QStringLiteral("굵은선")};
    for (int i = 0; i < 3; ++i) {
        Menu_W_Line_Sel[i] = Menu_W_Line->addAction(widths[i], this, [this, i] { Menu_W_Line_Click(i); });
        Menu_W_Line_Sel[i]->setObjectName(QStringLiteral("Menu_W_Line_Sel_%1").arg(i));
        Menu_W_Line_Sel[i]->setCheckable(true);
    }
    Menu_W_View = new QMenu(QStringLiteral("확대비율"), this);
    Menu_W_View->setObjectName(QStringLiteral("Menu_W_View"));
    for (int i = 0; i < 6; ++i) {
        Menu_W_View_Sel[i] = Menu_W_View->addAction(utf8(kZoomCaptions[i]), this, [this, i] { Menu_W_View_Click(i); });
        Menu_W_View_Sel[i]->setObjectName(QStringLiteral("Menu_W_View_Sel_%1").arg(i));
        Menu_W_View_Sel[i]->setCheckable(true);
    }
    Menu_W_Etc = new QMenu(QStringLiteral("기타기능"), this);
    Menu_W_Etc->setObjectName(QStringLiteral("Menu_W_Etc"));
    const QString effects[6] = {QStringLiteral("상하뒤집기"), QStringLiteral("좌우뒤집기"), QStringLiteral("흑백으로"),
                                QStringLiteral("네거티브"),   QStringLiteral("선명하게"),   QStringLiteral("엠보싱")};
    for (int i = 0; i < 6; ++i) {
        // The position is cast to PicEffect on a click, so the order of the captions has to follow
        // that enum.
        Menu_W_Etc_Sel[i] = Menu_W_Etc->addAction(effects[i], this, [this, i] { Menu_W_Etc_Click(i); });
        Menu_W_Etc_Sel[i]->setObjectName(QStringLiteral("Menu_W_Etc_Sel_%1").arg(i));
    }
    Menu_W_Font = new QMenu(QStringLiteral("Font"), this);
    Menu_W_Font->setObjectName(QStringLiteral("Menu_W_Font"));
    Menu_W_Font->addAction(QStringLiteral("폰트선택"), this, &frm_W_PicEdit::Font_Click);
    Menu_W_Font->addAction(QStringLiteral("칼라선택"), this, &frm_W_PicEdit::Color_Click);
    for (const QString &idle : {QStringLiteral("폰트이름:굴림체"), QStringLiteral("폰트크기:12"), QStringLiteral("언더라인"),
                                QStringLiteral("중간라인"), QStringLiteral("이텔릭체")})
        Menu_W_Font->addAction(idle);

    connect(Com_W_Tool[0], &QPushButton::clicked, this, &frm_W_PicEdit::Apply_Click);
    connect(Com_W_Tool[1], &QPushButton::clicked, this,
            [this] { Menu_W_Line->popup(Com_W_Tool[1]->mapToGlobal(QPoint(0, Com_W_Tool[1]->height()))); });
    connect(Com_W_Tool[2], &QPushButton::clicked, this,
            [this] { Menu_W_View->popup(Com_W_Tool[2]->mapToGlobal(QPoint(0, Com_W_Tool[2]->height()))); });
    connect(Com_W_Tool[3], &QPushButton::clicked, this, &frm_W_PicEdit::Font_Click);
    connect(Com_W_Tool[4], &QPushButton::clicked, this, &frm_W_PicEdit::Color_Click);
    connect(Com_W_Tool[5], &QPushButton::clicked, this, &frm_W_PicEdit::Reset_Click);
    connect(Com_W_Tool[6], &QPushButton::clicked, this,
            [this] { Menu_W_Etc->popup(Com_W_Tool[6]->mapToGlobal(QPoint(0, Com_W_Tool[6]->height()))); });
    connect(cmdCapture, &QPushButton::clicked, this, &QDialog::reject);

    auto *scroll = new QScrollArea(this);
    Lead_W_Sel = new PicEditView(this, scroll);
    scroll->setWidget(Lead_W_Sel);
    // The view keeps the size that setImage gives it and the area scrolls; stretching it to the
    // area would part the widget's size from the picture's.
    scroll->setWidgetResizable(false);
    Lead_W_Sel->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Lead_W_Sel, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { Menu_W_Font->popup(Lead_W_Sel->mapToGlobal(at)); });
    // The magnifier and the text box are children of the view, so they scroll with the picture and
    // their positions are picture positions.
    LEAD_W_Zoom = new PicEditMagnifier(this, Lead_W_Sel);
    dTextBox = new QLineEdit(Lead_W_Sel);
    dTextBox->setObjectName(QStringLiteral("dTextBox"));
    dTextBox->hide();
    orv::app::watchEvents(dTextBox, this);
    // textEdited is sent for typing and not for setText, so the box widens just for the user's
    // input.
    connect(dTextBox, &QLineEdit::textEdited, this, &frm_W_PicEdit::textTyped);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addLayout(commandRow);
    layout->addWidget(scroll, 1);

    Class_W_SubFunction::Form_Center(this, 800, 640);
    // Stands after the view and the magnifier are made, since setImage uses both. The conversion
    // to RGB32 gives an image that QPainter can paint on in full colour.
    if (const orv::chartwin::DrawingCanvas *chart = chartPicture())
        setImage(chart->image().convertToFormat(QImage::Format_RGB32));
    bool found = false;
    // Replaces the settings part of the shared state each time the window opens; `found` tells
    // applySettings whether the menus have stored values to show.
    picEditState().settings = PicEdit_ReadSettings(picEditSettingsPath(), &found);
    applySettings(found);
}

// Looks the chart window up anew at each call, as it may have been closed since the editor opened.
// Gives null when there is none or when it is not the doctor's variant, so callers have to test
// the result.
orv::chartwin::DrawingCanvas *frm_W_PicEdit::chartPicture()
{
    auto *chart = qobject_cast<orv::chartwin::ChartWindow *>(DeskRegistry::openInstance(QStringLiteral("frm_W_Chart_Main")));
    if (!chart || chart->screen().variant != orv::chart::ChartVariant::Doctor)
        return nullptr;
    return chart->findChild<orv::chartwin::DrawingCanvas *>(QStringLiteral("Pic_M_Small"));
}

void frm_W_PicEdit::setImage(const QImage &image)
{
    m_image = image;
    Lead_W_Sel->resize(m_image.isNull() ? QSize(400, 300) : m_image.size());
    Lead_W_Sel->update();
    LEAD_W_Zoom->update();
}

// The colour button is brought up to date in any case, the zoom and line menus when `found` is
// true. Color_Click passes false to refresh the button alone.
void frm_W_PicEdit::applySettings(bool found)
{
    const PicEditSettings &s = picEditState().settings;
    QPalette colour = Com_W_Tool[4]->palette();
    colour.setColor(QPalette::ButtonText, WinColor_To_QColor(s.colour));
    Com_W_Tool[4]->setPalette(colour);
    if (!found)
        return;
    const QString zoom = zoomCaption(s.zoom);
    Com_W_Tool[2]->setText(zoom);
    for (QAction *item : Menu_W_View_Sel)
        item->setChecked(item->text() == zoom);
    // Widths count from 1 and the menu from 0: a stored width of 2 ticks entry 1.
    for (int i = 0; i < 3; ++i)
        Menu_W_Line_Sel[i]->setChecked(i == s.lineWidth - 1);
}

// At 96 dpi 300 twips become 20 pixels.
int frm_W_PicEdit::twipsToPixels(double twips) const { return qRound(twips * logicalDpiX() / 1440.0); }

int frm_W_PicEdit::pixelsToTwips(int pixels) const { return qRound(pixels * 1440.0 / logicalDpiX()); }

QFont frm_W_PicEdit::drawingFont() const
{
    const PicEditState &st = picEditState();
    QFont f(st.settings.fontName);
    // The second family steps in when the chosen one is not installed.
    f.setFamilies({st.settings.fontName, QStringLiteral("NanumGothicCoding")});
    // Qt takes no point size of 0 or less, so such a value leaves the font's default size.
    if (st.settings.fontSize > 0)
        f.setPointSizeF(st.settings.fontSize);
    f.setBold(st.bold);
    f.setItalic(st.italic);
    f.setStrikeOut(st.strikeOut);
    f.setUnderline(st.underline);
    return f;
}

QPen frm_W_PicEdit::drawingPen() const
{
    const PicEditSettings &s = picEditState().settings;
    // Round caps and joins let the short pieces of a freehand stroke meet without notches.
    return QPen(WinColor_To_QColor(s.colour), s.lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void frm_W_PicEdit::Ribbon_W_Command_Click(int mode)
{
    PicEditState &st = picEditState();
    Lead_W_Sel->setFocus();
    st.mode = short(mode);
    // Choosing a tool ends the fit state and hides the magnifier; the zoom tool then shows it
    // again with a fresh source rectangle.
    m_fit = false;
    LEAD_W_Zoom->hide();
    if (mode == C::Mode_Zoom_I) {
        LEAD_W_Zoom->show();
        PicEdit_StartZoom();
    }
}

void frm_W_PicEdit::PicEdit_StartZoom()
{
    LEAD_W_Zoom->move(0, 0);
    LEAD_W_Zoom->raise();
    // The qualified name calls the free function; inside the class the bare name would mean this
    // method. The magnifier was just moved to the view's corner, so it and the new source start
    // together.
    picEditState().source = orv::images::PicEdit_StartZoom(LEAD_W_Zoom->width(), LEAD_W_Zoom->height(),
                                                            picEditState().settings.zoom);
    LEAD_W_Zoom->update();
}

// Changes the picture itself and saves no undo copy; viewPressed has done that at the start of the
// drag.
void frm_W_PicEdit::drawShape(short mode, const QPoint &a, const QPoint &b)
{
    QPainter p(&m_image);
    p.setPen(drawingPen());
    p.setBrush(Qt::NoBrush);
    paintShape(p, mode, a, b);
}

void frm_W_PicEdit::viewPressed(Qt::MouseButton button, const QPoint &at)
{
    PicEditState &st = picEditState();
    if (button != Qt::LeftButton || m_image.isNull())
        return;
    switch (st.mode) {
    case C::Mode_Free_I:
    case C::Mode_Line_I:
    case C::Mode_Box_I:
    case C::Mode_Ellipse_I:
        // Saved once per press, so Reset takes back a whole freehand stroke and not just its last
        // piece.
        m_undo.save(m_image);
        st.start = st.end = at;
        break;
    case C::Mode_Point_I: st.start = st.end = at; break;
    case C::Mode_Zoom_I: st.anchor = at; break;
    case C::Mode_Text_I: showTextBox(at); break;
    case C::Mode_Fit_I: m_fit = true; break;
    default: break;
    }
}

void frm_W_PicEdit::viewMoved(Qt::MouseButtons buttons, const QPoint &at)
{
    PicEditState &st = picEditState();
    if (!(buttons & Qt::LeftButton) || m_image.isNull() || st.mode == C::Mode_Text_I)
        return;
    if (st.mode == C::Mode_Zoom_I) {
        // The magnifier and its source move by the same distance: a drag from (100, 80) to (110,
        // 85) shifts both by 10 and 5. The anchor then moves up, so the next event counts from
        // there.
        const QPointF delta = QPointF(at) - st.anchor;
        if (delta.isNull())
            return;
        LEAD_W_Zoom->move(LEAD_W_Zoom->pos() + delta.toPoint());
        st.source.translate(delta);
        st.anchor = at;
        LEAD_W_Zoom->update();
        return;
    }
    st.end = at;
    if (st.mode == C::Mode_Free_I) {
        // Each move paints a piece from the last position into the picture, and the next piece
        // starts at its end.
        drawShape(C::Mode_Line_I, st.start.toPoint(), st.end.toPoint());
        st.start = st.end;
    } else if (drawsShape(st.mode)) {
        // Just the band is noted; the picture stays as it was until the button is released.
        m_band = {st.mode, st.start.toPoint(), st.end.toPoint()};
    }
    Lead_W_Sel->update();
}

void frm_W_PicEdit::viewReleased(const QPoint &at)
{
    PicEditState &st = picEditState();
    if (m_image.isNull() || st.mode == C::Mode_Zoom_I || st.mode == C::Mode_Text_I)
        return;
    st.end = at;
    // The shape goes into the picture once, from the press to the release. Freehand strokes are
    // already there.
    if (drawsShape(st.mode))
        drawShape(st.mode, st.start.toPoint(), st.end.toPoint());
    // An empty band takes the outline off the screen at the next paint.
    m_band = {};
    Lead_W_Sel->update();
}

void frm_W_PicEdit::showTextBox(const QPoint &at)
{
    const PicEditState &st = picEditState();
    dTextBox->move(at);
    dTextBox->setFont(drawingFont());
    // Sized for the font and for any text left from the last use, which stays in the box and is
    // selected below, so typing replaces it.
    const QSizeF twips = textBoxTwips(st.settings.fontSize, int(dTextBox->text().trimmed().size()));
    m_textWidthTwips = twips.width();
    dTextBox->setFixedSize(twipsToPixels(twips.width()), twipsToPixels(twips.height()));
    dTextBox->show();
    dTextBox->raise();
    dTextBox->setFocus();
    dTextBox->selectAll();
}

void frm_W_PicEdit::textTyped()
{
    const double width = widenedTextBoxWidth(m_textWidthTwips, picEditState().settings.fontSize,
                                             int(dTextBox->text().trimmed().size()));
    // The box grows with the text and does not shrink when characters are deleted.
    if (width > m_textWidthTwips) {
        m_textWidthTwips = width;
        dTextBox->setFixedWidth(twipsToPixels(width));
    }
}

void frm_W_PicEdit::textEntered()
{
    if (!m_image.isNull()) {
        m_undo.save(m_image);
        QPainter p(&m_image);
        p.setFont(drawingFont());
        p.setPen(WinColor_To_QColor(picEditState().settings.colour));
        // The box is a child of the view, so its geometry is the very place in the picture where
        // the user saw the text.
        p.drawText(dTextBox->geometry(), Qt::AlignLeft | Qt::AlignVCenter, dTextBox->text().trimmed());
    }
    Lead_W_Sel->update();
    dTextBox->hide();
    Lead_W_Sel->setFocus();
}

bool frm_W_PicEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == dTextBox && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Accepting the ShortcutOverride keeps the key from being used as a shortcut, and it
            // then arrives as a KeyPress. Acting on the KeyPress alone handles it once.
            event->accept();
            if (event->type() == QEvent::KeyPress) {
                if (key == Qt::Key_Escape) {
                    dTextBox->hide();
                    Lead_W_Sel->setFocus();
                } else {
                    textEntered();
                }
            }
            // Held back from the box and the dialog, so Escape leaves the text entry and does not
            // close the editor.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Entries 0 to 2 stand for widths 1 to 3, the reverse of the test in applySettings.
void frm_W_PicEdit::Menu_W_Line_Click(int index) { picEditState().settings.lineWidth = short(index + 1); }

void frm_W_PicEdit::Menu_W_View_Click(int index)
{
    const QString caption = Menu_W_View_Sel[index]->text();
    // Stored for the next PicEdit_StartZoom, which works out the source rectangle from it; a
    // magnifier already open keeps its present one.
    picEditState().settings.zoom = zoomOfCaption(caption);
    Com_W_Tool[2]->setText(caption);
    for (int i = 0; i < 6; ++i)
        Menu_W_View_Sel[i]->setChecked(i == index);
}

void frm_W_PicEdit::Menu_W_Etc_Click(int index)
{
    // Checked before the cast, since 0 to 5 are the positions that the menu offers.
    if (m_image.isNull() || index < 0 || index > 5)
        return;
    m_undo.save(m_image);
    setImage(applyEffect(m_image, PicEffect(index)));
}

void frm_W_PicEdit::Reset_Click()
{
    QImage previous;
    // With nothing to take back reset gives false, and the picture stays.
    if (m_undo.reset(previous))
        setImage(previous);
}

void frm_W_PicEdit::Apply_Click()
{
    if (!m_image.isNull())
        if (orv::chartwin::DrawingCanvas *chart = chartPicture()) {
            // The chart gets the picture as it comes back from JPEG; a failed conversion gives a
            // null image and the chart keeps its own. The editor closes either way.
            const QImage handed = jpegRoundTrip(m_image);
            if (!handed.isNull())
                chart->setImage(handed);
        }
    accept();
}

void frm_W_PicEdit::Font_Click()
{
    PicEditState &st = picEditState();
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, drawingFont(), this);
    // Cancelling leaves the stored font as it was.
    if (!ok)
        return;
    st.settings.fontName = f.family();
    st.settings.fontSize = f.pointSizeF();
    st.bold = f.bold();
    st.italic = f.italic();
    st.strikeOut = f.strikeOut();
    st.underline = f.underline();
}

void frm_W_PicEdit::Color_Click()
{
    PicEditState &st = picEditState();
    const QColor c = QColorDialog::getColor(WinColor_To_QColor(st.settings.colour), this);
    // A cancelled colour dialog returns an invalid colour.
    if (!c.isValid())
        return;
    st.settings.colour = QColor_To_WinColor(c, st.settings.colour);
    applySettings(false);
}

void frm_W_PicEdit::done(int result)
{
    // Runs for accept and reject alike, so settings changed before a cancel are kept too. Bold,
    // italic, strike-out and underline lie outside `settings` and are not passed on here.
    PicEdit_WriteSettings(picEditSettingsPath(), picEditState().settings);
    QDialog::done(result);
}

} // namespace orv::images
