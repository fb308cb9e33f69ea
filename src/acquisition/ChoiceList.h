#pragma once
// The lines of the instrument choice dialog's list for a filter, and its type-ahead.

#include <QString>
#include <vector>

namespace velora::core {
struct Settings;
}

namespace velora::acquisition {

inline constexpr char16_t NoApparatusLine[] = u"Intet apparat";

struct ChoiceLine {
    QString Text;    // " 3: Bosch vægte"
    int Number = 0;  // its catalogue number; 0 for "Intet apparat"
};

struct ChoiceList {
    std::vector<ChoiceLine> Lines;
    int Selected = 0;

    bool Empty() const { return Lines.size() == 1 && Lines.front().Number == 0; }
};

// bySubject: filter is a subject value, else a supplier filter (1 = all). A number hidden by the
// settings is listed only with showAll. The line of apparatusNumber is selected, else the first.
ChoiceList FillChoiceList(const core::Settings& config, bool bySubject, int filter, bool showAll,
                          int apparatusNumber);

// The line a typed letter moves the selection to: towards the names that start with it, never
// past the first or the last line.
int TypeAhead(const ChoiceList& list, int selected, QChar key);

// The name part of a list line (after ": ").
QString NameOfLine(const QString& line);

}  // namespace velora::acquisition
