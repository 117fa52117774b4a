// Test helper: the entries of a zip archive as its central directory records them, with their bytes.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// One entry as the archive's central directory records it, with its stored bytes.
struct ZipEntryInfo {
    std::string name;
    // This and the fields below hold the directory's values undecoded; time() turns the two DOS
    // fields into a date and time.
    std::uint16_t flags = 0;
    std::uint16_t method = 0;
    std::uint16_t dosTime = 0;
    std::uint16_t dosDate = 0;
    std::uint32_t compressedSize = 0;
    std::uint32_t size = 0;
    // Still compressed if `method` says so: readZip copies the bytes without inflating them.
    QByteArray data;

    // Unpacks the bit fields; seconds are stored halved, so they come out even. A dosTime of
    // 0x6BAF gives 13, 29 and 15, which is 13:29:30.
    QDateTime time() const
    {
        return QDateTime(QDate(1980 + (dosDate >> 9), (dosDate >> 5) & 15, dosDate & 31),
                         QTime(dosTime >> 11, (dosTime >> 5) & 63, (dosTime & 31) * 2));
    }
};

// Reads up to four bytes, lowest first, so 34 12 gives 0x1234. The range must lie within `b`.
inline std::uint32_t le(const QByteArray &b, qsizetype at, int bytes)
{
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

// Reads the central directory the way any unzip tool starts.
inline std::vector<ZipEntryInfo> readZip(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot open " << path.toStdString();
        return {};
    }
    const QByteArray zip = file.readAll();
    // Searched from the end, where this record stands, with only an optional comment behind it.
    const qsizetype eocd = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (eocd < 0) {
        ADD_FAILURE() << "no end of central directory";
        return {};
    }
    const std::uint32_t count = le(zip, eocd + 10, 2);
    qsizetype at = le(zip, eocd + 16, 4);
    std::vector<ZipEntryInfo> entries;
    for (std::uint32_t i = 0; i < count; ++i) {
        // A wrong signature fails the test but does not stop the loop.
        EXPECT_EQ(le(zip, at, 4), 0x02014b50u);
        ZipEntryInfo e;
        e.flags = static_cast<std::uint16_t>(le(zip, at + 8, 2));
        e.method = static_cast<std::uint16_t>(le(zip, at + 10, 2));
        e.dosTime = static_cast<std::uint16_t>(le(zip, at + 12, 2));
        e.dosDate = static_cast<std::uint16_t>(le(zip, at + 14, 2));
        e.compressedSize = le(zip, at + 20, 4);
        e.size = le(zip, at + 24, 4);
        const std::uint32_t nameLen = le(zip, at + 28, 2);
        const std::uint32_t extraLen = le(zip, at + 30, 2);
        const std::uint32_t commentLen = le(zip, at + 32, 2);
        const std::uint32_t local = le(zip, at + 42, 4);
        e.name = zip.mid(at + 46, nameLen).toStdString();
        // The local header's own lengths are used, since its extra field may differ from the
        // directory's.
        const qsizetype dataAt = local + 30 + le(zip, local + 26, 2) + le(zip, local + 28, 2);
        e.data = zip.mid(dataAt, e.compressedSize);
        entries.push_back(e);
        // 46 is the fixed part of a directory record; its three variable fields follow.
        at += 46 + nameLen + extraLen + commentLen;
    }
    return entries;
}

