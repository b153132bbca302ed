/*
 * Lets the user type fee codes for an additional claim and hands them back as a list. Enter in the
 * code column is caught by an event filter on the grid, which looks the code up and fills the rest
 * of the row from the master record. The caller sets the month before showing the dialog and reads
 * the codes afterwards. The grid itself is the only store, so cancelling works by emptying it.
 */
#include "claims/ui/frm_askappend.h"

#include "app/grid/spreadmodel.h"
#include "app/rules/class_w_const.h"
#include "app/ui/eventwatch.h"
#include "app/ui/formhelpers.h"
#include "claims/ui/entrygridview.h"
#include "masterdata/medi/class_w_rec_medi.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace orv::app;

namespace {

constexpr int kAppendWidth = 620;
constexpr int kAppendHeight = 420;
constexpr int kAppendRows = 30;
constexpr int kAppendCols = 6;
constexpr int kCodeCol = 1;

bool isEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

} // namespace

Frm_AskAppend::Frm_AskAppend(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm_AskAppend"));
    setWindowTitle(QStringLiteral("추가청구 수가 선택"));
    setModal(true);
    auto *v = new QVBoxLayout(this);
    Panel_Title = new QLabel(QStringLiteral("            추가청구할 수가를 입력하세요"), this);
    Panel_Title->setObjectName(QStringLiteral("Panel_Title"));
    v->addWidget(Panel_Title);

    Sp_Append = new SpreadModel(kAppendRows, kAppendCols, this);
    const char *const heads[] = {"코드", "명칭", "분류", "연합코드", "재료", "행위"};
    const int widths[] = {10, 30, 12, 10, 9, 9};
    for (int c = 1; c <= kAppendCols; ++c) {
        Sp_Append->setText(0, c, QString::fromUtf8(heads[c - 1]));
        Sp_Append->setColumnWidth(c, widths[c - 1]);
        // Only the code column can be typed into; the other five are filled by the lookup.
        Sp_Append->setLocked(c, c != kCodeCol);
    }
    m_view = new orv::claims::EntryGridView(Sp_Append, this);
    m_view->setObjectName(QStringLiteral("Sp_Append"));
    m_view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed);
    orv::app::watchEvents(m_view, this);
    v->addWidget(m_view, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    const char *const captions[] = {"확인", "취소"};
    for (int i = 0; i < 2; ++i) {
        Com_Append[i] = new QPushButton(QString::fromUtf8(captions[i]), this);
        Com_Append[i]->setObjectName(QStringLiteral("Com_Append_%1").arg(i));
        // Without this, QDialog could take Enter as a press of one of these buttons.
        Com_Append[i]->setAutoDefault(false);
        buttons->addWidget(Com_Append[i]);
    }
    v->addLayout(buttons);
    connect(Com_Append[0], &QPushButton::clicked, this, &QWidget::hide);
    connect(Com_Append[1], &QPushButton::clicked, this, [this] {
        clearAll();
        hide();
    });
    Class_W_SubFunction::Form_Center(this, kAppendWidth, kAppendHeight);
}

void Frm_AskAppend::GetAskItems(QStringList &items) const
{
    QStringList codes;
    for (int r = 1; r <= Sp_Append->MaxRows(); ++r) {
        const QString code = Sp_Append->text(r, kCodeCol).trimmed();
        if (!code.isEmpty())
            codes << code;
    }
    // A caller that passes an empty list gets it back empty after a cancel, because the grid was
    // emptied first.
    if (!codes.isEmpty())
        items = codes;
}

void Frm_AskAppend::Sp_Append_Enter(int row)
{
    const QString code = Sp_Append->text(row, kCodeCol).trimmed();
    Class_W_Rec_Medi medi;
    // The lookup needs a full date: month 202403 becomes 20240301. An empty code skips the lookup
    // and goes straight to the clearing below.
    if (!code.isEmpty() && medi.Find_B(AskYM + QStringLiteral("01"), code, true, true)) {
        Sp_Append->setText(row, 2, medi.NmK_T);
        Sp_Append->setText(row, 3, Class_W_Const::Item_MediBoHumBun_T(medi.BunBoHum_I));
        Sp_Append->setText(row, 4, medi.CodeY_T);
        Sp_Append->setValue(row, 5, medi.PriceJe_S);
        Sp_Append->setValue(row, 6, medi.PriceHeng_S);
        // On the last row the cursor stays where it is: row 30 gives min(31, 30).
        const int next = std::min(row + 1, Sp_Append->MaxRows());
        Sp_Append->setActiveCell(kCodeCol, next);
        return;
    }
    // Removes the name and prices of a code entered here earlier, so they cannot stand beside a
    // code that was not found.
    Sp_Append->clearText(2, row, kAppendCols, row);
}

void Frm_AskAppend::clearAll() { Sp_Append->clearText(1, 1, kAppendCols, Sp_Append->MaxRows()); }

void Frm_AskAppend::closeEvent(QCloseEvent *event)
{
    // The close is refused and turned into a hide, after the same emptying as the cancel button.
    event->ignore();
    clearAll();
    hide();
}

bool Frm_AskAppend::eventFilter(QObject *watched, QEvent *event)
{
    // Enter typed into a code cell's editor arrives once the code is in the cell.
    if (watched == m_view && event->type() == QEvent::KeyPress
        && isEnterKey(static_cast<QKeyEvent *>(event)->key())) {
        // Enter elsewhere in the grid goes on to the default handling; here it is consumed so that
        // nothing else reacts to it.
        if (const int row = Sp_Append->activeRowInGrid(); row > 0 && Sp_Append->activeCol() == kCodeCol) {
            Sp_Append_Enter(row);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
