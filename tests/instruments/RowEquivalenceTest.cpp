// The rows' list, probe and function fields against the tables they replace, for every number.

#include <gtest/gtest.h>

#include <string>

#include "acquisition/ApparatusCatalogue.h"
#include "acquisition/FunctionLists.h"
#include "acquisition/ProbeProfiles.h"
#include "instruments/InstrumentTable.h"

namespace velora::instruments {
namespace {

// Constructing a std::u16string from a null pointer is undefined, so null becomes a marker string.
// That lets EXPECT_EQ compare a missing caption or name with a present one, and two nulls compare
// equal.
std::u16string Text(const char16_t* t) {
    return t == nullptr ? u"<null>" : std::u16string(t);
}

// Compares two function entries field by field, so a failure names the exact field that differs.
void ExpectSameEntry(const acquisition::FunctionEntry& a, const acquisition::FunctionEntry& b) {
    EXPECT_EQ(Text(a.Caption), Text(b.Caption));
    EXPECT_EQ(a.Query, b.Query);
    EXPECT_EQ(a.MinInterval, b.MinInterval);
    EXPECT_EQ(Text(a.YName), Text(b.YName));
    EXPECT_EQ(a.Channel, b.Channel);
    EXPECT_EQ(a.Input, b.Input);
    // Setup steps are compared by position, using the first entry's step count.
    for (std::size_t s = 0; s < a.Setup.size(); ++s) {
        EXPECT_EQ(a.Setup[s].Kind, b.Setup[s].Kind);
        EXPECT_EQ(a.Setup[s].Bytes, b.Setup[s].Bytes);
        EXPECT_EQ(a.Setup[s].Ms, b.Setup[s].Ms);
        EXPECT_EQ(a.Setup[s].Frame, b.Setup[s].Frame);
    }
}

TEST(RowEquivalenceTest, ListFieldsAndOrder) {
    // Every number from -1 to 200 is checked. This includes -1 and numbers that may have no row,
    // so both sources must also agree on what an unknown number gives.
    for (int n = -1; n <= 200; ++n) {
        SCOPED_TRACE(n);
        const acquisition::CatalogueRows old = acquisition::RowsOfNumber(n);
        const ListRow& list = Instrument(n).List;
        int count = 0;
        // Names is a fixed list in which empty strings are unused slots. For example, {"a", "b",
        // ""} counts 2, and that count must equal the old row count.
        for (const std::string_view name : list.Names)
            count += name.empty() ? 0 : 1;
        // ASSERT rather than EXPECT, so a count mismatch stops this number before Names and Rows
        // are indexed in step.
        ASSERT_EQ(count, old.Count);
        for (int i = 0; i < old.Count; ++i) {
            const acquisition::CatalogueRow& row = *old.Rows[static_cast<std::size_t>(i)];
            EXPECT_EQ(list.Names[static_cast<std::size_t>(i)], row.Name);
            // The single list row holds one set of suppliers, subject and two-instrument flag. So
            // every old row for a number must carry the same values as it.
            EXPECT_EQ(list.Suppliers, row.Suppliers);
            EXPECT_EQ(list.Subject, row.Subject);
            EXPECT_EQ(list.TwoInstrument, row.TwoInstrument);
        }
        // A number without old rows must leave the list fields at zero and false.
        if (old.Count == 0) {
            EXPECT_EQ(list.Suppliers, 0);
            EXPECT_EQ(list.Subject, 0);
            EXPECT_FALSE(list.TwoInstrument);
        }
        EXPECT_EQ(NamesOf(n), acquisition::NamesOfNumber(n));
        EXPECT_EQ(NeedsPort(n), acquisition::NeedsPort(n));
    }
    // The list order must match the catalogue entry for entry, by number and by name, not just as
    // a set.
    ASSERT_EQ(ListOrder().size(), acquisition::ApparatusCatalogue.size());
    for (std::size_t i = 0; i < ListOrder().size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(int{ListOrder()[i].Number}, int{acquisition::ApparatusCatalogue[i].Number});
        EXPECT_EQ(NameOf(ListOrder()[i]), acquisition::ApparatusCatalogue[i].Name);
    }
    EXPECT_EQ(SupplierFilterNames.size(), acquisition::SupplierFilterNames.size());
    for (std::size_t i = 0; i < SupplierFilterNames.size(); ++i)
        EXPECT_EQ(SupplierFilterNames[i], acquisition::SupplierFilterNames[i]);
    EXPECT_EQ(SubjectFilterNames.size(), acquisition::SubjectFilterNames.size());
    for (std::size_t i = 0; i < SubjectFilterNames.size(); ++i)
        EXPECT_EQ(SubjectFilterNames[i], acquisition::SubjectFilterNames[i]);
}

TEST(RowEquivalenceTest, ProbeProfilesFieldByField) {
    for (int n = -1; n <= 200; ++n) {
        SCOPED_TRACE(n);
        const acquisition::ProbeProfile* old = acquisition::ProfileOf(n);
        const acquisition::ProbeProfile* now = ProfileOf(n);
        // Both lookups must agree on whether a profile exists; the ASSERT keeps the dereferences
        // below from reaching a null.
        ASSERT_EQ(old == nullptr, now == nullptr);
        if (old == nullptr)
            continue;
        EXPECT_EQ(now->Number, old->Number);
        EXPECT_EQ(now->Line.Baud, old->Line.Baud);
        EXPECT_EQ(now->Line.Parity, old->Line.Parity);
        EXPECT_EQ(now->Line.DataBits, old->Line.DataBits);
        EXPECT_EQ(now->Line.StopBits, old->Line.StopBits);
        EXPECT_EQ(now->LineControl, old->LineControl);
        EXPECT_EQ(now->Suffix, old->Suffix);
        EXPECT_EQ(now->Terminator, old->Terminator);
        EXPECT_EQ(now->TimeoutSeconds, old->TimeoutSeconds);
        EXPECT_EQ(now->Kind, old->Kind);
        EXPECT_EQ(now->Command, old->Command);
        EXPECT_EQ(now->Accepted, old->Accepted);
        EXPECT_EQ(now->MinVersion, old->MinVersion);
        EXPECT_EQ(now->MinReplyLength, old->MinReplyLength);
        EXPECT_EQ(now->EchoCheck, old->EchoCheck);
        EXPECT_EQ(now->Hints, old->Hints);
    }
}

TEST(RowEquivalenceTest, FunctionListsEntryByEntry) {
    for (int n = -1; n <= 200; ++n) {
        SCOPED_TRACE(n);
        // The label kind is compared for every number, even those with no function list.
        EXPECT_EQ(FunctionLabelKindOf(n), acquisition::FunctionLabelKindOf(n));
        const auto* old = acquisition::FunctionListOf(n);
        const acquisition::FunctionList* now = FunctionListOf(n);
        ASSERT_EQ(old == nullptr, now == nullptr);
        if (old != nullptr) {
            EXPECT_EQ(Text(now->Label), Text(old->Label));
            // The entry count must match before entries are walked by index.
            ASSERT_EQ(now->Entries.size(), old->Entries.size());
        }
        // Indices -1 to 12 are probed, so out-of-range indices must also give null from both
        // lookups.
        for (int e = -1; e <= 12; ++e) {
            const acquisition::FunctionEntry* a = acquisition::FunctionEntryOf(n, e);
            const acquisition::FunctionEntry* b = FunctionEntryOf(n, e);
            // Streaming e puts the entry index into the failure message next to the SCOPED_TRACE
            // number.
            ASSERT_EQ(a == nullptr, b == nullptr) << e;
            if (a != nullptr)
                ExpectSameEntry(*a, *b);
        }
    }
}

}  // namespace
}  // namespace velora::instruments
