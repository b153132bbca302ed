#pragma once
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QWidget>

#include <algorithm>
#include <string>

// What a user sees of a window's controls: whether a control lies whole
// inside every widget around it up to its window, whether its text fits it,
// and whether a grid's column or row is shown whole without scrolling.
namespace orvtest {

inline std::string described(const QWidget *w)
{
    return (w->objectName().isEmpty() ? std::string(w->metaObject()->className()) : w->objectName().toStdString());
}

// `w` is shown and lies whole inside each of its ancestors up to its window.
inline ::testing::AssertionResult shownWhole(const QWidget *w)
{
    if (!w->isVisible())
        return ::testing::AssertionFailure() << described(w) << " is not shown";
    QRect r = w->rect();
    for (const QWidget *c = w; !c->isWindow(); c = c->parentWidget()) {
        r.translate(c->pos());
        const QWidget *p = c->parentWidget();
        if (!p->rect().contains(r))
            return ::testing::AssertionFailure()
                   << described(w) << " at " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height()
                   << " is cut by " << described(p) << " of " << p->width() << "x" << p->height();
    }
    return ::testing::AssertionSuccess();
}

// `w` is shown and can be brought whole into view: it lies whole inside
// each of its ancestors up to its window, but where an ancestor is a
// scroll area that scrolls in the direction it runs past, it needs only to
// lie inside the scroll area's contents.
inline ::testing::AssertionResult reachable(const QWidget *w)
{
    if (!w->isVisible())
        return ::testing::AssertionFailure() << described(w) << " is not shown";
    QRect r = w->rect();
    for (const QWidget *c = w; !c->isWindow(); c = c->parentWidget()) {
        r.translate(c->pos());
        const QWidget *p = c->parentWidget();
        const auto *area = qobject_cast<const QAbstractScrollArea *>(p->parentWidget());
        if (area && area->viewport() == p) {
            const bool wide = r.left() < 0 || r.right() > p->width() - 1;
            const bool tall = r.top() < 0 || r.bottom() > p->height() - 1;
            if ((!wide || area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
                && (!tall || area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)) {
                r = p->rect();
                continue;
            }
        }
        if (!p->rect().contains(r))
            return ::testing::AssertionFailure()
                   << described(w) << " at " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height()
                   << " is cut by " << described(p) << " of " << p->width() << "x" << p->height();
    }
    return ::testing::AssertionSuccess();
}

// `w` is shown whole and has at least the size it asks for, so that a
// layout squeezing it has cut none of its text or box.
inline ::testing::AssertionResult shownAtItsSize(const QWidget *w)
{
    if (::testing::AssertionResult r = shownWhole(w); !r)
        return r;
    const QSize want = w->sizeHint();
    if (w->width() < want.width() || w->height() < want.height())
        return ::testing::AssertionFailure() << described(w) << " is " << w->width() << "x" << w->height()
                                             << " and asks for " << want.width() << "x" << want.height();
    return ::testing::AssertionSuccess();
}

// The text, in the font `w` draws it with, fits `room` pixels.
inline ::testing::AssertionResult textFits(const QWidget *w, const QString &text, int room, bool bold = false)
{
    QFont f = w->font();
    f.setBold(bold || f.bold());
    const QFontMetrics fm(f);
    int width = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        width = std::max(width, fm.horizontalAdvance(QString(line).remove(QLatin1Char('\r'))));
    if (width > room)
        return ::testing::AssertionFailure() << "\"" << text.toStdString() << "\" takes " << width << " px in "
                                             << described(w) << ", which leaves it " << room;
    return ::testing::AssertionSuccess();
}

// A label's or a button's own text fits inside it.
inline ::testing::AssertionResult ownTextFits(const QWidget *w)
{
    if (const auto *l = qobject_cast<const QLabel *>(w))
        return textFits(w, l->text(), l->contentsRect().width() - 2 * l->margin() - l->indent());
    if (const auto *b = qobject_cast<const QAbstractButton *>(w)) {
        const int padding = b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b)
                            + 2 * b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
        return textFits(w, b->text(), b->width() - padding);
    }
    return ::testing::AssertionFailure() << described(w) << " has no text of its own";
}

// Every tab of the bar lies whole inside it, the bar whole in its window,
// and each tab's caption (one or more lines) fits its tab, as the tab's
// own padding leaves it room.
inline ::testing::AssertionResult tabsShownWhole(const QTabBar *bar)
{
    if (::testing::AssertionResult r = shownWhole(bar); !r)
        return r;
    const int padding = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
    for (int i = 0; i < bar->count(); ++i) {
        const QRect tab = bar->tabRect(i);
        const QString text = bar->tabText(i);
        if (!bar->rect().contains(tab))
            return ::testing::AssertionFailure() << described(bar) << " tab \"" << text.toStdString() << "\" at "
                                                 << tab.x() << ".." << tab.right() << " is cut by its bar of "
                                                 << bar->width();
        if (::testing::AssertionResult r = textFits(bar, text, tab.width() - padding); !r)
            return r;
        const int lines = int(text.split(QLatin1Char('\n')).size());
        if (tab.height() < lines * bar->fontMetrics().lineSpacing())
            return ::testing::AssertionFailure() << described(bar) << " tab \"" << text.toStdString() << "\" is "
                                                 << tab.height() << " px high for " << lines << " lines";
    }
    return ::testing::AssertionSuccess();
}

// Column `col` (from 0) of the grid is shown whole in its viewport without
// scrolling and, when the grid shows its headers, its header text (drawn
// bold on the current column) fits the column.
inline ::testing::AssertionResult columnShownWhole(const QTableView *v, int col)
{
    if (v->isColumnHidden(col))
        return ::testing::AssertionFailure() << described(v) << " column " << col + 1 << " is hidden";
    const int left = v->columnViewportPosition(col), width = v->columnWidth(col);
    if (left < 0 || left + width > v->viewport()->width())
        return ::testing::AssertionFailure() << described(v) << " column " << col + 1 << " spans " << left << ".."
                                             << left + width << " of a viewport " << v->viewport()->width() << " wide";
    const QHeaderView *h = v->horizontalHeader();
    if (h->isHidden())
        return ::testing::AssertionSuccess();
    const int margin = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    const QString text = v->model()->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
    return textFits(h, text, width - 2 * margin, true);
}

// Row `row` (from 0) of the grid is shown whole in its viewport.
inline ::testing::AssertionResult rowShownWhole(const QTableView *v, int row)
{
    if (v->isRowHidden(row))
        return ::testing::AssertionFailure() << described(v) << " row " << row + 1 << " is hidden";
    const int top = v->rowViewportPosition(row), height = v->rowHeight(row);
    if (top < 0 || top + height > v->viewport()->height())
        return ::testing::AssertionFailure() << described(v) << " row " << row + 1 << " spans " << top << ".."
                                             << top + height << " of a viewport " << v->viewport()->height()
                                             << " high";
    return ::testing::AssertionSuccess();
}

} // namespace orvtest
