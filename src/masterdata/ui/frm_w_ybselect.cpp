#include "masterdata/ui/frm_w_ybselect.h"

#include "app/base/publicstate.h"
#include "app/session/class_w_rec_user.h"
#include "app/ui/formhelpers.h"
#include "masterdata/ui/ybphrasetab.h"
#include "masterdata/ui/ybprescriptiontab.h"
#include "masterdata/ui/ybproceduretab.h"
#include "masterdata/ui/ybxraytab.h"
#include "masterdata/usage/class_w_yb.h"
#include "masterdata/usage/usagecompose.h"

#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace orv::app;
using namespace orv::masterdata;

namespace {
constexpr int kUsageWidth = 1100;
constexpr int kUsageHeight = 720;
constexpr int kCloseTab = 4;
} // namespace

frm_W_YbSelect::frm_W_YbSelect(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_W_YbSelect"));
    setWindowTitle(QStringLiteral("용법 선택"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    Tab_W_Yb = new QTabWidget(this);
    Tab_W_Yb->setObjectName(QStringLiteral("Tab_W_Yb"));
    m_prescription = new YbPrescriptionTab(this);
    m_procedure = new YbProcedureTab(this);
    m_xray = new YbXrayTab(this);
    m_phrase = new YbPhraseTab(this);
    Tab_W_Yb->addTab(m_prescription, QStringLiteral("처 방 전"));
    Tab_W_Yb->addTab(m_procedure, QStringLiteral("수술, 처치, 캐스트"));
    Tab_W_Yb->addTab(m_xray, QStringLiteral("방 사 선 촬 영"));
    Tab_W_Yb->addTab(m_phrase, QStringLiteral("추 가 용 법"));
    Tab_W_Yb->addTab(new QWidget(this), QStringLiteral("종    료 (Esc)"));
    layout->addWidget(Tab_W_Yb);

    connect(Tab_W_Yb, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab == kCloseTab)
            reject();
    });
    connect(m_prescription, &YbPrescriptionTab::chosen, this, &frm_W_YbSelect::finish);
    connect(m_prescription, &YbPrescriptionTab::cancelled, this, &frm_W_YbSelect::reject);
    connect(m_procedure, &YbProcedureTab::chosen, this, &frm_W_YbSelect::finish);
    connect(m_xray, &YbXrayTab::chosen, this, &frm_W_YbSelect::finish);
    connect(m_phrase, &YbPhraseTab::chosen, this, &frm_W_YbSelect::finish);
    connect(m_phrase, &YbPhraseTab::cancelled, this, &frm_W_YbSelect::reject);
}

void frm_W_YbSelect::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        opening();
    QDialog::showEvent(event);
}

// The opening steps, then what the first activation does: the tab the
// handed-over classes ask for, and the hand-over record cleared.
void frm_W_YbSelect::opening()
{
    const PublicDimRecord handed = Public_Dim();
    m_phrase->loadPhrases();
    m_phrase->setText(handed.Nm_T);
    m_xray->reset();
    Class_W_SubFunction::Form_Center(this, kUsageWidth, kUsageHeight);
    Class_W_SubFunction::LoadAllPictures(this);
    m_prescription->load(UserRec().UserId_T);
    m_procedure->reset();
    m_code = handed.Code_T;
    switch (usageModeOf(handed.Program_I, handed.Kind_I)) {
    case UsageMode::Prescription:
        m_prescription->preselect(handed.Code_T);
        break;
    case UsageMode::Xray:
        m_xray->open(Yb().Xray_G_T, Yb().Xray_N_T, Yb().Xray_YbCode_T.mid(2), Yb().Xray_Age_S, handed.Code_T);
        break;
    case UsageMode::Procedure:
        m_xray->loadLists();
        m_procedure->preselect(handed.Code_T);
        break;
    }
    {
        QSignalBlocker quiet(Tab_W_Yb);
        Tab_W_Yb->setCurrentIndex(usageTabOf(handed.Program_I, handed.Kind_I, handed.Sil_I) - 1);
    }
    Class_W_SubFunction::Public_Dim_Clear();
}

void frm_W_YbSelect::finish(const QString &code)
{
    Public_Dim().Code_T = code;
    accept();
}

void frm_W_YbSelect::reject()
{
    Public_Dim().Code_T = m_code;
    QDialog::reject();
}
