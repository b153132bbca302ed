#pragma once
#include <QList>
#include <QWidget>

#include <array>

namespace orv::app {
class SpreadModel;
class SpreadView;
} // namespace orv::app

class QPushButton;

namespace orv::masterdata {

// The setup sub-tab "방사선 촬영 방법 설정" of the usage dialog's x-ray tab:
// the x-ray items `Sp_W_XraySetup` (filled through Lab_Setup_Read), the
// methods of the chosen item `Sp_W_XrayYbSetup` with 100 empty rows for new
// ones, every method `Sp_W_XrayYbList`, the film table of the chosen method
// `Sp_W_XrayFilmSetup` (rows 2-7 adults, 8-13 under 8 years, site slot + 2;
// columns 3-9) and the buttons `Command_W_XraySetup_0..1` "저  장",
// "삭  제".
class YbXraySetup : public QWidget
{
    Q_OBJECT
public:
    explicit YbXraySetup(QWidget *parent = nullptr);

    static constexpr int kNewMethodRows = 100;
    static constexpr int kFirstFilmRow = 2;
    static constexpr int kFirstFilmCol = 3;

    app::SpreadModel *Sp_W_XraySetup = nullptr;
    app::SpreadModel *Sp_W_XrayYbSetup = nullptr;
    app::SpreadModel *Sp_W_XrayYbList = nullptr;
    app::SpreadModel *Sp_W_XrayFilmSetup = nullptr;
    std::array<QPushButton *, 2> Command_W_XraySetup{};
    app::SpreadView *itemsView() const { return m_items; }
    app::SpreadView *methodsView() const { return m_methods; }
    app::SpreadView *filmsView() const { return m_films; }

    // Empties the grids.
    void reset();
    // Fills the item grid and the list of every method.
    void loadLists();
    // Moves to item row `row` (from 1): its methods, row 1, its film table.
    void chooseItem(int row);
    // Moves to methods row `row` (from 1): its film table.
    void chooseMethod(int row);
    // Enter in a film-code cell (column 4 or 7) of film row `row`: "?" asks
    // the drug and fee search for the code; a code gets its name to its
    // right, no code an empty name; the name cell becomes current.
    void filmCodeEntered(int row, int col);
    // "저  장" (SaveXrayUsageSet) and "삭  제".
    void save();
    void remove();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    app::SpreadView *addGrid(app::SpreadModel *&grid, const char *name, const QList<std::pair<const char *, int>> &columns);
    void loadAllMethods();
    void loadFilms(int methodRow);
    // Enter in the film grid: filmCodeEntered when a code cell is current.
    bool enterInFilms();
    int itemRow() const;
    int methodRow() const;

    app::SpreadView *m_items = nullptr;
    app::SpreadView *m_methods = nullptr;
    app::SpreadView *m_list = nullptr;
    app::SpreadView *m_films = nullptr;
};

} // namespace orv::masterdata
