// Appending imported layouts: numbers after the highest, names as a copy gets, the limit.
#include "core/layout_import.hpp"

#include <gtest/gtest.h>

using namespace kiv::core;

namespace {

// Each call makes a new record whose windows all share one rectangle, so only their number tells
// layouts apart. Zero windows gives a layout with an empty list.
CustomLayoutPtr record(const std::string &name, long long width, std::size_t windows)
{
    auto r = std::make_shared<CustomLayout>();
    r->name = name;
    r->layout = LayoutData{CanvasSize{width, 768, SeqForm::Tuple},
                           std::vector<WindowRatio>(windows, WindowRatio::list(0, 0, 0.5, 0.5))};
    return r;
}

// Entries keep the order of the arguments: {1, 7, 3} stays unsorted, which lets a case put the
// highest number in the middle.
CustomLayoutList numbered(std::initializer_list<long long> numbers)
{
    CustomLayoutList list;
    for (long long n : numbers)
        list.set(n, record(customLayoutName(n), 1920, 1));
    return list;
}

} // namespace

TEST(LayoutImport, AppendsAfterTheHighestNumberUnderNewNames)
{
    // New numbers count up from the highest one present, not from the last entry or the first gap.
    // With {1, 7, 3} the highest is 7, so the two imports get 8 and 9, while 2 and 4 to 6 stay
    // free.
    const struct {
        const char *label;
        CustomLayoutList current;
        std::vector<long long> expectedNumbers;
    } cases[] = {
        {"empty collection", {}, {1, 2}},
        {"1 to 3", numbered({1, 2, 3}), {1, 2, 3, 4, 5}},
        {"a gap from a loaded file", numbered({1, 7, 3}), {1, 7, 3, 8, 9}},
    };
    const std::vector<CustomLayoutPtr> imported{record("cmv001", 1024, 2), record("ホール", 1280, 0)};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        const auto result = appendImportedLayouts(c.current, imported);
        ASSERT_TRUE(std::holds_alternative<CustomLayoutList>(result));
        const CustomLayoutList &list = std::get<CustomLayoutList>(result);
        std::vector<long long> numbers;
        for (const auto &e : list.entries())
            numbers.push_back(e.first);
        EXPECT_EQ(numbers, c.expectedNumbers);
        // Imported records follow the current ones in their given order. In the gap case, i = 0
        // reads entry 3, which holds number 8 and must be named after it, not "cmv001" as
        // imported.
        for (std::size_t i = 0; i < 2; ++i) {
            const auto &[number, r] = list.entries()[c.current.size() + i];
            EXPECT_EQ(r->name, customLayoutName(number));
            EXPECT_EQ(r->layout, imported[i]->layout);
        }
        // This compares shared pointers, so an equal copy of a current record would fail.
        for (std::size_t i = 0; i < c.current.size(); ++i)
            EXPECT_EQ(list.entries()[i].second, c.current.entries()[i].second); // untouched, shared
    }
}

TEST(LayoutImport, RefusedWholeWhenItDoesNotFit)
{
    // A wouldFit of -1 marks the case that must succeed. Otherwise it is the room left under 80:
    // 80 - 75 = 5, 80 - 3 = 77, and 0 rather than -10 when 90 are already present.
    const struct {
        const char *label;
        std::size_t present;
        std::size_t importing;
        long long wouldFit;
        const char *reason;
    } cases[] = {
        {"exactly fills the limit", 75, 5, -1, ""},
        {"one too many", 75, 6, 5, "holds 6 layouts but only 5 fit under the limit of 80"},
        {"full", 80, 1, 0, "only 0 fit"},
        {"over the limit from a file", 90, 1, 0, "only 0 fit"},
        {"nothing to import", 3, 0, 77, "holds no layout"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        CustomLayoutList current;
        for (std::size_t n = 1; n <= c.present; ++n)
            current.set(static_cast<long long>(n), record("cmv", 1920, 0));
        // record() runs once here, so all elements point to the same record. Only the count
        // matters to these cases.
        const std::vector<CustomLayoutPtr> imported(c.importing, record("x", 1920, 1));
        const auto result = appendImportedLayouts(current, imported);
        if (c.wouldFit < 0) {
            ASSERT_TRUE(std::holds_alternative<CustomLayoutList>(result));
            EXPECT_EQ(std::get<CustomLayoutList>(result).size(), 80u);
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<ImportRefused>(result));
        const ImportRefused &refused = std::get<ImportRefused>(result);
        EXPECT_EQ(refused.wouldFit, c.wouldFit);
        EXPECT_NE(refused.reason.find(c.reason), std::string::npos) << refused.reason;
    }
}
