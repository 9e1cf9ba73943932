/*
 * Gives the bytes a text takes in the stored code page by converting UTF-8 with iconv, first to
 * CP936 and then, when that fails, to GB18030; it returns empty when both conversions fail.
 */
#include "tests/store/code_page.h"

#include <iconv.h>

#include <optional>

namespace tov::test {
namespace {

std::optional<QByteArray> fromUtf8(const QByteArray& in, const char* charset)
{
    const iconv_t converter = iconv_open(charset, "UTF-8");
    if (converter == iconv_t(-1))
        return std::nullopt;
    // GB18030 needs at most four bytes for a character that takes at least one in UTF-8, so four
    // times the input length always fits.
    QByteArray out(in.size() * 4 + 16, '\0');
    char* source = const_cast<char*>(in.constData());
    size_t sourceLeft = static_cast<size_t>(in.size());
    char* target = out.data();
    size_t targetLeft = static_cast<size_t>(out.size());
    const size_t result = iconv(converter, &source, &sourceLeft, &target, &targetLeft);
    iconv_close(converter);
    if (result == size_t(-1))
        return std::nullopt;
    // Drops the unused tail, leaving only the bytes that were converted.
    out.truncate(out.size() - static_cast<qsizetype>(targetLeft));
    return out;
}

} // namespace

QByteArray stored(const char* utf8)
{
    const QByteArray text(utf8);
    // iconv fails when a character has no CP936 form, which sends the text to GB18030.
    if (const auto bytes = fromUtf8(text, "CP936"))
        return *bytes;
    return fromUtf8(text, "GB18030").value_or(QByteArray());
}

} // namespace tov::test
