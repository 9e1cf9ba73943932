#include "media/pcm_stream.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <algorithm>
#include <chrono>
#include <future>
#include <thread>

using tov::PcmStream;
using namespace std::chrono_literals;

namespace {

QByteArray readAll(PcmStream& stream)
{
    QByteArray all;
    char block[100];
    while (const qint64 n = stream.read(block, sizeof block))
        all.append(block, n);
    return all;
}

// Everything written arrives in order across threads, then the end; the writer never gets
// more than the capacity ahead of the reader.
TEST(PcmStream, carriesEverythingInOrderAndHoldsNoMoreThanItsCapacity)
{
    PcmStream stream(1000);
    QByteArray sent;
    for (int i = 0; i < 50'000; ++i)
        sent.append(char(i * 7));
    auto writer = std::async(std::launch::async, [&] {
        for (qsizetype at = 0; at < sent.size(); at += 333)
            if (!stream.write(sent.constData() + at, std::min<qsizetype>(333, sent.size() - at)))
                return false;
        stream.finish();
        return true;
    });
    EXPECT_EQ(writer.wait_for(200ms), std::future_status::timeout) << "the writer waits for the reader";
    EXPECT_EQ(readAll(stream), sent);
    EXPECT_TRUE(writer.get());
}

// Closing releases both sides: a writer waiting for room fails, a reader waiting for sound
// sees the end.
TEST(PcmStream, closingReleasesAWaitingWriterAndAWaitingReader)
{
    const struct {
        const char* name;
        qsizetype written;
    } cases[] = {{"writer waiting for room", 2000}, {"reader waiting for sound", 0}};
    for (const auto& c : cases) {
        PcmStream stream(1000);
        const QByteArray bytes(c.written, 'x');
        auto writer = std::async(std::launch::async, [&] { return stream.write(bytes.constData(), bytes.size()); });
        auto reader = std::async(std::launch::async, [&] {
            if (c.written > 0)
                return qint64(0);
            char block[10];
            return stream.read(block, sizeof block);
        });
        std::this_thread::sleep_for(100ms);
        stream.close();
        ASSERT_EQ(writer.wait_for(5s), std::future_status::ready) << c.name;
        ASSERT_EQ(reader.wait_for(5s), std::future_status::ready) << c.name;
        EXPECT_EQ(writer.get(), c.written == 0) << c.name; // an empty write has nothing to wait for
        EXPECT_EQ(reader.get(), 0) << c.name;
    }
}

} // namespace
