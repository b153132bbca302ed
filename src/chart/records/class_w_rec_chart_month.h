#pragma once
#include "app/db/class_adoengine.h"

#include <QString>

#include <array>

// A patient's visit days of one year and department (`chart_month`): per
// month a text of 31 characters, character d "1" when the patient had a
// chart on day d of that month in that department, else "0".
class Class_W_Rec_Chart_Month
{
public:
    Class_W_Rec_Chart_Month() { Clear(); }

    bool Finded_B = false;

    // The text of month 1 to 12; another month gives "".
    QString Month_T(int month) const;
    // Sets the text of month 1 to 12; another month is ignored.
    void setMonth_T(int month, const QString &text);
    // The year of the loaded row; "" after Clear.
    QString YYYY_T() const { return m_yyyy; }

    // The year empty and every month 31 "0". Finded_B is left as it is.
    void Clear();
    // Clears, then reads the row of the key (a failed read is left for the
    // windows' reporter, DbFailures): found, the year and the twelve texts
    // as stored, Finded_B true; otherwise Finded_B false and the months
    // stay 31 "0".
    bool Find_B(const QString &ChartNo, short Kwa, const QString &YYYY,
                orv::app::AdoConnection &db = orv::app::programDb());
    // Writes the row of the key (added when missing): for `Month` 1 to 12
    // only that month's column, from Month_T(Month); another month writes
    // the key only. One transaction; joins a transaction the connection
    // already holds. False on a database error (db.Errors), nothing changed.
    bool Insert_B(const QString &ChartNo, const QString &YYYY, short Kwa, short Month,
                  orv::app::AdoConnection &db = orv::app::programDb());

    // The visit-day text `monthText` (31 "0" when blank) with day `day`
    // (1 to 31) marked "1"; the other characters kept.
    static QString withDay(const QString &monthText, int day);

private:
    QString m_yyyy;
    std::array<QString, 12> m_months;
};
