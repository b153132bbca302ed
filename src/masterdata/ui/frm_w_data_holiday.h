#pragma once
#include "masterwindow.h"

#include "app/base/verdict.h"

#include <optional>

namespace orv::app {
class SpreadModel;
class SpreadView;
} // namespace orv::app

class QDateEdit;
class QTabWidget;

// "공휴일 등록": the holiday window. The first tab keeps the fixed holidays
// (month and day, every year), the second the movable ones (one dated day);
// the four commands act on the tab shown. Both lists are read at the first
// showing, after every save that goes through and after every delete.
class frm_W_Data_Holiday : public orv::masterdata::MasterWindow
{
    Q_OBJECT
public:
    explicit frm_W_Data_Holiday(QWidget *parent = nullptr);

    QTabWidget *Tab_W_Holiday = nullptr;
    // The fixed holiday's date box, mask "##-##" (its value: MMDD).
    QLineEdit *Mask_W_In = nullptr;
    QDateEdit *DateCombo_W_Holiday = nullptr;
    // Name boxes: 0 fixed, 1 movable.
    QLineEdit *Text_W_In[2] = {};
    // Lists: 0 fixed, 1 movable.
    orv::app::SpreadModel *Sp_W_Holiday[2] = {};
    orv::app::SpreadView *listView(int tab) const { return m_lists[tab]; }

    // Reads both lists.
    void Lists_Read();
    // The fixed date box's value: the typed digits without the hyphen.
    QString fixedDate() const;

protected:
    void firstActivation() override;
    void Save_Click() override;
    void Delete_Click() override;
    void Clear_Click() override;

private:
    bool fixedTab() const;
    // The key of the tab shown, or nothing when its date box is incomplete.
    // The key of the row the tab names; nothing, with what to tell in
    // `refused` when there is something, when its date box holds no key.
    std::optional<QString> key(orv::app::Verdict &refused) const;
    void rowOfList(int tab, int row);

    orv::app::SpreadView *m_lists[2] = {};
};
