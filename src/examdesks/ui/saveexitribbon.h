#pragma once
#include <functional>

class QAbstractButton;
class QBoxLayout;
class QWidget;

namespace orv::examdesks {

// The ribbon of the catalogue and routine dialogs: "저  장 (Ins)" running
// `save` and "종  료 (Esc)" closing `window`, each acting only when pressed,
// added to `row`.
void addSaveExitRibbon(QWidget *window, QBoxLayout *row, QAbstractButton *(&buttons)[2], std::function<void()> save);

} // namespace orv::examdesks
