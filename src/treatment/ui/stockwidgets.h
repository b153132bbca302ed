/*
 * Small helpers for building and filling the stock tabs: grid headings and rows, views, buttons,
 * framed groups, digit extraction and a yes/no question. Grids are written through SpreadModel,
 * where row 0 holds the headings and data cells count from 1. Widgets are handed to a Qt parent,
 * which then owns them.
 */
#pragma once
#include "app/base/msgservice.h"
#include "app/grid/spreadmodel.h"
#include "app/ui/spreadview.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLayout>
#include <QPushButton>
#include <QString>
#include <QStringList>

// Pieces the stock window's tabs share.
namespace orv::treatment::stockui {

using orv::app::SpreadModel;
using orv::app::SpreadView;
namespace Msg = orv::app::Msg;

inline QString u8(const char *text) { return QString::fromUtf8(text); }

// N comes from the array itself, so three headings give exactly three columns and the count cannot
// drift from the texts.
template <std::size_t N>
inline void setHeadings(SpreadModel &grid, const char *const (&headings)[N])
{
    grid.setMaxCols(int(N));
    for (std::size_t c = 0; c < N; ++c)
        grid.setText(0, int(c) + 1, u8(headings[c]));
}

inline SpreadView *stockGridView(SpreadModel &model, const char *name, QWidget *parent)
{
    auto *v = new SpreadView(&model, parent);
    v->setObjectName(QString::fromLatin1(name));
    v->verticalHeader()->setDefaultSectionSize(22);
    return v;
}

inline QPushButton *button(const char *name, const char *caption, QWidget *parent)
{
    auto *b = new QPushButton(u8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

inline QWidget *stockFrame(const char *caption, QLayout *content, QWidget *parent)
{
    auto *box = new QGroupBox(u8(caption), parent);
    box->setLayout(content);
    return box;
}

// Dropping to zero rows first discards the previous content. The column count is left alone, so
// setHeadings has to have set it.
inline void fillRows(SpreadModel &grid, const QList<QStringList> &rows)
{
    grid.setMaxRows(0);
    grid.setMaxRows(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c)
            grid.setText(r + 1, c + 1, rows.at(r).at(c));
}

// For example, "2024-03-05" gives "20240305".
inline QString digitsOf(const QString &masked)
{
    QString out;
    for (const QChar c : masked)
        if (c.isDigit())
            out += c;
    return out;
}

// The second button, No, is the default, so a bare Enter does not confirm.
inline bool askYesNo(const char *text, const char *title)
{
    return MsgBox(u8(text), Msg::YesNo | Msg::Question | Msg::DefaultButton2, u8(title)) == Msg::Yes;
}

} // namespace orv::treatment::stockui
