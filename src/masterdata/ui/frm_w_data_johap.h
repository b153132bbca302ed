#pragma once
#include "masterwindow.h"

namespace orv::app {
class SpreadModel;
class SpreadView;
} // namespace orv::app

class QLabel;

// " 조합자료 등록": the insurer window. Searches insurers by code, class and
// name, and saves, deletes and clears one insurer in the entry boxes. It
// has no picker mode.
class frm_W_Data_JoHap : public orv::masterdata::MasterWindow
{
    Q_OBJECT
public:
    explicit frm_W_Data_JoHap(QWidget *parent = nullptr);

    // Search boxes: 0 code, 1 class, 2 name.
    QLineEdit *Text_W_Search[3] = {};
    // Entry boxes: 0 code, 1 class, 2 name.
    QLineEdit *Text_W_In[3] = {};
    QLabel *Label_W_Legend = nullptr;
    orv::app::SpreadModel *Sp_W_JoHapList = nullptr;
    orv::app::SpreadView *listView() const { return m_list; }

    // Enter in search box `box` (0..2).
    void Search_Enter(int box);
    // Enter in the code box: looks the code up and fills the other boxes.
    void Code_Enter();

protected:
    void firstActivation() override;
    void Save_Click() override;
    void Delete_Click() override;
    void Clear_Click() override;
    void rowClicked(int row) override;
    bool keyInWindow(QWidget *target, QKeyEvent *event) override;

private:
    void emptyEntry();

    orv::app::SpreadView *m_list = nullptr;
};
