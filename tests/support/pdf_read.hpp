// Test helper: a PDF read back with poppler-utils (text, fonts, page info, a rendered page).
#pragma once

#include <QImage>
#include <QProcess>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Standard output of a poppler tool; a tool that is missing or fails is a test failure, as
// scripts/install-deps installs them.
inline QString popplerOutput(const QString &tool, const QStringList &args)
{
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << tool.toStdString() << " failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text with its layout kept, so a table row stays on one line; of one page (from 1) and of
// one area of it in points, when given.
inline QString pdfText(const QString &pdf, int page = 0, QRectF area = {})
{
    QStringList args{QStringLiteral("-layout")};
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    if (!area.isEmpty())
        args << QStringLiteral("-r") << QStringLiteral("72") << QStringLiteral("-x") << QString::number(int(area.x()))
             << QStringLiteral("-y") << QString::number(int(area.y())) << QStringLiteral("-W")
             << QString::number(int(area.width()) + 2) << QStringLiteral("-H") << QString::number(int(area.height()) + 2);
    return popplerOutput(QStringLiteral("pdftotext"), args << pdf << QStringLiteral("-"));
}

inline QString pdfFonts(const QString &pdf) { return popplerOutput(QStringLiteral("pdffonts"), {pdf}); }

inline QString pdfInfo(const QString &pdf) { return popplerOutput(QStringLiteral("pdfinfo"), {pdf}); }

// Page `page` (from 1) rendered at `dpi`.
inline QImage pdfPage(const QString &pdf, int page, int dpi)
{
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    popplerOutput(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QString::number(page),
                   QStringLiteral("-l"), QString::number(page), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                   pdf, prefix});
    return QImage(prefix + QStringLiteral(".png"));
}
