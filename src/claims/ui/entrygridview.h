#pragma once
#include "app/ui/spreadview.h"

namespace orv::claims {

// An entry grid's view, which tells whether a cell is being edited.
class EntryGridView : public orv::app::SpreadView
{
    Q_OBJECT
public:
    using SpreadView::SpreadView;
    bool editing() const { return state() == EditingState; }
};

} // namespace orv::claims
