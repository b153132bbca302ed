#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>

namespace orv::app {
class SpreadModel;
} // namespace orv::app
namespace orv::claims {
class EntryGridView;
} // namespace orv::claims

class QCloseEvent;
class QLabel;
class QPushButton;

// "추가청구 수가 선택": the fee items of an additional claim. The caller sets
// `AskYM` ("YYYYMM") and shows the dialog modally; each code typed into
// column 1 of `Sp_Append` and confirmed with Enter is looked up in the drug
// and fee master as valid on the claim month's first day (name, insurance
// class, insurance code, material and procedure price). Accept hides the
// dialog and keeps the entries for the next opening, whatever the month;
// cancel and the close box empty the grid and hide it.
class Frm_AskAppend : public QDialog
{
    Q_OBJECT
public:
    explicit Frm_AskAppend(QWidget *parent = nullptr);

    QString AskYM;

    QLabel *Panel_Title = nullptr;
    orv::app::SpreadModel *Sp_Append = nullptr;
    QPushButton *Com_Append[2] = {};
    orv::claims::EntryGridView *appendView() const { return m_view; }

    // The trimmed codes of the rows whose column 1 holds one, in row order,
    // replacing `items`; `items` stays as it was when no row holds a code.
    void GetAskItems(QStringList &items) const;
    // Enter in column 1 of `row`: looks the code up and fills columns 2 to 6
    // and moves to the next row, or empties columns 2 to 6 and stays.
    void Sp_Append_Enter(int row);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void clearAll();

    orv::claims::EntryGridView *m_view = nullptr;
};
