// What the probe writes into the memo for the catalogue's instruments, over a pseudo-terminal at
// the instruments' own pace: a reply as the instrument's display shows it.

#include "acquisition/ProbeApparatus.h"
#include "acquisition/PtyFixture.h"
#include "acquisition/ReadingDefaults.h"

namespace velora::acquisition {
namespace {

class ProbeMemoPtyTest : public test::PtyFixture {
  protected:
    // The probe of number against its catalogue script; the memo's lines.
    QStringList Probe(int number, const char* listLine) {
        StartCatalogueSimulator(number);
        if (IsSkipped() || HasFatalFailure())
            return {};
        port.OpenComPort(0);
        state.Shell.ApparatusNumber = static_cast<std::uint16_t>(number);
        ApplyReadingDefaults(state, number, QString::fromUtf8(listLine));
        ProbeApparatus(state, number, memo);
        EXPECT_EQ(state.Shell.InstrumentConnected, 1) << memo.Lines().join(u'|').toStdString();
        return memo.Lines();
    }
};

TEST_F(ProbeMemoPtyTest, ThePhMetersDegreeSignReadsAsADegree) {
    const QStringList lines = Probe(11, "95: pHM 92 pH meter");
    EXPECT_TRUE(lines.contains(QStringLiteral("{ONo.25  7.78 pH 25°C")))
        << lines.join(u'|').toStdString();
}

}  // namespace
}  // namespace velora::acquisition
