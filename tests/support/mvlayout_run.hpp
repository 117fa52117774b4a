// Test helper: run the built mvlayout and check a refusal's form.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>

struct MvlayoutResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs mvlayout with `args`, in `environment` where one is given (the test's own otherwise).
inline MvlayoutResult mvlayout(const QStringList &args, const QProcessEnvironment &environment = {})
{
    QProcess p;
    if (!environment.isEmpty())
        p.setProcessEnvironment(environment);
    p.start(QStringLiteral(KIV_BINARY_DIR "/src/cli/mvlayout"), args);
    MvlayoutResult r;
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.exitCode = p.exitCode();
    r.out = p.readAllStandardOutput().toStdString();
    r.err = p.readAllStandardError().toStdString();
    return r;
}

// One line on stderr that starts "mvlayout: ", nothing on stdout, exit code 1.
inline void expectRefused(const MvlayoutResult &r, const std::string &reasonPart)
{
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    ASSERT_FALSE(r.err.empty());
    EXPECT_EQ(r.err.rfind("mvlayout: ", 0), 0u) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_NE(r.err.find(reasonPart), std::string::npos) << r.err;
}
