/*
 * Shows a patient's small drawings and lets the user draw and type on them. DrawingCanvas keeps
 * the picture in an image of its own, and strokes and text go into that image, which is also what
 * gets saved. DrawingPane holds the list of the patient's drawings, while the counter, the date
 * label and the base-picture list belong to the chart window. The counter text, such as "2/5", is
 * the record of which drawing is shown: paging, editing and deleting read the number back from it.
 */
#include "chartwin/ui/images/drawingpane.h"

#include "app/base/msgservice.h"
#include "app/base/publicstate.h"
#include "app/rules/subfunction_dates.h"
#include "app/settings/setup_rec.h"
#include "app/ui/deskregistry.h"
#include "chart/images/capturefiles.h"
#include "chart/screen/chartscreen.h"
#include "chartwin/ui/chartwindow.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace orv::app;
using orv::chart::ChartScreen;

namespace orv::chartwin {

namespace {

// The picture box before any picture is loaded.
constexpr QSize kBlankDrawing(240, 180);

// The wording has to agree with the switch in Pic_M_Small_DblClick: Yes deletes, No draws, Cancel
// does nothing.
QString drawingQuestion()
{
    return QStringList{QStringLiteral("예(YES) :      그림 삭  제"), QString(), QStringLiteral("아니오(No) :   그림 그리기"),
                       QString(), QStringLiteral("취소(Cancel) : 취       소")}
        .join(QStringLiteral("\r\n"));
}

// The picture named `name` (any extension) in the image folder; null when
// there is none.
QImage drawingPicture(const QString &name)
{
    const QString file = orv::chart::fileWithAnyExtension(orv::chart::captureFolder(), name);
    // A file that exists but cannot be read also gives a null image, so callers need just the one
    // isNull test.
    return file.isEmpty() ? QImage() : QImage(file);
}

} // namespace

DrawingCanvas::DrawingCanvas(QWidget *parent) : QWidget(parent), m_image(kBlankDrawing, QImage::Format_RGB32)
{
    // A new QImage has undefined pixels, so it is filled before it is first painted.
    m_image.fill(Qt::white);
    setMinimumSize(kBlankDrawing);
    setFocusPolicy(Qt::StrongFocus);
}

void DrawingCanvas::setImage(const QImage &image)
{
    // QPainter cannot paint on indexed images such as 8-bit ones, so the picture is converted
    // before strokes or text are put on it.
    m_image = image.convertToFormat(QImage::Format_RGB32);
    update();
}

void DrawingCanvas::printText(const QString &text)
{
    QPainter p(&m_image);
    p.setPen(Qt::black);
    // drawText places the baseline, so the ascent is added to bring the top of the text to m_pen:
    // at y 20 with an ascent of 12 the baseline is 32.
    p.drawText(m_pen + QPoint(0, p.fontMetrics().ascent()), text);
    update();
}

void DrawingCanvas::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The picture is drawn unscaled from the top left corner, and the rest of a larger widget
    // stays white.
    p.fillRect(rect(), Qt::white);
    p.drawImage(0, 0, m_image);
}

void DrawingCanvas::mousePressEvent(QMouseEvent *event)
{
    // Each press sets the point where the next stroke starts and where typed text goes; the right
    // button also asks for that text.
    m_pen = event->position().toPoint();
    if (event->button() == Qt::RightButton)
        emit textAsked(m_pen);
}

void DrawingCanvas::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPoint to = event->position().toPoint();
    QPainter p(&m_image);
    p.setPen(QPen(Qt::black, 1));
    // A stroke is a chain of short lines, from the last point to the new one. Drawing goes into
    // the image and not onto the widget, so it outlasts a repaint.
    p.drawLine(m_pen, to);
    m_pen = to;
    update();
}

void DrawingCanvas::mouseDoubleClickEvent(QMouseEvent *) { emit doubleClicked(); }

DrawingPane::DrawingPane(ChartWindow &window, QWidget *parent) : QWidget(parent), m_window(window)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    Pic_M_Small = new DrawingCanvas(this);
    Pic_M_Small->setObjectName(QStringLiteral("Pic_M_Small"));
    layout->addWidget(Pic_M_Small, 1);
    // A child of the canvas, so the point given by textAsked can be used for its position without
    // conversion.
    Text_M_Small = new QLineEdit(Pic_M_Small);
    Text_M_Small->setObjectName(QStringLiteral("Text_M_Small"));
    Text_M_Small->hide();

    auto *row = new QHBoxLayout;
    UpDown_M_Small = new QWidget(this);
    UpDown_M_Small->setObjectName(QStringLiteral("UpDown_M_Small"));
    auto *arrows = new QHBoxLayout(UpDown_M_Small);
    arrows->setContentsMargins(0, 0, 0, 0);
    UpDown_M_Small_Down = new QToolButton(UpDown_M_Small);
    UpDown_M_Small_Down->setObjectName(QStringLiteral("UpDown_M_Small_Down"));
    UpDown_M_Small_Down->setArrowType(Qt::DownArrow);
    UpDown_M_Small_Up = new QToolButton(UpDown_M_Small);
    UpDown_M_Small_Up->setObjectName(QStringLiteral("UpDown_M_Small_Up"));
    UpDown_M_Small_Up->setArrowType(Qt::UpArrow);
    arrows->addWidget(UpDown_M_Small_Down);
    arrows->addWidget(UpDown_M_Small_Up);
    Cmd_M_Small = new QPushButton(QStringLiteral("저장"), this);
    Cmd_M_Small->setObjectName(QStringLiteral("Cmd_M_Small"));
    row->addWidget(UpDown_M_Small);
    row->addWidget(Cmd_M_Small);
    row->addStretch(1);
    layout->addLayout(row);

    connect(UpDown_M_Small_Down, &QToolButton::clicked, this, [this] { UpDown_M_Small_Step(-1); });
    connect(UpDown_M_Small_Up, &QToolButton::clicked, this, [this] { UpDown_M_Small_Step(1); });
    connect(Cmd_M_Small, &QPushButton::clicked, this, &DrawingPane::Cmd_M_Small_Click);
    connect(Pic_M_Small, &DrawingCanvas::textAsked, this, &DrawingPane::askText);
    connect(Pic_M_Small, &DrawingCanvas::doubleClicked, this, &DrawingPane::Pic_M_Small_DblClick);
    connect(Text_M_Small, &QLineEdit::returnPressed, this, &DrawingPane::textEntered);

    // With the setting off the drawing controls are hidden, but they still exist and are
    // connected.
    const bool used = Setup_Rec().User.Etc_SmallPicture_B;
    Pic_M_Small->setVisible(used);
    UpDown_M_Small->setVisible(used);
    Cmd_M_Small->setVisible(used);
    // The window adds its base-picture list below this page once it is made.
    QTimer::singleShot(0, this, &DrawingPane::wireWindowLists);
}

void DrawingPane::wireWindowLists()
{
    // Runs from the timer and again with DrawingList_Load, whichever finds the list first. m_wired
    // keeps it to one connection, as a second would load the base picture twice for one choice.
    if (m_wired || !m_window.Cbo_M_Small)
        return;
    m_wired = true;
    connect(m_window.Cbo_M_Small, &QComboBox::activated, this, [this] { Cbo_M_Small_Click(); });
}

void DrawingPane::askText(const QPoint &at)
{
    Text_M_Small->move(at);
    Text_M_Small->show();
    Text_M_Small->raise();
    Text_M_Small->setFocus();
    // The last text is still in the box; selected, it is replaced by the first key typed.
    Text_M_Small->selectAll();
}

// Enter puts the trimmed text into the picture at the point of the right click that opened the
// box.
void DrawingPane::textEntered()
{
    Pic_M_Small->setFocus();
    Text_M_Small->hide();
    Pic_M_Small->printText(Text_M_Small->text().trimmed());
}

// Reads the patient's list again. The picture and counter change only with `showFirst` and a list
// that is not empty; otherwise the canvas is left as it is.
void DrawingPane::DrawingList_Load(bool showFirst)
{
    wireWindowLists();
    m_list = orv::chart::DrawingList_Load(m_window.screen().Mask_W_In[0]);
    if (showFirst && m_list.count() > 0) {
        m_window.Pnl_M_Small->setText(orv::chart::drawingCounter(1, m_list.count()));
        showDrawing(1);
    }
}

// `n` counts from 1 as in the counter, so drawing 1 is names.at(0). False means a number out of
// range or a picture that would not load, and then picture and date label stay as they were.
bool DrawingPane::showDrawing(int n)
{
    if (n < 1 || n > m_list.count())
        return false;
    const QImage picture = drawingPicture(m_list.names.at(n - 1));
    if (picture.isNull())
        return false;
    Pic_M_Small->setImage(picture);
    m_window.Lbl_M_Small->setText(dashedYmd(m_list.dates.at(n - 1)));
    return true;
}

bool DrawingPane::loadBasePicture()
{
    const QComboBox *bases = m_window.Cbo_M_Small;
    if (!bases || bases->currentIndex() < 0)
        return false;
    const QImage picture = drawingPicture(bases->currentText());
    if (picture.isNull())
        return false;
    Pic_M_Small->setImage(picture);
    return true;
}

void DrawingPane::Cbo_M_Small_Click() { loadBasePicture(); }

void DrawingPane::UpDown_M_Small_Step(int step)
{
    const int n = orv::chart::pagedDrawing(m_window.Pnl_M_Small->text(), step, m_list.count());
    // 0 means there is no drawing to page to.
    if (n == 0)
        return;
    m_window.Pnl_M_Small->setText(orv::chart::drawingCounter(n, m_list.count()));
    showDrawing(n);
}

void DrawingPane::Cmd_M_Small_Click()
{
    const ChartScreen &s = m_window.screen();
    if (s.Mask_W_In[0].trimmed().isEmpty())
        return;
    const orv::chart::DrawingSave saved = orv::chart::saveDrawing(s.Mask_W_In[0], s.DateCombo_W_Slip,
                                                                  Pic_M_Small->image(), orv::chart::captureFolder());
    if (!saved.verdict.ok) {
        Msg::show(saved.verdict);
        return;
    }
    // Reloaded without showing a drawing, so the canvas keeps the picture just saved while the
    // counter goes to 1.
    DrawingList_Load(false);
    m_window.Pnl_M_Small->setText(orv::chart::drawingCounter(1, m_list.count()));
}

void DrawingPane::Pic_M_Small_DblClick()
{
    // DefaultButton2 makes No the default, so pressing Enter leads to editing and not to deletion.
    switch (MsgBox(drawingQuestion(), Msg::YesNoCancel | Msg::Question | Msg::DefaultButton2, QStringLiteral("선택"))) {
    case Msg::Yes: deleteShownDrawing(); break;
    case Msg::No: editPicture(); break;
    default: break;
    }
}

void DrawingPane::editPicture()
{
    const QString counter = m_window.Pnl_M_Small->text().trimmed();
    QString name;
    // Without a counter or a patient there is no saved drawing to edit, so the chosen base picture
    // is taken. Otherwise the counter decides: "2/5" gives 2, which is names.at(1).
    if (counter.isEmpty() || m_window.screen().Mask_W_In[0].trimmed().isEmpty()) {
        if (m_window.Cbo_M_Small && m_window.Cbo_M_Small->currentIndex() >= 0)
            name = m_window.Cbo_M_Small->currentText();
    } else {
        const int n = counter.section(QLatin1Char('/'), 0, 0).toInt();
        if (n >= 1 && n <= m_list.count())
            name = m_list.names.at(n - 1);
    }
    const QString path = orv::chart::fileWithAnyExtension(orv::chart::captureFolder(), name);
    if (path.isEmpty())
        return;
    // The path is handed over in the shared Code_T, so it must be set before the editor opens.
    Public_Dim().Code_T = path;
    DeskRegistry::open(QStringLiteral("frm_W_PicEdit"), true);
}

void DrawingPane::deleteShownDrawing()
{
    const QString counter = m_window.Pnl_M_Small->text().trimmed();
    const QString chartNo = m_window.screen().Mask_W_In[0];
    const int n = counter.section(QLatin1Char('/'), 0, 0).toInt();
    // Checked before the question, so the user is not asked to confirm when no drawing can be
    // named.
    if (chartNo.trimmed().isEmpty() || counter.isEmpty() || n < 1 || n > m_list.count())
        return;
    if (MsgBox(QStringLiteral("삭제합니다."), Msg::OKCancel | Msg::Exclamation, QStringLiteral("삭제")) != Msg::OK)
        return;
    // Shows the verdict and stops unless it is good, leaving list, counter and canvas unchanged.
    if (!Msg::show(orv::chart::deleteDrawing(chartNo, m_list.names.at(n - 1))))
        return;
    DrawingList_Load(false);
    if (m_list.count() == 0) {
        // When the last drawing is gone the counter is emptied, which makes editPicture turn to
        // the base pictures, and the first of these is shown.
        m_window.Pnl_M_Small->clear();
        if (m_window.Cbo_M_Small && m_window.Cbo_M_Small->count() > 0) {
            m_window.Cbo_M_Small->setCurrentIndex(0);
            loadBasePicture();
        }
        return;
    }
    m_window.Pnl_M_Small->setText(orv::chart::drawingCounter(1, m_list.count()));
    showDrawing(1);
}

void DrawingPane::clearDrawings()
{
    m_list = {};
    // If no base picture is chosen or it cannot be loaded, the canvas keeps its picture.
    loadBasePicture();
}

} // namespace orv::chartwin
