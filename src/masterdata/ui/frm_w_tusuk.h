#pragma once
#include "masterdata/special/specialcodes.h"

#include <QDialog>

namespace orv::app {
class SpreadModel;
class SpreadView;
} // namespace orv::app

class QLineEdit;
class QPushButton;

// "특정기호 선택": the modal special-code picker. The caller sets
// Public_Dim().Code_T to the visit's special code (and StartRow when it
// wants a row shown first), shows the picker and reads Public_Dim().Code_T:
// the chosen or typed code, upper case and trimmed ("확    인 ", a double
// click on a code row), or the handed code, upper case and trimmed
// ("취    소", Esc, the close box).
//
// At the first activation the handed code goes into `Text_W_Code`; the
// list `Sp_W_Tusuk` (column 2 code, 3 description, rows 2 to 132) makes the
// first row holding it current, or, when no code is handed, row StartRow
// when it is above 0. A click on a code row puts its code into the box;
// heading rows do nothing.
class frm_W_Tusuk : public QDialog
{
    Q_OBJECT
public:
    explicit frm_W_Tusuk(QWidget *parent = nullptr);

    // The row shown first when no code is handed over (0 none); it keeps its
    // value between openings and only callers change it.
    static inline short &StartRow = orv::masterdata::Tusuk_StartRow;

    QLineEdit *Text_W_Code = nullptr;
    orv::app::SpreadModel *Sp_W_Tusuk = nullptr;
    orv::app::SpreadView *listView() const { return m_list; }
    // 0 "확    인 ", 1 "취    소".
    QPushButton *Command_W_Tusuk[2] = {};

    // The current row of the list (from 1; 0 none).
    int currentRow() const;
    // A click and a double click on list row `row` (from 1).
    void Row_Click(int row);
    void Row_DoubleClick(int row);
    // "취    소", Esc and the close box: the handed code.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void finish(const QString &code);
    void showStartRow();

    orv::app::SpreadView *m_list = nullptr;
    QString m_handed;
    bool m_activated = false;
};
