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

bool readLayout(std::size_t index, const Json &value, LayoutJsonEntry &out, std::string *error)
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

std::optional<std::vector<LayoutJsonEntry>> readLayoutJson(std::string_view text, std::string *error)
{
    if (text.size() > kLayoutJsonMaxSize)
        return fail(error, "layout.json is larger than " + std::to_string(kLayoutJsonMaxSize >> 20) + " MiB");
    if (!nestingWithinLimit(text))
        return fail(error, "layout.json nests deeper than " + std::to_string(kMaxDepth) + " levels");
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const Json::exception &e) {
        return fail(error, "layout.json is not valid JSON: " + parserMessage(e.what()));
    }
    if (!doc.is_object())
        return fail(error, "layout.json holds " + typeName(doc) + ", not an object");
    const auto list = doc.find("mv_layout");
    if (list == doc.end() || !list->is_array())
        return fail(error, "layout.json has no \"mv_layout\" list");
    if (list->size() > kEditDataMaxLayouts)
        return fail(error, "layout.json holds more than " + std::to_string(kEditDataMaxLayouts) + " layouts");
    std::vector<LayoutJsonEntry> layouts(list->size());
    for (std::size_t i = 0; i < list->size(); ++i)
        if (!readLayout(i, (*list)[i], layouts[i], error))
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
