#pragma once
// The command line's message dialog: the message goes to stderr and every question takes the
// answer of its cancel button, since nobody is there to click.

#include "core/MessageDialog.h"

namespace velora::files {

class StderrMessageDialog final : public core::IMessageDialog {
  public:
    int Show(const QString& text, int kind, core::MessageButtons buttons) override;
};

}  // namespace velora::files
