// Our zip reader next to libzip on a few hundred seeded mutations of real packages: wherever ours
// reads an archive whole, libzip must read the same names and the same bytes. The counts are
// printed (and recorded as test properties) so that a run shows what was compared.
#include "formats/layout_package.hpp"
#include "formats/zip_reader.hpp"
#include "support/hostile_package.hpp"
#include "support/scoped_environment.hpp"
#include "support/zip_build.hpp"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zip.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

using namespace kiv::formats;

namespace {

struct Entry {
    std::string name;
    std::string data;
};

// Ours: every entry's name and bytes, or nullopt where the archive or any entry is refused.
std::optional<std::vector<Entry>> readWithOurs(const std::string &bytes)
{
    ZipReader::Failure failure{};
    std::string error;
    const auto zip = ZipReader::open({reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size()}, 1000,
                                     &failure, &error);
    if (!zip)
        return std::nullopt;
    std::vector<Entry> out;
    for (const ZipReadEntry &e : zip->entries()) {
        // The package reader never reads more than this; a larger entry is not compared.
        if (e.size > 64u * 1024 * 1024)
            return std::nullopt;
        auto data = zip->read(e, e.name, &error);
        if (!data)
            return std::nullopt;
        out.push_back({e.name, std::move(*data)});
    }
    return out;
}

// libzip: the same, names guessed as zip tools do (UTF-8 where valid or flagged, else CP437);
// a message where it refuses.
std::optional<std::vector<Entry>> readWithLibzip(const std::string &bytes, std::string *why)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!source) {
        *why = zip_error_strerror(&error);
        zip_error_fini(&error);
        return std::nullopt;
    }
    zip_t *archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!archive) {
        *why = std::string("open: ") + zip_error_strerror(&error);
        zip_source_free(source);
        zip_error_fini(&error);
        return std::nullopt;
    }
    zip_error_fini(&error);
    std::vector<Entry> out;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char *name = zip_get_name(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        zip_file_t *file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        if (!name || !file) {
            *why = std::string("entry ") + std::to_string(i) + ": " + zip_strerror(archive);
            zip_discard(archive);
            return std::nullopt;
        }
        Entry e{name, {}};
        char buffer[65536];
        zip_int64_t n = 0;
        while ((n = zip_fread(file, buffer, sizeof buffer)) > 0)
            e.data.append(buffer, static_cast<std::size_t>(n));
        const bool ok = n == 0;
        if (!ok)
            *why = std::string("entry ") + name + ": " + zip_file_strerror(file);
        zip_fclose(file);
        if (!ok) {
            zip_discard(archive);
            return std::nullopt;
        }
        out.push_back(std::move(e));
    }
    zip_discard(archive);
    return out;
}

std::vector<std::size_t> findAll(const std::string &bytes, const char *signature)
{
    std::vector<std::size_t> at;
    const std::string s(signature, 4);
    for (std::size_t p = bytes.find(s); p != std::string::npos; p = bytes.find(s, p + 1))
        at.push_back(p);
    return at;
}

// One seeded mutation: a flipped byte, a header field set to a nearby or random value, a cut,
// inserted bytes, or a piece copied over another place.
std::string mutate(std::string bytes, std::mt19937 &random)
{
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    if (bytes.empty())
        return bytes;
    const std::size_t kind = pick(10);
    if (kind < 3) {
        bytes[pick(bytes.size())] ^= static_cast<char>(1u << pick(8));
    } else if (kind < 7) {
        // A field of a header: local (30 bytes), central (46) or end record (22).
        static const struct {
            const char *signature;
            std::size_t size;
        } headers[] = {{"PK\x03\x04", 30}, {"PK\x01\x02", 46}, {"PK\x05\x06", 22}};
        const auto &h = headers[pick(3)];
        const auto places = findAll(bytes, h.signature);
        if (places.empty())
            return bytes;
        const std::size_t at = places[pick(places.size())] + 4 + pick(h.size - 4);
        const int width = 1 << pick(3); // 1, 2 or 4 bytes
        std::uint64_t value = 0;
        for (int i = width - 1; i >= 0; --i)
            value = (value << 8) | static_cast<unsigned char>(at + std::size_t(i) < bytes.size() ? bytes[at + std::size_t(i)] : 0);
        const std::size_t how = pick(4);
        value = how == 0 ? value + 1 : how == 1 ? value - 1 : how == 2 ? 0 : std::uniform_int_distribution<std::uint64_t>()(random);
        for (int i = 0; i < width && at + std::size_t(i) < bytes.size(); ++i)
            bytes[at + std::size_t(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    } else if (kind == 7) {
        bytes.resize(pick(bytes.size()));
    } else if (kind == 8) {
        std::string inserted(1 + pick(8), '\0');
        for (char &c : inserted)
            c = static_cast<char>(pick(256));
        bytes.insert(pick(bytes.size() + 1), inserted);
    } else {
        const std::size_t length = 1 + pick(64);
        const std::size_t from = pick(bytes.size());
        const std::size_t to = pick(bytes.size());
        const std::string piece = bytes.substr(from, length);
        bytes.replace(to, std::min(piece.size(), bytes.size() - to), piece.substr(0, bytes.size() - to));
    }
    return bytes;
}

} // namespace

TEST(ZipDifferential, WhereOursReadsAnArchiveLibzipReadsTheSameNamesAndBytes)
{
    // Real packages: the editor's export (stored, our writer), libzip's (deflated), and one
    // written field by field (deflated, no tool of its own).
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    ScopedEnvironment tempVariable("TEMP", QFile::encodeName(temp.path()));
    kiv::core::CustomLayoutList list;
    for (long long n = 1; n <= 3; ++n)
        list.set(n, std::make_shared<const kiv::core::CustomLayout>(kiv::core::CustomLayout{
                        kiv::core::customLayoutName(n),
                        kiv::core::LayoutData{kiv::core::CanvasSize{1920, 1080, kiv::core::SeqForm::Tuple},
                                              std::vector<kiv::core::WindowRatio>{
                                                  kiv::core::WindowRatio::list(0, 0, 0.5, 0.5)}}}));
    QString error;
    const QString exportedPath = temp.filePath(QStringLiteral("Lobby.mvpak"));
    ASSERT_TRUE(exportLayoutPackage(list, {}, exportedPath, &error)) << error.toStdString();
    QFile exportedFile(exportedPath);
    ASSERT_TRUE(exportedFile.open(QIODevice::ReadOnly));
    const std::string json = "{\"mv_layout\": [{\"name\": \"P001\", \"layout\": [[0, 0, 1, 1]], \"thumbnail\": \"P001.png\"}]}";
    const std::vector<std::string> packages{
        exportedFile.readAll().toStdString(),
        zipOf({{"P/", ""}, {"P/images/", ""}, {"P/images/P001.png", std::string(3000, 'p')}, {"P/layout.json", json}})
            .toStdString(),
        hostile::zipOf({{"P/", ""}, {"P/images/P001.png", std::string(2000, 'q') + "tail"}, {"P/layout.json", json}}),
    };

    // A fixed seed; KIV_DIFFERENTIAL_SEED explores others by hand.
    const QByteArray seedText = qgetenv("KIV_DIFFERENTIAL_SEED");
    std::mt19937 random(seedText.isEmpty() ? 26u : seedText.toUInt());
    constexpr int kPerPackage = 300;
    int oursReads = 0, oursRefuses = 0, libzipAgrees = 0, libzipRefusesToo = 0;
    for (std::size_t p = 0; p < packages.size(); ++p) {
        // The package itself first: both read it.
        ASSERT_TRUE(readWithOurs(packages[p])) << "package " << p;
        for (int m = 0; m < kPerPackage; ++m) {
            std::string mutant = mutate(packages[p], random);
            if (m % 3 == 2)
                mutant = mutate(std::move(mutant), random); // some get two faults
            std::string why;
            const auto ours = readWithOurs(mutant);
            const auto theirs = readWithLibzip(mutant, &why);
            if (!ours) {
                ++oursRefuses;
                if (!theirs)
                    ++libzipRefusesToo;
                continue;
            }
            ++oursReads;
            SCOPED_TRACE("package " + std::to_string(p) + ", mutation " + std::to_string(m));
            ASSERT_TRUE(theirs) << "ours reads what libzip refuses: " << why;
            ASSERT_EQ(ours->size(), theirs->size());
            for (std::size_t i = 0; i < ours->size(); ++i) {
                EXPECT_EQ((*ours)[i].name, (*theirs)[i].name) << "entry " << i;
                EXPECT_TRUE((*ours)[i].data == (*theirs)[i].data) << "entry " << i << " " << (*ours)[i].name;
            }
            ++libzipAgrees;
        }
    }
    std::printf("zip differential: %d mutations; ours read %d (libzip read the same names and bytes in %d), "
                "ours refused %d (libzip refused %d of them too)\n",
                oursReads + oursRefuses, oursReads, libzipAgrees, oursRefuses, libzipRefusesToo);
    RecordProperty("mutations", oursReads + oursRefuses);
    RecordProperty("ours_read", oursReads);
    RecordProperty("libzip_same", libzipAgrees);
    RecordProperty("ours_refused", oursRefuses);
    RecordProperty("libzip_refused_too", libzipRefusesToo);
    EXPECT_EQ(libzipAgrees, oursReads);
    // Both kinds occur, or the comparison proves little.
    EXPECT_GT(oursReads, 40);
    EXPECT_GT(oursRefuses, 40);
}
