// The custom layout record and the numbered, insertion-ordered collection that holds them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kiv::core {

constexpr int MV_CUSTOM_LAYOUT_LIMIT = 80;

// A pair or a rectangle is stored either as a list or as a tuple; both are the same value to every
// reader, but the edit-data file keeps the form it was given.
enum class SeqForm : std::uint8_t { List, Tuple };

// One window: fractions of the canvas width and height, x0 < x1 and y0 < y1.
struct WindowRatio {
    // Written as {values, form, wholeMask} before windows had labels; that form stays valid.
    WindowRatio() = default;
    WindowRatio(std::array<double, 4> values, SeqForm seqForm = SeqForm::List, std::uint8_t whole = 0,
                std::string text = {})
        : v(values), form(seqForm), wholeMask(whole), label(std::move(text))
    {
    }

    std::array<double, 4> v{0.0, 0.0, 0.0, 0.0};
    SeqForm form = SeqForm::List;
    // Bit i set: value i was read as a whole number (an int in the file) and is written back so.
    std::uint8_t wholeMask = 0;
    // What the user calls the window ("Stage cam"); empty for none. Stored in the layout's
    // "labels" list, so it travels with the window through every reorder, delete and paste.
    std::string label;

    double x0() const { return v[0]; }
    double y0() const { return v[1]; }
    double x1() const { return v[2]; }
    double y1() const { return v[3]; }

    static WindowRatio list(double x0, double y0, double x1, double y1)
    {
        return WindowRatio{{x0, y0, x1, y1}, SeqForm::List, 0, {}};
    }
    static WindowRatio tuple(double x0, double y0, double x1, double y1)
    {
        return WindowRatio{{x0, y0, x1, y1}, SeqForm::Tuple, 0, {}};
    }
    // Same rectangle (values only; form, number kinds and label do not count).
    bool sameRect(const WindowRatio &o) const { return v == o.v; }
    friend bool operator==(const WindowRatio &, const WindowRatio &) = default;
};

struct CanvasSize {
    long long width = 1920;
    long long height = 1080;
    SeqForm form = SeqForm::Tuple;
    friend bool operator==(const CanvasSize &, const CanvasSize &) = default;
};

// The "layout" field of a record. Files may lack either part; such records are kept as they are.
struct LayoutData {
    std::optional<CanvasSize> canvasSize;
    std::optional<std::vector<WindowRatio>> window;
    friend bool operator==(const LayoutData &, const LayoutData &) = default;
};

struct CustomLayout {
    // Written as {name, layout} before layouts had titles; that form stays valid.
    CustomLayout() = default;
    CustomLayout(std::optional<std::string> recordName, std::optional<LayoutData> layoutData,
                 std::optional<std::string> layoutTitle = std::nullopt)
        : name(std::move(recordName)), layout(std::move(layoutData)), title(std::move(layoutTitle))
    {
    }

    std::optional<std::string> name;
    std::optional<LayoutData> layout;
    // What the user calls the layout ("Lobby main wall"); the name stays the cmv number that the
    // package and the renumbering rely on. Absent when never given.
    std::optional<std::string> title;
    friend bool operator==(const CustomLayout &, const CustomLayout &) = default;

    // The window list when the record has both "layout" and "window", else null.
    const std::vector<WindowRatio> *windows() const
    {
        return layout && layout->window ? &*layout->window : nullptr;
    }
};

// "cmv" followed by the number in three digits (cmv001 ... cmv080).
std::string customLayoutName(long long number);

// What a layout is called where it is shown: its title when it has a non-empty one, else its
// name, else "".
std::string layoutShownName(const CustomLayout &record);

// True when some window of the list has a non-empty label.
bool hasLabels(const std::vector<WindowRatio> &windows);

using CustomLayoutPtr = std::shared_ptr<const CustomLayout>;

// areaLayout number -> record, in insertion order. Records are immutable and shared: a record read
// once from a file under two numbers stays one object, and a change always stores a new record.
// An index from number to position makes find and set O(1), so a file of n layouts loads in
// linear time; erase stays linear, as the positions after it move.
class CustomLayoutList {
public:
    using Entry = std::pair<long long, CustomLayoutPtr>;

    const std::vector<Entry> &entries() const { return m_entries; }
    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    bool contains(long long number) const { return find(number) != nullptr; }
    CustomLayoutPtr find(long long number) const;
    // Appends, or replaces the record of an existing number where it stands.
    void set(long long number, CustomLayoutPtr record);
    bool erase(long long number);
    void clear()
    {
        m_entries.clear();
        m_position.clear();
    }
    void reserve(std::size_t count)
    {
        m_entries.reserve(count);
        m_position.reserve(count);
    }
    long long highestNumber() const;

    friend bool operator==(const CustomLayoutList &a, const CustomLayoutList &b);

private:
    std::vector<Entry> m_entries;
    std::unordered_map<long long, std::size_t> m_position; // number -> index in m_entries
};

} // namespace kiv::core
