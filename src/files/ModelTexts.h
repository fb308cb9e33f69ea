#pragma once
// The model function's text and its four parameter texts as the data files carry them.
// CurrentModelTexts and CommitModelTexts are the one place that knows where the program keeps
// them; the readers and writers go through these two.

#include <QString>
#include <array>

namespace velora::core {
class AppState;
}

namespace velora::files {

struct ModelTexts {
    QString Function = QStringLiteral("t");
    std::array<QString, 4> Parameters{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                                      QStringLiteral("0")};
    bool IsDefault() const;
};

ModelTexts CurrentModelTexts(const core::AppState& state);
void CommitModelTexts(core::AppState& state, const ModelTexts& texts);

}  // namespace velora::files
