#include "support/modalbox.h"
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
    // As the program: every box and question is a modal window of its own.
    orvtest::answerInModalBoxes();
    return orvtest::runAllTests(argc, argv);
}
