#pragma once
#include <QWidget>

#include <array>

namespace orv::app {
class SpreadModel;
class SpreadView;
} // namespace orv::app

class QButtonGroup;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace orv::masterdata {

class YbXraySetup;

// Tab 3 "방 사 선 촬 영" of the usage dialog. The selection sub-tab
// "방사선 촬영 방법 선택" lists the methods of the x-ray item of the order
// (`Sp_W_XrayYb`), the site options `Option_W_BuYee_0..5` ("Non" .. "Back")
// and the film panel `Sp_W_XrayFilm` of the chosen method and site; its
// "챠트슬립에 적용" `Command_W_Xray` (or a double click on a method) emits
// chosen() with the x-ray usage code. The setup sub-tab is YbXraySetup.
class YbXrayTab : public QWidget
{
    Q_OBJECT
public:
    explicit YbXrayTab(QWidget *parent = nullptr);

    QTabWidget *Tab_W_Xray = nullptr;
    app::SpreadModel *Sp_W_XrayYb = nullptr;
    app::SpreadView *methodsView() const { return m_methods; }
    std::array<QRadioButton *, 6> Option_W_BuYee{};
    app::SpreadModel *Sp_W_XrayFilm = nullptr;
    QPushButton *Command_W_Xray = nullptr;
    YbXraySetup *setup() const { return m_setup; }

    // Opening: no item, no method, no option; the lists are to be loaded.
    void reset();
    // Opening in x-ray mode on the item (`g`, `n`), the method code handed
    // in the working set, the patient's age and the code handed over.
    void open(QString g, QString n, QString method, double age, QString code);
    // Loads the setup's item grid and list of all methods, once per opening.
    void loadLists();
    // The site option chosen: 0..5, -1 none.
    int site() const;
    // Chooses option `site` (0..5) or none (-1).
    void chooseSite(int site);
    // "챠트슬립에 적용": the code of the selected method (`row`, 0 for the
    // selected row) and the site, or the empty text without a method.
    void apply(int row = 0);

signals:
    void chosen(const QString &code);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildSelection();
    int selectedMethod() const;
    // The film panel for methods row `row` (from 1; nothing for 0).
    void refreshFilms(int row);
    void showFilms(const QString &g, const QString &n, const QString &code);

    app::SpreadView *m_methods = nullptr;
    QButtonGroup *m_sites = nullptr;
    YbXraySetup *m_setup = nullptr;
    QString m_g, m_n;
    double m_age = 0;
    bool m_listsLoaded = false;
};

} // namespace orv::masterdata
