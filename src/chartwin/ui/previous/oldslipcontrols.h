#pragma once
#include "chart/previous/oldslipcopy.h"

#include <QString>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QWidget;

namespace orv::app {
class SpreadModel;
class SpreadView;
} // namespace orv::app

namespace orv::chartwin {

// The image lines of a previous-charts grid shown in a view: the file of a
// line, its thumbnail in column 2 (row height 120 points, folded 11.77) and
// its yellow mark on columns 1 to 8.
class OldSlipPictures
{
public:
    // Where the files lie: the user's capture folder and its numbered
    // siblings (Capture_Path_T), or only the capture folder of the user's
    // settings slot.
    enum class Folders { WithSiblings, SlotOnly };

    OldSlipPictures(orv::app::SpreadView &view, orv::app::SpreadModel &grid, Folders folders);

    // The full path of the file of row `row` of `grid` (picnm of column
    // 14), as orv::chart::slipImagePath finds it.
    static QString imagePath(const orv::app::SpreadModel &grid, int row, const QString &chartNo, Folders folders,
                             bool viewer);
    QString imagePath(int row, const QString &chartNo, bool viewer) const;
    bool hasThumbnail(int row) const;
    // Whether row `row` of `grid` carries the yellow mark (column 1).
    static bool isMarked(const orv::app::SpreadModel &grid, int row);
    // A click on an image line: a shown thumbnail folds or unfolds; else the
    // picture is loaded as the thumbnail. Then the mark toggles. False (the
    // row left as it was) when the file is missing or no picture.
    bool click(int row, const QString &chartNo);

private:
    orv::app::SpreadView &m_view;
    orv::app::SpreadModel &m_grid;
    Folders m_folders;
};

// The check boxes of the previous-charts choices ("P/I", "Dis", "Slip",
// "PACS", "Cap"), named Check_W_SlipOld_<i>, made into `checks` and added
// to `row`; the first four ticked as `ticked` says, "Cap" not.
void addOldSlipCheckBoxes(QCheckBox *(&checks)[5], const orv::chart::OldSlipChoices &ticked, QBoxLayout *row,
                          QWidget *parent);
// The search choices of the department list (code before the point), the
// period list (its position) and the check boxes 0 to 3; a missing list
// leaves its default.
orv::chart::OldSlipChoices oldSlipChoicesOf(const QComboBox *kwa, const QComboBox *period,
                                            QCheckBox *const (&checks)[5]);

} // namespace orv::chartwin
