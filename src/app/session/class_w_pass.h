#pragma once
#include "app/db/class_adoengine.h"

#include <QString>

// The logged-in user's permission flags: 0 none, 1 use, 2 full.
class Class_W_Pass
{
public:
    short Pass_Jubsu_I = 0;
    short Pass_Chart_I = 0;
    short Pass_PACS_I = 0;
    short Pass_Diag_I = 0;
    short Pass_Select_I = 0;
    short Pass_Lab_I = 0;
    short Pass_Physic_I = 0;
    short Pass_Xray_I = 0;
    short Pass_Eye_I = 0;
    short Pass_Ask_I = 0;
    short Pass_Table_I = 0;
    short Pass_Ipwon_I = 0;
    short Pass_Setup_I = 0;
    short Pass_User_I = 0;
    short Pass_Database_I = 0;
    short Pass_Medi_I = 0;
    short Pass_Post_I = 0;
    short Pass_Dis_I = 0;
    short Pass_Johap_I = 0;
    short Pass_Holiday_I = 0;
    short Pass_Sunap_I = 0;
    short Pass_Reserve_I = 0;

    // Statistics levels, index 0 to 4 (job positions 3 to 7); other indexes read 0 and write nothing.
    short Pass_Table(int index) const;
    void setPass_Table(int index, short level);

    // Every flag and Pass_Table entry to 2 when `full`, else to 0.
    void Pass_Clear(bool full);
    // Loads the flags of `userId`: all 2 for an id that upper-cases to "ORV";
    // else program positions 1 to 20 and job positions 1 to 7 of its
    // `userlist` row (id in any letter case) on `db`; all 0 when there is no
    // row or the query fails (the failure left for the windows' reporter).
    void Pass_Read(const QString &userId, orv::app::AdoConnection &db = orv::app::programDb());

    // The program flags in position order (index 0 = position 1), for the position table.
    short *programFlag(int position);

private:
    short m_table[5] = {0, 0, 0, 0, 0};
};

Class_W_Pass &Pass();

namespace orv::app::PassLevels {
// The level at 1-based `position` of a permission string: its digit when
// the string's first 40 characters have one there, else 0.
short level(const QString &passString, int position);
// The 40 levels of positions 1..40 written one after another.
QString write(const short (&levels)[41]);
} // namespace orv::app::PassLevels

namespace orv::app {
// A permission that the logged-in user holds: a user is logged in and the
// flag is not zero.
bool Pass_Allowed(short flag);
} // namespace orv::app
