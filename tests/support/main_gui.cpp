#include "support/testmain.h"

#include "app/ui/textboxes.h"

#include <QApplication>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // As the program's start: every window under test has its text boxes guarded.
    orv::app::guardTextBoxes(app);
    return orvtest::runAllTests(argc, argv);
}
