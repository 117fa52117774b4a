// Test helper: a zip archive with the given entries, built with libzip, as bytes.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zip.h>

#include <string>
#include <utility>
#include <vector>

// Entries in order: a name ending in "/" is a folder, any other a file with the given content
// (deflated). Names are stored as given, also those no tool should write.
inline QByteArray zipOf(const std::vector<std::pair<std::string, std::string>> &entries)
{
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("t.zip")));
    int err = 0;
    zip_t *zip = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!zip) {
        ADD_FAILURE() << "cannot create a zip";
        return {};
    }
    for (const auto &[name, data] : entries) {
        if (!name.empty() && name.back() == '/') {
            EXPECT_GE(zip_dir_add(zip, name.c_str(), ZIP_FL_ENC_UTF_8), 0) << name;
            continue;
        }
        zip_source_t *src = zip_source_buffer(zip, data.data(), data.size(), 0);
        EXPECT_GE(zip_file_add(zip, name.c_str(), src, ZIP_FL_ENC_UTF_8), 0) << name;
    }
    EXPECT_EQ(zip_close(zip), 0);
    QFile file(QFile::decodeName(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}
