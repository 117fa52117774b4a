// mvlayout given what no user means to give it, run as the built program: pipes, devices,
// folders, huge files and links to them on every command's every input (refused at once in one
// line naming them), and layout names that would steer a terminal through every text the
// commands print (shown escaped, JSON kept valid, a NUL never cutting a line short).
#include "core/custom_layout.hpp"
#include "formats/edit_data_path.hpp"
#include "formats/file_io.hpp"
#include "support/hostile_package.hpp"
#include "support/special_files.hpp"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kiv;

namespace {

struct CliRun {
    bool finished = false;
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs mvlayout; a run that does not end within the guard is killed and reported as not finished
// (a reader waiting on a pipe never ends by itself).
CliRun mvlayout(const QStringList &args, const QString &temp)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TEMP"), temp);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(KIV_BINARY_DIR "/src/cli/mvlayout"), args);
    CliRun r;
    r.finished = p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit;
    if (!r.finished) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.exitCode = p.exitCode();
    r.out = p.readAllStandardOutput().toStdString();
    r.err = p.readAllStandardError().toStdString();
    return r;
}

QString q(const std::string &s)
{
    return QString::fromStdString(s);
}

// Bytes that would reach a terminal as commands or turn the text around them.
void expectNothingRaw(const std::string &text)
{
    for (const std::string &raw : {std::string("\x1b"), std::string("\x07"), std::string(1, '\0'),
                                   std::string("\x7f"), std::string("\xc2\x9b"), std::string("\xe2\x80\xae")})
        EXPECT_EQ(text.find(raw), std::string::npos) << testing::PrintToString(text);
}

void expectOneLine(const std::string &err, int exitCode, int expectedCode)
{
    EXPECT_EQ(exitCode, expectedCode) << err;
    EXPECT_EQ(err.rfind("mvlayout: ", 0), 0u) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
}

core::CustomLayoutList oneLayout(const std::string &name, core::CanvasSize canvas)
{
    core::CustomLayoutList list;
    list.set(1, std::make_shared<const core::CustomLayout>(
                    core::CustomLayout{name, core::LayoutData{canvas, std::vector<core::WindowRatio>{}}}));
    return list;
}

} // namespace

TEST(HostileInput, SpecialFilesAreRefusedByEveryCommandInOneLine)
{
    QTemporaryDir dir;
    QTemporaryDir temp;
    ASSERT_TRUE(dir.isValid() && temp.isValid());
    const QString good = dir.filePath(QStringLiteral("good.mvdata"));
    std::string error;
    ASSERT_TRUE(formats::saveEditDataAt(good.toStdString(), oneLayout("Lobby", {1920, 1080, core::SeqForm::Tuple}),
                                        &error))
        << error;
    const QString out = dir.filePath(QStringLiteral("out"));

    // {the command line with F for the special file, its exit code on refusal}
    const struct {
        QStringList args;
        int exitCode;
    } commands[] = {
        {{QStringLiteral("dump"), QStringLiteral("F")}, 1},
        {{QStringLiteral("check"), QStringLiteral("F")}, 2},
        {{QStringLiteral("check"), QStringLiteral("F"), QStringLiteral("--json")}, 2},
        {{QStringLiteral("build"), QStringLiteral("F"), out}, 1},
        {{QStringLiteral("export"), QStringLiteral("F"), out}, 1},
        {{QStringLiteral("export"), good, out, QStringLiteral("--settings"), QStringLiteral("F")}, 1},
        {{QStringLiteral("import"), QStringLiteral("F"), out}, 1},
        {{QStringLiteral("sheet"), QStringLiteral("F"), out}, 1},
        {{QStringLiteral("sheet"), good, out, QStringLiteral("--settings"), QStringLiteral("F")}, 1},
    };
    SpecialFiles special(".mvdata");
    ASSERT_TRUE(special.ready());
    for (const SpecialFiles::File &file : special.files()) {
        for (const auto &command : commands) {
            QStringList args = command.args;
            args.replaceInStrings(QStringLiteral("F"), q(file.path));
            SCOPED_TRACE(file.what + ": mvlayout " + args.join(QLatin1Char(' ')).toStdString());
            const CliRun r = mvlayout(args, temp.path());
            ASSERT_TRUE(r.finished) << "held by the file";
            expectOneLine(r.err, r.exitCode, command.exitCode);
            EXPECT_NE(r.err.find(file.name), std::string::npos) << r.err;
            EXPECT_EQ(r.out, "");
            EXPECT_FALSE(QFile::exists(out));
        }
    }
}

TEST(HostileInput, NamesThatWouldSteerATerminalAreShownEscaped)
{
    QTemporaryDir dir;
    QTemporaryDir temp;
    ASSERT_TRUE(dir.isValid() && temp.isValid());
    const struct {
        const char *what;
        std::string name;
        std::string shown; // in a line of text
        std::string json;  // in dump's JSON
    } names[] = {
        {"OSC title", "A\x1b]0;owned\x07Z", "A?]0;owned?Z", "A\\u001b]0;owned\\u0007Z"},
        {"CSI clear", "A\x1b[2JZ", "A?[2JZ", "A\\u001b[2JZ"},
        {"C1 CSI", "A\xc2\x9b" "2JZ", "A?2JZ", "A\\u009b2JZ"},
        {"right-to-left override", "A\xe2\x80\xae" "gpj.exe", "A?gpj.exe", "A\\u202egpj.exe"},
        {"NUL", std::string("A\0Z", 3), "A?Z", "A\\u0000Z"},
        {"DEL", "A\x7fZ", "A?Z", "A\\u007fZ"},
    };
    for (const auto &n : names) {
        SCOPED_TRACE(n.what);
        const QString path = dir.filePath(QStringLiteral("named.mvdata"));
        std::string error;
        ASSERT_TRUE(formats::saveEditDataAt(path.toStdString(), oneLayout(n.name, {1920, 1080, core::SeqForm::Tuple}),
                                            &error))
            << error;

        // check as text: the layout's heading line.
        CliRun r = mvlayout({QStringLiteral("check"), path}, temp.path());
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_NE(r.out.find("layout 1 (" + n.shown + ")\n"), std::string::npos) << r.out;
        expectNothingRaw(r.out);

        // check as JSON: valid, nothing raw.
        r = mvlayout({QStringLiteral("check"), path, QStringLiteral("--json")}, temp.path());
        ASSERT_TRUE(r.finished);
        QJsonParseError parse{};
        QJsonDocument::fromJson(QByteArray::fromStdString(r.out), &parse);
        EXPECT_EQ(parse.error, QJsonParseError::NoError) << r.out;
        expectNothingRaw(r.out);

        // dump: \uXXXX escapes, the very name when read back, and build gives the same file.
        r = mvlayout({QStringLiteral("dump"), path}, temp.path());
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.out.find("\"name\": \"" + n.json + "\""), std::string::npos) << r.out;
        expectNothingRaw(r.out);
        const QJsonDocument dumped = QJsonDocument::fromJson(QByteArray::fromStdString(r.out), &parse);
        EXPECT_EQ(parse.error, QJsonParseError::NoError) << r.out;
        EXPECT_EQ(dumped.object()[QStringLiteral("layouts")].toArray()[0].toObject()[QStringLiteral("name")]
                      .toString()
                      .toStdString(),
                  n.name);
        const QString json = dir.filePath(QStringLiteral("named.json"));
        const QString rebuilt = dir.filePath(QStringLiteral("rebuilt.mvdata"));
        {
            QFile f(json);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray::fromStdString(r.out));
        }
        r = mvlayout({QStringLiteral("build"), json, rebuilt}, temp.path());
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(formats::readWholeFile(rebuilt.toStdString(), 1 << 20, nullptr),
                  formats::readWholeFile(path.toStdString(), 1 << 20, nullptr));

        // export's refusal names the layout and still gives its reason after the name.
        const QString unusable = dir.filePath(QStringLiteral("unusable.mvdata"));
        ASSERT_TRUE(formats::saveEditDataAt(unusable.toStdString(), oneLayout(n.name, {0, 1080, core::SeqForm::Tuple}),
                                            &error));
        r = mvlayout({QStringLiteral("export"), unusable, dir.filePath(QStringLiteral("out.mvpak"))}, temp.path());
        ASSERT_TRUE(r.finished);
        expectOneLine(r.err, r.exitCode, 1);
        EXPECT_NE(r.err.find("layout 1 \"" + n.shown + "\": the "), std::string::npos) << r.err;
        expectNothingRaw(r.err);

        // A package's notes (import, sheet, check), about a thumbnail that is not there.
        const std::string packageJson = "{\"mv_layout\": [{\"name\": \"" + n.json
            + "\", \"window\": 1, \"layout\": [[0, 0, 0.5, 0.5]], \"thumbnail\": \"gone.png\"}]}";
        const QString package = dir.filePath(QStringLiteral("named.mvpak"));
        {
            QFile f(package);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray::fromStdString(
                hostile::zipOf({{"P/", ""}, {"P/images/", ""}, {"P/layout.json", packageJson}})));
        }
        for (const QStringList &args :
             {QStringList{QStringLiteral("import"), package, dir.filePath(QStringLiteral("imported.mvdata"))},
              QStringList{QStringLiteral("sheet"), package, dir.filePath(QStringLiteral("named.pdf"))},
              QStringList{QStringLiteral("check"), package}}) {
            SCOPED_TRACE(args.first().toStdString());
            r = mvlayout(args, temp.path());
            ASSERT_TRUE(r.finished);
            EXPECT_NE(r.err.find("\"" + n.shown + "\": the thumbnail \"gone.png\" is missing"), std::string::npos)
                << r.err;
            expectNothingRaw(r.err);
            expectNothingRaw(r.out);
        }
    }
}
