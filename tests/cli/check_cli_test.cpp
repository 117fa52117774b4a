// mvlayout check, run as the built program: text and JSON findings, the source aspect option,
// packages, exit codes and usage.
#include "formats/edit_data_path.hpp"
#include "support/mvlayout_run.hpp"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace kiv::core;

namespace {

// Runs the program's check command as a process of its own on collections written to a temporary
// directory, and compares exit code, standard output and standard error. `add` and `w` build a
// collection in memory, the fixture's `write` saves it and returns the path for the command line,
// and `jsonOf` parses what a --json run printed. The tests expect exit code 0 when there are no
// errors, even with warnings or notes, 1 when a finding is an error, and 2 for an unreadable file
// or a wrong command line. Text output is compared whole, so a changed word, order or count shows
// up here.
void add(CustomLayoutList &list, long long number, std::vector<WindowRatio> windows,
         CanvasSize canvas = {1920, 1080, SeqForm::Tuple})
{
    CustomLayout l;
    // No title is set, so the text output puts this name in its headings: number 1 gives "layout 1
    // (cmv001)".
    l.name = customLayoutName(number);
    l.layout = LayoutData{canvas, std::move(windows)};
    list.set(number, std::make_shared<const CustomLayout>(std::move(l)));
}

// Edges are fractions of the canvas, in the order left, top, right, bottom. On 1920 x 1080, w(0.5,
// 0, 1, 1) is the right half, 960 x 1080 pixels.
WindowRatio w(double x0, double y0, double x1, double y1)
{
    return WindowRatio::list(x0, y0, x1, y1);
}

class CheckCli : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test writes into a
    // directory that could not be made.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Uses EXPECT because ASSERT cannot stand in a function that returns a value. The path
    // therefore comes back even after a failed save, and the run that follows will fail as well.
    QString write(const char *name, const CustomLayoutList &list)
    {
        const QString path = dir.filePath(QLatin1String(name));
        std::string error;
        EXPECT_TRUE(kiv::formats::saveEditDataAt(path.toStdString(), list, &error)) << error;
        return path;
    }

    // Two 16:9 windows side by side, nothing wrong.
    CustomLayoutList clean()
    {
        CustomLayoutList list;
        // Half the width by half the height of a 16:9 canvas is again 16:9 (960 x 540). The two
        // windows meet only at the centre point, so they do not overlap.
        add(list, 1, {w(0, 0, 0.5, 0.5), w(0.5, 0.5, 1, 1)});
        return list;
    }

    // Layout 1: window 3 under the union of the two halves above it;
    // layout 2: no windows; layout 3 repeats layout 1.
    CustomLayoutList faulty()
    {
        CustomLayoutList list;
        // Earlier windows lie above later ones. Neither half hides window 3 alone, only both
        // together. The halves are 960 x 1080, or 0.89:1, and get an aspect warning each; window 3
        // is 960 x 540 and gets none.
        add(list, 1, {w(0, 0, 0.5, 1), w(0.5, 0, 1, 1), w(0.25, 0.25, 0.75, 0.75)});
        add(list, 2, {});
        add(list, 3, {w(0, 0, 0.5, 1), w(0.5, 0, 1, 1), w(0.25, 0.25, 0.75, 0.75)});
        return list;
    }

    // Each test has a fixture object of its own and so a directory of its own, which is deleted
    // along with it.
    QTemporaryDir dir;
};

QJsonArray jsonOf(const MvlayoutResult &r)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(r.out), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << r.out;
    // array() gives an empty array for a document that is not one, so without this check wrong
    // output could pass as "no findings".
    EXPECT_TRUE(doc.isArray());
    return doc.array();
}

} // namespace

TEST_F(CheckCli, CleanCollectionExitsZero)
{
    const MvlayoutResult r = mvlayout({QStringLiteral("check"), write("clean.mvdata", clean())});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "0 errors, 0 warnings, 0 notes in 1 layout (source aspect 16:9)\n");
    EXPECT_EQ(r.err, "");
    // With --json, no findings means an empty array, without the summary line of the text form.
    const MvlayoutResult j = mvlayout({QStringLiteral("check"), QStringLiteral("--json"), write("c.mvdata", clean())});
    EXPECT_EQ(j.exitCode, 0);
    EXPECT_TRUE(jsonOf(j).isEmpty());
}

TEST_F(CheckCli, ErrorsAsTextPerLayout)
{
    const MvlayoutResult r = mvlayout({QStringLiteral("check"), write("faulty.mvdata", faulty())});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    // Layouts come in number order, and within a layout errors come before warnings. The totals
    // add up over the layouts: one error in each gives 3, and 2 + 0 + 3 warnings give 5. The
    // repeat is reported on the later layout only.
    EXPECT_EQ(r.out,
              "layout 1 (cmv001)\n"
              "  error covered: Window 3 is hidden completely by the windows above it (1, 2): raise it, move it or "
              "delete it.\n"
              "  warning aspect: Window 1 is 0.89:1, not 16:9, so the receiver stretches or letterboxes the "
              "picture: fit it to the aspect.\n"
              "  warning aspect: Window 2 is 0.89:1, not 16:9, so the receiver stretches or letterboxes the "
              "picture: fit it to the aspect.\n"
              "layout 2 (cmv002)\n"
              "  error no-windows: The layout has no windows: add one or delete the layout.\n"
              "layout 3 (cmv003)\n"
              "  error covered: Window 3 is hidden completely by the windows above it (1, 2): raise it, move it or "
              "delete it.\n"
              "  warning aspect: Window 1 is 0.89:1, not 16:9, so the receiver stretches or letterboxes the "
              "picture: fit it to the aspect.\n"
              "  warning aspect: Window 2 is 0.89:1, not 16:9, so the receiver stretches or letterboxes the "
              "picture: fit it to the aspect.\n"
              "  warning duplicate: Layout 3 repeats layout 1: change or delete one of them.\n"
              "3 errors, 5 warnings, 0 notes in 3 layouts (source aspect 16:9)\n");
}

TEST_F(CheckCli, JsonFindingsAndTheAspectOption)
{
    CustomLayoutList list;
    // On 1366 x 768: a 16:9 window on whole pixels above a window of another shape whose left
    // edge (1/40 of the width) lies between pixels.
    add(list, 5, {w(0, 0, 0.5, 0.5), w(1 / 40.0, 0.25, 0.5, 1)}, {1366, 768, SeqForm::Tuple});
    // The left edge of window 2 falls at 1366 / 40 = 34.15 pixels. The window is 648.85 x 576,
    // about 1.13:1. Window 1 is 683 x 384, about 1.779:1, which is close enough to 16:9 to pass.
    const QString path = write("aspect.mvdata", list);

    // The option follows the path here and comes before it in other runs: both orders are
    // accepted.
    const MvlayoutResult r = mvlayout({QStringLiteral("check"), path, QStringLiteral("--json")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const QJsonArray all = jsonOf(r);
    QStringList kinds;
    for (const QJsonValue &v : all) {
        const QJsonObject f = v.toObject();
        EXPECT_EQ(f.value(QStringLiteral("layout")).toInt(), 5);
        EXPECT_FALSE(f.value(QStringLiteral("message")).toString().isEmpty());
        // Folds severity, kind and first window number into one string, so that a single
        // comparison checks the findings and their order.
        kinds << f.value(QStringLiteral("severity")).toString() + QLatin1Char(' ') + f.value(QStringLiteral("kind")).toString()
                     + QLatin1Char(' ') + QString::number(f.value(QStringLiteral("windows")).toArray().at(0).toInt());
    }
    // The overlap is reported once, on the lower window, and the note comes after the warnings.
    EXPECT_EQ(kinds, (QStringList{QStringLiteral("warning aspect 2"), QStringLiteral("warning fractional-pixel 2"),
                                  QStringLiteral("note overlap 2")}));

    // With a 4:3 source the first window is off too; "free" accepts every shape.
    EXPECT_EQ(jsonOf(mvlayout({QStringLiteral("check"), QStringLiteral("--aspect"), QStringLiteral("4:3"),
                              QStringLiteral("--json"), path}))
                  .size(),
              4);
    // "free" drops the one aspect warning and leaves fractional-pixel and overlap: 3 - 1 = 2. With
    // 4:3 above, window 1 gets a warning as well: 3 + 1 = 4.
    EXPECT_EQ(jsonOf(mvlayout({QStringLiteral("check"), QStringLiteral("--aspect"), QStringLiteral("free"),
                              QStringLiteral("--json"), path}))
                  .size(),
              2);
}

TEST_F(CheckCli, PackageGivesTheSameFindings)
{
    const QString data = write("faulty.mvdata", faulty());
    const QString package = dir.filePath(QStringLiteral("Site.mvpak"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Only TEMP differs from the normal environment, so temporary files that follow it land in the
    // test's own directory.
    env.insert(QStringLiteral("TEMP"), dir.path());
    const MvlayoutResult exported = mvlayout({QStringLiteral("export"), data, package}, env);
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    // A package's layouts are called by the names it gives them (Site001 ...), as their titles.
    const CustomLayoutList plain = faulty();
    CustomLayoutList titled;
    for (const auto &[number, record] : plain.entries()) {
        // The record is copied before its title is set, so the one held by `plain` stays as it
        // was.
        auto copy = std::make_shared<CustomLayout>(*record);
        // The two fixed zeros give the right three digits only for numbers below 10; the layouts
        // here are 1 to 3.
        copy->title = "Site00" + std::to_string(number);
        titled.set(number, copy);
    }
    const MvlayoutResult fromData = mvlayout({QStringLiteral("check"), QStringLiteral("--json"),
                                              write("titled.mvdata", titled)});
    const MvlayoutResult fromPackage = mvlayout({QStringLiteral("check"), QStringLiteral("--json"), package});
    EXPECT_EQ(fromPackage.exitCode, 1) << fromPackage.err;
    // The two outputs must match byte for byte, so neither may name the file it was made from.
    EXPECT_EQ(fromPackage.out, fromData.out);
}

TEST_F(CheckCli, UnreadableFilesAndUsage)
{
    const QString junk = dir.filePath(QStringLiteral("junk.mvdata"));
    {
        // The inner block closes the file, and so writes it out, before the program opens it.
        QFile f(junk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a pickle");
    }
    for (const QString &path : {junk, dir.filePath(QStringLiteral("missing.mvdata"))}) {
        const MvlayoutResult r = mvlayout({QStringLiteral("check"), path});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, "");
        // rfind() with position 0 can match only at the start, so this checks that the error text
        // begins with the program's name.
        EXPECT_EQ(r.err.rfind("mvlayout: ", 0), 0u) << r.err;
    }
    const QString ok = write("clean.mvdata", clean());
    // In turn: no file, two files, an option without its value, an aspect that is not offered, and
    // an unknown option. The file itself is a good one, so only the command line can be the cause.
    const QStringList wrong[] = {
        {QStringLiteral("check")},
        {QStringLiteral("check"), ok, ok},
        {QStringLiteral("check"), ok, QStringLiteral("--aspect")},
        {QStringLiteral("check"), ok, QStringLiteral("--aspect"), QStringLiteral("5:4")},
        {QStringLiteral("check"), ok, QStringLiteral("--xml")},
    };
    for (const QStringList &args : wrong) {
        const MvlayoutResult r = mvlayout(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(QLatin1Char(' ')).toStdString();
        EXPECT_NE(r.err.find("usage: mvlayout"), std::string::npos);
    }
    const MvlayoutResult help = mvlayout({QStringLiteral("--help")});
    EXPECT_NE(help.out.find("mvlayout check FILE.mvdata|FILE.mvpak [--json] [--aspect 16:9|16:10|4:3|free]"),
              std::string::npos);
}

TEST_F(CheckCli, MessagesNameTheTitleAndLabelsAndTheLabelNotesAppear)
{
    CustomLayoutList list;
    // Takes the window by value and returns the changed copy, so each entry can be written in one
    // expression.
    auto labelled = [](WindowRatio w, const char *label) {
        w.label = label;
        return w;
    };
    auto record = std::make_shared<CustomLayout>();
    record->name = "cmv001";
    record->title = "Control room 3";
    // Window 1 fills the canvas, so the three windows below it are all hidden. Window 4 also
    // crosses windows 2 and 3, which is why its message lists 1, 2 and 3.
    record->layout = LayoutData{CanvasSize{1920, 1080, SeqForm::Tuple},
                                std::vector<WindowRatio>{labelled(WindowRatio::list(0, 0, 1, 1), "Program wall"),
                                                         labelled(WindowRatio::list(0.5, 0.5, 1, 1), "Program wall"),
                                                         labelled(WindowRatio::list(0, 0, 0.5, 0.5), ""),
                                                         labelled(WindowRatio::list(0.25, 0.25, 0.75, 0.75),
                                                                  "Hidden feed from the stage")}};
    list.set(1, record);
    const MvlayoutResult r =
        mvlayout({QStringLiteral("check"), QStringLiteral("--aspect"), QStringLiteral("free"), write("named.mvdata", list)});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    // With a title, the heading and the messages use it in place of cmv001. Window 3 has an empty
    // label and is named by number alone. The hidden windows get no overlap note on top of the
    // error, so the only notes are the two about labels.
    EXPECT_EQ(r.out,
              "layout 1 (Control room 3)\n"
              "  error covered: Window 2 'Program wall' of 'Control room 3' is hidden completely by the windows above "
              "it (1): raise it, move it or delete it.\n"
              "  error covered: Window 3 of 'Control room 3' is hidden completely by the windows above it (1): raise "
              "it, move it or delete it.\n"
              "  error covered: Window 4 'Hidden feed from the stage' of 'Control room 3' is hidden completely by the "
              "windows above it (1, 2, 3): raise it, move it or delete it.\n"
              "  note duplicate-label: Window 2 'Program wall' of 'Control room 3' has the same label as window 1: "
              "give each window a label of its own.\n"
              "  note long-label: Window 4 'Hidden feed from the stage' of 'Control room 3' has a label of 26 "
              "characters; a multiviewer shows about 20: shorten it.\n"
              "3 errors, 0 warnings, 2 notes in 1 layout (source aspect free)\n");

    const QJsonArray findings = jsonOf(mvlayout({QStringLiteral("check"), QStringLiteral("--aspect"),
                                                 QStringLiteral("free"), QStringLiteral("--json"),
                                                 write("named.mvdata", list)}));
    // Stops here on another count, since the lines below index up to 4. Entries 0 to 2 are the
    // covered windows, 3 is the repeated label and 4 the long one.
    ASSERT_EQ(findings.size(), 5);
    EXPECT_EQ(findings[0].toObject().value(QStringLiteral("windows")).toArray(), QJsonArray{2});
    EXPECT_EQ(findings[0].toObject().value(QStringLiteral("above")).toArray(), QJsonArray{1});
    EXPECT_EQ(findings[3].toObject().value(QStringLiteral("windows")).toArray(), QJsonArray{2});
    EXPECT_EQ(findings[3].toObject().value(QStringLiteral("same_label_as")).toArray(), QJsonArray{1});
    // The keys depend on the kind of finding: "above" belongs to covered windows and is left out
    // here, not given as an empty list.
    EXPECT_FALSE(findings[4].toObject().contains(QStringLiteral("above")));
}
