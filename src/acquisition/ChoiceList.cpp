/*
 * Builds the dialog's list by walking the instrument table's list order. It keeps each number that
 * passes the subject or supplier filter and, unless all are shown, is enabled in the settings.
 * Running numbers are given after filtering, so they count only the kept lines. TypeAhead compares
 * the upper-cased first letters of the names after ": ".
 */
#include "acquisition/ChoiceList.h"

#include <algorithm>

#include "acquisition/TableValues.h"
#include "core/IntegerText.h"
#include "core/Settings.h"
#include "instruments/InstrumentTable.h"

namespace velora::acquisition {

namespace {

// A filter of 0 or 1 keeps every row. A supplier filter is a bit index into Suppliers, so filter 3
// tests bit value 8, and 16 or more matches nothing.
bool Qualifies(const instruments::ListRow& row, bool bySubject, int filter) {
    if (filter <= 1)
        return true;
    if (bySubject)
        return row.Subject == filter;
    return filter < 16 && (row.Suppliers & (1u << filter)) != 0;
}

QChar FirstLetter(const ChoiceList& list, int line) {
    const QString name = NameOfLine(list.Lines[static_cast<std::size_t>(line)].Text);
    // An empty name gives a null QChar, which compares below every letter.
    return name.isEmpty() ? QChar() : name.front().toUpper();
}

}  // namespace

QString NameOfLine(const QString& line) {
    const qsizetype colon = line.indexOf(QStringLiteral(": "));
    return colon < 0 ? line : line.mid(colon + 2);
}

ChoiceList FillChoiceList(const core::Settings& config, bool bySubject, int filter, bool showAll,
                          int apparatusNumber) {
    ChoiceList list;
    for (const instruments::ListLine line : instruments::ListOrder()) {
        if (!Qualifies(instruments::Instrument(line.Number).List, bySubject, filter))
            continue;
        if (!showAll && config.ApparatusEnabled[line.Number] == 0)
            continue;
        const int running = static_cast<int>(list.Lines.size()) + 1;
        // The running number is right-justified to two characters, so the third kept line starts "
        // 3: ".
        list.Lines.push_back({core::IntegerText(running).rightJustified(2) + QStringLiteral(": ") +
                                  Utf8Text(instruments::NameOf(line)),
                              line.Number});
    }
    // With nothing kept, the list holds the single "Intet apparat" line with number 0, which is
    // the shape ChoiceList::Empty tests for.
    if (list.Lines.empty()) {
        list.Lines.push_back({QString::fromUtf16(NoApparatusLine), 0});
        return list;
    }
    // Selected stays 0 when apparatusNumber is not in the list.
    for (std::size_t i = 0; i < list.Lines.size(); ++i) {
        if (list.Lines[i].Number == apparatusNumber) {
            list.Selected = static_cast<int>(i);
            break;
        }
    }
    return list;
}

int TypeAhead(const ChoiceList& list, int selected, QChar key) {
    const int last = static_cast<int>(list.Lines.size()) - 1;
    if (last < 0)
        return 0;
    // A selection outside the list is clamped first. A key after the current letter walks down to
    // the first line whose letter is not below it, or to the last line. A key before walks up to
    // the nearest line whose letter is not above it, or to the first. A matching key steps on one
    // line unless that line's letter is beyond the key.
    int at = std::clamp(selected, 0, last);
    key = key.toUpper();
    const QChar here = FirstLetter(list, at);
    if (here < key) {
        while (at < last && FirstLetter(list, at) < key)
            ++at;
    } else if (here > key) {
        while (at > 0 && FirstLetter(list, at) > key)
            --at;
    } else if (at < last) {
        ++at;
        if (FirstLetter(list, at) > key)
            --at;
    }
    return at;
}

}  // namespace velora::acquisition
