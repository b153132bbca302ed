#include "app/ui/textboxes.h"

#include "app/text/controlchars.h"
#include "app/text/cp949.h"
#include "app/ui/eventwatch.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextCursor>
#include <QValidator>

#include <algorithm>

namespace orv::app {

namespace {

// The edit a line box takes (boxText): always acceptable, so that Enter and
// the end of an edit work as without it. A read-only box shows what it is
// given as it is.
class TextBoxValidator : public QValidator
{
public:
    TextBoxValidator(int bytes, QLineEdit *box) : QValidator(box), m_box(box), m_bytes(bytes) {}
    State validate(QString &input, int &pos) const override
    {
        if (m_box->isReadOnly())
            return Acceptable;
        const QString kept = boxText(input, pos, m_bytes);
        if (kept.size() != input.size())
            input = kept;
        return Acceptable;
    }

private:
    const QLineEdit *m_box;
    const int m_bytes;
};

const char *const kColumnBytes = "orvColumnBytes";
const char *const kLineBreakBytes = "orvLineBreakBytes";

// The bytes of the document's text as its column stores it.
qsizetype storedBytes(const QString &text, int lineBreakBytes)
{
    return Cp949::encode(text).size() + text.count(u'\n') * (lineBreakBytes - 1);
}

// The bytes of the character just before `at`, moving `at` over it.
qsizetype takeCharBefore(QTextCursor &at, int lineBreakBytes)
{
    at.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
    const QString ch = at.selectedText();
    at.removeSelectedText();
    return ch == QChar(QChar::ParagraphSeparator) ? lineBreakBytes : Cp949::encode(ch).size();
}

// Leaves out what a memo box's edit brought in besides line breaks (the
// document holds lines as its blocks, so every control character inside a
// block goes) and, for a box limited to its column, what passes the width,
// merged into the edit for undo.
void keepMemo(QPlainTextEdit *box)
{
    static bool keeping = false;
    if (keeping || box->isReadOnly())
        return;
    QTextDocument *doc = box->document();
    const QString text = doc->toPlainText();
    const int bytes = box->property(kColumnBytes).toInt();
    const int lineBreak = std::max(1, box->property(kLineBreakBytes).toInt());
    qsizetype excess = bytes > 0 ? storedBytes(text, lineBreak) - bytes : 0;
    if (!hasControlChars(text, true) && excess <= 0)
        return;
    const QScopedValueRollback busy(keeping, true);
    QTextCursor edit(doc);
    edit.joinPreviousEditBlock();
    for (QTextBlock b = doc->lastBlock(); b.isValid(); b = b.previous()) {
        const QString line = b.text();
        for (qsizetype i = line.size() - 1; i >= 0; --i)
            if (isControlChar(line.at(i))) {
                edit.setPosition(b.position() + int(i));
                edit.deleteChar();
            }
    }
    excess = bytes > 0 ? storedBytes(doc->toPlainText(), lineBreak) - bytes : 0;
    QTextCursor at = box->textCursor();
    at.clearSelection();
    while (excess > 0 && !doc->isEmpty()) {
        if (at.atStart())
            at.movePosition(QTextCursor::End);
        excess -= takeCharBefore(at, lineBreak);
    }
    edit.endEditBlock();
}

bool isCellEditor(const QWidget *box)
{
    const QWidget *viewport = box->parentWidget();
    return viewport && qobject_cast<const QAbstractItemView *>(viewport->parentWidget());
}

void guardLineBox(QLineEdit *box)
{
    if (!box->validator() && box->inputMask().isEmpty() && !isCellEditor(box))
        box->setValidator(new TextBoxValidator(0, box));
}

void guardMemoBox(QPlainTextEdit *box)
{
    static const char *const kGuarded = "orvTextBoxGuarded";
    if (box->property(kGuarded).toBool() || isCellEditor(box))
        return;
    box->setProperty(kGuarded, true);
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box] { keepMemo(box); });
}

// Guards each box as it is polished, before it is first shown.
class TextBoxGuard : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish) {
            if (auto *line = qobject_cast<QLineEdit *>(watched))
                guardLineBox(line);
            else if (auto *memo = qobject_cast<QPlainTextEdit *>(watched))
                guardMemoBox(memo);
        }
        return false;
    }
};

} // namespace

void guardTextBoxes(QApplication &app)
{
    static const char *const kGuarded = "orvTextBoxesGuarded";
    if (app.property(kGuarded).toBool())
        return;
    app.setProperty(kGuarded, true);
    watchEvents(&app, new TextBoxGuard(&app));
}

void limitToColumn(QLineEdit *box, int bytes)
{
    const auto *earlier = dynamic_cast<const TextBoxValidator *>(box->validator());
    box->setValidator(new TextBoxValidator(bytes, box));
    delete earlier;
}

void limitToColumn(QComboBox *box, int bytes)
{
    if (QLineEdit *edit = box->lineEdit())
        limitToColumn(edit, bytes);
}

void limitToColumn(QPlainTextEdit *box, int bytes, int lineBreakBytes)
{
    box->setProperty(kColumnBytes, bytes);
    box->setProperty(kLineBreakBytes, lineBreakBytes);
    guardMemoBox(box);
}

bool leftForAnotherBox(const QFocusEvent &event)
{
    return event.reason() != Qt::ActiveWindowFocusReason && event.reason() != Qt::PopupFocusReason;
}

} // namespace orv::app
