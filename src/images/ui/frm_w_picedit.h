#pragma once
#include "images/draw/picedit.h"

#include <QDialog>
#include <QImage>
#include <QLine>
#include <QRect>

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;

namespace orv::chartwin {
class DrawingCanvas;
} // namespace orv::chartwin

namespace orv::images {

class frm_W_PicEdit;

// The magnifier `LEAD_W_Zoom`: the source rectangle of the editor's picture
// enlarged over its whole area.
class PicEditMagnifier : public QWidget
{
    Q_OBJECT
public:
    PicEditMagnifier(frm_W_PicEdit *editor, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    frm_W_PicEdit *m_editor;
};

// The image view `Lead_W_Sel`: the picture at its own size from the top
// left; the rubber band of a line, box or ellipse is painted over it on the
// screen only. The mouse goes to the editor.
class PicEditView : public QWidget
{
    Q_OBJECT
public:
    PicEditView(frm_W_PicEdit *editor, QWidget *parent);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    frm_W_PicEdit *m_editor;
};

// "그림그리기": draws on the picture of the open doctor's chart's
// `Pic_M_Small` with freehand strokes, lines, boxes, ellipses and text,
// six whole-picture effects, an undo and a magnifier. "완료 적용" puts the
// picture back into the chart as the decoded 24-bit JPEG, in memory; any
// other way of closing leaves the chart's picture as it was. Modal.
class frm_W_PicEdit : public QDialog
{
    Q_OBJECT
public:
    explicit frm_W_PicEdit(QWidget *parent = nullptr);

    PicEditView *Lead_W_Sel = nullptr;
    PicEditMagnifier *LEAD_W_Zoom = nullptr;
    QLineEdit *dTextBox = nullptr;
    QPushButton *Ribbon_W_Command[8] = {};
    QPushButton *Com_W_Tool[7] = {};
    QPushButton *cmdCapture = nullptr;
    QMenu *Menu_W_Line = nullptr;
    QAction *Menu_W_Line_Sel[3] = {};
    QMenu *Menu_W_View = nullptr;
    QAction *Menu_W_View_Sel[6] = {};
    QMenu *Menu_W_Etc = nullptr;
    QAction *Menu_W_Etc_Sel[6] = {};
    QMenu *Menu_W_Font = nullptr;

    const QImage &image() const { return m_image; }
    // The rubber band on the screen: the shape's tool and its two points;
    // mode −1 for none.
    struct Band {
        short mode = -1;
        QPoint a, b;
    };
    const Band &band() const { return m_band; }
    const PicEditUndo &undo() const { return m_undo; }
    bool fitOn() const { return m_fit; }

    // The open doctor's chart's picture box; nullptr without one.
    static orv::chartwin::DrawingCanvas *chartPicture();

    void Ribbon_W_Command_Click(int mode);
    void Menu_W_Line_Click(int index);
    void Menu_W_View_Click(int index);
    void Menu_W_Etc_Click(int index);
    void Reset_Click();
    // "완료 적용".
    void Apply_Click();
    void Font_Click();
    void Color_Click();

    // The mouse on the image view, in its coordinates.
    void viewPressed(Qt::MouseButton button, const QPoint &at);
    void viewMoved(Qt::MouseButtons buttons, const QPoint &at);
    void viewReleased(const QPoint &at);

    // Twips (1440 an inch) in pixels on this window's screen.
    int twipsToPixels(double twips) const;
    int pixelsToTwips(int pixels) const;

    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applySettings(bool found);
    void PicEdit_StartZoom();
    QFont drawingFont() const;
    QPen drawingPen() const;
    void drawShape(short mode, const QPoint &a, const QPoint &b);
    void showTextBox(const QPoint &at);
    void textTyped();
    void textEntered();
    void setImage(const QImage &image);

    QImage m_image;
    PicEditUndo m_undo;
    Band m_band;
    bool m_fit = false;
    double m_textWidthTwips = 0;
};

} // namespace orv::images
