// The zip reader on archives from libzip (deflated), from our own writer (stored), in the 64-bit
// form, and damaged in each way a header can be: every fault is refused with its reason.
#include "formats/zip_reader.hpp"

#include "formats/zip_writer.hpp"
#include "support/zip_build.hpp"

#include <zlib.h>

#include <QUtf8StringView>

#include <algorithm>
#include <cstdio>

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace kiv::formats;

namespace {

// The span borrows the string's bytes and owns nothing, so the string has to stay alive and
// unchanged for as long as the span is in use.
std::span<const std::uint8_t> spanOf(const std::string &b)
{
    return {reinterpret_cast<const std::uint8_t *>(b.data()), b.size()};
}

// Copies by length rather than up to a terminator, so the NUL bytes an archive is full of survive.
std::string bytesOf(const QByteArray &b)
{
    return b.toStdString();
}

// The archive our writer makes of these entries, as one string.
std::string storedArchive(const std::vector<StoredZipEntry> &entries)
{
    const std::optional<StoredZip> zip = layOutStoredZip(entries, nullptr);
    std::string out;
    // The pieces are views that own nothing, so they are copied into one string here, while the
    // layout and the entries are both still alive.
    for (std::string_view piece : zip->pieces)
        out += piece;
    return out;
}

// Appends the low `size` bytes of `v`, lowest first, as zip headers store numbers, and drops the
// higher ones. The signature 0x04034b50 with size 4 becomes 50 4B 03 04, the text "PK\x03\x04"
// that the tests search for.
void put(std::string &out, std::uint64_t v, int size)
{
    for (int i = 0; i < size; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Overwrites in place with the byte order of `put`. The length does not change, so offsets found
// earlier stay valid after a patch. The index is unchecked: `at + size` must not pass the end of
// the string.
void patch(std::string &bytes, std::size_t at, std::uint64_t v, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The reverse of `put`. It starts at the highest byte so that the first one ends up lowest: the
// bytes 14 03 give 0x03, then 0x0314. The cast to unsigned char keeps a byte above 0x7F from being
// sign-extended over the rest of the value.
std::uint64_t get(const std::string &bytes, std::size_t at, int size)
{
    std::uint64_t v = 0;
    for (int i = size - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
}

// Compares exactly four bytes and returns npos where there is no match. It knows nothing of
// headers and would also match inside an entry's data, so it suits these archives because their
// contents do not hold such a signature.
std::size_t find(const std::string &bytes, const char *signature, std::size_t from = 0)
{
    return bytes.find(std::string(signature, 4), from);
}

// The arguments of one `patch` call, so that a table row can state its damage as a list of offset,
// value and width.
struct Patch {
    std::size_t at;
    std::uint64_t value;
    int size;
};

// The bytes with some fields overwritten.
std::string with(std::string bytes, std::initializer_list<Patch> patches)
{
    // The patches go in as listed, on the by-value copy, so one base archive can serve many table
    // rows without a row seeing another's damage.
    for (const Patch &p : patches)
        patch(bytes, p.at, p.value, p.size);
    return bytes;
}

// How handMadeArchive lays out its entries.
struct HandMade {
    bool zip64 = false;      // every size and offset in the 64-bit extra field and end record
    bool descriptor = false; // CRC and sizes in a data descriptor after the data (local fields 0)
    // The tens are the major version and the units the minor one, so 63 means 6.3. It has no
    // effect together with `zip64`, where 45 is written instead.
    std::uint16_t versionNeeded = 20;
    // `descriptor` adds its own bit (value 8) to these, so a row need not set it here.
    std::uint16_t flags = 0; // more flag bits, in the local and central headers
};

// A stored archive written field by field: in the 64-bit form as writers of very large archives
// lay it out, or with data descriptors as a writer to a pipe does.
std::string handMadeArchive(const std::vector<std::pair<std::string, std::string>> &files, HandMade how = {})
{
    // The maximum in a 32-bit field tells a reader to take the real value from the 64-bit field or
    // record instead.
    const std::uint32_t wide = 0xFFFFFFFFu;
    const std::uint16_t flags = static_cast<std::uint16_t>(how.flags | (how.descriptor ? 8 : 0));
    std::string out;
    std::string central;
    for (const auto &[name, data] : files) {
        // Taken before the local header is written, so it is the header's own position, which the
        // central record must point to. The first entry gets 0.
        const std::uint64_t offset = out.size();
        const auto crc = static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef *>(data.data()),
                                                          static_cast<uInt>(data.size())));
        // The local header has 30 fixed bytes, and the tests patch it by offset: flags at 6,
        // method at 8, CRC at 14, compressed size at 18, size at 22, name length at 26, extra
        // field length at 28. The name starts at 30. Changing the order or width of a `put` here
        // shifts those offsets.
        put(out, 0x04034b50, 4);
        put(out, how.zip64 ? 45 : how.versionNeeded, 2);
        put(out, flags, 2);
        // Method 0, stored: the data goes in unchanged, which is why the compressed size and the
        // size below are the same number.
        put(out, 0, 2);
        put(out, 0, 4); // time and date
        put(out, how.descriptor ? 0 : crc, 4);
        // The descriptor takes precedence over the 64-bit form: with both set, this field is 0
        // rather than the maximum, and the 64-bit field below holds zeros too.
        put(out, how.descriptor ? 0 : how.zip64 ? wide : data.size(), 4);
        put(out, how.descriptor ? 0 : how.zip64 ? wide : data.size(), 4);
        put(out, name.size(), 2);
        // The extra field takes 20 bytes: 2 for its id, 2 for its length and 16 for two 8-byte
        // values.
        put(out, how.zip64 ? 20 : 0, 2);
        out += name;
        if (how.zip64) {
            put(out, 1, 2);
            put(out, 16, 2);
            // The size comes first and the compressed size second, the opposite of the order in
            // the fixed header. The two are equal here, but tests that patch one of them depend on
            // this order.
            put(out, how.descriptor ? 0 : data.size(), 8);
            put(out, how.descriptor ? 0 : data.size(), 8);
        }
        out += data;
        // The descriptor takes 16 bytes in the 32-bit form (signature, CRC and two 4-byte sizes)
        // and 24 in the 64-bit form, where the sizes have 8 bytes each.
        if (how.descriptor) {
            put(out, 0x08074b50, 4);
            put(out, crc, 4);
            put(out, data.size(), how.zip64 ? 8 : 4);
            put(out, data.size(), how.zip64 ? 8 : 4);
        }

        // The central record has 46 fixed bytes. The tests rely on these offsets: flags at 8,
        // method at 10, CRC at 16, compressed size at 20, size at 24, name length at 28, comment
        // length at 32, local header offset at 42. Records gather in their own string because the
        // directory follows the last entry's data.
        put(central, 0x02014b50, 4);
        put(central, 45, 2);
        put(central, how.zip64 ? 45 : how.versionNeeded, 2);
        put(central, flags, 2);
        put(central, 0, 2);
        put(central, 0, 4);
        // The real CRC goes in here even with a descriptor, where the local header has 0, so the
        // central record is complete in both forms.
        put(central, crc, 4);
        put(central, how.zip64 ? wide : data.size(), 4);
        put(central, how.zip64 ? wide : data.size(), 4);
        put(central, name.size(), 2);
        // 28 bytes of extra field: 4 for id and length, then three 8-byte values. The local header
        // has one value fewer, as it does not give an offset.
        put(central, how.zip64 ? 4 + 24 : 0, 2);
        put(central, 0, 2);
        put(central, 0, 2);
        put(central, 0, 2);
        put(central, 0, 4);
        put(central, how.zip64 ? wide : offset, 4);
        central += name;
        if (how.zip64) {
            put(central, 1, 2);
            put(central, 24, 2);
            put(central, data.size(), 8); // size, compressed size, offset: the order of the field
            put(central, data.size(), 8);
            put(central, offset, 8);
        }
    }
    // Taken before the records are appended, so it is where the directory begins, directly after
    // the last entry. With no files it is 0.
    const std::uint64_t centralAt = out.size();
    out += central;
    if (how.zip64) {
        // Remembered for the locator, which has to say where the 64-bit end record starts.
        const std::uint64_t end64At = out.size();
        put(out, 0x06064b50, 4);
        // The record's length without its signature and this field: 56 bytes in all, less 4 and 8,
        // is 44. The tests patch or read its disk number at 16, the directory's size at 40 and its
        // offset at 48.
        put(out, 44, 8);
        put(out, 45, 2);
        put(out, 45, 2);
        put(out, 0, 4);
        put(out, 0, 4);
        put(out, files.size(), 8);
        put(out, files.size(), 8);
        put(out, central.size(), 8);
        put(out, centralAt, 8);
        // The locator is 20 bytes long and stands right before the ordinary end record. Its disk
        // number is at 4, the position of the 64-bit end record at 8 and the count of disks at 16.
        put(out, 0x07064b50, 4);
        put(out, 0, 4);
        put(out, end64At, 8);
        put(out, 1, 4);
    }
    // The end record is 22 bytes without a comment. The tests patch it by offset: disk number at
    // 4, directory's disk at 6, entries on this disk at 8, entries in all at 10, directory size at
    // 12, directory offset at 16, comment length at 20.
    put(out, 0x06054b50, 4);
    put(out, 0, 2);
    put(out, 0, 2);
    // The counts have two bytes, so their maximum is 0xFFFF and not `wide`; it sends the reader to
    // the 64-bit end record in the same way.
    put(out, how.zip64 ? 0xFFFF : files.size(), 2);
    put(out, how.zip64 ? 0xFFFF : files.size(), 2);
    put(out, how.zip64 ? wide : central.size(), 4);
    put(out, how.zip64 ? wide : centralAt, 4);
    put(out, 0, 2);
    return out;
}

std::string zip64Archive(const std::vector<std::pair<std::string, std::string>> &files)
{
    return handMadeArchive(files, {.zip64 = true});
}

// The two lists run in parallel: the same index is the same entry, in the order the reader gives
// them.
struct ReadBack {
    std::vector<std::string> names;
    std::vector<std::string> data;
};

// Opens an archive that should be good and reads every entry. A failure is reported to the running
// test without ending it, since a function that returns a value cannot use the ASSERT macros. The
// caller gets whatever was read so far, and nothing at all if the archive does not open.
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
        // The second argument is what an error message calls the entry, here its own name.
        const auto data = zip->read(e, e.name, &error);
        EXPECT_TRUE(data) << error;
        // A failed read still adds an empty string, so that names and data keep the same index.
        out.data.push_back(data.value_or(""));
    }
    return out;
}

// One repeated letter deflates to very little, so the compressed size and the size differ widely.
// The length 5000 is also written out in the expected messages about sizes, so the two have to
// change together.
const std::string kPicture(5000, 'p');
const std::string kText = "{\"mv_layout\": []}";

} // namespace

// The same four entries go through libzip and through our writer, forwards and reversed, and must
// come back with the same names and bytes in the archive's order. The edge cases after them are an
// archive without entries, an entry without a name and the 64-bit form.
TEST(ZipReader, ReadsWhatEachWriterWrites)
{
    const std::vector<std::string> names{"P/", "P/images/", "P/images/ホール.png", "P/layout.json"};
    const std::vector<std::string> data{"", "", kPicture, kText};

    const ReadBack deflated =
        readAll(bytesOf(zipOf({{names[0], ""}, {names[1], ""}, {names[2], kPicture}, {names[3], kText}})));
    EXPECT_EQ(deflated.names, names);
    EXPECT_EQ(deflated.data, data);

    std::vector<StoredZipEntry> entries;
    // A trailing slash marks a folder, and the third value passes that on to the writer. `back()`
    // needs a name that is not empty, which holds for all four.
    for (std::size_t i = 0; i < names.size(); ++i)
        entries.push_back({names[i], data[i], names[i].back() == '/', 0});
    std::string stored = storedArchive(entries);
    const ReadBack ours = readAll(stored);
    EXPECT_EQ(ours.names, names);
    EXPECT_EQ(ours.data, data);
    // Nothing but the end record: no entries. An empty folder last: its data ends exactly where
    // the central directory starts.
    EXPECT_EQ(storedArchive({}).size(), 22u);
    EXPECT_TRUE(readAll(storedArchive({})).names.empty());
    // An entry without a name or data: its local header ends where the central directory starts,
    // and its central record is no more than its fixed fields and ends the directory.
    const ReadBack bare = readAll(handMadeArchive({{"", ""}}));
    EXPECT_EQ(bare.names, std::vector<std::string>{""});
    EXPECT_EQ(bare.data, std::vector<std::string>{""});
    const ReadBack reversed = readAll(storedArchive({entries.rbegin(), entries.rend()}));
    EXPECT_EQ(reversed.names, (std::vector<std::string>{names.rbegin(), names.rend()}));
    EXPECT_EQ(reversed.data, (std::vector<std::string>{data.rbegin(), data.rend()}));

    // A comment after the end record that holds the record's signature itself.
    stored.resize(stored.size() - 2);
    // This signature now comes last in the archive, so a search backwards from the end meets it
    // before the real record. The reader has to pass it over, or the entries would not read back.
    const std::string comment = "PK\x05\x06 not the end record";
    // The cut above removed the comment length of 0 that ended the archive. The new length goes in
    // its place, followed by that many bytes, so the end record is valid again.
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
        bytesOf(zipOf({{"P/#ber.png", "x"}, {"P/caf\xc3\xa9.png", "y"}, {"P/a.png#b", "z"}, {"P/#a.png", "w"}}));
    // A name stands in both the local header and the central record, so the loop changes every
    // occurrence to keep the two alike. One byte replaces one byte, so lengths and offsets still
    // hold.
    for (std::size_t at = archive.find("P/#ber"); at != std::string::npos; at = archive.find("P/#ber", at + 1))
        archive[at + 2] = '\x81';
    // 0x80, the first byte past ASCII, is the table's first letter.
    for (std::size_t at = archive.find("P/#a."); at != std::string::npos; at = archive.find("P/#a.", at + 1))
        archive[at + 2] = '\x80';
    // The `#` is the eighth byte of "P/a.png#", at index 7. The NUL there leaves "P/a.png" as the
    // name, although the stored name length still counts the bytes after it.
    for (std::size_t at = archive.find("P/a.png#"); at != std::string::npos; at = archive.find("P/a.png#", at + 1))
        archive[at + 7] = '\0';
    const std::string central("PK\x01\x02", 4);
    // The flags are at offset 8 of a central record. With them at 0, the reader must judge from
    // the bytes alone: 0x81 is not valid UTF-8 and becomes ü by code page 437, while the é already
    // is valid and stays.
    for (std::size_t at = archive.find(central); at != std::string::npos; at = archive.find(central, at + 4))
        patch(archive, at + 8, 0, 2); // no UTF-8 flags
    // The literals are split after \xbc and \x87 because the letters that follow are hexadecimal
    // digits and would otherwise be read as part of the escape.
    EXPECT_EQ(readAll(archive).names,
              (std::vector<std::string>{"P/\xc3\xbc" "ber.png", "P/caf\xc3\xa9.png", "P/a.png", "P/\xc3\x87" "a.png"}));
}

TEST(ZipReader, StrictRulesKeepWhatZipToolsWrite)
{
    // Each row is on the accepting side of a rule that refuses its neighbour in the tables below.
    const std::vector<std::pair<std::string, std::string>> files{{"P/layout.json", kText}, {"P/images/a.png", kPicture}};
    const std::vector<std::string> names{"P/layout.json", "P/images/a.png"};
    const std::vector<std::string> data{kText, kPicture};
    // Each archive below holds the same two files, so one pair of expected lists serves the whole
    // table.
    const struct {
        const char *label;
        std::string bytes;
    } cases[] = {
        {"data descriptors", handMadeArchive(files, {.descriptor = true})},
        {"data descriptors, 64-bit", handMadeArchive(files, {.zip64 = true, .descriptor = true})},
        {"data descriptors, local header with the values", [&] {
             // As some writers do: the descriptor flag, yet the CRC and sizes also in the local header.
             std::string b = handMadeArchive(files, {.descriptor = true});
             // The same files without descriptors, whose local headers hold the real values to
             // copy from.
             const std::string plain = handMadeArchive(files);
             // Two positions advance together, one per archive, because the headers drift apart:
             // each descriptor adds 16 bytes, so the second header in `b` lies 16 bytes further on
             // than in `plain`. The 12 bytes copied from offset 14 are the CRC and the two sizes.
             for (std::size_t at = find(b, "PK\x03\x04"), k = find(plain, "PK\x03\x04"); at != std::string::npos;
                  at = find(b, "PK\x03\x04", at + 4), k = find(plain, "PK\x03\x04", k + 4))
                 b.replace(at + 14, 12, plain.substr(k + 14, 12));
             return b;
         }()},
        {"version needed 6.3, the last the format defines", handMadeArchive(files, {.versionNeeded = 63})},
        {"version needed with the writer's system in the upper byte", handMadeArchive(files, {.versionNeeded = 0x0314})},
        {"deflate option flags", handMadeArchive(files, {.flags = 0x0006})},
        {"the UTF-8 flag on valid UTF-8", handMadeArchive(files, {.flags = 0x0800})},
        {"64-bit, local headers with only the size in the 64-bit field", [&] {
             std::string b = zip64Archive(files);
             for (std::size_t at = find(b, "PK\x03\x04"); at != std::string::npos; at = find(b, "PK\x03\x04", at + 4))
                 patch(b, at + 18, get(b, at + 30 + get(b, at + 26, 2) + 4 + 8, 8), 4);
             return b;
         }()},
        // As Python's zipfile writes them: only the values that need 64 bits are at their maximum.
        {"64-bit, only the directory's offset in the 64-bit end record", [&] {
             std::string b = zip64Archive(files);
             // Searched from the back because the end record is the last thing in the archive.
             const std::size_t end = b.rfind(std::string("PK\x05\x06", 4));
             const std::size_t end64 = find(b, "PK\x06\x06");
             // Both counts and the directory's size get their real values, so the offset at 16 is
             // the one field left at its maximum. The reader must still take that one from the
             // 64-bit record.
             patch(b, end + 8, files.size(), 2);
             patch(b, end + 10, files.size(), 2);
             patch(b, end + 12, get(b, end64 + 40, 8), 4);
             return b;
         }()},
        {"64-bit, only the entry count in the 64-bit end record", [&] {
             std::string b = zip64Archive(files);
             const std::size_t end = b.rfind(std::string("PK\x05\x06", 4));
             const std::size_t end64 = find(b, "PK\x06\x06");
             // The mirror image of the row before: size and offset are real here, and the two
             // counts stay at 0xFFFF.
             patch(b, end + 12, get(b, end64 + 40, 8), 4);
             patch(b, end + 16, get(b, end64 + 48, 8), 4);
             return b;
         }()},
        {"64-bit, central records with only the local header's offset in the 64-bit field", [&] {
             std::string b = zip64Archive(files);
             for (std::size_t at = find(b, "PK\x01\x02"); at != std::string::npos; at = find(b, "PK\x01\x02", at + 4)) {
                 // Past the 46 fixed bytes, the name and the 4-byte head of the extra field, this
                 // is the first of the three 64-bit values: size, compressed size, offset.
                 const std::size_t field = at + 46 + get(b, at + 28, 2) + 4;
                 const std::uint64_t size = get(b, field, 8);
                 const std::uint64_t offset = get(b, field + 16, 8);
                 // The compressed size also gets `size`, which is right because the entries are
                 // stored.
                 patch(b, at + 20, size, 4);
                 patch(b, at + 24, size, 4);
                 // The 64-bit field holds values just for the fixed fields that are at their
                 // maximum, in their order. With both sizes real, the offset is the one left and
                 // so has to move from the third place to the first.
                 patch(b, field, offset, 8); // the field's first value is now the offset
             }
             return b;
         }()},
        {"64-bit, locator counting no disks", [&] {
             std::string b = zip64Archive(files);
             // Offset 16 of the locator is its count of disks. A 0 there is accepted like the
             // usual 1, while the refusals below include a count of 2.
             patch(b, find(b, "PK\x06\x07") + 16, 0, 4);
             return b;
         }()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        const ReadBack back = readAll(c.bytes);
        EXPECT_EQ(back.names, names);
        EXPECT_EQ(back.data, data);
    }
}

// Rows start from a sound archive, or a piece of one, and bring in a fault that `open` must find
// before an entry is read. Both the kind of failure and the whole message are compared, so
// rewording a message in the reader means changing it here too.
TEST(ZipReader, DamagedArchivesAreRefusedWithTheirReason)
{
    // Three entries, exactly the limit given to `open` below, so these rows are not refused for
    // their number. The row for too many entries has four.
    const std::string good = bytesOf(zipOf({{"P/", ""}, {"P/layout.json", kText}, {"P/images/a.png", kPicture}}));
    const std::size_t end = good.rfind(std::string("PK\x05\x06", 4));
    const std::size_t central = find(good, "PK\x01\x02");
    const std::size_t lastCentral = good.rfind(std::string("PK\x01\x02", 4));
    // Read from the archive and not written as numbers, since they depend on what libzip produced.
    // The expected messages are built from them.
    const std::size_t cdOffset = static_cast<std::size_t>(get(good, end + 16, 4));
    // A central record takes at least 46 bytes, so a directory of this size cannot hold more than
    // `cdSize / 46` of them. The row that counts one more must be refused from the numbers alone.
    const std::size_t cdSize = static_cast<std::size_t>(get(good, end + 12, 4));
    // One entry of each kind, our writer's (stored) and libzip's (deflated).
    const std::string stored =
        storedArchive({{"P/a", "xxxx", false, 0}, {"P/b", "yyyy", false, 0}, {"P/c", "zzzz", false, 0}});
    const std::size_t storedCentral = find(stored, "PK\x01\x02");
    // A single entry, so its local header starts at 0 and the header's field offsets can be used
    // directly as positions in the archive: 8 is the method, 22 the size.
    const std::string deflated = bytesOf(zipOf({{"P/images/a.png", kPicture}}));
    const std::size_t deflatedCentral = find(deflated, "PK\x01\x02");
    const std::string wide = zip64Archive({{"P/layout.json", kText}});
    const std::size_t wideEnd64 = find(wide, "PK\x06\x06");
    const std::size_t wideLocator = find(wide, "PK\x06\x07");
    // Eight lowercase hexadecimal digits with leading zeros, as the reader's message prints a CRC.
    // The value comes from offset 14, the CRC in the first local header.
    const std::string localCrc = [&] {
        char text[16];
        std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(get(deflated, 14, 4)));
        return std::string(text);
    }();
    const std::uint64_t deflatedSize = get(deflated, 18, 4);
    const std::string damaged = "the end record is damaged: ";
    const std::string utf8Name = bytesOf(zipOf({{"P/ホール.png", "x"}}));
    const struct {
        const char *label;
        std::string bytes;
        ZipReader::Failure failure;
        std::string reason;
    } cases[] = {
        {"text", "P/layout.json", ZipReader::Failure::NotZip, "Not a zip archive"},
        {"a local header alone", good.substr(0, central), ZipReader::Failure::NotZip, "Not a zip archive"},
        {"central directory past the end", with(good, {{end + 16, good.size(), 4}}), ZipReader::Failure::Damaged,
         "the central directory (" + std::to_string(cdSize) + " bytes at offset " + std::to_string(good.size()) +
             ") does not lie before the end record"},
        {"central directory reaching into the end record", with(good, {{end + 12, cdSize + 1, 4}}),
         ZipReader::Failure::Damaged,
         "the central directory (" + std::to_string(cdSize + 1) + " bytes at offset " + std::to_string(cdOffset) +
             ") does not lie before the end record"},
        {"a count one short of the records", with(good, {{end + 8, 2, 2}, {end + 10, 2, 2}}), ZipReader::Failure::Damaged,
         "the central directory holds " + std::to_string(cdOffset + cdSize - lastCentral) + " bytes past its 2 records"},
        {"no records counted", with(good, {{end + 8, 0, 2}, {end + 10, 0, 2}}), ZipReader::Failure::Damaged,
         "the central directory holds " + std::to_string(cdSize) + " bytes past its 0 records"},
        {"a comment that runs past the archive", with(good, {{end + 20, 1, 2}}), ZipReader::Failure::Damaged,
         "the end record's comment of 1 bytes runs past the end of the archive"},
        {"one entry more than the directory can hold",
         with(good, {{end + 8, cdSize / 46 + 1, 2}, {end + 10, cdSize / 46 + 1, 2}}), ZipReader::Failure::Damaged,
         "the end record counts " + std::to_string(cdSize / 46 + 1) + " entries, more than the central directory's " +
             std::to_string(cdSize) + " bytes can hold"},
        // One damaged disk field is damage; a split archive shows in two.
        {"a damaged disk number", with(good, {{end + 4, 1, 2}}), ZipReader::Failure::Damaged,
         damaged + "its disk number is 1 where its other fields describe one disk"},
        {"a damaged directory disk", with(good, {{end + 6, 3, 2}}), ZipReader::Failure::Damaged,
         damaged + "it places the central directory on disk 3 where its other fields describe one disk"},
        {"a damaged count of this disk's entries", with(good, {{end + 8, 2, 2}}), ZipReader::Failure::Damaged,
         damaged + "it counts 2 entries on this disk but 3 in all"},
        // A 64-bit locator as the first bytes of the archive is still read (and has no record before it).
        {"a 64-bit locator at the very start", wide.substr(wideLocator), ZipReader::Failure::Damaged,
         "the 64-bit end record is missing or damaged"},
        {"a split archive", with(good, {{end + 4, 1, 2}, {end + 6, 1, 2}}), ZipReader::Failure::Damaged,
         "the end record describes an archive split over several disks, which is not supported"},
        {"broken central header", with(good, {{central + 2, 'X', 1}}), ZipReader::Failure::Damaged,
         "central record 1 does not start with its signature"},
        {"name past the directory", with(good, {{central + 28, 60000, 2}}), ZipReader::Failure::Damaged,
         "central record 1 runs past the end of the central directory"},
        // The bound that keeps a central record inside the directory: one byte of comment too many.
        {"last central record one byte past the directory",
         with(good, {{lastCentral + 32, get(good, lastCentral + 32, 2) + 1, 2}}), ZipReader::Failure::Damaged,
         "central record 3 runs past the end of the central directory"},
        {"last central header cut by the directory's end", with(good, {{end + 12, lastCentral - cdOffset + 40, 4}}),
         ZipReader::Failure::Damaged, "central record 3 runs past the end of the central directory"},
        {"too many entries", bytesOf(zipOf({{"P/a", "1"}, {"P/b", "2"}, {"P/c", "3"}, {"P/d", "4"}})),
         ZipReader::Failure::TooManyEntries, "more than 3 entries"},
        {"64-bit end record missing", with(wide, {{wideEnd64 + 1, 'X', 1}}), ZipReader::Failure::Damaged,
         "the 64-bit end record is missing or damaged"},
        {"64-bit end record with a damaged disk number", with(wide, {{wideEnd64 + 16, 2, 4}}),
         ZipReader::Failure::Damaged,
         "the 64-bit end record is damaged: its disk number is 2 where its other fields describe one disk"},
        {"64-bit locator counting two disks", with(wide, {{wideLocator + 16, 2, 4}}), ZipReader::Failure::Damaged,
         "the 64-bit end record locator is damaged: it counts 2 disks where its other field describes one disk"},
        {"64-bit locator placing the record on disk 1 of one", with(wide, {{wideLocator + 4, 1, 4}, {wideLocator + 16, 1, 4}}),
         ZipReader::Failure::Damaged,
         "the 64-bit end record locator is damaged: it places the 64-bit end record on disk 1 where its other field describes one disk"},
        {"64-bit locator of a split archive", with(wide, {{wideLocator + 4, 1, 4}, {wideLocator + 16, 2, 4}}),
         ZipReader::Failure::Damaged,
         "the 64-bit end record locator describes an archive split over several disks, which is not supported"},
        {"64-bit sizes missing", with(wide, {{find(wide, "PK\x01\x02") + 46 + 13, 0x9999, 2}}),
         ZipReader::Failure::Damaged, "entry \"P/layout.json\": its 64-bit sizes are missing from its central record"},

        // The local header against its central record.
        {"local header names another file", [&] {
             // Both names have 14 bytes, so the header's name length still fits and the name is
             // the one thing that differs.
             std::string b = deflated;
             b.replace(30, 14, "../../evil.png");
             return b;
         }(), ZipReader::Failure::Damaged, "entry \"P/images/a.png\": local header names \"../../evil.png\""},
        {"local name with raw bytes, read as code page 437", [&] {
             std::string b = deflated;
             // "P/images/" has 9 letters, so this overwrites the "a" and the dot after it. Code
             // page 437 makes 0xFF a no-break space, U+00A0, and the control byte 0x01 is shown as
             // a question mark.
             b.replace(30 + 9, 2, "\xff\x01");
             return b;
         }(), ZipReader::Failure::Damaged, "entry \"P/images/a.png\": local header names \"P/images/\u00a0?png\""},
        {"local name with raw bytes, flagged UTF-8", [&] {
             std::string b = utf8Name;
             // Overwrites the first two of the three bytes of ホ. The third is left as a lone
             // continuation byte, so the message shows three question marks, one for each byte.
             b.replace(30 + 2, 2, "\xff\x01");
             return b;
         }(), ZipReader::Failure::Damaged, "entry \"P/ホール.png\": local header names \"P/???ール.png\""},
        {"local header gives another method", with(deflated, {{8, 0, 2}}), ZipReader::Failure::Damaged,
         "entry \"P/images/a.png\": local header gives compression method 0, the central directory 8"},
        {"local header gives another CRC", with(deflated, {{deflatedCentral + 16, 0x12345678, 4}}),
         ZipReader::Failure::Damaged,
         "entry \"P/images/a.png\": local header gives CRC " + localCrc + ", the central directory 12345678"},
        {"local header gives another compressed size", with(deflated, {{deflatedCentral + 20, deflatedSize + 1, 4}}),
         ZipReader::Failure::Damaged,
         "entry \"P/images/a.png\": local header gives a compressed size of " + std::to_string(deflatedSize) +
             " bytes, the central directory " + std::to_string(deflatedSize + 1)},
        {"local header gives another size", with(deflated, {{22, 4999, 4}}), ZipReader::Failure::Damaged,
         "entry \"P/images/a.png\": local header gives a size of 4999 bytes, the central directory 5000"},
        {"local header without a data descriptor leaving the size at 0", with(deflated, {{22, 0, 4}}),
         ZipReader::Failure::Damaged,
         "entry \"P/images/a.png\": local header gives a size of 0 bytes, the central directory 5000"},
        {"local 64-bit sizes that differ", [&] {
             std::string b = wide;
             // Position 47 is past the 30 fixed bytes, the 13 of the name and the 4-byte head of
             // the 64-bit field: its first value, the size. It becomes 18 where the central record
             // says 17.
             patch(b, 30 + 13 + 4, kText.size() + 1, 8);
             return b;
         }(), ZipReader::Failure::Damaged,
         "entry \"P/layout.json\": local header gives a size of " + std::to_string(kText.size() + 1) +
             " bytes, the central directory " + std::to_string(kText.size())},
        {"descriptor flag, yet another CRC in the local header", [&] {
             std::string b = handMadeArchive({{"P/a", "x"}}, {.descriptor = true});
             // With a descriptor the CRC here is 0, which the reader accepts as left open. A value
             // other than 0 has to agree with the central record.
             patch(b, 14, 1, 4);
             return b;
         }(), ZipReader::Failure::Damaged, "entry \"P/a\": local header gives CRC 00000001, the central directory 8cdc1683"},
        {"local header elsewhere", with(deflated, {{deflatedCentral + 42, 7, 4}}), ZipReader::Failure::Damaged,
         "entry \"P/images/a.png\": no local header at offset 7"},
        {"local header in the central directory", with(deflated, {{deflatedCentral + 42, deflatedCentral, 4}}),
         ZipReader::Failure::Damaged,
         "entry \"P/images/a.png\": no local header at offset " + std::to_string(deflatedCentral)},
        {"local header running one byte into the central directory",
         with(deflated, {{28, deflatedCentral + 1 - 30 - 14, 2}}),
         ZipReader::Failure::Damaged, "entry \"P/images/a.png\": its local header runs into the central directory"},

        // Entries whose bytes are shared.
        {"data running into the central directory",
         with(stored, {{stored.find("P/c") - 30 + 18, 5, 4},
                       {stored.find("P/c") - 30 + 22, 5, 4},
                       {stored.rfind(std::string("PK\x01\x02", 4)) + 20, 5, 4},
                       {stored.rfind(std::string("PK\x01\x02", 4)) + 24, 5, 4}}),
         ZipReader::Failure::Damaged, "entry \"P/c\": its data runs into the central directory"},
        {"the data descriptor running into the central directory", [&] {
             // The descriptor is announced but missing: the data ends right at the directory.
             std::string b = handMadeArchive({{"P/a", "x"}}, {.descriptor = true});
             const std::size_t cd = find(b, "PK\x01\x02");
             // Removes the 16-byte descriptor that stands right before the directory, while the
             // flag still announces it.
             b.erase(cd - 16, 16);
             // The directory has moved 16 bytes forward, so the end record must say so or the
             // archive would be refused for that instead. Its offset field is at 16 of 22 bytes,
             // which is 6 from the end.
             patch(b, b.size() - 6, cd - 16, 4);
             return b;
         }(), ZipReader::Failure::Damaged, "entry \"P/a\": its data runs into the central directory"},
        {"data of one entry one byte over the next one's header",
         with(stored, {{18, 5, 4}, {22, 5, 4}, {storedCentral + 20, 5, 4}, {storedCentral + 24, 5, 4}}),
         ZipReader::Failure::Damaged, "entries \"P/a\" and \"P/b\" overlap"},
        {"two entries of one local header (the overlapping zip bomb)", [&] {
             // The names are the same on purpose: the second record will point at the first
             // header, and a different name there would be refused as a mismatch before any
             // overlap came up.
             std::string b = storedArchive({{"P/a", "xxxx", false, 0}, {"P/a", "xxxx", false, 0}});
             // Offset 42 of the last central record is the position of its local header. Set to 0,
             // it makes both records claim the first entry's bytes.
             patch(b, b.rfind(std::string("PK\x01\x02", 4)) + 42, 0, 4);
             return b;
         }(), ZipReader::Failure::Damaged, "entries \"P/a\" and \"P/a\" overlap"},

        // Names and features this reader cannot honour.
        {"a name flagged UTF-8 that is not", [&] {
             std::string b = utf8Name;
             // Searching again from the same position still advances, because the byte just
             // changed no longer matches. Both copies of the name are altered alike, so this does
             // not turn into a mismatch between the headers.
             for (std::size_t at = b.find("\xe3\x83\x9b"); at != std::string::npos; at = b.find("\xe3\x83\x9b", at))
                 b[at] = '\xff';
             return b;
         }(), ZipReader::Failure::Damaged, "entry 1 \"P/???ール.png\": its name is flagged UTF-8 but is not UTF-8"},
        {"version needed 6.4", handMadeArchive({{"P/a", "x"}}, {.versionNeeded = 64}), ZipReader::Failure::Damaged,
         "entry \"P/a\" needs zip version 6.4 to extract, later than any this reader knows"},
        {"compressed patched data", handMadeArchive({{"P/a", "x"}}, {.flags = 0x0020}), ZipReader::Failure::Damaged,
         "entry \"P/a\": flag bit 5 (compressed patched data) is not supported"},
        {"strong encryption, in the local header only", [&] {
             std::string b = handMadeArchive({{"P/a", "x"}});
             // Offset 6 holds the local header's flags, and 0x0041 sets bits 0 and 6. The central
             // record keeps 0, so the reader finds this only by looking at the local flags as
             // well.
             patch(b, 6, 0x0041, 2);
             return b;
         }(), ZipReader::Failure::Damaged, "entry \"P/a\": flag bit 6 (strong encryption) is not supported"},
        {"masked local header", handMadeArchive({{"P/a", "x"}}, {.flags = 0x2000}), ZipReader::Failure::Damaged,
         "entry \"P/a\": flag bit 13 (masked local header) is not supported"},
        {"a reserved flag bit", handMadeArchive({{"P/a", "x"}}, {.flags = 0x8000}), ZipReader::Failure::Damaged,
         "entry \"P/a\": flag bit 15 (reserved) is not supported"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        ZipReader::Failure failure{};
        std::string error;
        // The limit of 3 is what the row with four entries runs into.
        EXPECT_FALSE(ZipReader::open(spanOf(c.bytes), 3, &failure, &error));
        EXPECT_EQ(failure, c.failure);
        EXPECT_EQ(error, c.reason);
        // A reason is one line of text: never a raw byte of the archive.
        EXPECT_TRUE(QUtf8StringView(error).isValidUtf8()) << error;
        // The test for `ch >= 0` matters where char is signed: the bytes of a UTF-8 letter such as
        // ホ are negative there and would otherwise count as control characters.
        EXPECT_TRUE(std::none_of(error.begin(), error.end(), [](char ch) { return ch >= 0 && ch < 0x20; })) << error;
    }
}

// These archives open without complaint and fail when the entry is read. That is why most faults
// go into both headers alike: a difference between the two would already be refused by `open`, as
// in the test above.
TEST(ZipReader, DamagedEntriesAreRefusedWithTheirReason)
{
    const std::string deflated = bytesOf(zipOf({{"P/images/a.png", kPicture}}));
    const std::string stored = storedArchive({{"P/images/a.png", kPicture, false, 0}});
    const std::size_t central = find(deflated, "PK\x01\x02");
    const std::size_t storedCentral = find(stored, "PK\x01\x02");
    // How far the data shrinks is up to the compressor, so the limit and the messages are worked
    // out from the archive's own number.
    const std::uint64_t compressed = get(deflated, 18, 4);
    // The largest size deflate can make of the compressed bytes (1032 to 1, and a little).
    const std::uint64_t most = compressed * 1032 + 64;
    // A field set alike in the local header (at `local`) and the central record (at `central`).
    auto both = [](const std::string &bytes, std::size_t centralAt, std::size_t local, std::size_t centralField,
                   std::uint64_t value, int size) {
        // The local position needs no base because the one entry's header starts at 0, while the
        // central field counts from where its record was found.
        return with(bytes, {{local, value, size}, {centralAt + centralField, value, size}});
    };
    const struct {
        const char *label;
        std::string bytes;
        std::string reason;
    } cases[] = {
        {"CRC", both(deflated, central, 14, 16, 0x12345678, 4), "cannot read \"a\": CRC error"},
        {"stored CRC", both(stored, storedCentral, 14, 16, 0x12345678, 4), "cannot read \"a\": CRC error"},
        {"garbage data", [&] {
             std::string b = deflated;
             // The data follows the name and the extra field. Taking just the low byte of each
             // length is enough while both are below 256.
             const std::size_t dataAt = 30 + static_cast<unsigned char>(b[26]) + static_cast<unsigned char>(b[28]);
             // Deflate reads bits from the lowest up, so a first byte of 0xFF announces a last
             // block of type 3, which the format reserves, and inflating stops with an error at
             // once.
             std::memset(b.data() + dataAt, 0xFF, 8);
             return b;
         }(), "cannot read \"a\": Zlib error"},
        {"encrypted", with(deflated, {{central + 8, 1, 2}}), "cannot open \"a\": No password provided"},
        {"bzip2", both(deflated, central, 8, 10, 12, 2), "cannot open \"a\": Compression method not supported"},
        {"stored, larger than its data", both(stored, storedCentral, 22, 24, 6000, 4),
         "\"a\" does not hold the 6000 bytes it declares"},
        {"stored, smaller than its data", both(stored, storedCentral, 22, 24, 4999, 4),
         "\"a\" does not hold the 4999 bytes it declares"},
        {"deflated, larger than it inflates to", both(deflated, central, 22, 24, 6000, 4),
         "\"a\" does not hold the 6000 bytes it declares"},
        {"deflated, smaller than it inflates to", both(deflated, central, 22, 24, 100, 4),
         "\"a\" does not hold the 100 bytes it declares"},
        // The size cap of deflated entries, on each side of it: nothing of that size is made past it.
        {"deflated, the most deflate can make", both(deflated, central, 22, 24, most, 4),
         "\"a\" does not hold the " + std::to_string(most) + " bytes it declares"},
        {"deflated, one byte more than deflate can make", both(deflated, central, 22, 24, most + 1, 4),
         "\"a\" declares " + std::to_string(most + 1) + " bytes, more than its " + std::to_string(compressed) +
             " compressed bytes can inflate to"},
        {"deflated, 4 GiB", both(deflated, central, 22, 24, 0xFFFFFFF0u, 4),
         "\"a\" declares 4294967280 bytes, more than its " + std::to_string(compressed) +
             " compressed bytes can inflate to"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        ZipReader::Failure failure{};
        std::string error;
        const auto zip = ZipReader::open(spanOf(c.bytes), 10, &failure, &error);
        // Ends the test if the archive does not open, as the lines after it use the reader.
        ASSERT_TRUE(zip) << error;
        ASSERT_EQ(zip->entries().size(), 1u);
        // The label passed here is what the expected messages quote, so they say "a" and not the
        // entry's path.
        EXPECT_FALSE(zip->read(zip->entries()[0], "\"a\"", &error));
        // Compares just the beginning of the message, so any further detail after the reason does
        // not matter.
        EXPECT_EQ(error.substr(0, c.reason.size()), c.reason);
    }
}

// An entry filled in by hand has not been through the checks of `open`, so `read` has to hold its
// offset and length against the archive itself. The rows stand on both sides of that limit, for an
// empty range and for one of four bytes.
TEST(ZipReader, ReadChecksThatAnEntryMadeElsewhereLiesInTheArchive)
{
    const std::string archive = storedArchive({{"P/a", "abcd", false, 0}});
    ZipReader::Failure failure{};
    std::string error;
    const auto zip = ZipReader::open(spanOf(archive), 10, &failure, &error);
    ASSERT_TRUE(zip) << error;
    const std::uint64_t size = archive.size();
    // The positions count from the end of the whole archive, so the accepted four bytes are the
    // tail of the end record and not the data of "P/a". The length is judged together with the
    // offset: at `size - 4`, 4 bytes fit and 5 do not.
    const struct {
        const char *label;
        std::uint64_t at;
        std::uint64_t length;
        bool inside;
    } cases[] = {
        {"nothing, at the end", size, 0, true},
        {"nothing, one past the end", size + 1, 0, false},
        {"the last bytes", size - 4, 4, true},
        {"one byte more than is left", size - 4, 5, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        ZipReadEntry entry;
        entry.dataOffset = c.at;
        entry.compressedSize = entry.size = c.length;
        // `substr` throws for a start past the end, so the row at `size + 1` is brought back to
        // `size` and gives an empty string. A length that is too large is simply cut, leaving 4
        // bytes in the last row.
        const std::string expected = archive.substr(std::min<std::size_t>(c.at, archive.size()), c.length);
        // The CRC fits the bytes that are there, so an accepted row passes the checksum and a
        // refused one can be put down to its position.
        entry.crc = static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef *>(expected.data()), static_cast<uInt>(expected.size())));
        const auto data = zip->read(entry, "\"a\"", &error);
        if (c.inside) {
            // Compares the optional with the string directly, so a refused read counts as unequal
            // and its message is printed.
            EXPECT_EQ(data, expected) << error;
        } else {
            EXPECT_FALSE(data);
            EXPECT_EQ(error, "cannot open \"a\": its data lies outside the archive");
        }
    }
}
