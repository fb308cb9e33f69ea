#pragma once
// What a verb of the command line hands back: its exit code and the texts for stdout and stderr.

#include <string>
#include <string_view>

namespace velora::expr {

struct VerbOutput {
    int ExitCode = 0;  // 0 done, 1 the input or the run failed, 2 a usage error
    std::string Out;   // UTF-8, for stdout
    std::string Err;   // UTF-8, for stderr
};

// A verb that failed on its input: exit 1 and "velora-cli VERB: PROBLEM" on stderr.
inline VerbOutput VerbFailure(std::string_view verb, const std::string& problem) {
    return {1, std::string(), "velora-cli " + std::string(verb) + ": " + problem + "\n"};
}

}  // namespace velora::expr
