// Files this program saves, read back by CPython's own pickle (skipped where python3 is missing).
#include "formats/edit_data.hpp"
#include "formats/edit_data_file.hpp"

#include "core/float_text.hpp"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

using namespace kiv::core;
using namespace kiv::formats;

namespace {

// Compares two pickle files value for value: types (tuple vs list, int vs float), float bits
// through repr, key order, and which records are one object.
const char *kCompareScript = R"(
import pickle, sys
def same(a, b):
    if type(a) is not type(b):
        return False
    if isinstance(a, float):
        return repr(a) == repr(b)
    if isinstance(a, dict):
        return list(map(type, a)) == list(map(type, b)) and list(a) == list(b) and \
            all(same(a[k], b[k]) for k in a)
    if isinstance(a, (list, tuple)):
        return len(a) == len(b) and all(same(x, y) for x, y in zip(a, b))
    return a == b
def sharing(d):
    ids = [id(v) for v in d.values()]
    return [ids.index(i) for i in ids]
def load(arg):
    if arg.startswith("literal:"):
        with open(arg[8:], encoding="utf-8") as f:
            return eval(f.read())
    with open(arg, "rb") as f:
        return pickle.load(f)
args = sys.argv[1:]
for first, second in zip(args[0::2], args[1::2]):
    a, b = load(first), load(second)
    if not same(a, b):
        print("values differ")
    elif not first.startswith("literal:") and sharing(a) != sharing(b):
        print("shared records differ")
    else:
        print("same")
)";

// Empty when python3 is not on the PATH; the tests check for that first and skip.
QString python()
{
    return QStandardPaths::findExecutable(QStringLiteral("python3"));
}

// Compares each pair of files in one python3 run; returns one verdict line per pair.
std::vector<std::string> compare(const QStringList &pairs)
{
    // The script takes its arguments two by two, so pairs must hold an even number of entries:
    // first file, second file, and so on.
    QProcess p;
    p.start(python(), QStringList{QStringLiteral("-c"), QString::fromUtf8(kCompareScript)} + pairs);
    // Waits up to two minutes. The result is also false when the process could not be started, so
    // both cases end in this one verdict.
    if (!p.waitForFinished(120000))
        return {"python3 did not finish"};
    std::vector<std::string> verdicts;
    // Error output is appended to the verdicts, so a Python traceback shows up in the failed check
    // instead of being lost.
    const QString out = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    // Trimming drops the final line break, which would otherwise add an empty verdict at the end.
    // With no output at all the split still gives one empty string, so callers can read front().
    for (const QString &line : out.trimmed().split(QLatin1Char('\n')))
        verdicts.push_back(line.trimmed().toStdString());
    return verdicts;
}

// Gives text that Python's eval turns back into the same float. The script compares floats through
// repr, so the sign of a zero counts as well.
std::string pyFloat(double d)
{
    // Python has no literal for NaN or the infinities, so these are written as calls to float().
    if (std::isnan(d))
        return "float('nan')";
    if (std::isinf(d))
        return d > 0 ? "float('inf')" : "float('-inf')";
    return pythonFloatRepr(d);
}

// Quotes and backslashes are the characters escaped here, so the text must not hold a line break,
// which would end a Python literal of this kind. Other bytes pass through as UTF-8, the encoding
// the script opens the file with.
std::string pyText(const std::string &s)
{
    std::string out = "'";
    for (char c : s) {
        if (c == '\'' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "'";
}

// The collection as a Python literal, written independently of the pickle writer.
std::string pyLiteral(const CustomLayoutList &list)
{
    // Title and labels are not written here, so a list passed in must not use them. Entries keep
    // the order of the list because the script compares key order too. The comma after the last
    // entry is legal in a Python dict.
    std::string out = "{";
    for (const auto &[number, r] : list.entries()) {
        out += std::to_string(number) + ": {";
        // The separator depends on what follows: a record with a name but no layout gives {'name':
        // 'x'}, and one with neither gives {}.
        if (r->name)
            out += "'name': " + pyText(*r->name) + (r->layout ? ", " : "");
        if (r->layout) {
            out += "'layout': {";
            const LayoutData &l = *r->layout;
            if (l.canvasSize) {
                // Brackets or parentheses follow the stored form, since the script treats a tuple
                // and a list with equal values as different.
                const bool tuple = l.canvasSize->form == SeqForm::Tuple;
                out += std::string("'canvas_size': ") + (tuple ? "(" : "[") +
                       std::to_string(l.canvasSize->width) + ", " +
                       std::to_string(l.canvasSize->height) + (tuple ? ")" : "]") +
                       (l.window ? ", " : "");
            }
            if (l.window) {
                out += "'window': [";
                for (const WindowRatio &w : *l.window) {
                    out += w.form == SeqForm::Tuple ? "(" : "[";
                    for (std::size_t k = 0; k < 4; ++k) {
                        // Bit k of wholeMask says that v[k] was a Python int. With the mask
                        // 0b1101, the values 0, 1 and 3 are written as integers and value 1 of the
                        // four, the second, as a float.
                        out += (w.wholeMask >> k) & 1 ? std::to_string(static_cast<long long>(w.v[k]))
                                                      : pyFloat(w.v[k]);
                        out += k < 3 ? ", " : "";
                    }
                    out += w.form == SeqForm::Tuple ? "), " : "], ";
                }
                out += "]";
            }
            out += "}";
        }
        out += "}, ";
    }
    return out + "}";
}

} // namespace

TEST(EditDataPython, CPythonReadsOurSaveOfEachFixtureAsTheSameValue)
{
    if (python().isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    QTemporaryDir dir;
    const std::vector<const char *> names = {"one_layout",    "empty",          "shared_record",
                                             "non_ascii_names", "whole_numbers", "numbers_5_2_9",
                                             "ninety_layouts", "no_layout",      "bench_80x32",
                                             "titles_and_labels"};
    // Each original goes in directly before its saved copy, the order in which the script pairs
    // them. All pairs share a single Python run, which saves starting the interpreter for each
    // fixture.
    QStringList pairs;
    for (const char *name : names) {
        SCOPED_TRACE(name);
        const QString original = QStringLiteral(KIV_TEST_DATA_DIR "/pickle/%1.mvdata").arg(QLatin1String(name));
        const QString saved = dir.filePath(QLatin1String(name));
        QString error;
        auto list = loadEditDataFile(original, &error);
        ASSERT_TRUE(list) << error.toStdString();
        ASSERT_TRUE(saveEditDataFile(saved, *list, &error)) << error.toStdString();
        pairs << original << saved;
    }
    const auto verdicts = compare(pairs);
    // Must stop the test on a mismatch, because the loop below indexes verdicts by the number of
    // names. The first line is shown since it may be the start of a Python error.
    ASSERT_EQ(verdicts.size(), names.size()) << verdicts.front();
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(verdicts[i], "same") << names[i];
}

TEST(EditDataPython, CPythonReadsCollectionsMadeHere)
{
    if (python().isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    // Past 64 KiB (frames) and past 1000 windows (APPENDS batches), 64-bit numbers, odd floats,
    // non-ASCII and long names, records without parts.
    CustomLayoutList list;
    std::vector<WindowRatio> many;
    // Odd windows are tuples and even ones lists, so both forms sit side by side in one long list.
    // Fractions such as i / 7.0 need the full precision of a double.
    for (int i = 0; i < 1500; ++i)
        many.push_back(i % 2 ? WindowRatio::tuple(i / 1500.0, 0.0, 1.0, 1.0 / 3.0)
                             : WindowRatio::list(0.1, 0.2, 0.3, i / 7.0));
    auto big = std::make_shared<CustomLayout>(CustomLayout{"cmv001", LayoutData{CanvasSize{}, many}});
    list.set(1, big);
    // The values cross the pickle integer sizes: 256 no longer fits one byte, 65536 no longer fits
    // two, and 2^53 needs more than four. A double still holds 2^53 exactly.
    WindowRatio whole = WindowRatio::tuple(-1, 256, 65536, double(1LL << 53));
    whole.wholeMask = 0b1111;
    list.set(1LL << 40,
             std::make_shared<CustomLayout>(CustomLayout{
                 "モニター \U0001F3A5", LayoutData{CanvasSize{-5, 1LL << 40, SeqForm::List},
                                                   std::vector<WindowRatio>{
                                                       whole,
                                                       WindowRatio::list(-0.0, 1e-300, NAN, INFINITY),
                                                   }}}));
    // 300 bytes exceed the 255 that pickle's short text form can count, so the longer form is
    // needed.
    list.set(-3, std::make_shared<CustomLayout>(CustomLayout{std::string(300, 'n'), std::nullopt}));
    list.set(0, std::make_shared<CustomLayout>(CustomLayout{std::nullopt, LayoutData{}}));
    // An empty name and an empty window list are values of their own and must come back as such,
    // not as absent keys.
    list.set(2, std::make_shared<CustomLayout>(CustomLayout{"", LayoutData{std::nullopt, std::vector<WindowRatio>{}}}));

    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("made.mvdata"));
    const QString literal = dir.filePath(QStringLiteral("made.py"));
    QString error;
    ASSERT_TRUE(saveEditDataFile(saved, list, &error)) << error.toStdString();
    {
        // The block closes the stream, so the literal is completely on disk before Python reads
        // it.
        std::ofstream out(literal.toStdString());
        out << pyLiteral(list);
    }
    // The prefix makes the script evaluate the file instead of unpickling it. Shared records are
    // not compared in that case, as a literal builds a new object for each record.
    EXPECT_EQ(compare({QStringLiteral("literal:") + literal, saved}), std::vector<std::string>{"same"});
}

TEST(EditDataPython, CPythonSeesTheTitleAndLabelsKeysOfAWrittenFile)
{
    if (python().isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    CustomLayoutList list;
    WindowRatio cam = WindowRatio::list(0, 0, 0.5, 0.5);
    cam.label = "Stage cam \u2192 3";
    WindowRatio plain = WindowRatio::tuple(0.5, 0, 1, 0.5);
    auto titled = std::make_shared<CustomLayout>(
        CustomLayout{"cmv001", LayoutData{CanvasSize{}, std::vector<WindowRatio>{cam, plain}}, "Lobby main wall"});
    list.set(1, titled);
    // Uses neither a title nor a label, so its record and layout must show just the older keys.
    list.set(2, std::make_shared<CustomLayout>(
                    CustomLayout{"cmv002", LayoutData{CanvasSize{}, std::vector<WindowRatio>{plain}}}));
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("titled.mvdata"));
    QString error;
    ASSERT_TRUE(saveEditDataFile(saved, list, &error)) << error.toStdString();

    // The keys in their places and order, as a reader that knows only the old keys would skip them.
    QProcess p;
    p.start(python(), {QStringLiteral("-c"),
                       QStringLiteral("import pickle, sys\n"
                                      "d = pickle.loads(open(sys.argv[1], 'rb').read())\n"
                                      "print(list(d[1]), list(d[1]['layout']), d[1]['title'])\n"
                                      "print(d[1]['layout']['labels'])\n"
                                      "print(list(d[2]), list(d[2]['layout']))\n"),
                       saved});
    ASSERT_TRUE(p.waitForFinished(60000));
    // The labels run parallel to the windows, so the unlabelled second window takes an empty
    // string to keep its position.
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).toStdString(),
              "['name', 'layout', 'title'] ['canvas_size', 'window', 'labels'] Lobby main wall\n"
              "['Stage cam \u2192 3', '']\n"
              "['name', 'layout'] ['canvas_size', 'window']\n");
}
