#include "app/ui/telbookpanel.h"

#include "app/ui/eventwatch.h"
#include "app/ui/formhelpers.h"
#include "app/ui/textboxes.h"

#include "app/appschema.h"
#include "app/organiser/telbook.h"
#include "app/session/class_w_rec_user.h"
#include "app/text/trimspaces.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

using namespace orv::app;

namespace {
QString userId() { return UserRec().UserId_T; }
QString trimmed(const QString &s) { return trimSpaces(s); }
} // namespace

TelBookPanel::TelBookPanel(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Frame_W_Main_3"));
    auto *grid = new QGridLayout(this);
    Mask_W_Tel = new QLineEdit(this);
    Mask_W_Tel->setObjectName(QStringLiteral("Mask_W_Tel"));
    Mask_W_Tel->setInputMask(QStringLiteral("99999;_"));
    grid->addWidget(new QLabel(QStringLiteral("고유번호"), this), 0, 0);
    grid->addWidget(Mask_W_Tel, 0, 1);
    const char *labels[] = {"성      명", "전화번호", "핸  드 폰", "팩스번호", "EMAIL"};
    const char *columns[] = {"name_t", "tel_t", "hp_t", "fax_t", "email_t"};
    const QList<Schema::Column> telbook = phoneBookColumns();
    m_order << Mask_W_Tel;
    for (int i = 0; i < 5; ++i) {
        Text_W_Tel[i] = new QLineEdit(this);
        Text_W_Tel[i]->setObjectName(QStringLiteral("Text_W_Tel_%1").arg(i));
        limitToColumn(Text_W_Tel[i], Schema::textBytes(telbook, QLatin1String(columns[i])));
        grid->addWidget(new QLabel(QString::fromUtf8(labels[i]), this), i + 1, 0);
        grid->addWidget(Text_W_Tel[i], i + 1, 1);
        m_order << Text_W_Tel[i];
    }
    Combo_W_Tel = new QComboBox(this);
    Combo_W_Tel->setObjectName(QStringLiteral("Combo_W_Tel"));
    Combo_W_Tel->setEditable(true);
    limitToColumn(Combo_W_Tel, Schema::textBytes(telbook, QStringLiteral("group_t")));
    m_order << Combo_W_Tel;
    grid->addWidget(new QLabel(QStringLiteral("Group"), this), 6, 0);
    grid->addWidget(Combo_W_Tel, 6, 1);
    Text_W_Memo = new QPlainTextEdit(this);
    Text_W_Memo->setObjectName(QStringLiteral("Text_W_Memo"));
    limitToColumn(Text_W_Memo, Schema::textBytes(telbook, QStringLiteral("memo_t")));
    grid->addWidget(Text_W_Memo, 7, 0, 1, 2);
    Check_W_Tel = new QCheckBox(QStringLiteral("다른 사용자에 정보 공유"), this);
    Check_W_Tel->setObjectName(QStringLiteral("Check_W_Tel"));
    grid->addWidget(Check_W_Tel, 8, 0, 1, 2);
    auto *save = new QPushButton(QStringLiteral("저  장"), this);
    save->setObjectName(QStringLiteral("Ribbon_W_Command_5"));
    auto *del = new QPushButton(QStringLiteral("삭  제"), this);
    del->setObjectName(QStringLiteral("Ribbon_W_Command_6"));
    grid->addWidget(save, 9, 0);
    grid->addWidget(del, 9, 1);
    Tree_W_Tel = new QTreeWidget(this);
    Tree_W_Tel->setObjectName(QStringLiteral("Tree_W_Tel"));
    Tree_W_Tel->setHeaderHidden(true);
    grid->addWidget(Tree_W_Tel, 0, 2, 10, 1);
    grid->setColumnStretch(2, 1);

    connect(save, &QPushButton::clicked, this, &TelBookPanel::TelBook_Entry_Save);
    connect(del, &QPushButton::clicked, this, &TelBookPanel::TelBook_Entry_Delete);
    connect(Tree_W_Tel, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *it) { Node_Click(it); });
    for (QWidget *w : m_order)
        orv::app::watchEvents(w, this);
}

bool TelBookPanel::ready() const { return UserRec().UserLogin_B; }

void TelBookPanel::clearBoxes()
{
    for (QLineEdit *t : Text_W_Tel)
        t->clear();
    Combo_W_Tel->setCurrentText(QString());
    Text_W_Memo->clear();
    Check_W_Tel->setChecked(false);
}

void TelBookPanel::TelBook_Tree_Fill()
{
    if (!ready())
        return;
    reloadFlag = false;
    const QString groupText = Combo_W_Tel->currentText();
    Tree_W_Tel->clear();
    Combo_W_Tel->clear();
    const TelBookTree tree = TelBook::TelBook_Tree_Fill(userId());
    QHash<QString, QTreeWidgetItem *> groups;
    for (const TelBookNode &n : tree.nodes) {
        QTreeWidgetItem *parent = groups.value(n.parentKey);
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(Tree_W_Tel);
        item->setText(0, n.text);
        item->setData(0, Qt::UserRole, n.key);
        if (n.parentKey.isEmpty() && !n.text.contains(QStringLiteral("]-")))
            groups.insert(n.key, item);
    }
    Combo_W_Tel->addItems(tree.groups);
    Combo_W_Tel->setCurrentText(groupText);
}

void TelBookPanel::Node_Click(QTreeWidgetItem *item)
{
    const QString number = item ? TelBook::entryNumberOfNode(item->text(0)) : QString();
    if (number.isEmpty())
        return;
    Mask_W_Tel->setText(number);
    TelBook_Entry_Load();
}

void TelBookPanel::TelBook_Entry_Load()
{
    if (!ready() || trimmed(Mask_W_Tel->text()).isEmpty())
        return;
    clearBoxes();
    const auto entry = TelBook::TelBook_Entry_Load(userId(), trimmed(Mask_W_Tel->text()).toInt());
    if (!entry)
        return;
    const QString texts[] = {entry->Name_T, entry->Tel_T, entry->Hp_T, entry->Fax_T, entry->EMail_T};
    for (int i = 0; i < 5; ++i)
        Text_W_Tel[i]->setText(texts[i]);
    Combo_W_Tel->setCurrentText(entry->group_t);
    Text_W_Memo->setPlainText(entry->Memo_T);
    Check_W_Tel->setChecked(entry->Public_B);
}

void TelBookPanel::TelBook_Entry_Save()
{
    if (!ready() || trimmed(Mask_W_Tel->text()).isEmpty() || trimmed(Text_W_Tel[0]->text()).isEmpty())
        return;
    const TelBookEntry e{trimmed(Mask_W_Tel->text()).toInt(), Text_W_Tel[0]->text(), Text_W_Tel[1]->text(),
                         Text_W_Tel[2]->text(), Text_W_Tel[3]->text(), Text_W_Tel[4]->text(),
                         Combo_W_Tel->currentText(), Text_W_Memo->toPlainText(), Check_W_Tel->isChecked()};
    if (Msg::show(TelBook::TelBook_Entry_Save(userId(), e)))
        TelBook_Tree_Fill();
}

void TelBookPanel::TelBook_Entry_Delete()
{
    if (!ready() || trimmed(Mask_W_Tel->text()).isEmpty() || trimmed(Text_W_Tel[0]->text()).isEmpty())
        return;
    if (Msg::show(TelBook::TelBook_Entry_Delete(userId(), trimmed(Mask_W_Tel->text()).toInt())))
        TelBook_Tree_Fill();
}

bool TelBookPanel::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    const int at = m_order.indexOf(w);
    if (at >= 0 && event->type() == QEvent::FocusIn) {
        // After the box's own focus handling, which places the cursor (in the
        // masked entry-number box after the last digit, where typing does
        // nothing): the whole text selected, typing replaces it.
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            QTimer::singleShot(0, edit, [edit] { Class_W_SubFunction::Text_Block(edit, edit->inputMask().isEmpty()); });
    }
    // The group list keeps its own keys: it is where the moves end.
    if (at < 0 || w == Combo_W_Tel || event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
        if (at == 0)
            TelBook_Entry_Load();
        m_order.at(at + 1)->setFocus();
        return true;
    }
    if (key == Qt::Key_Up && at > 0) {
        m_order.at(at - 1)->setFocus();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}
