#pragma once
#include "payments/lists/paymentlistwindow.h"

#include <QWidget>

class QTabBar;

namespace orv::payments {

// A two-level index tab: departments on the upper bar, the rooms of the
// selected department on the lower one. Choosing either tab reports
// `clicked`.
class DepartmentRoomTabs : public QWidget
{
    Q_OBJECT
public:
    explicit DepartmentRoomTabs(QWidget *parent = nullptr);

    void build(const DepartmentTabs &tabs);
    // The department code of the selected upper tab (0 for "모든과") and
    // the selected room entry (0 for "모든실").
    short department() const;
    short room() const;
    QTabBar *departments() const { return m_departments; }
    QTabBar *rooms() const { return m_rooms; }

signals:
    void clicked();

private:
    void showRooms(int department);

    QTabBar *m_departments = nullptr;
    QTabBar *m_rooms = nullptr;
    DepartmentTabs m_tabs;
    bool m_building = false;
};

} // namespace orv::payments
