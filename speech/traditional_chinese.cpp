/*
 * Converts simplified Chinese to Hong Kong traditional through one OpenCC converter that is built
 * on first use, and prepares text for a Cantonese voice by swapping two full-width punctuation
 * marks before that conversion. A failure, whether in building the converter or in one conversion,
 * returns the text unchanged.
 */
#include "speech/traditional_chinese.h"

#include <opencc/SimpleConverter.hpp>

#include <memory>

namespace tov {

namespace {

// Built once: loading the dictionaries takes a noticeable moment. Null when the
// configuration is missing.
const opencc::SimpleConverter* converter()
{
    // A function-local static is initialised once. A throwing constructor yields null rather than
    // an exception, so the failed build counts as done and is never retried.
    static const std::unique_ptr<opencc::SimpleConverter> instance = []() -> std::unique_ptr<opencc::SimpleConverter> {
        try {
            return std::make_unique<opencc::SimpleConverter>("s2hk.json");
        } catch (...) {
            return nullptr;
        }
    }();
    return instance.get();
}

} // namespace

QString toTraditional(const QString& text)
{
    const opencc::SimpleConverter* c = converter();
    // Empty text skips the round trip through std::string.
    if (c == nullptr || text.isEmpty())
        return text;
    try {
        // The converter works on UTF-8 bytes; toStdString and fromStdString both use that
        // encoding.
        return QString::fromStdString(c->Convert(text.toStdString()));
    } catch (...) {
        return text;
    }
}

QString toCantoneseReading(const QString& text)
{
    QString out = text;
    out.replace(QStringLiteral("，"), QStringLiteral(","));
    out.replace(QStringLiteral("："), QStringLiteral(":"));
    return toTraditional(out);
}

} // namespace tov
