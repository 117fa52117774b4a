// The zip reader on archives from libzip (deflated), from our own writer (stored), in the 64-bit
// form, and damaged in each way a header can be: every fault is refused with its reason.
#include "formats/zip_reader.hpp"

#include "formats/zip_writer.hpp"
#include "support/zip_build.hpp"

#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace kiv::formats;

namespace {

std::span<const std::uint8_t> spanOf(const std::string &b)
{
    return {reinterpret_cast<const std::uint8_t *>(b.data()), b.size()};
}

std::string bytesOf(const QByteArray &b)
{
    return b.toStdString();
}

// The archive our writer makes of these entries, as one string.
std::string storedArchive(const std::vector<StoredZipEntry> &entries)
{
    const std::optional<StoredZip> zip = layOutStoredZip(entries, nullptr);
    std::string out;
    for (std::string_view piece : zip->pieces)
        out += piece;
    return out;
}

void put(std::string &out, std::uint64_t v, int size)
{
    for (int i = 0; i < size; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void patch(std::string &bytes, std::size_t at, std::uint64_t v, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::size_t find(const std::string &bytes, const char *signature, std::size_t from = 0)
{
    return bytes.find(std::string(signature, 4), from);
}

struct Patch {
    std::size_t at;
    std::uint64_t value;
    int size;
};

// The bytes with some fields overwritten.
std::string with(std::string bytes, std::initializer_list<Patch> patches)
{
    for (const Patch &p : patches)
        patch(bytes, p.at, p.value, p.size);
    return bytes;
}

// A stored archive written field by field, with every size and offset in the 64-bit extra field
// and the 64-bit end record, as writers of very large archives lay them out.
std::string zip64Archive(const std::vector<std::pair<std::string, std::string>> &files)
{
    std::string out;
    std::string central;
    for (const auto &[name, data] : files) {
        const std::uint64_t offset = out.size();
        const auto crc = static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef *>(data.data()),
                                                          static_cast<uInt>(data.size())));
        put(out, 0x04034b50, 4);
        put(out, 45, 2);
        put(out, 0, 2);
        put(out, 0, 2);
        put(out, 0, 4); // time and date
        put(out, crc, 4);
        put(out, 0xFFFFFFFFu, 4);
        put(out, 0xFFFFFFFFu, 4);
        put(out, name.size(), 2);
        put(out, 20, 2);
        out += name;
        put(out, 1, 2);
        put(out, 16, 2);
        put(out, data.size(), 8);
        put(out, data.size(), 8);
        out += data;

        put(central, 0x02014b50, 4);
        put(central, 45, 2);
        put(central, 45, 2);
        put(central, 0, 2);
        put(central, 0, 2);
        put(central, 0, 4);
        put(central, crc, 4);
        put(central, 0xFFFFFFFFu, 4);
        put(central, 0xFFFFFFFFu, 4);
        put(central, name.size(), 2);
        put(central, 4 + 24, 2);
        put(central, 0, 2);
        put(central, 0, 2);
        put(central, 0, 2);
        put(central, 0, 4);
        put(central, 0xFFFFFFFFu, 4);
        central += name;
        put(central, 1, 2);
        put(central, 24, 2);
        put(central, data.size(), 8); // size, compressed size, offset: the order of the field
        put(central, data.size(), 8);
        put(central, offset, 8);
    }
    const std::uint64_t centralAt = out.size();
    out += central;
    const std::uint64_t end64At = out.size();
    put(out, 0x06064b50, 4);
    put(out, 44, 8);
    put(out, 45, 2);
    put(out, 45, 2);
    put(out, 0, 4);
    put(out, 0, 4);
    put(out, files.size(), 8);
    put(out, files.size(), 8);
    put(out, central.size(), 8);
    put(out, centralAt, 8);
    put(out, 0x07064b50, 4);
    put(out, 0, 4);
    put(out, end64At, 8);
    put(out, 1, 4);
    put(out, 0x06054b50, 4);
    put(out, 0, 2);
    put(out, 0, 2);
    put(out, 0xFFFF, 2);
    put(out, 0xFFFF, 2);
    put(out, 0xFFFFFFFFu, 4);
    put(out, 0xFFFFFFFFu, 4);
    put(out, 0, 2);
    return out;
}

struct ReadBack {
    std::vector<std::string> names;
    std::vector<std::string> data;
};

ReadBack readAll(const std::string &archive)
{
    ReadBack out;
    ZipReader::Failure failure{};
    std::string error;
    const auto zip = ZipReader::open(spanOf(archive), 100, &failure, &error);
    if (!zip) {
        ADD_FAILURE() << error;
        return out;
    }
    for (const ZipReadEntry &e : zip->entries()) {
        out.names.push_back(e.name);
        const auto data = zip->read(e, e.name, &error);
        EXPECT_TRUE(data) << error;
        out.data.push_back(data.value_or(""));
    }
    return out;
}

const std::string kPicture(5000, 'p');
const std::string kText = "{\"mv_layout\": []}";

} // namespace

TEST(ZipReader, ReadsWhatEachWriterWrites)
{
    const std::vector<std::string> names{"P/", "P/images/", "P/images/ホール.png", "P/layout.json"};
    const std::vector<std::string> data{"", "", kPicture, kText};

    const ReadBack deflated =
        readAll(bytesOf(zipOf({{names[0], ""}, {names[1], ""}, {names[2], kPicture}, {names[3], kText}})));
    EXPECT_EQ(deflated.names, names);
    EXPECT_EQ(deflated.data, data);

    std::vector<StoredZipEntry> entries;
    for (std::size_t i = 0; i < names.size(); ++i)
        entries.push_back({names[i], data[i], names[i].back() == '/', 0});
    std::string stored = storedArchive(entries);
    const ReadBack ours = readAll(stored);
    EXPECT_EQ(ours.names, names);
    EXPECT_EQ(ours.data, data);

    // A comment after the end record that holds the record's signature itself.
    stored.resize(stored.size() - 2);
    const std::string comment = "PK\x05\x06 not the end record";
    put(stored, comment.size(), 2);
    stored += comment;
    EXPECT_EQ(readAll(stored).data, data);

    const ReadBack wide = readAll(zip64Archive({{"P/layout.json", kText}, {"P/images/a.png", kPicture}}));
    EXPECT_EQ(wide.names, (std::vector<std::string>{"P/layout.json", "P/images/a.png"}));
    EXPECT_EQ(wide.data, (std::vector<std::string>{kText, kPicture}));
}

TEST(ZipReader, NamesAsZipToolsShowThem)
{
    // Not flagged UTF-8 and not valid UTF-8: code page 437. Valid UTF-8 stays as it is, flagged or
    // not, and a name ends at a NUL byte. The odd bytes are put in after libzip wrote the names.
    std::string archive =
        bytesOf(zipOf({{"P/#ber.png", "x"}, {"P/caf\xc3\xa9.png", "y"}, {"P/a.png#b", "z"}}));
    for (std::size_t at = archive.find("P/#ber"); at != std::string::npos; at = archive.find("P/#ber", at + 1))
        archive[at + 2] = '\x81';
    for (std::size_t at = archive.find("P/a.png#"); at != std::string::npos; at = archive.find("P/a.png#", at + 1))
        archive[at + 7] = '\0';
    const std::string central("PK\x01\x02", 4);
    for (std::size_t at = archive.find(central); at != std::string::npos; at = archive.find(central, at + 4))
        patch(archive, at + 8, 0, 2); // no UTF-8 flags
    EXPECT_EQ(readAll(archive).names,
              (std::vector<std::string>{"P/\xc3\xbc" "ber.png", "P/caf\xc3\xa9.png", "P/a.png"}));
}

TEST(ZipReader, DamagedArchivesAreRefusedWithTheirReason)
{
    const std::string good = bytesOf(zipOf({{"P/", ""}, {"P/layout.json", kText}, {"P/images/a.png", kPicture}}));
    const std::size_t end = good.rfind(std::string("PK\x05\x06", 4));
    const std::size_t central = find(good, "PK\x01\x02");
    const struct {
        const char *label;
        std::string bytes;
        ZipReader::Failure failure;
        const char *reason;
    } cases[] = {
        {"text", "P/layout.json", ZipReader::Failure::NotZip, "Not a zip archive"},
        {"a local header alone", good.substr(0, central), ZipReader::Failure::NotZip, "Not a zip archive"},
        {"central directory past the end", with(good, {{end + 16, good.size(), 4}}), ZipReader::Failure::Damaged,
         "Zip archive inconsistent"},
        {"more entries than the directory holds", with(good, {{end + 8, 40, 2}, {end + 10, 40, 2}}),
         ZipReader::Failure::Damaged, "Zip archive inconsistent"},
        {"second disk", with(good, {{end + 4, 1, 2}}), ZipReader::Failure::Damaged,
         "Multi-disk zip archives not supported"},
        {"broken central header", with(good, {{central + 2, 'X', 1}}), ZipReader::Failure::Damaged,
         "Zip archive inconsistent"},
        {"name past the directory", with(good, {{central + 28, 60000, 2}}), ZipReader::Failure::Damaged,
         "Zip archive inconsistent"},
        {"too many entries", bytesOf(zipOf({{"P/a", "1"}, {"P/b", "2"}, {"P/c", "3"}, {"P/d", "4"}})),
         ZipReader::Failure::TooManyEntries, "more than 3 entries"},
        {"64-bit end record missing", [&] {
             std::string b = zip64Archive({{"P/layout.json", kText}});
             b[find(b, "PK\x06\x06") + 1] = 'X';
             return b;
         }(), ZipReader::Failure::Damaged, "Zip archive inconsistent"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        ZipReader::Failure failure{};
        std::string error;
        EXPECT_FALSE(ZipReader::open(spanOf(c.bytes), 3, &failure, &error));
        EXPECT_EQ(failure, c.failure);
        EXPECT_EQ(error, c.reason);
    }
}

TEST(ZipReader, DamagedEntriesAreRefusedWithTheirReason)
{
    const std::string deflated = bytesOf(zipOf({{"P/images/a.png", kPicture}}));
    const std::string stored = storedArchive({{"P/images/a.png", kPicture, false, 0}});
    const std::size_t central = find(deflated, "PK\x01\x02");
    const std::size_t storedCentral = find(stored, "PK\x01\x02");
    const struct {
        const char *label;
        std::string bytes;
        const char *reason;
    } cases[] = {
        {"CRC", with(deflated, {{central + 16, 0x12345678, 4}}), "cannot read \"a\": CRC error"},
        {"stored CRC", with(stored, {{storedCentral + 16, 0x12345678, 4}}), "cannot read \"a\": CRC error"},
        {"garbage data", [&] {
             std::string b = deflated;
             const std::size_t dataAt = 30 + static_cast<unsigned char>(b[26]) + static_cast<unsigned char>(b[28]);
             std::memset(b.data() + dataAt, 0xFF, 8);
             return b;
         }(), "cannot read \"a\": Zlib error"},
        {"encrypted", with(deflated, {{central + 8, 1, 2}}), "cannot open \"a\": No password provided"},
        {"bzip2", with(deflated, {{central + 10, 12, 2}}), "cannot open \"a\": Compression method not supported"},
        {"local header elsewhere", with(deflated, {{central + 42, 7, 4}}),
         "cannot open \"a\": Zip archive inconsistent"},
        {"data past the end", with(deflated, {{central + 20, 100000, 4}}),
         "cannot open \"a\": Zip archive inconsistent"},
        {"stored, larger than its data", with(stored, {{storedCentral + 24, 6000, 4}}),
         "\"a\" does not hold the 6000 bytes it declares"},
        {"deflated, larger than it inflates to", with(deflated, {{central + 24, 6000, 4}}),
         "\"a\" does not hold the 6000 bytes it declares"},
        {"deflated, smaller than it inflates to", with(deflated, {{central + 24, 100, 4}}),
         "\"a\" does not hold the 100 bytes it declares"},
        {"more than deflate can make", with(deflated, {{central + 24, 0xFFFFFFF0u, 4}}),
         "\"a\" does not hold the 4294967280 bytes it declares"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        ZipReader::Failure failure{};
        std::string error;
        const auto zip = ZipReader::open(spanOf(c.bytes), 10, &failure, &error);
        ASSERT_TRUE(zip) << error;
        ASSERT_EQ(zip->entries().size(), 1u);
        EXPECT_FALSE(zip->read(zip->entries()[0], "\"a\"", &error));
        EXPECT_EQ(error.substr(0, std::strlen(c.reason)), c.reason);
    }
}
