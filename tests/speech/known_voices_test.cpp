/*
 * Checks which installed voices are offered, by display name in the voice table's order, and which
 * one becomes the default.
 */
#include "speech/known_voices.h"
#include "tests/qt_printers.h"

#include <gtest/gtest.h>

using namespace tov;

namespace {

struct Case {
    QStringList installed;
    QStringList offered;
    QString preferred;
};

TEST(KnownVoices, offerInstalledVoicesInTableOrderAndPreferTheVendorVoices)
{
    // The default preference runs from VW Lily to VW Liang to cmn-latn-pinyin. A voice can be
    // offered without being a default candidate. No installed voices yields nothing offered and an
    // empty default.
    const Case cases[] = {
        {{"VW Liang", "VW Lily", "cmn-latn-pinyin"}, {"中文激励女声", "中文柔和男声", "中文普通话"}, "VW Lily"},
        {{"cmn-latn-pinyin", "VW Liang"}, {"中文柔和男声", "中文普通话"}, "VW Liang"},
        {{"en-us", "yue", "cmn-latn-pinyin"}, {"中文普通话", "粤语"}, "cmn-latn-pinyin"},
        {{"ScanSoft Sin-Ji_Full_22kHz"}, {"粤语女声Sin-Ji"}, ""},
        // Plain cmn spells characters out as pinyin; a voice merely containing "yue" is another voice.
        {{"cmn", "en-us", "xyue"}, {}, ""},
        {{}, {}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(offeredDisplayNames(c.installed), c.offered) << c.installed.join('|').toStdString();
        EXPECT_EQ(defaultVoiceDescription(c.installed), c.preferred) << c.installed.join('|').toStdString();
    }
}

} // namespace
