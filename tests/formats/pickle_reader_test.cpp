// The plain-data pickle reader: every protocol's encodings, the refused opcodes and the caps.
#include "formats/pickle_reader.hpp"

#include "core/float_text.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

using namespace kiv::formats;

namespace {

// The length comes from the view, not from a terminating zero, so streams with zero bytes inside
// arrive whole when the literal has the sv suffix. Converting char to an unsigned byte keeps the
// bit pattern, so '\x80' becomes 0x80 even where char is signed.
std::vector<std::uint8_t> bytesOf(std::string_view s)
{
    return std::vector<std::uint8_t>(s.begin(), s.end());
}

// A file that cannot be opened yields an empty vector instead of an error here; the reader then
// refuses it as an empty stream, which is how a missing fixture shows up in a test.
std::vector<std::uint8_t> fixture(const std::string &name)
{
    // Binary mode matters because the pickles hold arbitrary bytes, and text mode would translate
    // line endings on Windows.
    std::ifstream in(std::string(KIV_TEST_DATA_DIR) + "/pickle/" + name, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Python's repr for the values the fixtures use.
void repr(const PickleDocument &doc, PickleValue v, std::string &out)
{
    // Appends to out instead of returning a string, so nested containers build one buffer. The
    // recursion goes one call deeper per container level, which stays small because the reader
    // refuses nesting beyond 200 levels.
    switch (v.kind) {
    case PickleKind::None: out += "None"; return;
    case PickleKind::Bool: out += v.asBool() ? "True" : "False"; return;
    case PickleKind::Int: out += std::to_string(v.asInt()); return;
    case PickleKind::Float: out += kiv::core::pythonFloatRepr(v.asFloat()); return;
    case PickleKind::Str: {
        const std::string_view s = doc.text(v);
        // Follows Python's choice of quote: double quotes when the text has a single quote and no
        // double quote, single quotes otherwise. So it's prints as "it's", while text holding both
        // kinds keeps single quotes and gets its single quotes escaped below.
        const char q = s.find('\'') != std::string_view::npos && s.find('"') == std::string_view::npos
                           ? '"'
                           : '\'';
        out += q;
        for (char c : s) {
            // Newline, backslash and the chosen quote are the characters escaped here. Other
            // control or unprintable characters pass through unchanged, where Python would escape
            // them, so a fixture using them needs more cases in this loop.
            if (c == '\n')
                out += "\\n";
            else if (c == '\\' || c == q)
                (out += '\\') += c;
            else
                out += c;
        }
        out += q;
        return;
    }
    case PickleKind::List:
    case PickleKind::Tuple:
    case PickleKind::Dict: {
        const bool dict = v.kind == PickleKind::Dict;
        out += dict ? '{' : v.kind == PickleKind::List ? '[' : '(';
        // A dict's items come as one flat run of key, value, key, value, which is why the same
        // loop serves the three container kinds.
        const auto items = doc.items(v);
        for (std::size_t i = 0; i < items.size(); ++i) {
            // In a dict an odd index is a value and follows a colon, an even one is the next key
            // and follows a comma. Items 1, 2, 3, 4 give {1: 2, 3: 4}; in a list or tuple each
            // separator is a comma.
            if (i)
                out += dict && i % 2 ? ": " : ", ";
            repr(doc, items[i], out);
        }
        // Python writes a one-element tuple as (1,) because (1) is just a parenthesized value.
        if (v.kind == PickleKind::Tuple && items.size() == 1)
            out += ',';
        out += dict ? '}' : v.kind == PickleKind::List ? ']' : ')';
        return;
    }
    }
}

// Turns a stream into one comparable string: the repr of its root, or "refused: " and the reason.
// A case that should read but does not therefore shows the reader's reason in the failed
// comparison.
std::string read(std::string_view stream, std::string *error = nullptr)
{
    std::string why;
    auto doc = readPickle(bytesOf(stream), &why);
    if (error)
        *error = why;
    if (!doc)
        return "refused: " + why;
    std::string out;
    repr(*doc, doc->root(), out);
    return out;
}

} // namespace

TEST(PickleReader, ReadsEveryProtocolsEncodingOfTheSameValues)
{
    // The first line holds the repr expected from the fixtures of protocols 0 to 5, the second the
    // one expected from the Python 2 string fixture.
    std::ifstream in(std::string(KIV_TEST_DATA_DIR) + "/pickle/plain.repr");
    std::string plain, py2;
    std::getline(in, plain);
    std::getline(in, py2);
    // Stops here if the expected text could not be loaded, before it is compared with anything.
    ASSERT_FALSE(plain.empty());
    for (int proto = 0; proto <= 5; ++proto) {
        SCOPED_TRACE(proto);
        const auto bytes = fixture("plain_p" + std::to_string(proto) + ".pickle");
        std::string error;
        auto doc = readPickle(bytes, &error);
        // An assertion rather than an expectation, because the lines below dereference doc.
        ASSERT_TRUE(doc) << error;
        std::string out;
        repr(*doc, doc->root(), out);
        EXPECT_EQ(out, plain);
    }
    const auto bytes = fixture("py2_strings.pickle");
    auto doc = readPickle(bytes, nullptr);
    ASSERT_TRUE(doc);
    std::string out;
    repr(*doc, doc->root(), out);
    EXPECT_EQ(out, py2);
}

TEST(PickleReader, StackAndMemoHousekeeping)
{
    struct Case {
        const char *what;
        // A view with the sv suffix keeps its full length; a plain char pointer would end at the
        // first zero byte, and several streams contain one.
        std::string_view stream;
        const char *expected;
    };
    using namespace std::string_view_literals;
    // Literals are split where a hex escape meets a character that is itself a hex digit: "\x02"
    // "0a." would otherwise read as one long escape. In the out-of-order memo case, BINPUT stores
    // 1 at index 9, then MEMOIZE stores 2 at index 1 because one entry exists so far, not at 10;
    // fetching 1 and then 9 appends 2 and 1, giving (1, 2, 2, 1). LONG1 and LONG4 hold
    // little-endian two's complement, so the bytes 00 80 are -32768.
    const Case cases[] = {
        {"POP drops the top value", "\x80\x04]K\x01K\x02" "0a."sv, "[1]"},
        {"POP with nothing above the mark drops the mark", "\x80\x04](0K\x07" "a."sv, "[7]"},
        {"POP_MARK drops the values after the mark", "\x80\x04}(K\x01K\x02" "1."sv, "{}"},
        {"DUP shares a scalar", "\x80\x04(K\x05" "2t."sv, "(5, 5)"},
        {"PUT, then GET in text form", "\x80\x04Vab\np7\n0g7\n."sv, "'ab'"},
        {"BINPUT out of order, then MEMOIZE counts stored entries",
         "\x80\x04(K\x01q\x09K\x02\x94h\x01h\x09t."sv, "(1, 2, 2, 1)"},
        {"LONG_BINPUT and LONG_BINGET", "\x80\x04K\x03r\x00\x01\x00\x00" "0j\x00\x01\x00\x00."sv,
         "3"},
        {"the same tuple twice through the memo", "\x80\x04(K\x01\x85\x94h\x00l."sv,
         "[(1,), (1,)]"},
        {"a dict filled after being memoized", "\x80\x04}\x94(K\x01K\x02u."sv, "{1: 2}"},
        {"two APPENDS batches", "\x80\x04](K\x01" "e(K\x02K\x03" "e."sv, "[1, 2, 3]"},
        {"appends that alternate between two lists",
         "\x80\x04](K\x01K\x02" "e](K\x03K\x04" "ea(K\x05" "e."sv, "[1, 2, [3, 4], 5]"},
        {"a frame of the announced length", "\x80\x04\x95\x02\x00\x00\x00\x00\x00\x00\x00N."sv,
         "None"},
        {"LONG1 of nine bytes that still fits", "\x80\x04\x8a\x09\xff\xff\xff\xff\xff\xff\xff\xff\xff."sv,
         "-1"},
        {"LONG1 of zero bytes", "\x80\x04\x8a\x00."sv, "0"},
        {"LONG4 of two bytes", "\x80\x04\x8b\x02\x00\x00\x00\x00\x80."sv, "-32768"},
        {"LONG4 of zero bytes", "\x80\x04\x8b\x00\x00\x00\x00."sv, "0"},
        {"LONG text with its L suffix", "\x80\x04L12L\n."sv, "12"},
        {"LONG text without it", "\x80\x04L12\n."sv, "12"},
        {"BINSTRING of zero bytes", "\x80\x02T\x00\x00\x00\x00."sv, "''"},
        {"STRING of two quotes", "\x80\x02S''\n."sv, "''"},
        {"a memo entry stored ahead is found once the entries below it are in",
         "\x80\x04(K\x01q\x01K\x02q\x00h\x01h\x00t."sv, "(1, 2, 1, 2)"},
        {"INT in text form", "\x80\x04I-42\n."sv, "-42"},
        {"FLOAT text with a plus sign", "\x80\x04" "F+2.5\n."sv, "2.5"},
        {"a protocol 5 marker", "\x80\x05N."sv, "None"},
        {"a raw-unicode escape after an even run of backslashes stays text",
         "\x80\x04V\\\\u0041\n."sv, "'\\\\\\\\u0041'"},
    };
    // Expectations let the remaining rows run after a failure, and the label tells which row it
    // was.
    for (const Case &c : cases)
        EXPECT_EQ(read(c.stream), c.expected) << c.what;
}

TEST(PickleReader, RefusesWhatIsNotPlainDataOrNotWellFormed)
{
    struct Case {
        const char *what;
        std::string_view stream;
        // Matched as a substring, so a row may pin the opcode and offset, the explanation, or
        // both.
        const char *reason; // a part of the one-line reason
    };
    using namespace std::string_view_literals;
    // Offsets count from zero and point at the refused opcode; the protocol marker takes bytes 0
    // and 1, so the first opcode stands at 2. For STACK_GLOBAL, the two short strings take 4 and 8
    // bytes, hence 14. Integers are judged by value, not by byte count: nine bytes spelling 2**63
    // are refused here, while nine 0xff bytes read as -1 in the test above. Storing a container in
    // the memo does not seal it, but fetching or duplicating it does, so it can no longer be
    // changed and cannot come to contain itself.
    const Case cases[] = {
        // Objects, calls and globals.
        {"GLOBAL", "\x80\x04" "cos\nsystem\n."sv, "GLOBAL at byte 2: a class or function"},
        {"STACK_GLOBAL", "\x80\x04\x8c\x02os\x8c\x06system\x93."sv, "STACK_GLOBAL at byte 14"},
        {"REDUCE", "\x80\x04N)R."sv, "REDUCE at byte 4: a call"},
        {"BUILD", "\x80\x04}}b."sv, "BUILD at byte 4"},
        {"INST", "\x80\x04(ios\nsystem\n."sv, "INST at byte 3: an object built from a class"},
        {"OBJ", "\x80\x04(N)o."sv, "OBJ at byte 5"},
        {"NEWOBJ", "\x80\x04N)\x81."sv, "NEWOBJ at byte 4"},
        {"NEWOBJ_EX", "\x80\x04N)}\x92."sv, "NEWOBJ_EX at byte 5"},
        {"EXT1", "\x80\x04\x82\x01."sv, "EXT1 at byte 2: an extension code"},
        {"EXT2", "\x80\x04\x83\x01\x00."sv, "EXT2 at byte 2"},
        {"EXT4", "\x80\x04\x84\x01\x00\x00\x00."sv, "EXT4 at byte 2"},
        {"PERSID", "\x80\x04P1\n."sv, "PERSID at byte 2: a persistent reference"},
        {"BINPERSID", "\x80\x04NQ."sv, "BINPERSID at byte 3"},
        // Bytes, sets, buffers.
        {"BINBYTES", "\x80\x04" "B\x01\x00\x00\x00" "a."sv, "BINBYTES at byte 2: bytes"},
        {"SHORT_BINBYTES", "\x80\x04" "C\x01" "a."sv, "SHORT_BINBYTES at byte 2"},
        {"BINBYTES8", "\x80\x04\x8e\x01\x00\x00\x00\x00\x00\x00\x00" "a."sv, "BINBYTES8"},
        {"BYTEARRAY8", "\x80\x05\x96\x00\x00\x00\x00\x00\x00\x00\x00."sv, "a bytearray"},
        {"EMPTY_SET", "\x80\x04\x8f."sv, "EMPTY_SET at byte 2: a set"},
        {"ADDITEMS", "\x80\x04](K\x01\x90."sv, "ADDITEMS at byte 6"},
        {"FROZENSET", "\x80\x04(K\x01\x91."sv, "FROZENSET at byte 5"},
        {"NEXT_BUFFER", "\x80\x05\x97."sv, "NEXT_BUFFER at byte 2: an out-of-band buffer"},
        {"READONLY_BUFFER", "\x80\x05N\x98."sv, "READONLY_BUFFER at byte 3"},
        {"unknown opcode", "\x80\x04\xff."sv, "unknown opcode 0xff at byte 2"},
        // Framing of the stream.
        {"empty stream", ""sv, "the stream is empty"},
        {"no protocol marker", "}."sv, "does not begin with a protocol marker"},
        {"protocol 1 marker", "\x80\x01}."sv, "protocol 1 is not read"},
        {"protocol 6 marker", "\x80\x06}."sv, "protocol 6 is not read"},
        {"missing STOP", "\x80\x04}"sv, "the stream ends without STOP"},
        // The argument fills the stream to its last byte: whole, so only the STOP is missing.
        {"missing STOP after an argument", "\x80\x04K\x01"sv, "the stream ends without STOP"},
        {"argument one byte short", "\x80\x04M\x01"sv, "the stream ends inside this opcode"},
        {"truncated text", "\x80\x04\x8c\x05" "ab"sv, "SHORT_BINUNICODE at byte 2: the stream ends inside"},
        {"truncated float", "\x80\x04G\x00\x00"sv, "BINFLOAT at byte 2: the stream ends inside"},
        {"text length past the end", "\x80\x04X\xff\xff\xff\x7f" "ab."sv, "BINUNICODE at byte 2"},
        {"BINUNICODE8 text that fills the stream", "\x80\x04\x8d\x02\x00\x00\x00\x00\x00\x00\x00" "ab"sv,
         "the stream ends without STOP"},
        {"huge BINUNICODE8 length", "\x80\x04\x8d\xff\xff\xff\xff\xff\xff\xff\xff."sv, "BINUNICODE8 at byte 2"},
        {"frame past the end", "\x80\x04\x95\xff\x00\x00\x00\x00\x00\x00\x00N."sv, "FRAME at byte 2"},
        {"text line without newline", "\x80\x04I12"sv, "INT at byte 2: the stream ends inside"},
        {"bytes after STOP", "\x80\x04N.junk"sv, "4 bytes follow STOP"},
        // Values that are not well formed.
        {"invalid UTF-8", "\x80\x04\x8c\x02\xc3\x28."sv, "not valid UTF-8"},
        {"UTF-8 surrogate", "\x80\x04\x8c\x03\xed\xa0\x80."sv, "not valid UTF-8"},
        {"escaped surrogate", "\x80\x04V\\ud800\n."sv, "a surrogate"},
        {"non-ASCII byte string", "\x80\x02U\x01\xe9."sv, "not ASCII"},
        {"unquoted STRING", "\x80\x02Sab\n."sv, "must be quoted"},
        {"STRING of one quote", "\x80\x02S'\n."sv, "must be quoted"},
        {"STRING of mismatched quotes", "\x80\x02S'ab\"\n."sv, "must be quoted"},
        {"malformed float text", "\x80\x04" "F1.5x\n."sv, "malformed float"},
        {"float text out of range", "\x80\x04" "F1e999\n."sv, "out of range"},
        {"int text too large", "\x80\x04I9223372036854775808\n."sv, "does not fit in 64 bits"},
        {"LONG1 beyond 64 bits", "\x80\x04\x8a\x09\x00\x00\x00\x00\x00\x00\x00\x00\x01."sv,
         "LONG1 at byte 2: the integer does not fit in 64 bits"},
        {"LONG1 of 2**63", "\x80\x04\x8a\x09\x00\x00\x00\x00\x00\x00\x00\x80\x00."sv, "does not fit"},
        {"LONG4 beyond 64 bits", "\x80\x04\x8b\x09\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x80."sv,
         "LONG4 at byte 2"},
        {"LONG4 negative count", "\x80\x04\x8b\xff\xff\xff\xff."sv, "negative byte count"},
        {"odd SETITEMS", "\x80\x04}(K\x01u."sv, "SETITEMS at byte 6: an odd number"},
        {"list as a dict key", "\x80\x04}]K\x01s."sv, "SETITEM at byte 6: a list cannot be a dict key"},
        {"tuple holding a list as a key", "\x80\x04}]\x85K\x01s."sv, "a tuple holding a list or dict cannot be a dict key"},
        {"APPEND to a tuple", "\x80\x04)Na."sv, "the target is a tuple, not a list"},
        {"SETITEM to a list", "\x80\x04]NNs."sv, "the target is a list, not a dict"},
        // Stack and memo.
        {"APPEND with too few values", "\x80\x04]a."sv, "APPEND at byte 3: the stack holds too few"},
        {"APPENDS without a mark", "\x80\x04]e."sv, "APPENDS at byte 3: no MARK is open"},
        {"APPENDS with nothing under the mark", "\x80\x04(K\x01" "e."sv, "too few values"},
        {"TUPLE2 across a mark", "\x80\x04N(N\x86."sv, "TUPLE2 at byte 5: the stack holds too few"},
        {"memo reference to nothing", "\x80\x04h\x05."sv, "BINGET at byte 2: memo index 5 holds nothing"},
        {"text GET to nothing", "\x80\x04g3\n."sv, "memo index 3 holds nothing"},
        {"text GET of a malformed index", "\x80\x04Np0\n0gx\n."sv, "GET at byte 7: malformed memo index"},
        {"text PUT of a negative index", "\x80\x04Np-1\n."sv, "PUT at byte 3: malformed memo index"},
        {"LONG_BINGET of a huge index", "\x80\x04}j\xff\xff\xff\x7f."sv, "memo index 2147483647"},
        {"memoizing an empty stack", "\x80\x04\x94."sv, "MEMOIZE at byte 2: the stack holds too few"},
        {"STOP with two values", "\x80\x04NN."sv, "STOP at byte 4: 2 values are left"},
        {"STOP with an open mark", "\x80\x04(N."sv, "STOP at byte 4: a MARK is still open"},
        {"STOP with nothing", "\x80\x04."sv, "STOP at byte 2: the stack is empty"},
        // Cycles: an object reached twice is sealed.
        {"list appended into itself through the memo", "\x80\x04]\x94h\x00" "a."sv,
         "APPEND at byte 6: the list is referenced more than once"},
        {"list appended into itself through DUP", "\x80\x04]2a."sv, "referenced more than once"},
        {"dict set into itself", "\x80\x04}\x94K\x01h\x00s."sv, "the dict is referenced more than once"},
        {"appending to a list fetched from the memo", "\x80\x04]\x94" "0h\x00K\x01" "a."sv,
         "referenced more than once"},
    };
    for (const Case &c : cases) {
        std::string error;
        auto doc = readPickle(bytesOf(c.stream), &error);
        EXPECT_FALSE(doc) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        // The reason must stay on one line even when the stream it describes contains newlines.
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.what;
    }
}

TEST(PickleReader, BoundsDeepNestingWithoutRecursion)
{
    // Far beyond the bound of 200, so code that recursed once per level would risk exhausting the
    // call stack.
    const std::size_t deep = 100000;
    // The lists are all pushed first, then each APPEND puts the top one into the one below, so
    // nesting grows from the innermost outwards. This needs the default stack cap to admit 100000
    // values, or that cap would be reported instead of the depth.
    std::string lists = "\x80\x04" + std::string(deep, ']') + std::string(deep - 1, 'a') + ".";
    // Opens the marks before any tuple exists, so it is the count of open marks that trips, not
    // the depth of a value.
    std::string marks = "\x80\x04" + std::string(deep, '(') + "N" + std::string(deep, 't') + ".";
    // TUPLE1 wraps the top value again and again with no mark and a single value on the stack,
    // which leaves the nesting bound to stop it.
    std::string tuples = "\x80\x04N" + std::string(deep, '\x85') + ".";
    std::string error;
    EXPECT_FALSE(readPickle(bytesOf(lists), &error));
    EXPECT_NE(error.find("nest deeper than 200 levels"), std::string::npos) << error;
    EXPECT_FALSE(readPickle(bytesOf(marks), &error));
    EXPECT_NE(error.find("more than 200 MARKs are open"), std::string::npos) << error;
    EXPECT_FALSE(readPickle(bytesOf(tuples), &error));
    EXPECT_NE(error.find("nest deeper"), std::string::npos) << error;

    // Right at the bound it still reads.
    std::string ok = "\x80\x04" + std::string(200, ']') + std::string(199, 'a') + ".";
    auto doc = readPickle(bytesOf(ok), &error);
    ASSERT_TRUE(doc) << error;
    // The empty innermost list counts as one level, so 200 lists give exactly 200.
    EXPECT_EQ(doc->depth(doc->root()), 200u);
    // 200 MARKs open at once still read, a 201st is refused.
    const auto opened = [](std::size_t n) {
        return "\x80\x04" + std::string(n, '(') + "N" + std::string(n, 't') + ".";
    };
    doc = readPickle(bytesOf(opened(200)), &error);
    ASSERT_TRUE(doc) << error;
    // None adds no level of its own: 200 tuples around it have depth 200.
    EXPECT_EQ(doc->depth(doc->root()), 200u);
    EXPECT_FALSE(readPickle(bytesOf(opened(201)), &error));
    EXPECT_NE(error.find("more than 200 MARKs are open"), std::string::npos) << error;
}

TEST(PickleReader, ChargesEveryMemoFetchWithItsWholeSubtree)
{
    // Each level is a pair of two references to the level below: 2^n values from 6n bytes.
    std::string stream = "\x80\x04]\x94";
    // Level n fetches memo entry n twice, pairs the two, and memoizes the pair as entry n + 1 for
    // the next round. Counting whole subtrees, the entries weigh 1, 3, 7, 15 and so on, and the
    // 22nd pair would weigh 8388607, past the cap of 4194304 long before the loop's 40 levels.
    for (int level = 0; level < 40; ++level) {
        // The index is a raw byte, zero at the first level, and the array has no terminator, so
        // the appends below pass an explicit length.
        const char get[] = {'h', char(level)};
        stream.append(get, 2).append(get, 2).append("\x86\x94", 2);
    }
    stream += '.';
    std::string error;
    EXPECT_FALSE(readPickle(bytesOf(stream), &error));
    // Checking the reason is essential: each pair also stays on the stack, so STOP would refuse
    // this stream anyway for leaving several values.
    EXPECT_NE(error.find("builds more than 4194304 values"), std::string::npos) << error;

    // The same bound is a setting of the reader.
    PickleLimits small;
    small.maxValues = 100;
    // The memoized list weighs 4, itself and three integers, and POP takes it off the stack before
    // the outer mark opens. Thirty fetches then cost 120, over the limit of 100; charged as one
    // value each, the stream would come to about 35 and read.
    std::string wide = "\x80\x04](K\x01K\x02K\x03" "e\x94" "0(";
    for (int i = 0; i < 30; ++i)
        wide.append("h\x00", 2);
    wide += "l.";
    EXPECT_FALSE(readPickle(bytesOf(wide), &error, small));
    EXPECT_NE(error.find("more than 100 values"), std::string::npos) << error;
}

TEST(PickleReader, SizeValueAndStackLimitsHoldOnEachSide)
{
    // Each settings object changes one limit and leaves the others at their defaults, so a row can
    // meet only the cap it is about.
    PickleLimits values;
    values.maxValues = 10;
    PickleLimits stack;
    stack.maxStack = 10;
    PickleLimits bytes;
    // Two bytes of protocol marker, MARK, three Nones, TUPLE and STOP make 8.
    bytes.maxBytes = 8; // the stream of three Nones
    struct Case {
        const char *what;
        // A reference, so the settings above must outlive the table.
        const PickleLimits &limits;
        int nones;          // Nones in one tuple: each is a value, the tuple one more
        const char *reason; // empty when the stream reads
        bool sparseMemo = false; // instead: one None stored at that many memo indices ahead
    };
    // The rows come in pairs, the largest input that fits and the same with one more. Ten Nones
    // fit a stack limit of 10 with their MARK still open, so a mark does not count as a value.
    const Case cases[] = {
        {"nine values and their tuple", values, 9, ""},
        {"one value more", values, 10, "builds more than 10 values"},
        {"ten values on the stack", stack, 10, ""},
        {"eleven values on the stack", stack, 11, "more than 10 values on the stack"},
        {"a stream of the largest size", bytes, 3, ""},
        {"a stream one byte larger", bytes, 4, "the stream is larger than 8 bytes"},
        // Memo entries stored ahead of the dense ones are held apart, as many as the stack.
        {"ten memo entries ahead", stack, 10, "", true},
        {"eleven memo entries ahead", stack, 11, "too many memo entries", true},
    };
    for (const Case &c : cases) {
        std::string stream = "\x80\x04(" + std::string(std::size_t(c.nones), 'N') + "t.";
        // Leaves a single None on the stack, so the stack limit can be met only through the memo
        // entries.
        if (c.sparseMemo) {
            stream = "\x80\x04N";
            // Indices start at 2, leaving 0 and 1 unfilled, so no entry joins the dense run and
            // each one counts as stored ahead.
            for (int i = 0; i < c.nones; ++i)
                stream += {'q', char(2 + i)};
            stream += '.';
        }
        std::string error;
        const auto doc = readPickle(bytesOf(stream), &error, c.limits);
        if (*c.reason == 0) {
            ASSERT_TRUE(doc) << c.what << ": " << error;
            // The root of a sparse-memo stream is a bare None, which has no items to count.
            if (!c.sparseMemo) {
                EXPECT_EQ(doc->items(doc->root()).size(), std::size_t(c.nones)) << c.what;
            }
        } else {
            EXPECT_FALSE(doc) << c.what;
            EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        }
    }
}

TEST(PickleReader, SharedObjectsStayOneNode)
{
    // The dict is memo entry 0 and the empty list entry 1; the list is the value of key 1, then
    // fetched again as the value of key 2. The literal has no zero byte, so it reaches the reader
    // whole without the sv suffix.
    auto doc = readPickle(bytesOf("\x80\x04}\x94(K\x01]\x94K\x02h\x01u."), nullptr);
    ASSERT_TRUE(doc);
    const auto items = doc->items(doc->root());
    ASSERT_EQ(items.size(), 4u);
    // Positions 1 and 3 are the two values in the flat key, value run. Equal node numbers show
    // that the fetch refers to the same list and did not copy it.
    EXPECT_EQ(items[1].node, items[3].node);
    EXPECT_TRUE(doc->shared(items[1]));
    // The dict was memoized but never fetched, and a memo entry alone does not make an object
    // shared.
    EXPECT_FALSE(doc->shared(doc->root()));
}
