#include <gtest/gtest.h>

#include "acquisition/SerialFixture.h"

namespace velora::acquisition {
namespace {

class SendTest : public test::SerialFixture {};

TEST_F(SendTest, WritesTextWithSuffixOrRefusesAndReports) {
    struct Case {
        const char* name;
        QByteArray text;
        std::optional<WriteOutcome> outcome;  // the line's answer to the write
        bool simulation;
        QByteArray written;
        int failed;  // OperationFailed afterwards (it starts at 1)
        QStringList messages;
    };
    const QByteArray longest(997, 'a');  // + CR LF + the terminating zero = 1000
    const std::vector<Case> cases = {
        {"plain command", "MEAS?", std::nullopt, false, "MEAS?\r\n", 0, {}},
        {"997 characters fit", longest, std::nullopt, false, longest + "\r\n", 0, {}},
        {"998 characters overflow",
         longest + "a",
         std::nullopt,
         false,
         "",
         1,
         {QStringLiteral("Advarsel, sendbuffer overfyldt")}},
        {"simulation writes nothing and keeps the flag", "MEAS?", std::nullopt, true, "", 1, {}},
        {"failed write",
         "MEAS?",
         WriteOutcome{false, 0, 5},
         false,
         "",
         1,
         {QStringLiteral("Fejl nr:  5 i send")}},
        {"short write", "MEAS?", WriteOutcome{true, 3, 0}, false, "MEA", 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        line->written.clear();
        line->writeOutcome = c.outcome;
        state.Shell.SimulationOn = c.simulation;
        state.Store.OperationFailed = 1;
        const auto shownBefore = dialog.Texts().size();

        port.SendCommand(0, c.text);
        EXPECT_EQ(line->written, c.written);
        EXPECT_EQ(state.Store.OperationFailed, c.failed);
        EXPECT_EQ(dialog.Texts().mid(shownBefore), c.messages);
    }
    EXPECT_EQ(dialog.Shown().at(0).Kind, core::KindWarning);
}

TEST_F(SendTest, SendSlowlyPausesAfterEveryCharacter) {
    std::vector<std::int64_t> times;
    line->onWrite = [&](const QByteArray&) { times.push_back(clock.NowMs()); };
    port.SendSlowly(0, 30, "AB");
    EXPECT_EQ(line->written, QByteArray("A\r\nB\r\n"));
    EXPECT_EQ(times, (std::vector<std::int64_t>{0, 30}));
    EXPECT_EQ(clock.NowMs(), 60);
}

}  // namespace
}  // namespace velora::acquisition
