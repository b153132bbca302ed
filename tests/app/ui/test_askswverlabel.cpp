#include "support/dbtest.h"
#include "support/modalbox.h"

#include "app/db/class_adoengine.h"
#include "app/db/schema.h"
#include "app/settings/askswver.h"
#include "app/ui/askswverlabel.h"

#include <QLabel>

using namespace orv::app;

namespace {

// Records the label's text colour whenever a message box is shown.
class ColourAtBox : public orvtest::ModalBox
{
public:
    explicit ColourAtBox(QLabel *label) : m_label(label) {}
    int show(const QString &text, int style, const QString &title) override
    {
        colours.append(m_label->palette().color(QPalette::WindowText));
        return orvtest::ModalBox::show(text, style, title);
    }
    QList<QColor> colours;

private:
    QLabel *m_label;
};

struct LabelCase {
    const char *name;
    bool loggedIn;
    bool modeOn;
    QColor colour;
    bool errorShown;
};

const LabelCase kLabels[] = {
    {"logged_out_click_changes_nothing", false, false, QColor(Qt::black), false},
    {"switch_on_is_red", true, false, AskSwVer::toColor(AskSwVer::kOnColor), true},
    // AskSwVer.ini is left by the switch-on before.
    {"switch_off_is_blue", true, true, AskSwVer::toColor(AskSwVer::kOffColor), true},
};

} // namespace

class CertificationLabelClick : public DbTest
{
};

// Without a settings table the write fails and its error is shown: the
// label has its new colour by then.
TEST_P(CertificationLabelClick, RecoloursBeforeTheSettingsAreWritten)
{
    for (const LabelCase &c : kLabels) {
        SCOPED_TRACE(c.name);
        QLabel label;
        AskSwVer::Label_Color_Set(&label, 0);
        auto service = std::make_unique<ColourAtBox>(&label);
        ColourAtBox *boxes = service.get();
        Msg::install(std::move(service));

        AskSwVer::Label_Build_Click(&label, c.loggedIn, c.modeOn, {1});

        EXPECT_EQ(label.palette().color(QPalette::WindowText), c.colour);
        EXPECT_EQ(!boxes->colours.isEmpty(), c.errorShown);
        for (const QColor &seen : boxes->colours)
            EXPECT_EQ(seen, c.colour);
        msgs = &orvtest::installAnswers();
    }
}

ORV_DB_TEST_SUITE(CertificationLabelClick);
