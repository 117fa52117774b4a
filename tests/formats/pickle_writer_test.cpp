// The protocol 4 writer: CPython's encodings, batches, memo references and frames.
#include "formats/pickle_writer.hpp"

#include "formats/pickle_reader.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace kiv::formats;

namespace {

std::vector<std::uint8_t> fixture(const std::string &name)
{
    std::ifstream in(std::string(KIV_TEST_DATA_DIR) + "/pickle/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST(PickleWriter, WritesCPythonsBytesForTheSameValues)
{
    // Integer widths, text lengths, batches of 1000, single APPEND / SETITEM, every tuple size,
    // memo references past index 255, and the plain values of every kind.
    for (const char *name : {"writer_cases.pickle", "plain_p4.pickle"}) {
        SCOPED_TRACE(name);
        const auto bytes = fixture(name);
        std::string error;
        auto doc = readPickle(bytes, &error);
        ASSERT_TRUE(doc) << error;
        EXPECT_EQ(writePickle(*doc, doc->root()), bytes);
    }
}

TEST(PickleWriter, RewritesOlderProtocolsAsCPythonsProtocol4)
{
    // Text-protocol streams come out as protocol 4 with the same values.
    for (int proto : {0, 1, 2, 3, 5}) {
        SCOPED_TRACE(proto);
        auto doc = readPickle(fixture("plain_p" + std::to_string(proto) + ".pickle"), nullptr);
        ASSERT_TRUE(doc);
        const auto written = writePickle(*doc, doc->root());
        EXPECT_EQ(written, fixture("plain_p4.pickle"));
    }
}

TEST(PickleWriter, FramesTinyStreamsNotAtAll)
{
    // CPython leaves out a frame of fewer than four bytes.
    PickleWriter w;
    w.beginDict();
    EXPECT_EQ(w.finish(), (std::vector<std::uint8_t>{0x80, 4, '}', 0x94, '.'}));

    PickleWriter n;
    n.integer(300);
    EXPECT_EQ(n.finish(), (std::vector<std::uint8_t>{0x80, 4, 0x95, 4, 0, 0, 0, 0, 0, 0, 0, 'M', 0x2c, 1, '.'}));
}

TEST(PickleWriter, StartsANewFrameOnlyBeforeAValueOnceTheFrameHolds64KiB)
{
    PickleDocument doc;
    std::vector<PickleValue> floats(20000, PickleValue::real(0.5));
    doc.setRoot(doc.addContainer(PickleKind::Tuple, floats));
    const auto bytes = writePickle(doc, doc.root());
    // Walk the frames: each announced length matches, every frame but the last is at least
    // 64 KiB, and a new frame begins right before a BINFLOAT.
    std::size_t pos = 2, frames = 0;
    while (pos < bytes.size() && bytes[pos] == 0x95) {
        std::uint64_t len = 0;
        for (int i = 7; i >= 0; --i)
            len = (len << 8) | bytes[pos + 1 + std::size_t(i)];
        const std::size_t next = pos + 9 + len;
        ASSERT_LE(next, bytes.size());
        if (next < bytes.size()) {
            EXPECT_GE(len, 65536u);
            EXPECT_EQ(bytes[next + 9], 'G');
        }
        pos = next;
        ++frames;
    }
    EXPECT_EQ(pos, bytes.size());
    EXPECT_EQ(frames, 3u);
    auto back = readPickle(bytes, nullptr);
    ASSERT_TRUE(back);
    EXPECT_TRUE(samePickleValue(doc, doc.root(), *back, back->root()));
}
