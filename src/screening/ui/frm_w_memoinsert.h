#pragma once
#include <QDialog>

class QAbstractButton;
class QComboBox;
class QPlainTextEdit;
class QPushButton;

// "[ Report Memo ]": keeps a finding text as a template under a code and a
// name, or deletes a template by its code. Opened modal by name; the caller
// sets `TotLab_B` (true: the screening desk's templates, false or unset:
// those of the chart and the x-ray desk) and `Text_W_ReportMemo` on the new
// instance. The lists are read each time it is shown; every way of closing
// sets `TotLab_B` false, and the dialog is deleted when it closes.
class frm_W_MemoInsert : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(bool TotLab_B READ totLab WRITE setTotLab)
    Q_PROPERTY(QString Text_W_ReportMemo READ reportMemo WRITE setReportMemo)
public:
    explicit frm_W_MemoInsert(QWidget *parent = nullptr);

    bool totLab() const { return m_totLab; }
    void setTotLab(bool on) { m_totLab = on; }
    QString reportMemo() const;
    void setReportMemo(const QString &text);

    // 0 the codes ("Report Memo Code :"), 1 the names.
    QComboBox *Combo_W_Slip[2] = {};
    QPlainTextEdit *Text_W_ReportMemo = nullptr;
    // 0 "종료 (Esc)", 1 "저  장", 2 "삭  제".
    QPushButton *Ribbon_W_Command[3] = {};
    QAbstractButton *Ribbon_W_HeadCom[3] = {};

    void MemoInsert_LoadList();
    void MemoInsert_Save();
    void MemoInsert_Delete();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;

private:
    bool m_totLab = false;
};
