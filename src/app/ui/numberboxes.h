#pragma once
#include "app/text/numbertext.h"

#include <QPointer>

#include <optional>

class QLineEdit;

namespace orv::app {

// Reads the numbers typed into a window's boxes, each through its field
// (app/text/numbertext.h). The first box whose text its field refuses is
// kept; tell() tells that refusal (tellRefusal, app/ui/deferredbox.h): a
// box naming the field, then the cursor in that box with its text, left as
// typed, selected.
class BoxNumbers
{
public:
    // The box's number; 0 when blank or refused.
    double read(QLineEdit *box, const NumberField &field);
    bool ok() const { return m_numbers.ok(); }
    // Tells the first refusal, the cursor then in its box; returns ok().
    bool tell() const;

private:
    TypedNumbers m_numbers;
    QPointer<QLineEdit> m_refused;
};

struct Verdict;

// A box's refused text told as BoxNumbers::tell() tells it.
void tellRefusedBox(QLineEdit *box, const Verdict &refusal);

class CellNumbers;
class SpreadView;

// A grid's refused cell told as a box's is (tellRefusal): the refusal,
// then the cursor in that cell of the view. Returns whether nothing was
// refused.
bool tellRefusedCell(SpreadView *view, const CellNumbers &cells);

// One box read on its own; nullopt when refused, the refusal told as
// BoxNumbers::tell() tells it.
std::optional<double> boxNumber(QLineEdit *box, const NumberField &field);

} // namespace orv::app
