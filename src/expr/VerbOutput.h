#pragma once
// What a verb of the command line hands back: its exit code and the texts for stdout and stderr.

#include <string>

namespace velora::expr {

struct VerbOutput {
    int ExitCode = 0;  // 0 done, 1 the input or the run failed, 2 a usage error
    std::string Out;   // UTF-8, for stdout
    std::string Err;   // UTF-8, for stderr
};

}  // namespace velora::expr
