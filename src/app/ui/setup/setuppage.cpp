/*
 * Turns a Page table into live widgets and supplies the makers that write its rows. build() walks
 * the rows once: makeControl() creates the widget for a row's kind, a Layouter that lives for that
 * one call places it with its caption, and a Bound pairs row and widget for the code that shows
 * and gathers values. No setting is read here; a row's ref and bounds are only carried along.
 * Bound points into the Page, so the Page has to outlive the list that build() fills.
 */
#include "app/ui/setup/setuppage.h"

#include "app/ui/combofillers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace orv::app::SetupPages {

using SetupConvert::Kind;

namespace {

constexpr int kListChars = 8;

// A negative index gives the bare base; nameOf("Combo_W_Hos", 1) gives "Combo_W_Hos_1".
QString nameOf(const char *base, int index)
{
    const QString b = QLatin1String(base);
    return index < 0 ? b : QStringLiteral("%1_%2").arg(b).arg(index);
}

QComboBox *makeList(const Row &r, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setEditable(r.typed);
    // The default policy would add typed text to the items when Enter is pressed.
    combo->setInsertPolicy(QComboBox::NoInsert);
    // Long items must not widen the page past the window.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(kListChars);
    switch (r.source) {
    case Items::Fixed:
        combo->addItems(r.items);
        break;
    case Items::Department:
        Class_W_SubFunction::Combo_Item_In_Kwa(combo);
        break;
    case Items::Room:
        Class_W_SubFunction::Combo_Item_In_Sil(combo);
        break;
    // SunapJulsa and PrinterNames start empty because their items are known only when the page is
    // loaded or shown.
    case Items::None:
    case Items::SunapJulsa:
    case Items::PrinterNames:
        break;
    }
    // Filling an empty combo box selects its first item, which would pass for a stored choice; -1
    // leaves nothing chosen.
    combo->setCurrentIndex(-1);
    return combo;
}

QWidget *makeControl(const Row &r, QWidget *parent)
{
    QWidget *w = nullptr;
    switch (r.kind) {
    case Kind::Check:
        w = new QCheckBox(r.caption, parent);
        break;
    case Kind::List:
    case Kind::Department:
    case Kind::Printer:
        w = makeList(r, parent);
        break;
    // Numeric and time kinds become line edits too. No validator is set, so the row's bounds do
    // not restrict typing here.
    default: {
        auto *edit = new QLineEdit(parent);
        if (r.kind == Kind::Secret)
            edit->setEchoMode(QLineEdit::Password);
        w = edit;
        break;
    }
    }
    w->setObjectName(r.name);
    if (!r.hint.isEmpty())
        w->setToolTip(r.hint);
    return w;
}

// The caption label of a row (none for a check box, which carries its own).
QLabel *makeLabel(const Row &r, QWidget *control, QWidget *parent)
{
    if (r.kind == Kind::Check || r.caption.isEmpty())
        return nullptr;
    auto *label = new QLabel(r.caption, parent);
    // The buddy is the control itself, even when withWordAfter() puts a box around it.
    label->setBuddy(control);
    // A long caption wraps rather than widen the page past the window.
    label->setWordWrap(true);
    return label;
}

// Lays the rows out: cells in reading order, `columns` to a line, each a
// caption and its control; whole lines for the rows placed on a line.
class Layouter
{
public:
    Layouter(const Page &spec, QWidget *page, QGridLayout *grid) : m_spec(spec), m_page(page), m_grid(grid) {}

    void add(const Row &r, QWidget *control)
    {
        QLabel *label = makeLabel(r, control, m_page);
        QWidget *field = withWordAfter(r, control);
        if (r.place == Place::Cell)
            addCell(label, field, r.kind == Kind::Check);
        else
            addToLine(r.place, label, field);
    }

private:
    // The layout reparents the control into the box, so the box goes into the grid while Bound
    // still points at the control.
    QWidget *withWordAfter(const Row &r, QWidget *control)
    {
        if (r.after.isEmpty())
            return control;
        auto *box = new QWidget(m_page);
        auto *h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(control, 1);
        h->addWidget(new QLabel(r.after, box));
        return box;
    }

    // A check box fills its cell; a field without a caption stands under
    // the fields above it.
    void addCell(QLabel *label, QWidget *field, bool isCheck)
    {
        // Wraps only when a further cell arrives, so a full last line leaves no empty one behind.
        // With 2 columns the third cell finds m_cell at 2 and goes to cell 0 of the next line.
        if (m_cell == m_spec.columns) {
            m_cell = 0;
            ++m_line;
        }
        // A cell is two grid columns wide: cell 1 has its caption in column 2 and its field in
        // column 3, or the reverse with captionAfter.
        const int col = m_cell * 2;
        const int fieldCol = m_spec.captionAfter ? col : col + 1;
        const int labelCol = m_spec.captionAfter ? col + 1 : col;
        if (isCheck) {
            m_grid->addWidget(field, m_line, col, 1, 2);
        } else {
            m_grid->addWidget(field, m_line, fieldCol);
            if (label)
                m_grid->addWidget(label, m_line, labelCol);
        }
        ++m_cell;
    }

    void addToLine(Place place, QLabel *label, QWidget *field)
    {
        if (place == Place::Line || !m_lineBox) {
            if (m_cell > 0)
                ++m_line;
            m_cell = 0;
            m_lineBox = new QHBoxLayout;
            m_grid->addLayout(m_lineBox, m_line++, 0, 1, m_spec.columns * 2);
        }
        if (label)
            m_lineBox->addWidget(label);
        m_lineBox->addWidget(field, 1);
    }

    const Page &m_spec;
    QWidget *m_page;
    QGridLayout *m_grid;
    int m_line = 0;
    int m_cell = 0;
    QHBoxLayout *m_lineBox = nullptr;
};

} // namespace

Row text(const QString &caption, const char *base, int index, RefFn ref)
{
    return {caption, nameOf(base, index), Kind::Text, ref};
}

Row secret(const QString &caption, const char *base, int index, RefFn ref)
{
    return {caption, nameOf(base, index), Kind::Secret, ref};
}

// bounds is the last member of Row, behind several defaulted ones, so it is set after the
// aggregate.
Row whole(const QString &caption, const char *base, int index, RefFn ref, SetupConvert::Bounds bounds)
{
    Row r{caption, nameOf(base, index), Kind::Whole, ref};
    r.bounds = bounds;
    return r;
}

Row decimal(const QString &caption, const char *base, int index, RefFn ref, SetupConvert::Bounds bounds)
{
    Row r{caption, nameOf(base, index), Kind::Decimal, ref};
    r.bounds = bounds;
    return r;
}

Row timeOfDay(const QString &caption, const char *base, int index, RefFn ref)
{
    return {caption, nameOf(base, index), Kind::Time, ref};
}

Row check(const QString &caption, const char *base, int index, RefFn ref)
{
    return {caption, nameOf(base, index), Kind::Check, ref};
}

Row list(const QString &caption, const char *base, int index, RefFn ref, const QStringList &items)
{
    return {caption, nameOf(base, index), Kind::List, ref, Items::Fixed, items, true};
}

Row fixedList(const QString &caption, const char *base, int index, RefFn ref, const QStringList &items)
{
    return {caption, nameOf(base, index), Kind::List, ref, Items::Fixed, items, false};
}

Row sourced(const QString &caption, const char *base, int index, Kind kind, RefFn ref, Items source, bool typed)
{
    return {caption, nameOf(base, index), kind, ref, source, {}, typed};
}

// The page must not have a layout yet, as Qt does not install a second one.
void build(const Page &spec, QWidget *page, std::vector<Bound> &out)
{
    auto *outer = new QVBoxLayout(page);
    if (!spec.heading.isEmpty())
        outer->addWidget(new QLabel(spec.heading, page));
    auto *grid = new QGridLayout;
    outer->addLayout(grid);
    Layouter layout(spec, page, grid);
    for (const Row &r : spec.rows) {
        QWidget *control = makeControl(r, page);
        layout.add(r, control);
        out.push_back({&r, control});
    }
    for (const QString &note : spec.notes) {
        auto *label = new QLabel(note, page);
        label->setWordWrap(true);
        outer->addWidget(label);
    }
    // Takes up the spare height, so the fields stay together at the top.
    outer->addStretch(1);
}

} // namespace orv::app::SetupPages
