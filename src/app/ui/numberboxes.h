#pragma once
#include "app/text/numbertext.h"

#include <QPointer>

#include <optional>

class QLineEdit;

namespace orv::app {

// Reads the numbers typed into a window's boxes, each through its field
// (app/text/numbertext.h). The first box whose text its field refuses is
// kept; tell() shows that refusal where the user acts: a box naming the
// field, then the cursor in that box with its text, left as typed, selected.
class BoxNumbers
{
public:
    // The box's number; 0 when blank or refused.
    double read(QLineEdit *box, const NumberField &field);
    bool ok() const { return m_numbers.ok(); }
    // Shows the first refusal and puts the cursor in its box; returns ok().
    bool tell() const;

private:
    TypedNumbers m_numbers;
    QPointer<QLineEdit> m_refused;
};

class CellNumbers;
class SpreadView;

// A grid's refused cell told as a box's is: the refusal, then the cursor
// in that cell of the view. Returns whether nothing was refused.
bool tellRefusedCell(SpreadView *view, const CellNumbers &cells);

// One box read on its own; nullopt after the refusal was told as
// BoxNumbers::tell() tells it.
std::optional<double> boxNumber(QLineEdit *box, const NumberField &field);

} // namespace orv::app
