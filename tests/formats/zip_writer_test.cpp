// The stored-entry zip layout, read back by libzip (an independent reader that checks every CRC)
// and by the central-directory walk the package tests use.
#include "formats/zip_writer.hpp"

#include "support/zip_entries.hpp"

#include <QTemporaryDir>
#include <zip.h>

#include <ctime>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace kiv::formats;

namespace {

// Appends the pieces in their order, since both readers below need the archive as one run of
// bytes.
std::string joined(const StoredZip &zip)
{
    std::string out;
    for (std::string_view piece : zip.pieces)
        out += piece;
    return out;
}

// Builds the stamp in the machine's own time zone, because a zip time carries no zone and is read
// back as local time. The tm fields count years from 1900 and months from 0, so 2026 and 12 are
// stored as 126 and 11.
std::int64_t localTime(int year, int month, int day, int hour, int minute, int second)
{
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // A negative value lets mktime work out whether daylight saving applies on that date.
    tm.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&tm));
}

} // namespace

TEST(StoredZip, ReadsBackEntryByEntry)
{
    const std::string png(70000, '\x89'); // larger than one read buffer of most readers
    // The odd second is deliberate: 23:20:11 can only be stored as 23:20:10, which the mtime check
    // below expects as stamp - 1.
    const std::int64_t stamp = localTime(2026, 12, 15, 23, 20, 11);
    // The order matters: index 3 is the one name outside ASCII, and the flag check at the end
    // picks it out by that position. Folders and the empty file cover entries without data.
    const std::vector<StoredZipEntry> entries = {
        {"B/", {}, true, stamp},
        {"B/images/", {}, true, stamp},
        {"B/images/B001.png", png, false, stamp},
        {"B/images/カメラ🎥.png", "x", false, stamp},
        {"B/images/empty.png", {}, false, stamp},
        {"B/layout.json", "{\r\n}", false, stamp},
    };
    std::string error;
    const std::optional<StoredZip> zip = layOutStoredZip(entries, &error);
    ASSERT_TRUE(zip) << error;
    const std::string bytes = joined(*zip);

    zip_error_t zerr;
    zip_error_init(&zerr);
    // The 0 keeps ownership of the buffer here, so libzip won't free it; bytes has to outlive the
    // archive and is used again for the file below.
    zip_source_t *source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zerr);
    ASSERT_NE(source, nullptr);
    // ZIP_CHECKCONS makes libzip compare the local headers with the central directory and refuse
    // the archive if they disagree. Once opened, the archive owns the source.
    zip_t *archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zerr);
    ASSERT_NE(archive, nullptr) << zip_error_strerror(&zerr);
    ASSERT_EQ(zip_get_num_entries(archive, 0), static_cast<zip_int64_t>(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(entries[i].name);
        zip_stat_t st;
        ASSERT_EQ(zip_stat_index(archive, i, 0, &st), 0);
        EXPECT_EQ(std::string(st.name), entries[i].name);
        EXPECT_EQ(st.comp_method, ZIP_CM_STORE);
        EXPECT_EQ(st.size, entries[i].data.size());
        EXPECT_EQ(st.mtime, stamp - 1); // the zip time counts in steps of two seconds
        std::string data(entries[i].data.size(), '\0');
        zip_file_t *file = zip_fopen_index(archive, i, 0);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(zip_fread(file, data.data(), data.size()), static_cast<zip_int64_t>(data.size()));
        char past;
        // Reading one byte past the data makes libzip reach the end of the entry: 0 means a proper
        // end, while a CRC mismatch would give -1.
        EXPECT_EQ(zip_fread(file, &past, 1), 0) << "the CRC is checked at the end";
        zip_fclose(file);
        EXPECT_EQ(data, entries[i].data);
    }
    zip_close(archive);

    // Flags and attributes as unzip tools see them.
    QTemporaryDir dir;
    QFile out(dir.filePath(QStringLiteral("b.zip")));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes.data(), static_cast<qint64>(bytes.size()));
    out.close();
    const std::vector<ZipEntryInfo> read = readZip(out.fileName());
    ASSERT_EQ(read.size(), entries.size());
    // Bit 0x800 marks a name as UTF-8 in the zip format. It's expected on entry 3 alone and must
    // stay clear for the plain ASCII names.
    for (std::size_t i = 0; i < read.size(); ++i)
        EXPECT_EQ(read[i].flags & 0x800, i == 3 ? 0x800 : 0) << read[i].name;
}

TEST(StoredZip, TimesOutsideTheZipRangeAreClamped)
{
    // The zip year is an offset of 0 to 127 from 1980, so the range ends in 2107. Times beyond
    // either end take the nearest storable one. The third and fourth rows lie inside the range and
    // only lose their odd second, for example 23:59:59 becomes 23:59:58.
    const struct {
        std::int64_t mtime;
        QDateTime expected;
    } cases[] = {
        {0, QDateTime(QDate(1980, 1, 1), QTime(0, 0))},
        {localTime(1979, 12, 31, 12, 0, 0), QDateTime(QDate(1980, 1, 1), QTime(0, 0))},
        {localTime(1980, 1, 1, 0, 0, 1), QDateTime(QDate(1980, 1, 1), QTime(0, 0))},
        {localTime(2107, 12, 31, 23, 59, 59), QDateTime(QDate(2107, 12, 31), QTime(23, 59, 58))},
        {localTime(2200, 6, 1, 12, 0, 0), QDateTime(QDate(2107, 12, 31), QTime(23, 59, 58))},
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        const std::optional<StoredZip> zip = layOutStoredZip({{"a.png", "a", false, c.mtime}}, nullptr);
        ASSERT_TRUE(zip);
        QFile out(dir.filePath(QStringLiteral("t.zip")));
        // The same file name serves each case, so the previous archive has to be truncated away.
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const std::string bytes = joined(*zip);
        out.write(bytes.data(), static_cast<qint64>(bytes.size()));
        out.close();
        const std::vector<ZipEntryInfo> read = readZip(out.fileName());
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0].time(), c.expected) << c.mtime;
    }
}

// The end record holds the entry count in 16 bits, so 65535 entries still fit and 65536 don't. The
// entries all share one name, which shows that repeated names are no reason for refusal here.
TEST(StoredZip, MoreEntriesThanTheEndRecordCountsAreRefused)
{
    std::vector<StoredZipEntry> entries(65535, StoredZipEntry{"a/", {}, true, 0});
    EXPECT_TRUE(layOutStoredZip(entries, nullptr));
    entries.push_back(entries.back());
    std::string error;
    EXPECT_FALSE(layOutStoredZip(entries, &error));
    EXPECT_NE(error.find("zip64"), std::string::npos) << error;
}
