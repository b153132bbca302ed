#include "app/ui/qtmessageservice.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

using namespace orv::app;

int QtMessageService::show(const QString &text, int style, const QString &title)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(title.isEmpty() ? Msg::defaultTitle() : title);
    box.setText(text);
    switch (style & 0x70) {
    case Msg::Critical: box.setIcon(QMessageBox::Critical); break;
    case Msg::Question: box.setIcon(QMessageBox::Question); break;
    case Msg::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case Msg::Information: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    struct B { QMessageBox::StandardButton button; int answer; QString caption; };
    QList<B> buttons;
    switch (style & 7) {
    case Msg::OKCancel: buttons = {{QMessageBox::Ok, Msg::OK, QStringLiteral("확인")}, {QMessageBox::Cancel, Msg::Cancel, QStringLiteral("취소")}}; break;
    case Msg::AbortRetryIgnore: buttons = {{QMessageBox::Abort, Msg::Abort, QStringLiteral("중단")}, {QMessageBox::Retry, Msg::Retry, QStringLiteral("다시 시도")}, {QMessageBox::Ignore, Msg::Ignore, QStringLiteral("무시")}}; break;
    case Msg::YesNoCancel: buttons = {{QMessageBox::Yes, Msg::Yes, QStringLiteral("예")}, {QMessageBox::No, Msg::No, QStringLiteral("아니오")}, {QMessageBox::Cancel, Msg::Cancel, QStringLiteral("취소")}}; break;
    case Msg::YesNo: buttons = {{QMessageBox::Yes, Msg::Yes, QStringLiteral("예")}, {QMessageBox::No, Msg::No, QStringLiteral("아니오")}}; break;
    case Msg::RetryCancel: buttons = {{QMessageBox::Retry, Msg::Retry, QStringLiteral("다시 시도")}, {QMessageBox::Cancel, Msg::Cancel, QStringLiteral("취소")}}; break;
    default: buttons = {{QMessageBox::Ok, Msg::OK, QStringLiteral("확인")}}; break;
    }
    const int defaultIndex = qBound(0, (style & 0xF00) / 256, static_cast<int>(buttons.size()) - 1);
    for (int i = 0; i < buttons.size(); ++i) {
        QPushButton *b = box.addButton(buttons.at(i).button);
        b->setText(buttons.at(i).caption);
        if (i == defaultIndex)
            box.setDefaultButton(b);
    }
    const Msg::BoxUp up;
    const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const B &b : buttons)
        if (b.button == pressed)
            return b.answer;
    // Closed without a button: the Cancel answer where there is one.
    for (const B &b : buttons)
        if (b.answer == Msg::Cancel)
            return Msg::Cancel;
    return buttons.size() == 1 ? buttons.first().answer : Msg::No;
}

std::optional<QString> QtMessageService::ask(const QString &prompt, const QString &title, const QString &defaultText)
{
    bool ok = false;
    const Msg::BoxUp up;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), title.isEmpty() ? Msg::defaultTitle() : title,
                                               prompt, QLineEdit::Normal, defaultText, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}
