#include "app/ui/askswverlabel.h"

#include "app/settings/askswver.h"

#include <QLabel>
#include <QPalette>

namespace orv::app::AskSwVer {

void Label_Color_Set(QLabel *label, int colorNumber)
{
    if (!label)
        return;
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, toColor(colorNumber));
    label->setPalette(pal);
}

void Label_Login_Color(QLabel *label)
{
    if (const auto color = Login_Color())
        Label_Color_Set(label, *color);
}

void Label_Build_Click(QLabel *label, bool userLoggedIn, bool modeOn, const QList<int> &sunapJulsa,
                       AdoConnection &db)
{
    if (!userLoggedIn)
        return;
    // The label shows the new mode before the settings are written, also
    // when their write fails.
    Label_Color_Set(label, modeOn ? kOffColor : kOnColor);
    Msg::show(Label_Click(modeOn, sunapJulsa, db).verdict);
}

} // namespace orv::app::AskSwVer
