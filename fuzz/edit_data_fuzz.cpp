// libFuzzer target: the pickle reader and the edit-data conversion on arbitrary bytes.
// Besides "no crash, no leak, no undefined behaviour" it checks three properties:
//   - a refusal always comes with a one-line reason;
//   - every document read is written and read back to the same value;
//   - every collection read is saved, read back to the same collection, and saved again to the
//     same bytes.
#include "formats/edit_data.hpp"
#include "formats/pickle_reader.hpp"
#include "formats/pickle_writer.hpp"

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

using namespace kiv::core;
using namespace kiv::formats;

namespace {

[[noreturn]] void finding(const char *what, const std::string &detail)
{
    std::fprintf(stderr, "edit_data_fuzz: %s: %s\n", what, detail.c_str());
    std::abort();
}

void checkReason(const std::string &error)
{
    if (error.empty() || error.find('\n') != std::string::npos)
        finding("refusal without a one-line reason", error);
}

bool sameWindows(const std::vector<WindowRatio> &a, const std::vector<WindowRatio> &b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].form != b[i].form || a[i].wholeMask != b[i].wholeMask)
            return false;
        for (std::size_t k = 0; k < 4; ++k)
            if (std::bit_cast<std::uint64_t>(a[i].v[k]) != std::bit_cast<std::uint64_t>(b[i].v[k]))
                return false;
    }
    return true;
}

bool sameRecord(const CustomLayout &a, const CustomLayout &b)
{
    if (a.name != b.name || a.layout.has_value() != b.layout.has_value())
        return false;
    if (!a.layout)
        return true;
    if (a.layout->canvasSize != b.layout->canvasSize ||
        a.layout->window.has_value() != b.layout->window.has_value())
        return false;
    return !a.layout->window || sameWindows(*a.layout->window, *b.layout->window);
}

bool sameList(const CustomLayoutList &a, const CustomLayoutList &b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto &x = a.entries()[i];
        const auto &y = b.entries()[i];
        if (x.first != y.first || !sameRecord(*x.second, *y.second))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    std::string error;
    auto doc = readPickle(bytes, &error);
    if (!doc) {
        checkReason(error);
        return 0;
    }

    const auto rewritten = writePickle(*doc, doc->root());
    auto again = readPickle(rewritten, &error);
    if (!again)
        finding("a rewritten document is refused", error);
    if (!samePickleValue(*doc, doc->root(), *again, again->root()))
        finding("a rewritten document reads back differently", "");

    auto list = editDataFromPickle(*doc, &error);
    if (!list) {
        checkReason(error);
        return 0;
    }
    const auto saved = writeEditData(*list);
    auto back = readEditData(saved, &error);
    if (!back)
        finding("a saved collection is refused", error);
    if (!sameList(*list, *back))
        finding("a saved collection reads back differently", "");
    if (writeEditData(*back) != saved)
        finding("saving a reloaded collection gives other bytes", "");
    return 0;
}
