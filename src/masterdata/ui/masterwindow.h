#pragma once
#include <QList>
#include <QWidget>

#include <functional>

namespace orv::app {
class SpreadView;
} // namespace orv::app

class QKeyEvent;
class QLineEdit;
class QPushButton;

namespace orv::masterdata {

// Return or the keypad's Enter.
inline bool isEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// The pattern of the master-data windows (diseases, insurers, postal codes,
// holidays): one instance for the program; four command buttons
// `Ribbon_W_Command_0..3` "저  장 (Ins)", "삭  제 (F12)", "Clear (F10)",
// "종  료 (Esc)" (save, delete, clear, close), pressed also by Insert, F12,
// F10 and Esc anywhere in the window, before its controls see the key;
// every entry and search box selects its whole text when it takes the focus;
// Enter in a search box whose trimmed text is not blank runs its search; a
// click on a list row hands the row to rowClicked().
//
// A window derives from it, builds its controls in its constructor (placing
// commandButtons() where it wants them), registers its boxes and list with
// the watch functions and implements the four commands. firstActivation()
// runs once, when the window is first shown.
class MasterWindow : public QWidget
{
    Q_OBJECT
public:
    QPushButton *Ribbon_W_Command[4] = {};

protected:
    MasterWindow(const QString &objectName, const QString &caption, QWidget *parent = nullptr);

    // The four command buttons in a row, created on first call.
    QWidget *commandButtons();
    // Whole-text selection when `box` takes the focus.
    void watchEntryBox(QLineEdit *box);
    // As watchEntryBox, and Enter with a non-blank trimmed text runs `search`.
    void watchSearchBox(QLineEdit *box, std::function<void()> search);
    // A click on a row of `list` calls rowClicked with the row (from 1).
    void watchList(app::SpreadView *list);
    // Centres the window at its design size and loads its button pictures.
    void placeAtDesignSize(int width, int height);

    virtual void firstActivation() {}
    virtual void Save_Click() = 0;
    virtual void Delete_Click() = 0;
    virtual void Clear_Click() = 0;
    virtual void Close_Click() { close(); }
    virtual void rowClicked(int row) { Q_UNUSED(row); }
    // A key pressed in the window other than the four commands' keys; true
    // when the window handled it (the control then does not see it).
    virtual bool keyInWindow(QWidget *target, QKeyEvent *event)
    {
        Q_UNUSED(target);
        Q_UNUSED(event);
        return false;
    }
    // A watched box lost the focus.
    virtual void boxLeft(QLineEdit *box) { Q_UNUSED(box); }

    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_prepared = false;
    QWidget *m_buttons = nullptr;
    QList<QLineEdit *> m_boxes;
};

} // namespace orv::masterdata
