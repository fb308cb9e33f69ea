#pragma once
// velora-cli apparatus: the instrument catalogue as a list.

#include <QStringList>

#include "cli/VerbSpec.h"
#include "expr/VerbOutput.h"

namespace velora::cli {

const VerbSpec& ApparatusSpec();

// args are the words after "apparatus": --list. Exit 0, 2 usage.
expr::VerbOutput RunApparatusVerb(const QStringList& args);

}  // namespace velora::cli
