#pragma once
#include "masterdata/search/drugsearchquery.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace orv::masterdata {

// The search boxes of a window that searches the drug and fee master:
// `Combo_W_Search_0..5` the six class lists (filled by their fillers),
// `Combo_W_Search_6` the manufacturer (typed text), `Text_W_Search_0..3`
// item code, insurance code, Korean name, English name, and the options
// `Check_W_Search_0..3` (similar, combined, newest version, own items) with
// the captions the window gives. Enter in a text box whose trimmed text is
// not blank, or in any list, emits searchRequested; the window then runs
// BuildDrugSearchQuery with boxes().
// Fills six class lists of the drug and fee master, `lists[0..5]`: the
// insurance, extended, application, claim, general and narcotic class, each
// by its filler.
void fillMediClassLists(QComboBox *const *lists);

class DrugSearchPanel : public QWidget
{
    Q_OBJECT
public:
    DrugSearchPanel(const QStringList &optionCaptions, QWidget *parent = nullptr);

    QComboBox *Combo_W_Search[7] = {};
    QLineEdit *Text_W_Search[4] = {};
    QCheckBox *Check_W_Search[4] = {};

    // The boxes' values now.
    DrugSearchBoxes boxes() const;
    // Every box empty, lists at no choice, options off.
    void clear();

signals:
    void searchRequested(orv::masterdata::DrugSearchFrom from, int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace orv::masterdata
