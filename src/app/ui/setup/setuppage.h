#pragma once
#include "app/settings/setup_rec.h"
#include "app/settings/setupcatalogue.h"
#include "app/settings/setupconvert.h"

#include <QString>
#include <QStringList>

#include <vector>

class QWidget;

// The pages of the settings window as tables: each row names a control, its
// caption, its kind and the member of `Setup_Rec` it carries. The same rows
// build the page, and show and gather its values.
namespace orv::app::SetupPages {

// The member a row carries, in department slot `slot` (user rows ignore it).
using RefFn = SetupCatalogue::FieldRef (*)(SetupRecord &rec, short slot);

template <auto Holder, auto Member>
SetupCatalogue::FieldRef kwaRef(SetupRecord &rec, short slot)
{
    return &((rec.Kwa(slot).*Holder).*Member);
}

template <auto Member>
SetupCatalogue::FieldRef userRef(SetupRecord &rec, short)
{
    return &(rec.User.*Member);
}

// Where a list's items come from.
enum class Items {
    None,
    Fixed,        // the row's own items
    Department,   // the 37 department items
    Room,         // " " and consulting rooms 1 to 20
    SunapJulsa,   // the rounding set of the workstation's department, chosen at loading
    PrinterNames, // " " and the installed printers, refilled at every showing
};

// Where a row's control stands: the next cell in reading order, a line of
// its own across the page, or after the control of the row before on that line.
enum class Place { Cell, Line, SameLine };

struct Row {
    QString caption; // label; for a check box its own text; empty: none
    QString name;    // objectName
    SetupConvert::Kind kind;
    RefFn ref;
    Items source = Items::None;
    QStringList items = {};
    bool typed = false; // a list that also accepts typed text
    QString hint = {};
    Place place = Place::Cell;
    QString after = {}; // a word after the control
    SetupConvert::Bounds bounds = {}; // numeric kinds: the values the setting means

    Row &tip(const QString &text)
    {
        hint = text;
        return *this;
    }
    Row &at(Place p)
    {
        place = p;
        return *this;
    }
    Row &as(SetupConvert::Kind k)
    {
        kind = k;
        return *this;
    }
    Row &then(const QString &word)
    {
        after = word;
        return *this;
    }
};

// Row makers; `base` and `index` give the objectName "base_index" (just
// "base" for an index of -1).
Row text(const QString &caption, const char *base, int index, RefFn ref);
Row secret(const QString &caption, const char *base, int index, RefFn ref);
// Numeric rows take the values their setting means (SetupConvert::Bounds).
Row whole(const QString &caption, const char *base, int index, RefFn ref, SetupConvert::Bounds bounds);
Row decimal(const QString &caption, const char *base, int index, RefFn ref, SetupConvert::Bounds bounds);
// A time of day kept as "HH:MM" (blank allowed).
Row timeOfDay(const QString &caption, const char *base, int index, RefFn ref);
Row check(const QString &caption, const char *base, int index, RefFn ref);
// A drop-down list that also accepts typed text (typing selects no item).
Row list(const QString &caption, const char *base, int index, RefFn ref, const QStringList &items);
// A list that accepts no typed text.
Row fixedList(const QString &caption, const char *base, int index, RefFn ref, const QStringList &items);
Row sourced(const QString &caption, const char *base, int index, SetupConvert::Kind kind, RefFn ref, Items source,
            bool typed);

struct Page {
    QString title;
    QString heading = {};      // a line above the fields
    int columns = 2;           // cells per line, in reading order
    bool captionAfter = false;  // captions to the right of their fields
    std::vector<Row> rows;
    QStringList notes = {};     // lines under the fields
};

// A control built for a row.
struct Bound {
    const Row *row;
    QWidget *control;
};

// Builds the page's controls on `page` and appends one Bound per row, in the
// rows' order.
void build(const Page &spec, QWidget *page, std::vector<Bound> &out);

// The pages, in the order ShowSettings and GatherSettings walk them.
const std::vector<Page> &kwaPages();         // "병원명세", "진료기본", "자료위치", "청구관련"
const Page &personalPage();                   // "개인신상"
const std::vector<Page> &chartSubPages();    // the seven sub-pages of "챠트설정"
const Page &receptionPage();                  // "접수설정"
const Page &otherPage();                      // "기타설정"

// The caption of the department list page "항목등록" and its grid's column headers.
QString hangPageTitle();
QStringList hangColumnHeaders();
QStringList hangNotes();

} // namespace orv::app::SetupPages
