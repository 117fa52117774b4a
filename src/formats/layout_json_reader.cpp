// The layout.json reader, on nlohmann-json.
#include "formats/layout_json_reader.hpp"

#include "formats/edit_data.hpp"
#include "formats/utf8.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace kiv::formats {

namespace {

// layout.json nests five levels deep; a little room is left for keys of later versions.
constexpr int kMaxDepth = 16;

using Json = nlohmann::json;

std::nullopt_t fail(std::string *error, std::string why)
{
    if (error)
        *error = std::move(why);
    return std::nullopt;
}

// The deepest nesting of arrays and objects, counted outside strings; stops counting past
// kMaxDepth, so deep input is refused before the parser builds it.
bool nestingWithinLimit(std::string_view text)
{
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth)
                return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

// nlohmann's messages start with "[json.exception.<kind>.<id>] ".
std::string parserMessage(const char *what)
{
    std::string text = what;
    if (!text.empty() && text.front() == '[') {
        const std::size_t end = text.find("] ");
        if (end != std::string::npos)
            text.erase(0, end + 2);
    }
    std::replace(text.begin(), text.end(), '\n', ' ');
    // The parser quotes what it last read, raw: a byte that is not text is shown as "?".
    return shownText(text);
}

// layout.json parsed into a document that holds only what the reader looks at: the top object's
// "mv_layout" list, its first layouts (each object's "name", "layout", "window" and "thumbnail")
// and their first windows. Everything else is counted where it matters and dropped as it is
// parsed, so a huge list costs the time to scan it, not memory.
class PrunedDocument : public nlohmann::json_sax<Json> {
public:
    explicit PrunedDocument(const LayoutJsonLimits &limits) : m_limits(limits) {}

    Json root;
    std::string parseError;
    std::size_t layoutCount = 0;             // elements of "mv_layout", all of them
    std::vector<std::size_t> windowCounts;   // elements of each kept layout's "layout", all of them

    bool null() override { return scalar(Json(nullptr)); }
    bool boolean(bool v) override { return scalar(Json(v)); }
    bool number_integer(number_integer_t v) override { return scalar(Json(v)); }
    bool number_unsigned(number_unsigned_t v) override { return scalar(Json(v)); }
    bool number_float(number_float_t v, const string_t &) override { return scalar(Json(v)); }
    bool string(string_t &v) override { return scalar(Json(std::move(v))); }
    bool binary(binary_t &) override { return scalar(Json()); }
    bool start_object(std::size_t) override { return open(Json::object(), true); }
    bool start_array(std::size_t) override { return open(Json::array(), false); }
    bool key(string_t &k) override
    {
        m_stack.back().key = k;
        return true;
    }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &e) override
    {
        parseError = e.what();
        return false;
    }

private:
    // What a value is to the reader: where it sits decides what of it is kept.
    enum class Role { Top, Layouts, areaLayout, Windows, Window, Leaf };

    struct Frame {
        Json *node; // nullptr: dropped, with all it holds
        Role role;
        std::string key;
        std::size_t elements = 0;
        std::size_t layout = 0;
    };

    // The role of a new value in the open container, and whether it is kept.
    std::pair<Role, bool> placeIn(Frame &parent, bool isObject, bool isArray, std::size_t &layout)
    {
        if (!parent.node)
            return {Role::Leaf, false};
        switch (parent.role) {
        case Role::Top:
            if (parent.key != "mv_layout")
                return {Role::Leaf, false};
            layoutCount = 0;
            windowCounts.clear();
            return {isArray ? Role::Layouts : Role::Leaf, true};
        case Role::Layouts:
            layout = parent.elements++;
            layoutCount = parent.elements;
            if (layout >= m_limits.maxLayouts)
                return {Role::Leaf, false};
            windowCounts.resize(layout + 1, 0);
            return {isObject ? Role::areaLayout : Role::Leaf, true};
        case Role::areaLayout:
            layout = parent.layout;
            if (parent.key == "layout") {
                windowCounts[layout] = 0;
                return {isArray ? Role::Windows : Role::Leaf, true};
            }
            if (parent.key == "name" || parent.key == "window" || parent.key == "thumbnail")
                return {Role::Leaf, true};
            return {Role::Leaf, false};
        case Role::Windows:
            layout = parent.layout;
            windowCounts[layout] = ++parent.elements;
            if (parent.elements > m_limits.maxWindows)
                return {Role::Leaf, false};
            return {isArray ? Role::Window : Role::Leaf, true};
        case Role::Window:
            // A fifth number is kept, so that the window is refused for its length.
            return {Role::Leaf, parent.elements++ < 5};
        case Role::Leaf:
            break;
        }
        return {Role::Leaf, false};
    }

    // Puts the value into the open container (or makes it the document); nullptr when dropped.
    Json *put(Json value, bool isObject, bool isArray, Role &role, std::size_t &layout)
    {
        if (m_stack.empty()) {
            root = std::move(value);
            role = isObject ? Role::Top : Role::Leaf;
            return &root;
        }
        Frame &parent = m_stack.back();
        const auto [childRole, keep] = placeIn(parent, isObject, isArray, layout);
        role = childRole;
        if (!keep)
            return nullptr;
        if (parent.node->is_object()) {
            Json &slot = (*parent.node)[parent.key];
            slot = std::move(value);
            return &slot;
        }
        parent.node->push_back(std::move(value));
        return &parent.node->back();
    }

    bool scalar(Json value)
    {
        Role role{};
        std::size_t layout = 0;
        put(std::move(value), false, false, role, layout);
        return true;
    }

    bool open(Json container, bool isObject)
    {
        Role role{};
        std::size_t layout = 0;
        Json *node = put(std::move(container), isObject, !isObject, role, layout);
        m_stack.push_back({node, role, {}, 0, layout});
        return true;
    }

    bool close()
    {
        m_stack.pop_back();
        return true;
    }

    const LayoutJsonLimits &m_limits;
    std::vector<Frame> m_stack;
};

bool refuse(std::string *error, std::string why)
{
    fail(error, std::move(why));
    return false;
}

std::string typeName(const Json &v)
{
    return v.type_name();
}

// A layout's own words for a reason: its position and, where it has one, its name.
std::string where(std::size_t index, const Json &layout)
{
    std::string text = "layout " + std::to_string(index + 1);
    const auto name = layout.is_object() ? layout.find("name") : layout.end();
    if (layout.is_object() && name != layout.end() && name->is_string()) {
        text += " \"" + shownText(name->get<std::string>()) + "\"";
    }
    return text;
}

bool readWindow(const Json &value, core::WindowRatio &out, std::string &why)
{
    if (!value.is_array() || value.size() != 4) {
        why = "is not a list of four numbers";
        return false;
    }
    for (std::size_t k = 0; k < 4; ++k) {
        const Json &n = value[k];
        if (!n.is_number()) {
            why = "holds " + typeName(n) + " where a number belongs";
            return false;
        }
        const double v = n.get<double>();
        if (!std::isfinite(v)) {
            why = "holds a number that is not finite";
            return false;
        }
        out.v[k] = v;
    }
    out.form = core::SeqForm::List;
    out.wholeMask = 0;
    return true;
}

bool readLayout(std::size_t index, const Json &value, std::size_t windowCount, std::size_t maxWindows,
                LayoutJsonEntry &out, std::string *error)
{
    const std::string at = where(index, value);
    if (!value.is_object())
        return refuse(error, at + " is " + typeName(value) + ", not an object");
    const auto name = value.find("name");
    if (name == value.end() || !name->is_string())
        return refuse(error, at + " has no text \"name\"");
    out.name = name->get<std::string>();
    const auto layout = value.find("layout");
    if (layout == value.end() || !layout->is_array())
        return refuse(error, at + " has no \"layout\" list of windows");
    if (windowCount > maxWindows)
        return refuse(error, at + " holds " + std::to_string(windowCount) + " windows, more than the " +
                                 std::to_string(maxWindows) + " a layout may hold");
    out.layout.resize(layout->size());
    for (std::size_t w = 0; w < layout->size(); ++w) {
        std::string why;
        if (!readWindow((*layout)[w], out.layout[w], why))
            return refuse(error, at + ": window " + std::to_string(w + 1) + " " + why);
    }
    if (const auto count = value.find("window"); count != value.end()) {
        if (!count->is_number_integer())
            return refuse(error, at + ": \"window\" is " + typeName(*count) + ", not a whole number");
        if (!(count->is_number_unsigned() && count->get<std::uint64_t>() == out.layout.size()))
            return refuse(error, at + ": \"window\" says " + count->dump() + " but " +
                                   std::to_string(out.layout.size()) + " windows are listed");
    }
    out.thumbnail.clear();
    if (const auto thumbnail = value.find("thumbnail"); thumbnail != value.end()) {
        if (!thumbnail->is_string())
            return refuse(error, at + ": \"thumbnail\" is " + typeName(*thumbnail) + ", not text");
        out.thumbnail = thumbnail->get<std::string>();
    }
    return true;
}

} // namespace

std::optional<std::vector<LayoutJsonEntry>> readLayoutJson(std::string_view text, std::string *error,
                                                           const LayoutJsonLimits &limits)
{
    if (text.size() > kLayoutJsonMaxSize)
        return fail(error, "layout.json is larger than " + std::to_string(kLayoutJsonMaxSize >> 20) + " MiB");
    if (!nestingWithinLimit(text))
        return fail(error, "layout.json nests deeper than " + std::to_string(kMaxDepth) + " levels");
    PrunedDocument pruned(limits);
    if (!Json::sax_parse(text, &pruned, Json::input_format_t::json, true, false))
        return fail(error, "layout.json is not valid JSON: " + parserMessage(pruned.parseError.c_str()));
    const Json &doc = pruned.root;
    if (!doc.is_object())
        return fail(error, "layout.json holds " + typeName(doc) + ", not an object");
    const auto list = doc.find("mv_layout");
    if (list == doc.end() || !list->is_array())
        return fail(error, "layout.json has no \"mv_layout\" list");
    if (pruned.layoutCount > limits.maxLayouts)
        return fail(error, "the package holds " + std::to_string(pruned.layoutCount) + " layouts but " +
                               (limits.layoutRoomText.empty()
                                    ? "at most " + std::to_string(limits.maxLayouts) + " can be imported"
                                    : limits.layoutRoomText));
    std::vector<LayoutJsonEntry> layouts(list->size());
    for (std::size_t i = 0; i < list->size(); ++i)
        if (!readLayout(i, (*list)[i], pruned.windowCounts[i], limits.maxWindows, layouts[i], error))
            return std::nullopt;
    return layouts;
}

std::string editorLayoutName(std::string_view packagedName, std::string_view base)
{
    if (packagedName.size() > base.size() && packagedName.substr(0, base.size()) == base) {
        const std::string_view digits = packagedName.substr(base.size());
        if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return "cmv" + std::string(digits);
    }
    return std::string(packagedName);
}

} // namespace kiv::formats
