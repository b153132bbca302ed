#pragma once
#include "chart/images/drawings.h"

#include <QImage>
#include <QPoint>
#include <QWidget>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace orv::chartwin {

class ChartWindow;

// The drawing pane's picture box `Pic_M_Small`: the left button draws
// black lines, the right button asks for a text (`textAsked`) to print at
// that point, a double click asks what to do (`doubleClicked`). The
// drawing editor of the clinical-images subsystem finds it by name in the
// open doctor's chart, takes `image()` and puts its result back with
// `setImage()`.
class DrawingCanvas : public QWidget
{
    Q_OBJECT
public:
    explicit DrawingCanvas(QWidget *parent);

    QImage image() const { return m_image; }
    void setImage(const QImage &image);
    // The last pointer position on the pane.
    QPoint penPosition() const { return m_pen; }
    // Prints `text` on the picture at the pen position.
    void printText(const QString &text);

signals:
    void textAsked(const QPoint &at);
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QImage m_image;
    QPoint m_pen;
};

// The doctor's chart's drawing pane (page "Drawing"): the picture box, the
// up-down control `UpDown_M_Small` (buttons `UpDown_M_Small_Up` and
// `UpDown_M_Small_Down`), the text box `Text_M_Small` and the button
// `Cmd_M_Small` that keeps the picture as a new drawing; with the window's
// base-picture list `Cbo_M_Small`, counter `Pnl_M_Small` ("n/N") and date
// label `Lbl_M_Small`. Used while the user option `Etc_SmallPicture_B` is on.
class DrawingPane : public QWidget
{
    Q_OBJECT
public:
    DrawingPane(ChartWindow &window, QWidget *parent);

    DrawingCanvas *Pic_M_Small = nullptr;
    QWidget *UpDown_M_Small = nullptr;
    QToolButton *UpDown_M_Small_Up = nullptr;
    QToolButton *UpDown_M_Small_Down = nullptr;
    QLineEdit *Text_M_Small = nullptr;
    QPushButton *Cmd_M_Small = nullptr;

    // Reloads the patient's drawings; at the opening (`showFirst`) the
    // newest is shown as "1/N" with its date.
    void DrawingList_Load(bool showFirst);
    const orv::chart::DrawingList &drawings() const { return m_list; }
    // A base picture chosen in `Cbo_M_Small`.
    void Cbo_M_Small_Click();
    // The up-down arrows: step −1 (down) or +1 (up).
    void UpDown_M_Small_Step(int step);
    void Cmd_M_Small_Click();
    void Pic_M_Small_DblClick();
    // The screen clear: no drawings, the first base picture loaded.
    void clearDrawings();

private:
    void wireWindowLists();
    bool showDrawing(int n);
    bool loadBasePicture();
    void askText(const QPoint &at);
    void textEntered();
    void deleteShownDrawing();
    void editPicture();

    ChartWindow &m_window;
    orv::chart::DrawingList m_list;
    bool m_wired = false;
};

} // namespace orv::chartwin
