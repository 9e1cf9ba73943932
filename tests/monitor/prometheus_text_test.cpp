/*
 * Checks the Prometheus text exposition that prometheusText builds from metric families. Each
 * family is a HELP line, a TYPE line and one line per sample. Label values and help text are
 * escaped as the format requires. Numbers are written the way the format expects, including
 * infinities and NaN.
 */
#include "monitor/prometheus_text.h"

#include "tests/qt_printers.h"

#include <gtest/gtest.h>

#include <limits>

namespace tov::testing {
namespace {

// Only backslash, double quote and newline are escaped; tab and carriage return pass through, as
// do non-ASCII characters.
TEST(PrometheusText, labelValuesEscapeBackslashQuoteAndNewlineOnly)
{
    const struct {
        QString value;
        QString escaped;
    } cases[] = {
        {"早间音乐", "早间音乐"},
        {"a\\b", "a\\\\b"},
        {"say \"hi\"", "say \\\"hi\\\""},
        {"two\nlines", "two\\nlines"},
        {"tab\tand\rreturn", "tab\tand\rreturn"},
        {"\\n", "\\\\n"}, // a backslash and an n, not a newline
    };
    for (const auto& c : cases)
        EXPECT_EQ(escapedLabelValue(c.value), c.escaped) << c.value.toStdString();
}

// Help text escapes backslash and newline but not quotes. Labels keep the order given and are
// joined by commas. A family with no samples still gets its HELP and TYPE lines.
TEST(PrometheusText, familiesWithHelpTypeAndSamples)
{
    const QByteArray text = prometheusText({
        {.name = "tovplayer_items_played_total",
         .help = "Items \\ that\nran.",
         .type = "counter",
         .samples = {{.labels = {{"kind", "影音任务"}}, .value = 3},
                     {.labels = {{"kind", "a\"b"}, {"task", "x\ny"}}, .value = 1}}},
        {.name = "tovplayer_up", .help = "Up.", .type = "gauge", .samples = {{.labels = {}, .value = 1}}},
        {.name = "tovplayer_empty", .help = "None yet.", .type = "gauge", .samples = {}},
    });
    EXPECT_EQ(QString::fromUtf8(text),
              "# HELP tovplayer_items_played_total Items \\\\ that\\nran.\n"
              "# TYPE tovplayer_items_played_total counter\n"
              "tovplayer_items_played_total{kind=\"影音任务\"} 3\n"
              "tovplayer_items_played_total{kind=\"a\\\"b\",task=\"x\\ny\"} 1\n"
              "# HELP tovplayer_up Up.\n"
              "# TYPE tovplayer_up gauge\n"
              "tovplayer_up 1\n"
              "# HELP tovplayer_empty None yet.\n"
              "# TYPE tovplayer_empty gauge\n");
}

// Whole numbers up to at least eleven digits are written without an exponent, so byte counts and
// unix times read exactly; 1e20 switches to exponent form.
TEST(PrometheusText, valuesAsTheFormatWritesThem)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {73575612416.0, "73575612416"}, // bytes: no exponent
        {1797148800.0, "1797148800"},   // a unix time
        {0.493, "0.493"},
        {-2.5, "-2.5"},
        {1e20, "1e+20"},
        {std::numeric_limits<double>::infinity(), "+Inf"},
        {-std::numeric_limits<double>::infinity(), "-Inf"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
    };
    for (const auto& c : cases) {
        const QByteArray line =
            prometheusText({{.name = "m", .help = "h", .type = "gauge", .samples = {{.labels = {}, .value = c.value}}}})
                .split('\n')
                .at(2);
        EXPECT_EQ(line, QByteArray("m ") + c.text);
    }
}

} // namespace
} // namespace tov::testing
