#pragma once
#include "app/base/msgservice.h"

namespace orv::app {

// Message boxes as Qt dialogs, for the running program.
class QtMessageService : public Msg::Service
{
public:
    int show(const QString &text, int style, const QString &title) override;
    std::optional<QString> ask(const QString &prompt, const QString &title, const QString &defaultText) override;
};

} // namespace orv::app
