#pragma once
#include <QWidget>

class QLineEdit;

namespace orv::app {
class SpreadModel;
class SpreadView;
} // namespace orv::app

// The six search boxes `Text_W_Search` 0..5 and the result grid
// `Sp_W_PersonList`, shared by the front desk's index tab and the patient
// picker. Enter in a box with a non-blank text searches; a double click on
// a data row or Enter in the grid picks its active row; a left click on a
// heading sorts ascending, a right click descending.
namespace orv::reception {

class PatientSearchPanel : public QWidget
{
    Q_OBJECT
public:
    // `dialogHeadings`: the picker's column headings, else the front desk's.
    explicit PatientSearchPanel(bool dialogHeadings, QWidget *parent = nullptr);

    QLineEdit *Text_W_Search[6] = {};
    orv::app::SpreadModel *Sp_W_PersonList = nullptr;
    orv::app::SpreadView *listView() const { return m_view; }

    // Enter in box `box`.
    void search(int box);
    // The active data row (from 1); 0 when the grid has none.
    int activeRow() const;
    QString cell(int row, int col) const;
    // A click on heading `col`.
    void sortBy(int col, bool descending);

signals:
    void picked(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    orv::app::SpreadView *m_view = nullptr;
};

} // namespace orv::reception
