#include "app/ui/textboxes.h"

#include "app/text/controlchars.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextCursor>
#include <QValidator>

namespace orv::app {

namespace {

// The edit a line box takes (boxText): always acceptable, so that Enter and
// the end of an edit work as without it.
class TextBoxValidator : public QValidator
{
public:
    TextBoxValidator(int bytes, QObject *parent) : QValidator(parent), m_bytes(bytes) {}
    State validate(QString &input, int &pos) const override
    {
        const QString kept = boxText(input, pos, m_bytes);
        if (kept.size() != input.size())
            input = kept;
        return Acceptable;
    }

private:
    const int m_bytes;
};

// Leaves out what a memo box's edit brought in besides line breaks: the
// document holds lines as its blocks, so every control character inside a
// block goes, merged into the edit for undo.
void dropControlChars(QPlainTextEdit *box)
{
    static bool dropping = false;
    if (dropping)
        return;
    const QScopedValueRollback busy(dropping, true);
    QTextDocument *doc = box->document();
    QTextCursor cursor(doc);
    bool joined = false;
    for (QTextBlock b = doc->lastBlock(); b.isValid(); b = b.previous()) {
        const QString text = b.text();
        if (!hasControlChars(text))
            continue;
        for (qsizetype i = text.size() - 1; i >= 0; --i) {
            if (!hasControlChars(QString(text.at(i))))
                continue;
            if (!joined) {
                cursor.joinPreviousEditBlock();
                joined = true;
            }
            cursor.setPosition(b.position() + int(i));
            cursor.deleteChar();
        }
    }
    if (joined)
        cursor.endEditBlock();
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
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box] { dropControlChars(box); });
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
    app.installEventFilter(new TextBoxGuard(&app));
}

void limitToColumn(QLineEdit *box, int bytes)
{
    const auto *earlier = dynamic_cast<const TextBoxValidator *>(box->validator());
    box->setValidator(new TextBoxValidator(bytes, box));
    delete earlier;
}

} // namespace orv::app
