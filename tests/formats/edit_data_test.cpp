// Edit-data streams: CPython's fixtures load to the expected collections and are written back
// byte for byte; records of the wrong shape refuse the whole file.
#include "formats/edit_data.hpp"

#include "formats/pickle_reader.hpp"
#include "formats/pickle_writer.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <fstream>
#include <functional>
#include <iterator>

using namespace kiv::core;
using namespace kiv::formats;

namespace {

// A missing file is reported but does not stop the test: the caller then gets an empty vector,
// which fails in the load that follows.
std::vector<std::uint8_t> fixture(const std::string &name)
{
    std::ifstream in(std::string(KIV_TEST_DATA_DIR) + "/pickle/" + name + ".mvdata", std::ios::binary);
    EXPECT_TRUE(in) << name;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The window list is set even when windows is empty, which differs from a layout without one. The
// title stays unset, and callers that need one copy the record.
CustomLayoutPtr record(const std::string &name, CanvasSize canvas, std::vector<WindowRatio> windows)
{
    auto r = std::make_shared<CustomLayout>();
    r->name = name;
    r->layout = LayoutData{canvas, std::move(windows)};
    return r;
}

CanvasSize fullHd() { return CanvasSize{1920, 1080, SeqForm::Tuple}; }
CanvasSize uhd() { return CanvasSize{3840, 2160, SeqForm::Tuple}; }

// Marks which of the four numbers are Python ints: bit 0 stands for v[0] and bit 3 for v[3]. The
// values themselves are unchanged, so 1 and 1.0 differ by their bit alone.
WindowRatio whole(WindowRatio w, std::uint8_t mask)
{
    w.wholeMask = mask;
    return w;
}

// Equal numbers, records, forms and float bits (operator== cannot tell -0.0 from 0.0).
void expectSameBits(const CustomLayoutList &a, const CustomLayoutList &b)
{
    // Comes first because the loops below index b by the sizes of a. A failure leaves this helper,
    // not the calling test.
    ASSERT_EQ(a, b);
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto *wa = a.entries()[i].second->windows();
        const auto *wb = b.entries()[i].second->windows();
        // A record may have no window list, and then there are no floats to compare.
        if (!wa || !wb)
            continue;
        // Comparing the 64 raw bits tells 0.0 from -0.0 and catches a difference in the last digit
        // of a fraction.
        for (std::size_t k = 0; k < wa->size(); ++k)
            for (std::size_t j = 0; j < 4; ++j)
                EXPECT_EQ(std::bit_cast<std::uint64_t>((*wa)[k].v[j]),
                          std::bit_cast<std::uint64_t>((*wb)[k].v[j]));
    }
}

// Follows the same arithmetic as the stored fixture, so a change here breaks the bit comparison.
// For n = 7 there are 7 % 5 + 1 = 3 windows on a full HD canvas. The second, with i = 1, is a
// tuple from (0.025, 0.175) to (0.275, 0.425).
CustomLayoutList ninetyLayouts()
{
    CustomLayoutList list;
    for (int n = 1; n <= 90; ++n) {
        std::vector<WindowRatio> windows;
        for (int i = 0; i < n % 5 + 1; ++i) {
            const double x0 = i / 40.0, y0 = (n % 10) / 40.0;
            const double x1 = (i + 10) / 40.0, y1 = (n % 10 + 10) / 40.0;
            windows.push_back(i % 2 ? WindowRatio::tuple(x0, y0, x1, y1)
                                    : WindowRatio::list(x0, y0, x1, y1));
        }
        list.set(n, record(customLayoutName(n), n % 2 ? fullHd() : uhd(), windows));
    }
    return list;
}

// The name is both the fixture's file name and the label in failure messages. The expected
// collection is a function, so it is built when a test asks for it and not when the program
// starts.
struct Fixture {
    const char *name;
    std::function<CustomLayoutList()> expected;
};

// Each entry needs a file of the same name in the pickle folder. The table serves two tests: one
// compares the loaded collections with these, the other uses just the names and checks the bytes.
const Fixture kFixtures[] = {
    {"one_layout",
     [] {
         CustomLayoutList l;
         l.set(1, record("cmv001", fullHd(),
                         {WindowRatio::list(0.0, 0.0, 0.5, 0.5), WindowRatio::tuple(0.5, 0.0, 1.0, 0.5)}));
         return l;
     }},
    {"empty", [] { return CustomLayoutList(); }},
    {"shared_record",
     [] {
         CustomLayoutList l;
         // One pointer is stored under 1 and 3. Building two equal records instead would lose the
         // sharing that the stream expresses through the memo.
         auto shared = record("cmv001", fullHd(),
                              {WindowRatio::list(0.0, 0.0, 0.25, 0.25),
                               WindowRatio::tuple(0.25, 0.25, 1.0, 1.0)});
         l.set(1, shared);
         l.set(2, record("cmv002", fullHd(), {WindowRatio::list(0.1, 0.2, 0.3, 0.4)}));
         l.set(3, shared);
         return l;
     }},
    {"non_ascii_names",
     [] {
         CustomLayoutList l;
         // Text is UTF-8 and its length in the stream counts bytes: these seven characters take
         // 21.
         l.set(1, record("会議室モニター", fullHd(), {WindowRatio::list(0.0, 0.0, 1.0, 1.0)}));
         l.set(2, record("Café Ünïcode", fullHd(), {WindowRatio::tuple(0.0, 0.0, 0.5, 1.0)}));
         // The list of windows is present but empty, unlike the record in no_layout that has no
         // list at all.
         l.set(3, record("camera \U0001F3A5 wall", fullHd(), {}));
         return l;
     }},
    {"whole_numbers",
     [] {
         CustomLayoutList l;
         // Mixed rectangles show that the int or float type is kept per number. The mask 0b1101
         // leaves the second value, 0.5, as a float. The mask 0b0010 makes just the second value
         // an int, so the final 1.0 stays a float although it is whole.
         l.set(1, record("cmv001", fullHd(),
                         {whole(WindowRatio::list(0, 0, 1, 1), 0b1111),
                          whole(WindowRatio::tuple(0, 0.5, 1, 1), 0b1101),
                          whole(WindowRatio::list(0.25, 0, 0.75, 1.0), 0b0010)}));
         return l;
     }},
    {"numbers_5_2_9",
     [] {
         CustomLayoutList l;
         // The numbers are deliberately unsorted: a collection keeps the order in which they were
         // added, and the saved bytes depend on it.
         for (int n : {5, 2, 9})
             l.set(n, record(customLayoutName(n), fullHd(),
                             {WindowRatio::list(0.0, 0.0, n / 10.0, n / 10.0)}));
         return l;
     }},
    {"ninety_layouts", ninetyLayouts},
    {"no_layout",
     [] {
         CustomLayoutList l;
         // Covers two kinds of missing part: the first record has a name and no layout, the third
         // a layout with a canvas size and no window list.
         auto first = std::make_shared<CustomLayout>();
         first->name = "cmv001";
         l.set(1, first);
         l.set(2, record("cmv002", fullHd(), {WindowRatio::list(0.0, 0.0, 0.5, 0.5)}));
         auto third = std::make_shared<CustomLayout>();
         third->name = "cmv003";
         third->layout = LayoutData{uhd(), std::nullopt};
         l.set(3, third);
         return l;
     }},
    {"titles_and_labels",
     [] {
         CustomLayoutList l;
         // Takes the window by value, so the label goes on a copy that can be used directly in the
         // list.
         auto labelled = [](WindowRatio w, const char *label) {
             w.label = label;
             return w;
         };
         // The finished record is copied into a new one that can be changed, because the title is
         // not something record() takes.
         auto first = std::make_shared<CustomLayout>(*record(
             "cmv001", fullHd(),
             {labelled(WindowRatio::list(0.0, 0.0, 0.5, 0.5), "Stage cam"),
              labelled(WindowRatio::tuple(0.5, 0.0, 1.0, 0.5), "会議室 \U0001F3A5")}));
         first->title = "Lobby main wall";
         l.set(1, first);
         l.set(2, record("cmv002", fullHd(), {WindowRatio::list(0.0, 0.0, 1.0, 1.0)}));
         auto third = std::make_shared<CustomLayout>(*record("cmv003", fullHd(), {WindowRatio::list(0.0, 0.0, 1.0, 1.0)}));
         third->title = "Control room 3 with a title well past sixty-four characters, kept as read";
         l.set(3, third);
         // One labelled window is enough for the layout to carry labels. The first window has none
         // and is stored as an empty string, and the tab in the second stays as it is.
         l.set(4, record("cmv004", fullHd(),
                         {WindowRatio::list(0.0, 0.0, 0.5, 1.0),
                          labelled(WindowRatio::list(0.5, 0.0, 1.0, 1.0), "Tab\there")}));
         return l;
     }},
};

} // namespace

TEST(EditData, CPythonFixturesLoadToTheExpectedCollections)
{
    for (const Fixture &f : kFixtures) {
        SCOPED_TRACE(f.name);
        std::string error;
        // The error text is kept so that a refused fixture says why in the test output.
        auto list = readEditData(fixture(f.name), &error);
        ASSERT_TRUE(list) << error;
        expectSameBits(*list, f.expected());
    }
}

TEST(EditData, ARecordUnderTwoNumbersStaysOneObjectThroughLoadAndSave)
{
    auto list = readEditData(fixture("shared_record"), nullptr);
    ASSERT_TRUE(list);
    // Compares addresses, not contents: two equal copies would pass a comparison by value and
    // still lose the sharing. An edit to a shared record depends on this identity.
    EXPECT_EQ(list->find(1).get(), list->find(3).get());
    EXPECT_NE(list->find(1).get(), list->find(2).get());

    // The second load shows that the writer stores the record once and refers back to it, rather
    // than writing it out twice.
    auto again = readEditData(writeEditData(*list), nullptr);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->find(1).get(), again->find(3).get());
}

TEST(EditData, SavesEachFixtureWithCPythonsOwnBytes)
{
    // Includes the 100 KB collection, which CPython splits into two frames.
    std::vector<std::string> names;
    for (const Fixture &f : kFixtures)
        names.push_back(f.name);
    // This fixture has no expected collection in the table, so it takes part in the byte
    // comparison alone.
    names.push_back("bench_80x32");
    for (const std::string &name : names) {
        SCOPED_TRACE(name);
        const auto bytes = fixture(name);
        auto list = readEditData(bytes, nullptr);
        ASSERT_TRUE(list);
        // Equal bytes need everything the load keeps: order of numbers, list or tuple, int or
        // float, and shared records. Losing one of them in the collection would show here.
        EXPECT_EQ(writeEditData(*list), bytes);
        // The generic document writer lays the stream out the same way.
        auto doc = readPickle(bytes, nullptr);
        ASSERT_TRUE(doc);
        // This path goes around the collection types, so a failure here alone points to the
        // generic reader or writer, while a failure above alone points to the conversion.
        EXPECT_EQ(writePickle(*doc, doc->root()), bytes);
    }
}

TEST(EditData, CollectionsMadeHereRoundTripExactly)
{
    CustomLayoutList list;
    auto odd = std::make_shared<CustomLayout>();
    // An empty name is not the same as no name, and the comparison of the optional values below
    // tells them apart.
    odd->name = "";
    // The canvas is a list here instead of the usual tuple, with a negative width and a height of
    // 2^40 that does not fit 32 bits. The windows add -0.0, an infinity, a NaN and whole numbers
    // at both ends of the range a double keeps exactly, -2^53 and 2^53.
    odd->layout = LayoutData{CanvasSize{-5, 1LL << 40, SeqForm::List},
                             std::vector<WindowRatio>{
                                 WindowRatio::list(-0.0, 1e-300, 1.0 / 3.0, 2.5e15),
                                 whole(WindowRatio::tuple(-1, 256, 65536, 1LL << 53), 0b1111),
                                 whole(WindowRatio::list(-(1LL << 53), 0, 1, 2), 0b1111),
                                 WindowRatio::tuple(std::numeric_limits<double>::infinity(), -1e308,
                                                    std::numeric_limits<double>::quiet_NaN(), 0.1),
                             }};
    list.set(1LL << 40, odd);
    list.set(-3, std::make_shared<CustomLayout>());
    auto onlyWindows = std::make_shared<CustomLayout>();
    onlyWindows->layout = LayoutData{std::nullopt, std::vector<WindowRatio>{}};
    list.set(0, onlyWindows);
    // A text of 300 bytes is past the 255 that the short pickle form can count.
    list.set(7, std::make_shared<CustomLayout>(CustomLayout{std::string(300, 'x'), LayoutData{}}));

    std::string error;
    auto back = readEditData(writeEditData(list), &error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->size(), list.size());
    // The parts are compared one by one because the collection holds a NaN, which is unequal even
    // to itself. Going by index also checks that 2^40, -3, 0 and 7 come back in the order they
    // were added.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto &a = list.entries()[i];
        const auto &b = back->entries()[i];
        EXPECT_EQ(a.first, b.first);
        EXPECT_EQ(a.second->name, b.second->name);
        // Presence has to match before the optional parts are read, so this and the similar checks
        // below stop the test.
        ASSERT_EQ(a.second->layout.has_value(), b.second->layout.has_value());
        if (!a.second->layout)
            continue;
        EXPECT_EQ(a.second->layout->canvasSize, b.second->layout->canvasSize);
        ASSERT_EQ(a.second->layout->window.has_value(), b.second->layout->window.has_value());
        if (!a.second->layout->window)
            continue;
        const auto &wa = *a.second->layout->window;
        const auto &wb = *b.second->layout->window;
        ASSERT_EQ(wa.size(), wb.size());
        for (std::size_t k = 0; k < wa.size(); ++k) {
            EXPECT_EQ(wa[k].form, wb[k].form);
            // The mask is separate from the values: a whole number read back as a float would have
            // the same bits and differ just here.
            EXPECT_EQ(wa[k].wholeMask, wb[k].wholeMask);
            // Bits are compared so that the NaN can match and -0.0 cannot pass as 0.0.
            for (std::size_t j = 0; j < 4; ++j)
                EXPECT_EQ(std::bit_cast<std::uint64_t>(wa[k].v[j]),
                          std::bit_cast<std::uint64_t>(wb[k].v[j]));
        }
    }
}

TEST(EditData, ANumberWrittenTwiceKeepsItsPlaceAndTheLastRecord)
{
    // {2: {"name": "a"}, 1: {}, 2: {"name": "b"}} as the stream writes it.
    using namespace std::string_view_literals;
    // The bytes after the mark are three keys with their records, and the final u stores them in
    // the outer mapping. The literals are split before "as" and "bsu" because a and b are hex
    // digits and would be taken into the escape \x01.
    const auto s = "\x80\x04}(K\x02}\x8c\x04name\x8c\x01" "as" "K\x01}K\x02}\x8c\x04name\x8c\x01" "bsu."sv;
    std::string error;
    auto list = readEditData(std::vector<std::uint8_t>(s.begin(), s.end()), &error);
    ASSERT_TRUE(list) << error;
    ASSERT_EQ(list->size(), 2u);
    // Works like a Python dict: the second 2 replaces the record but not the position, so the
    // order is 2, 1 and the name under 2 is "b".
    EXPECT_EQ(list->entries()[0].first, 2);
    EXPECT_EQ(list->entries()[0].second->name, "b");
    EXPECT_EQ(list->entries()[1].first, 1);
}

namespace {

// Builds plain value documents for the shape cases.
struct Doc {
    // Owns the text and containers that the values refer to, so values made by one Doc belong in
    // that document and should not be mixed with another.
    PickleDocument d;
    PickleValue s(std::string_view t) { return d.addText(t); }
    PickleValue i(std::int64_t v) { return PickleValue::integer(v); }
    PickleValue f(double v) { return PickleValue::real(v); }
    PickleValue list(std::initializer_list<PickleValue> v) { return d.addContainer(PickleKind::List, v); }
    PickleValue tuple(std::initializer_list<PickleValue> v) { return d.addContainer(PickleKind::Tuple, v); }
    // The items are a flat run of key, value, key, value, so their count must be even.
    PickleValue dict(std::initializer_list<PickleValue> v) { return d.addContainer(PickleKind::Dict, v); }
    PickleValue rect() { return list({f(0), f(0), f(1), f(1)}); }
    // {"name": name, "layout": {"canvasSize": canvas, "window": window}}
    PickleValue rec(PickleValue name, PickleValue canvas, PickleValue window)
    {
        // The arguments are values and not plain types, so a case can put a wrong kind in one
        // place and keep the rest of the record correct.
        return dict({s("name"), name, s("layout"),
                     dict({s("canvas_size"), canvas, s("window"), window})});
    }
    // A record the conversion accepts. Cases place it beside a bad one, or under a bad number, so
    // that the refusal can come from one cause.
    PickleValue good() { return rec(s("cmv001"), tuple({i(1920), i(1080)}), list({rect()})); }
};

} // namespace

TEST(EditData, RefusesTheWholeFileForOneRecordOfAnotherShape)
{
    // The function builds its document in the Doc it is given. The reason may be just a part of
    // the message: it is searched for, not compared whole.
    struct Case {
        const char *what;
        std::function<PickleValue(Doc &)> root;
        const char *reason;
    };
    // Each case has one fault, since the message names a single reason. Quoted keys are limited to
    // 40 bytes without splitting a character: 38 letters and a character of three bytes make 41,
    // so the cut falls inside that character and 38 letters remain before the dots.
    const Case cases[] = {
        {"top object is a list", [](Doc &b) { return b.list({b.good()}); },
         "the top object is a list, not a mapping"},
        {"top object is text", [](Doc &b) { return b.s("x"); }, "the top object is a str"},
        {"layout number is text", [](Doc &b) { return b.dict({b.s("1"), b.good()}); },
         "a layout number is a str, not a whole number"},
        {"layout number is a bool",
         [](Doc &b) { return b.dict({PickleValue::boolean(true), b.good()}); }, "is a bool"},
        {"record is a list",
         [](Doc &b) { return b.dict({b.i(1), b.good(), b.i(2), b.list({})}); },
         "layout 2: the record is a list, not a mapping"},
        {"name is a number",
         [](Doc &b) { return b.dict({b.i(4), b.rec(b.i(7), b.tuple({b.i(1), b.i(2)}), b.list({}))}); },
         "layout 4: \"name\" is an int, not text"},
        {"layout is a list",
         [](Doc &b) { return b.dict({b.i(1), b.dict({b.s("layout"), b.list({})})}); },
         "layout 1: \"layout\" is a list, not a mapping"},
        {"unexpected record key",
         [](Doc &b) { return b.dict({b.i(1), b.dict({b.s("colour"), b.i(1)})}); },
         "layout 1: unexpected key \"colour\" in the record"},
        {"unexpected key with a line break, quoted on one line",
         [](Doc &b) { return b.dict({b.i(1), b.dict({b.s("a\nb"), b.i(1)})}); },
         "layout 1: unexpected key \"a\\x0ab\" in the record"},
        {"unexpected key with the last control character, a space and a delete",
         [](Doc &b) { return b.dict({b.i(1), b.dict({b.s("a\x1f b\x7f"), b.i(1)})}); },
         "unexpected key \"a\\x1f b\\x7f\" in the record"},
        {"unexpected key with a quote and a backslash",
         [](Doc &b) { return b.dict({b.i(1), b.dict({b.s("a\"b\\c"), b.i(1)})}); },
         "unexpected key \"a\\\"b\\\\c\" in the record"},
        {"unexpected key of 40 bytes, shown whole",
         [](Doc &b) { return b.dict({b.i(1), b.dict({b.s(std::string(40, 'k')), b.i(1)})}); },
         "unexpected key \"kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk\" in the record"},
        {"unexpected key of 41 bytes, cut",
         [](Doc &b) { return b.dict({b.i(1), b.dict({b.s(std::string(41, 'k')), b.i(1)})}); },
         "unexpected key \"kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk...\" in the record"},
        {"unexpected key cut inside a character, which goes whole",
         [](Doc &b) { return b.dict({b.i(1), b.dict({b.s(std::string(38, 'k') + "\xe6\x97\xa5"), b.i(1)})}); },
         "unexpected key \"kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk...\" in the record"},
        {"record key that is not text",
         [](Doc &b) { return b.dict({b.i(1), b.dict({b.i(0), b.i(1)})}); },
         "layout 1: a record key is an int, not text"},
        {"title that is not text",
         [](Doc &b) { return b.dict({b.i(2), b.dict({b.s("name"), b.s("cmv002"), b.s("title"), b.list({})})}); },
         "layout 2: \"title\" is a list, not text"},
        {"labels that are text, not a list",
         [](Doc &b) {
             return b.dict({b.i(1), b.dict({b.s("layout"), b.dict({b.s("window"), b.list({b.rect()}),
                                                                   b.s("labels"), b.s("Cam")})})});
         },
         "layout 1: \"labels\" is a str, not a list"},
        {"labels as a tuple",
         [](Doc &b) {
             return b.dict({b.i(1), b.dict({b.s("layout"), b.dict({b.s("window"), b.list({b.rect()}),
                                                                   b.s("labels"), b.tuple({b.s("Cam")})})})});
         },
         "\"labels\" is a tuple, not a list"},
        {"a label that is a number",
         [](Doc &b) {
             // Labels are counted from 1 in messages. The first one is correct, so the message
             // must name label 2. There are two windows here, so the counts agree and the type is
             // the one thing wrong.
             return b.dict({b.i(1), b.dict({b.s("layout"), b.dict({b.s("window"), b.list({b.rect(), b.rect()}),
                                                                   b.s("labels"), b.list({b.s("Cam"), b.i(2)})})})});
         },
         "layout 1: label 2 is an int, not text"},
        {"a label that is None",
         [](Doc &b) {
             // An unlabelled window is stored as an empty string, so None is refused and not read
             // as "no label".
             return b.dict({b.i(1), b.dict({b.s("layout"), b.dict({b.s("window"), b.list({b.rect()}),
                                                                   b.s("labels"), b.list({PickleValue::none()})})})});
         },
         "label 1 is a NoneType, not text"},
        {"fewer labels than windows",
         [](Doc &b) {
             // Labels belong to windows by position, so a shorter list is refused rather than
             // filled up.
             return b.dict({b.i(1), b.dict({b.s("layout"), b.dict({b.s("window"), b.list({b.rect(), b.rect()}),
                                                                   b.s("labels"), b.list({b.s("Cam")})})})});
         },
         "layout 1: \"labels\" holds 1 labels for 2 windows"},
        {"more labels than windows, labels before the windows",
         [](Doc &b) {
             // The labels come before the windows in this mapping, so the counts can be compared
             // only once both keys have been read.
             return b.dict({b.i(1), b.dict({b.s("layout"), b.dict({b.s("labels"), b.list({b.s("A1"), b.s("B2")}),
                                                                   b.s("window"), b.list({b.rect()})})})});
         },
         "\"labels\" holds 2 labels for 1 windows"},
        {"labels without a window list",
         [](Doc &b) {
             // Even an empty label list is refused when the window key is absent, although both
             // counts in the message are 0.
             return b.dict({b.i(1), b.dict({b.s("layout"), b.dict({b.s("labels"), b.list({})})})});
         },
         "\"labels\" holds 0 labels for 0 windows"},
        {"labels in the record instead of the layout",
         [](Doc &b) { return b.dict({b.i(1), b.dict({b.s("name"), b.s("cmv001"), b.s("labels"), b.list({})})}); },
         "layout 1: unexpected key \"labels\" in the record"},
        {"title in the layout instead of the record",
         [](Doc &b) { return b.dict({b.i(1), b.dict({b.s("layout"), b.dict({b.s("title"), b.s("Lobby")})})}); },
         "layout 1: unexpected key \"title\" in \"layout\""},
        {"unexpected layout key",
         [](Doc &b) { return b.dict({b.i(3), b.dict({b.s("layout"), b.dict({b.s("grid"), b.i(1)})})}); },
         "layout 3: unexpected key \"grid\" in \"layout\""},
        {"canvas size of text",
         [](Doc &b) { return b.dict({b.i(1), b.rec(b.s("a"), b.tuple({b.s("1920"), b.i(1080)}), b.list({}))}); },
         "layout 1: \"canvas_size\" holds a str, not a whole number"},
        {"canvas size of floats",
         [](Doc &b) { return b.dict({b.i(1), b.rec(b.s("a"), b.tuple({b.f(1920), b.f(1080)}), b.list({}))}); },
         "\"canvas_size\" holds a float"},
        {"canvas size of three",
         [](Doc &b) { return b.dict({b.i(1), b.rec(b.s("a"), b.tuple({b.i(1), b.i(2), b.i(3)}), b.list({}))}); },
         "\"canvas_size\" holds 3 values, not 2"},
        {"canvas size is a number",
         [](Doc &b) { return b.dict({b.i(1), b.rec(b.s("a"), b.i(5), b.list({}))}); },
         "\"canvas_size\" is an int, not a pair"},
        {"window list is a tuple",
         [](Doc &b) { return b.dict({b.i(1), b.rec(b.s("a"), b.tuple({b.i(1), b.i(2)}), b.tuple({b.rect()}))}); },
         "layout 1: \"window\" is a tuple, not a list"},
        {"rectangle of three values",
         [](Doc &b) {
             // The first layout and the first window of the second are correct, so the message has
             // to find its way to layout 2, window 2. Both are counted as a user would: the layout
             // by its key, the window from 1.
             return b.dict({b.i(1), b.good(), b.i(2),
                            b.rec(b.s("a"), b.tuple({b.i(1), b.i(2)}),
                                  b.list({b.rect(), b.tuple({b.f(0), b.f(0), b.f(1)})}))});
         },
         "layout 2: window 2 holds 3 values, not 4"},
        {"rectangle is a dict",
         [](Doc &b) { return b.dict({b.i(1), b.rec(b.s("a"), b.tuple({b.i(1), b.i(2)}), b.list({b.dict({})}))}); },
         "window 1 is a dict, not a rectangle"},
        {"rectangle holds text",
         [](Doc &b) {
             return b.dict({b.i(1), b.rec(b.s("a"), b.tuple({b.i(1), b.i(2)}),
                                          b.list({b.list({b.f(0), b.s("0"), b.f(1), b.f(1)})}))});
         },
         "window 1 holds a str, not a number"},
        {"rectangle holds a bool",
         [](Doc &b) {
             // In Python a bool is a kind of int and would work as a number, but here it is
             // refused as its own type.
             return b.dict({b.i(1), b.rec(b.s("a"), b.tuple({b.i(1), b.i(2)}),
                                          b.list({b.list({b.f(0), PickleValue::boolean(false), b.f(1), b.f(1)})}))});
         },
         "window 1 holds a bool, not a number"},
        {"rectangle holds None",
         [](Doc &b) {
             return b.dict({b.i(1), b.rec(b.s("a"), b.tuple({b.i(1), b.i(2)}),
                                          b.list({b.list({b.f(0), PickleValue::none(), b.f(1), b.f(1)})}))});
         },
         "window 1 holds a NoneType, not a number"},
        {"whole number too large for a double",
         [](Doc &b) {
             // 2^53 + 1 is 9007199254740993, which a double rounds to 9007199254740992. Saving
             // would then change the file's value, so the load refuses it. The round trip test
             // above shows that 2^53 itself is kept.
             return b.dict({b.i(1), b.rec(b.s("a"), b.tuple({b.i(1), b.i(2)}),
                                          b.list({b.list({b.f(0), b.i((1LL << 53) + 1), b.f(1), b.f(1)})}))});
         },
         "too large to keep exactly"},
        {"whole number too far below zero for a double",
         [](Doc &b) {
             // The same limit holds below zero: -2^53 is kept and the next lower number is
             // refused.
             return b.dict({b.i(1), b.rec(b.s("a"), b.tuple({b.i(1), b.i(2)}),
                                          b.list({b.list({b.i(-(1LL << 53) - 1), b.f(0), b.f(1), b.f(1)})}))});
         },
         "too large to keep exactly"},
    };
    for (const Case &c : cases) {
        // Each case starts with an empty document, so nothing built for an earlier case is left in
        // it.
        Doc b;
        b.d.setRoot(c.root(b));
        std::string error;
        // Starts from the built document and not from bytes, so the refusals come from the
        // conversion and no stream has to be written by hand.
        EXPECT_FALSE(editDataFromPickle(b.d, &error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

TEST(EditData, AFileHoldsAtMostTenThousandLayouts)
{
    struct Case {
        std::size_t count;
        const char *reason; // empty when the file is read
    };
    // Tests both sides of the limit: 10000 layouts are read and 10001 are refused.
    for (const Case &c : {Case{kEditDataMaxLayouts, ""},
                          Case{kEditDataMaxLayouts + 1, "the file holds more than 10000 layouts"}}) {
        Doc b;
        // Each number refers to this one record, which keeps the document small. The limit
        // therefore counts numbers, not distinct records.
        const PickleValue record = b.good();
        std::vector<PickleValue> items;
        // Adds a number and then its record, so the container gets twice as many items as there
        // are layouts.
        for (std::size_t n = 1; n <= c.count; ++n) {
            items.push_back(b.i(std::int64_t(n)));
            items.push_back(record);
        }
        b.d.setRoot(b.d.addContainer(PickleKind::Dict, items));
        std::string error;
        const auto list = editDataFromPickle(b.d, &error);
        // An empty reason marks the case that must load. The check on the count then shows that
        // the load did not drop entries to stay within the limit.
        if (*c.reason == 0) {
            ASSERT_TRUE(list) << c.count << ": " << error;
            EXPECT_EQ(list->entries().size(), c.count);
        } else {
            EXPECT_FALSE(list) << c.count;
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        }
    }
}

TEST(EditData, RefusedStreamsGiveAReason)
{
    // One per refused kind, through the same entry point the load uses.
    using namespace std::string_view_literals;
    // The suffix sv keeps the full length of a stream that contains a zero byte, where a plain C
    // string would end. In the first stream the opcode c comes after two header bytes, }, (, K and
    // its operand, so it stands at byte 6 counted from 0. The opcodes refused in the first two
    // streams would look up a Python object by name.
    const std::pair<std::string_view, const char *> cases[] = {
        {"\x80\x04}(K\x01" "cbuiltins\ndict\n)Ru."sv, "GLOBAL at byte 6"},
        {"\x80\x04}K\x01\x8c\x01x\x8c\x01y\x93)Rs."sv, "STACK_GLOBAL"},
        {"\x80\x04]."sv, "the top object is a list, not a mapping"},
        {"\x80\x04}K\x01]s."sv, "layout 1: the record is a list, not a mapping"},
        {"\x80\x04}K\x01" "C\x00s."sv, "bytes are not plain data"},
        {"\x80\x04}K\x01\x8f" "s."sv, "a set is not plain data"},
        {"\x80\x04}K\x01}"sv, "ends without STOP"},
        {"\x80\x04}K\x01h\x07s."sv, "memo index 7 holds nothing"},
    };
    for (const auto &[stream, reason] : cases) {
        std::string error;
        // The reason is checked as well as the refusal, because a stream refused on other grounds
        // would otherwise pass unnoticed.
        EXPECT_FALSE(readEditData(std::vector<std::uint8_t>(stream.begin(), stream.end()), &error));
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}

TEST(EditData, TitlesAndLabelsAreWrittenOnlyWhereUsed)
{
    // Labels that are all empty are not used: the layout is written as one without labels.
    // A title, even an empty one, is what the record holds and is written.
    const auto plain = readEditData(fixture("one_layout"), nullptr);
    ASSERT_TRUE(plain);
    CustomLayoutList list = *plain;
    // The record is copied and then set again under its number, so the labels are changed on a
    // record of this test and not on the one loaded above.
    auto emptyLabels = std::make_shared<CustomLayout>(*list.find(1));
    for (WindowRatio &w : *emptyLabels->layout->window)
        w.label.clear();
    list.set(1, emptyLabels);
    // The result must equal the fixture byte for byte, so a list of empty labels would fail here
    // even if it loaded back to the same windows.
    EXPECT_EQ(writeEditData(list), fixture("one_layout"));

    auto titled = std::make_shared<CustomLayout>(*list.find(1));
    titled->title = "";
    list.set(1, titled);
    const auto bytes = writeEditData(list);
    // The byte check proves that the empty title reached the stream, and the load below proves
    // that it is read as present and empty, not as absent.
    EXPECT_NE(bytes, fixture("one_layout"));
    const auto back = readEditData(bytes, nullptr);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->find(1)->title, std::optional<std::string>(""));
}

TEST(EditData, ALabelTravelsWithItsWindowThroughAStoredRecordUnderTwoNumbers)
{
    CustomLayoutList list;
    WindowRatio a = WindowRatio::list(0, 0, 0.5, 0.5);
    a.label = "Cam 1";
    WindowRatio b = WindowRatio::tuple(0.5, 0.5, 1, 1);
    // One window has a label and the other has none, so a label that moved to the wrong window
    // would be noticed.
    auto shared = std::make_shared<CustomLayout>(*record("cmv001", fullHd(), {a, b}));
    shared->title = "Both";
    list.set(1, shared);
    list.set(2, shared);
    auto back = readEditData(writeEditData(list), nullptr);
    ASSERT_TRUE(back);
    // The label and title must not cause the record to be written twice: both numbers still lead
    // to one object after the load.
    EXPECT_EQ(back->find(1).get(), back->find(2).get());
    // Compares the whole record with the one that was saved, which covers the title too. The two
    // checks below then name the window at fault if a label has moved.
    EXPECT_EQ(*back->find(2), *shared);
    EXPECT_EQ(back->find(1)->windows()->at(0).label, "Cam 1");
    EXPECT_EQ(back->find(1)->windows()->at(1).label, "");
}
