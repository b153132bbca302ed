#pragma once
#include <QWidget>

#include <array>

namespace orv::app {
class SpreadModel;
} // namespace orv::app

class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;

namespace orv::masterdata {

// Tab 4 "추 가 용 법" of the usage dialog: additional-usage phrases
// attached to a drug's name as "p/q<=name". The selection sub-tab holds
// the phrase grid `Sp_W_Phrase` (a tick box per stored phrase), the text
// box `Text_W_Phrase` and the buttons `Command_W_Phrase_0..2`
// ("차트슬립에 적용", "Clear", "취    소"); the setup sub-tab the phrase
// texts `Sp_W_PhraseSetup` at the same cells and "저  장"
// `Command_W_PhraseSetup`.
class YbPhraseTab : public QWidget
{
    Q_OBJECT
public:
    explicit YbPhraseTab(QWidget *parent = nullptr);

    QTabWidget *Tab_W_Phrase = nullptr;
    QTableWidget *Sp_W_Phrase = nullptr;
    QLineEdit *Text_W_Phrase = nullptr;
    std::array<QPushButton *, 3> Command_W_Phrase{};
    app::SpreadModel *Sp_W_PhraseSetup = nullptr;
    QPushButton *Command_W_PhraseSetup = nullptr;

    // Opening: the stored phrases into both grids, no tick.
    void loadPhrases();
    // Puts `text` into the text box and ticks the phrases it carries.
    void setText(const QString &text);

signals:
    void chosen(const QString &text);
    void cancelled();

private:
    QWidget *buildSelection();
    QWidget *buildSetup();
    void reTick();
    void tickChanged(QTableWidgetItem *item);
    void clearPhrases();
    void saveSetup();
};

} // namespace orv::masterdata
