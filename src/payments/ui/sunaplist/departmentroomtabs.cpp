/*
 * Keeps two tab bars in step: a change on the upper one refills the lower one, and each change of
 * tab made by the user ends in one clicked(). Qt also emits currentChanged while tabs are added or
 * removed, so m_building silences both handlers during a refill.
 */
#include "payments/ui/sunaplist/departmentroomtabs.h"

#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

namespace orv::payments {

DepartmentRoomTabs::DepartmentRoomTabs(QWidget *parent) : QWidget(parent)
{
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    m_departments = new QTabBar(this);
    m_rooms = new QTabBar(this);
    m_departments->setObjectName(QStringLiteral("Departments"));
    m_rooms->setObjectName(QStringLiteral("Rooms"));
    m_departments->setExpanding(false);
    m_rooms->setExpanding(false);
    box->addWidget(m_departments);
    box->addWidget(m_rooms);
    connect(m_departments, &QTabBar::currentChanged, this, [this](int i) {
        if (m_building)
            return;
        showRooms(i);
        emit clicked();
    });
    connect(m_rooms, &QTabBar::currentChanged, this, [this](int) {
        if (!m_building)
            emit clicked();
    });
}

void DepartmentRoomTabs::build(const DepartmentTabs &tabs)
{
    m_building = true;
    m_tabs = tabs;
    while (m_departments->count() > 0)
        m_departments->removeTab(0);
    for (const QString &caption : tabs.departments)
        m_departments->addTab(caption);
    m_departments->setCurrentIndex(0);
    showRooms(0);
    m_building = false;
}

void DepartmentRoomTabs::showRooms(int department)
{
    // The earlier value is restored instead of false, because inside build() the guard must stay
    // on until build() itself ends.
    const bool was = m_building;
    m_building = true;
    while (m_rooms->count() > 0)
        m_rooms->removeTab(0);
    // A department without a room list leaves the bar empty; room() then turns index -1 into 0.
    for (const QString &caption : m_tabs.rooms.value(department))
        m_rooms->addTab(caption);
    m_rooms->setCurrentIndex(0);
    m_building = was;
}

// With no tab selected the index is -1 and value() yields 0.
short DepartmentRoomTabs::department() const { return m_tabs.codes.value(m_departments->currentIndex()); }

short DepartmentRoomTabs::room() const { return short(std::max(0, m_rooms->currentIndex())); }

} // namespace orv::payments
