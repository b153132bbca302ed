#pragma once
#include <QWidget>

#include <array>

namespace orv::app {
class SpreadModel;
class SpreadView;
} // namespace orv::app

class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabWidget;

namespace orv::masterdata {

// Tab 1 "처 방 전" of the usage dialog: the selection sub-tab (five tick
// lists `List_W_Ps_0..4`, the code row `Sp_W_PsCode`, the favourites
// `Sp_W_PsSelect`) and the setup sub-tab (the text grid `Sp_W_PsSetup`).
// It emits chosen() with a code to return or cancelled().
class YbPrescriptionTab : public QWidget
{
    Q_OBJECT
public:
    explicit YbPrescriptionTab(QWidget *parent = nullptr);

    QTabWidget *Tab_W_Ps = nullptr;
    std::array<QListWidget *, 5> List_W_Ps{};
    app::SpreadModel *Sp_W_PsCode = nullptr;
    // 0 "모음장 등록", 1 "챠트슬립에 적용", 2 "취      소", 3 "C l e a r".
    std::array<QPushButton *, 4> Command_W_Ps{};
    app::SpreadModel *Sp_W_PsSelect = nullptr;
    app::SpreadView *favouritesView() const { return m_favourites; }
    // 0 "모음장 삭제", 1 "챠트슬립에 적용".
    std::array<QPushButton *, 2> Command_W_PsSelect{};
    app::SpreadModel *Sp_W_PsSetup = nullptr;
    QPushButton *Command_W_PsSetup = nullptr;

    // Opening: the setup grid and the tick lists from the prescription
    // tables (every tick cleared), an empty code row, the user's favourites.
    void load(const QString &userId);
    // Ticks, for each position of `code` that has a character, the row of
    // that character (upper case) in its list.
    void preselect(const QString &code);
    // The code of the code row.
    QString code() const;

signals:
    void chosen(const QString &code);
    void cancelled();

private:
    QWidget *buildSelection();
    QWidget *buildSetup();
    void tickChanged(int list, QListWidgetItem *item);
    void loadFavourites();
    void addFavourite();
    void deleteFavourite();
    void favouriteClicked(int row);
    void saveSetup();

    app::SpreadView *m_favourites = nullptr;
    QString m_userId;
};

} // namespace orv::masterdata
