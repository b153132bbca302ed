#include "app/ui/formhelpers.h"

#include "app/base/msgservice.h"
#include "app/base/orvpaths.h"
#include "app/base/regularfile.h"
#include "app/rules/helpers.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGuiApplication>
#include <QIcon>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPrinterInfo>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>

using namespace orv::app;

namespace orv::app {

int boxWidthFor(const QLineEdit *box, int chars)
{
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    const QMargins margins = box->textMargins();
    // A line edit keeps 2 pixels on each side of its text.
    const int text = box->fontMetrics().horizontalAdvance(QString(chars, QLatin1Char('0'))) + 4 + margins.left()
                     + margins.right();
    const QSize inner(text, box->fontMetrics().height());
    return box->style()->sizeFromContents(QStyle::CT_LineEdit, &option, inner, box).width();
}

std::optional<QString> askPassword(QWidget *parent, const QString &prompt, const QString &title)
{
    const Msg::BoxUp up;
    bool ok = false;
    const QString typed = QInputDialog::getText(parent, title, prompt, QLineEdit::Password, QString(), &ok);
    return ok ? std::optional<QString>(typed) : std::nullopt;
}

} // namespace orv::app

namespace Class_W_SubFunction {

void Form_Center(QWidget *frm, int W, int H)
{
    if (!frm)
        return;
    if (W > 0 || H > 0)
        frm->resize(W > 0 ? W : frm->width(), H > 0 ? H : frm->height());
    QScreen *screen = frm->screen() ? frm->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    frm->move(area.center() - QPoint(frm->width() / 2, frm->height() / 2));
}

void LoadPictures(QWidget *Obj)
{
    if (!Obj)
        return;
    const QString tag = Obj->property("tag").toString().trimmed();
    if (tag.size() < 3)
        return;
    const QChar kind = tag.at(0).toUpper();
    const QString rest = tag.mid(2);
    const QString folder = OrvPaths::map(QStringLiteral("\\background\\"));
    if (kind == QLatin1Char('P')) {
        const QString normal = rest.section(QLatin1Char('/'), 0, 0).trimmed();
        const QString pressed = rest.section(QLatin1Char('/'), 1, 1).trimmed();
        QPixmap pix;
        if (auto *button = qobject_cast<QAbstractButton *>(Obj)) {
            if (!normal.isEmpty() && pix.loadFromData(RegularFile::read(folder + normal).bytes)) {
                QIcon icon(pix);
                QPixmap down;
                if (!pressed.isEmpty() && down.loadFromData(RegularFile::read(folder + pressed).bytes))
                    icon.addPixmap(down, QIcon::Normal, QIcon::On);
                button->setIcon(icon);
            }
        }
    } else if (kind == QLatin1Char('B')) {
        const QString file = folder + rest.trimmed();
        if (QPixmap picture; picture.loadFromData(RegularFile::read(file).bytes)) {
            Obj->setStyleSheet(QStringLiteral("#%1 { border-image: url(\"%2\"); }").arg(Obj->objectName(), file));
        }
    }
}

void LoadAllPictures(QWidget *form)
{
    if (!form)
        return;
    for (QWidget *w : form->findChildren<QWidget *>())
        if (w->property("tag").isValid())
            LoadPictures(w);
}

bool Ribbon_Click_B(QAbstractButton *Obj)
{
    if (!Obj)
        return false;
    if (!Obj->isCheckable())
        return true;
    if (!Obj->isChecked())
        return false;
    Obj->setChecked(false);
    return true;
}

void HanYoung_Change(const QString &HanYoung_T, QWidget *Obj)
{
    if (!Obj)
        return;
    Qt::InputMethodHints hints = Obj->inputMethodHints();
    if (HanYoung_IsKorean(HanYoung_T)) {
        hints &= ~(Qt::ImhLatinOnly | Qt::ImhPreferLatin);
    } else {
        hints |= Qt::ImhPreferLatin;
    }
    Obj->setInputMethodHints(hints);
    Obj->setProperty("hangulInput", HanYoung_IsKorean(HanYoung_T));
}

void Text_Block(QLineEdit *Obj, bool TextBox_B, int AddLenth)
{
    if (!Obj)
        return;
    if (TextBox_B) {
        Obj->setSelection(0, static_cast<int>(Obj->text().trimmed().size()));
        return;
    }
    QString clip = Obj->displayText();
    if (!Obj->inputMask().isEmpty()) {
        // The typed characters without the mask's literal characters.
        clip = Obj->text();
    }
    Obj->setSelection(0, static_cast<int>(clip.trimmed().size()) + AddLenth);
}

} // namespace Class_W_SubFunction

namespace S_Module {

QStringList installedPrinters() { return QPrinterInfo::availablePrinterNames(); }

namespace {
void selectNone(QComboBox *list) { list->setCurrentIndex(-1); }
void selectNone(QListWidget *list) { list->setCurrentRow(-1); }

// Fills a list widget of either kind: " ", then the printers; selects `name`.
template <typename List, typename Select>
void fillPrinters(List *list, const QString &name, const QStringList &printers, Select select)
{
    if (!list)
        return;
    list->clear();
    list->addItem(QStringLiteral(" "));
    list->addItems(printers);
    selectNone(list);
    const QString wanted = name.trimmed();
    if (!wanted.isEmpty())
        select(wanted);
}
} // namespace

void Printer_List_Fill(QComboBox *list, const QString &name)
{
    Printer_List_Fill(list, name, installedPrinters());
}

void Printer_List_Fill(QComboBox *list, const QString &name, const QStringList &printers)
{
    fillPrinters(list, name, printers, [list](const QString &wanted) {
        const int i = list->findText(wanted, Qt::MatchFixedString);
        if (i >= 0)
            list->setCurrentIndex(i);
    });
}

void Printer_List_Fill(QListWidget *list, const QString &name)
{
    fillPrinters(list, name, installedPrinters(), [list](const QString &wanted) {
        const auto found = list->findItems(wanted, Qt::MatchFixedString);
        if (!found.isEmpty())
            list->setCurrentItem(found.first());
    });
}

} // namespace S_Module
