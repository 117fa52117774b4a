// Test helper: an external zip tool (unzip, else Python's zipfile) must accept an archive.
#pragma once

#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

// unzip (or Python's zipfile) must accept the archive and its checksums.
inline void expectAcceptedByUnzip(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-tq"), path});
    if (!p.waitForStarted()) {
        p.start(QStringLiteral("python3"), {QStringLiteral("-m"), QStringLiteral("zipfile"), QStringLiteral("-t"), path});
        if (!p.waitForStarted()) {
            GTEST_SKIP() << "neither unzip nor python3 is installed";
        }
    }
    p.waitForFinished();
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().toStdString()
                               << p.readAllStandardError().toStdString();
}
