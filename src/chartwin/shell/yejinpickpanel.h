#pragma once
#include <functional>

class frm_W_Yejin;

namespace orv::chartwin {

// The pre-examination window hosts pick list 1 (symptom phrases). Its own
// picking rules (into the note), letter tabs and group-row filter are the
// window's; loading the list's group grid, entry grid and tree and editing
// the list in place are the pick lists', which fill these places. A place
// nobody filled does nothing.
struct YejinPickPanel {
    // SelectItem_Tree_Load(1): the window's `Sp_W_SelectHead_1`,
    // `Sp_W_SelectList_1` and `Tree_W_Select_1` filled, both grids in
    // select mode. Run at the first activation.
    std::function<void(frm_W_Yejin &)> load;
    // A click on the header row of the group grid (grid 0) or the entry grid
    // (grid 1): the mode switch, with its rights check; the panel sets the
    // window's `editMode` of that grid and reloads on leaving edit mode.
    std::function<void(frm_W_Yejin &, int grid)> headerClicked;
    // A cell of the group grid (0) or the entry grid (1) changed in edit mode.
    std::function<void(frm_W_Yejin &, int grid, int col, int row)> cellChanged;
};

YejinPickPanel &yejinPickPanel();
// Empties the places (the subsystem's reset).
void resetYejinPickPanel();

} // namespace orv::chartwin
