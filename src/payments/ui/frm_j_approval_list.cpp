/*
 * Lists one day's approval rows in a grid and sends one approval code for the ticked ones. Showing
 * the dialog resets date and filter and loads the list, and each batch button runs ApprovalBatch
 * and then ApprovalListLoad, so the grid is filled anew after a batch. The grid model is the state
 * the steps share: the load fills it, tickAll writes its check column and the batch collects its
 * rows from it. Model rows 1 and 2 are header rows, so data begins at row 3.
 */
#include "payments/ui/frm_j_approval_list.h"

#include "app/base/clockservice.h"
#include "app/grid/spreadmodel.h"
#include "app/rules/helpers.h"
#include "app/settings/setup_rec.h"
#include "app/ui/spreadview.h"
#include "payments/approval/approvalgrid.h"
#include "payments/approval/approvalrecord.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

using namespace orv::payments;

namespace {

// Entry n is the caption of grid column n + 2, so the 23 entries cover columns 2 to 24; the blank
// one at index 10 falls on column 12, which the constructor hides. Adding or dropping an entry
// shifts the captions after it and needs the loop bound 24 changed too.
const char *const kHeaders[] = {"순번",     "선택",     "챠트번호", "이름",     "주민번호", "카드수납액",
                                "현금수납액", "진료과",   "진료실",   "외래/입원", "",         "영수번호",
                                "승인구분", "승인번호", "승인일자", "승인시간", "현금/카드", "할부기간",
                                "금액",     "서비스금액", "세금",     "요청자",   "응답값"};

} // namespace

Frm_J_Approval_List::Frm_J_Approval_List(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm_J_Approval_List"));
    setWindowTitle(QStringLiteral("현금영수증 인증"));
    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    SSDate = new QDateEdit(this);
    SSDate->setObjectName(QStringLiteral("SSDate"));
    SSDate->setCalendarPopup(true);
    SSDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    Cmb_Find = new QComboBox(this);
    Cmb_Find->setObjectName(QStringLiteral("Cmb_Find"));
    top->addWidget(SSDate);
    top->addWidget(Cmb_Find);
    top->addStretch();
    outer->addLayout(top);

    Sp_apr = new orv::app::SpreadModel(5, 24, this);
    Sp_apr->setObjectName(QStringLiteral("Sp_apr"));
    for (int c = 2; c <= 24; ++c) {
        Sp_apr->setText(0, c, QString::fromUtf8(kHeaders[c - 2]));
        Sp_apr->setText(2, c, QString::fromUtf8(kHeaders[c - 2]));
    }
    Sp_apr->setCellType(3, orv::app::SpreadModel::CellType::Check);
    for (int c : {1, 12})
        Sp_apr->setColumnHidden(c, true);
    for (const auto &[c, chars] : {std::pair{2, 4}, {3, 4}, {6, 14}, {13, 15}})
        Sp_apr->setColumnWidth(c, chars);
    Sp_apr_View = new orv::app::SpreadView(Sp_apr, this);
    Sp_apr_View->setObjectName(QStringLiteral("Sp_apr_View"));
    // The grid's two header rows show as the view's column header.
    const auto hideHeaderRows = [this] {
        // The view counts rows from 0 and the model from 1, so view rows 0 and 1 are model rows 1
        // and 2.
        Sp_apr_View->setRowHidden(0, true);
        Sp_apr_View->setRowHidden(1, true);
    };
    hideHeaderRows();
    // Hiding belongs to the view and not to the model, so it is applied again after a model reset,
    // which can rebuild the view's rows.
    connect(Sp_apr, &QAbstractItemModel::modelReset, this, hideHeaderRows);
    Sp_apr_View->verticalHeader()->hide();
    outer->addWidget(Sp_apr_View, 1);

    SSPanel1 = new QLabel(this);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    outer->addWidget(SSPanel1);

    auto *buttons = new QHBoxLayout;
    const char *const captions[6] = {"일괄승인", "일괄취소", "전체선택", "선택해제", "조     회", "닫  기"};
    for (int i = 0; i < 6; ++i) {
        Command_Tool[i] = new QPushButton(QString::fromUtf8(captions[i]), this);
        Command_Tool[i]->setObjectName(QStringLiteral("Command_Tool_%1").arg(i));
        // QDialog makes its push buttons auto-default; without this, Enter pressed in the date box
        // could click one, and button 0 starts a batch.
        Command_Tool[i]->setAutoDefault(false);
        buttons->addWidget(Command_Tool[i]);
    }
    outer->addLayout(buttons);

    connect(Command_Tool[0], &QPushButton::clicked, this, [this] {
        ApprovalBatch(QStringLiteral("0200"));
        ApprovalListLoad();
    });
    connect(Command_Tool[1], &QPushButton::clicked, this, [this] {
        ApprovalBatch(QStringLiteral("0420"));
        ApprovalListLoad();
    });
    connect(Command_Tool[2], &QPushButton::clicked, this, [this] { tickAll(true); });
    connect(Command_Tool[3], &QPushButton::clicked, this, [this] { tickAll(false); });
    connect(Command_Tool[4], &QPushButton::clicked, this, [this] { ApprovalListLoad(); });
    connect(Command_Tool[5], &QPushButton::clicked, this, &QDialog::accept);
    // "닫  기" leaves an open cell edit to the window's going, which cancels it.
    Command_Tool[5]->setFocusPolicy(Qt::NoFocus);
}

void Frm_J_Approval_List::showEvent(QShowEvent *event)
{
    Class_W_SubFunction::All_Approval = 0;
    // The items are added on each show, so without the clear a second show would list them twice.
    Cmb_Find->clear();
    // The order matters: ApprovalListLoad casts the item's index to ApprovalFilter.
    Cmb_Find->addItems({QStringLiteral("0.모두"), QStringLiteral("1.승인완료"), QStringLiteral("2.승인취소"),
                        QStringLiteral("3.미처리")});
    Cmb_Find->setCurrentIndex(0);
    SSDate->setDate(orv::app::Clock::today());
    // Comes after the date and filter are set, because the load reads both from the widgets.
    ApprovalListLoad();
    QDialog::showEvent(event);
}

void Frm_J_Approval_List::ApprovalListLoad()
{
    QList<ApprovalListRow> rows;
    // An empty combo box reports index -1, which the bound turns into 0, the filter for
    // everything.
    const int filter = qBound(0, Cmb_Find->currentIndex(), 3);
    const orv::app::Verdict v = loadApprovalList(SSDate->date().toString(QStringLiteral("yyyyMMdd")),
                                                 ApprovalFilter(filter), Setup_Rec().User.AprEtc_ApprovalPrice, rows);
    // Runs before the verdict is looked at, so a refused load also replaces the grid, with
    // whatever rows it returned.
    fillApprovalGrid(*Sp_apr, rows);
    if (!v.ok)
        orv::app::Msg::show(v);
}

void Frm_J_Approval_List::ApprovalBatch(const QString &gubun)
{
    // The requests let events run: no second batch may start meanwhile.
    for (QPushButton *b : Command_Tool)
        b->setEnabled(false);
    ApprovalHooks hooks;
    hooks.pause = [] { Class_W_SubFunction::Delay(kApprovalPauseSeconds); };
    // The qualified name is needed: inside this method a plain ApprovalBatch would find the member
    // itself.
    const ApprovalTally tally = orv::payments::ApprovalBatch(
        approvalBatchRows(*Sp_apr), gubun, SSDate->date().toString(QStringLiteral("yyyyMMdd")),
        [this](const QString &text) {
            // The batch holds the event loop, so the label repaints during it only because events
            // are processed here.
            SSPanel1->setText(text);
            QCoreApplication::processEvents();
        },
        hooks);
    for (QPushButton *b : Command_Tool)
        b->setEnabled(true);
    // The notices are joined with a blank line between them into one message; the tally follows in
    // a second one, with or without notices.
    if (!tally.notices.isEmpty())
        orv::app::Msg::show(orv::app::Verdict::refused(tally.notices.join(QStringLiteral("\r\n\r\n")),
                                                       QStringLiteral("확인"), orv::app::Msg::Information));
    orv::app::Msg::show(orv::app::Verdict::told(approvalTallyText(tally), QStringLiteral("확인"),
                                                orv::app::Msg::Information));
}

void Frm_J_Approval_List::tickAll(bool on)
{
    // Starts below the two header rows; with fewer than three rows nothing is ticked.
    for (int row = 3; row <= Sp_apr->MaxRows(); ++row)
        Sp_apr->setChecked(row, 3, on);
}
