#pragma once
#include <QDialog>

class QTabWidget;

namespace orv::masterdata {
class YbPhraseTab;
class YbPrescriptionTab;
class YbProcedureTab;
class YbXrayTab;
} // namespace orv::masterdata

// "용법 선택": the modal usage dialog in which a user composes the usage code
// of an order line, the additional-usage phrases of a drug's name, and keeps
// the vocabularies behind them (prescription texts, favourites, phrases,
// x-ray usage sets).
//
// The caller clears Public_Dim, sets `Code_T` (the cell's code, or the
// name text), `Nm_T` (the row's name), `Program_I` and `Kind_I` (the item's
// insurance and general class) and `Sil_I` (999 asks for the phrase tab);
// for an x-ray line it also sets the working x-ray set of Yb() (group,
// number, code, age). It shows the dialog modally and reads `Code_T`:
//  - the code composed or chosen by an apply path of a tab;
//  - the code handed over when the user leaves without choosing: "취소",
//    Esc, the close box, the "종    료 (Esc)" tab, "챠트슬립에 적용" under
//    the favourites without a selected favourite, "취    소" on the phrase
//    tab.
// Every showing loads the dialog afresh, shows the tab the classes ask for
// and clears Public_Dim.
class frm_W_YbSelect : public QDialog
{
    Q_OBJECT
public:
    explicit frm_W_YbSelect(QWidget *parent = nullptr);

    // Tabs 1 "처 방 전", 2 "수술, 처치, 캐스트", 3 "방 사 선 촬 영",
    // 4 "추 가 용 법", 5 "종    료 (Esc)".
    QTabWidget *Tab_W_Yb = nullptr;
    orv::masterdata::YbPrescriptionTab *prescriptionTab() const { return m_prescription; }
    orv::masterdata::YbProcedureTab *procedureTab() const { return m_procedure; }
    orv::masterdata::YbXrayTab *xrayTab() const { return m_xray; }
    orv::masterdata::YbPhraseTab *phraseTab() const { return m_phrase; }

    // Leaving without choosing: the code handed over.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void opening();
    void finish(const QString &code);

    orv::masterdata::YbPrescriptionTab *m_prescription = nullptr;
    orv::masterdata::YbProcedureTab *m_procedure = nullptr;
    orv::masterdata::YbXrayTab *m_xray = nullptr;
    orv::masterdata::YbPhraseTab *m_phrase = nullptr;
    QString m_code;
};
