// Feeds arbitrary bytes to the reader of up-moving text documents, which reads files the
// operator picks. Any input must give a document without a crash or undefined behaviour.
#include "display/rtf_reader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const tov::RtfDocument document = tov::RtfReader::parse(input);
    // Reading is a pure function of the bytes.
    if (!(tov::RtfReader::parse(input) == document))
        std::abort();
    for (const tov::RtfParagraph& paragraph : document.paragraphs)
        for (const tov::RtfRun& run : paragraph.runs)
            if (run.text.isEmpty() || run.pointSize <= 0)
                std::abort();
    return 0;
}
