// mvlayout's JSON form of the collection: a hand-laid writer (for the float text) and a checked
// reader over nlohmann's ordered_json.
#include "cli/json_layouts.hpp"

#include "core/float_text.hpp"
#include "formats/utf8.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_set>

namespace kiv::cli {

namespace {

using core::CanvasSize;
using core::CustomLayout;
using core::CustomLayoutList;
using core::LayoutData;
using core::SeqForm;
using core::WindowRatio;
using Json = nlohmann::ordered_json;

// Whole numbers in a rectangle become doubles; beyond 2^53 that would change their value.
constexpr long long kExactInt = 1LL << 53;
// The same bound as a double, for comparing with rectangle values without a conversion at each
// use. 2^53 is a power of two, so the conversion is exact.
constexpr double kExactIntLimit = double(kExactInt);

// The result carries its own quotes. With the replace handler, bytes that are not valid UTF-8
// become the replacement character; the default handler would throw instead.
std::string jsonText(const std::string &s)
{
    // Controls and bidirectional overrides escaped, so a name cannot steer the terminal showing it.
    return formats::escapedJson(Json(s).dump(-1, ' ', false, Json::error_handler_t::replace));
}

const char *formName(SeqForm f)
{
    return f == SeqForm::Tuple ? "tuple" : "list";
}

// Shared by the writer and the Reader, so messages from both directions name a layout alike, as in
// "layout 3: ".
std::string prefix(long long number)
{
    return "layout " + std::to_string(number) + ": ";
}

} // namespace

// Builds the text in one pass over the entries. Optional parts that are absent are left out rather
// than written as null, because the reader tells a missing key from an empty value and refuses
// null. The first value that cannot be shown ends the whole conversion; the text built so far is
// dropped and no partial result is returned.
std::optional<std::string> layoutsToJson(const CustomLayoutList &list, std::string *error)
{
    std::string out = "{\"layouts\": [";
    bool firstRecord = true;
    for (const auto &[number, record] : list.entries()) {
        out += firstRecord ? "{" : ", {";
        firstRecord = false;
        out += "\"number\": " + std::to_string(number);
        // An entry without a record keeps its place in the list by its number alone, as in
        // {"number": 5}.
        if (!record) {
            out += "}";
            continue;
        }
        if (record->name)
            out += ", \"name\": " + jsonText(*record->name);
        if (record->layout) {
            const LayoutData &l = *record->layout;
            out += ", \"layout\": {";
            if (l.canvasSize) {
                out += "\"canvas_size\": [" + std::to_string(l.canvasSize->width) + ", " +
                       std::to_string(l.canvasSize->height) + "]";
                // Only the list form is written out, because the reader takes a missing
                // "canvas_form" as a tuple.
                if (l.canvasSize->form == SeqForm::List)
                    out += ", \"canvas_form\": \"list\"";
            }
            if (l.window) {
                // The comma belongs only after a canvas size. Without one, "window" is the first
                // key of the object.
                out += l.canvasSize ? ", \"window\": [" : "\"window\": [";
                for (std::size_t i = 0; i < l.window->size(); ++i) {
                    const WindowRatio &w = (*l.window)[i];
                    out += i ? ", {\"rect\": [" : "{\"rect\": [";
                    for (std::size_t k = 0; k < 4; ++k) {
                        const double d = w.v[k];
                        // JSON has no notation for infinity or NaN, so the value is refused with
                        // its layout and its window, counted from 1.
                        if (!std::isfinite(d)) {
                            if (error)
                                *error = prefix(number) + "window " + std::to_string(i + 1) +
                                         " holds " + core::pythonFloatRepr(d) +
                                         ", which JSON cannot show";
                            return std::nullopt;
                        }
                        if (k)
                            out += ", ";
                        // Bit k of the mask marks value k as a whole number. A marked 1.0 is
                        // written as 1, and the reader sets the bit again when it meets an
                        // integer; an unmarked one goes through the float text. The truncation
                        // test keeps a marked value with a fraction from losing it, and the limit
                        // keeps the cast in range and matches the bound readWindow enforces.
                        const bool whole = ((w.wholeMask >> k) & 1u) && std::trunc(d) == d &&
                                           std::fabs(d) <= kExactIntLimit;
                        out += whole ? std::to_string(static_cast<long long>(d)) : core::pythonFloatRepr(d);
                    }
                    out += "], \"form\": \"";
                    out += formName(w.form);
                    out += "\"}";
                }
                out += "]";
                // Labels stand in an array of their own beside the windows, matched by position.
                // Once the array is written it has an entry for every window, empty labels
                // included, since the reader demands equal counts.
                if (core::hasLabels(*l.window)) {
                    out += ", \"labels\": [";
                    for (std::size_t i = 0; i < l.window->size(); ++i)
                        out += (i ? ", " : "") + jsonText((*l.window)[i].label);
                    out += "]";
                }
            }
            out += "}";
        }
        if (record->title)
            out += ", \"title\": " + jsonText(*record->title);
        out += "}";
    }
    out += "]}";
    return out;
}

namespace {

// Walks the parsed JSON from read to readLayout to readWindow. Each step returns false as soon as
// something is wrong, after fail has stored the message, and run turns that into an empty result,
// so one bad entry refuses the whole text. The position prefix and the message are members, which
// spares passing them through every call.
class Reader {
public:
    std::optional<CustomLayoutList> run(std::string_view text, std::string *error)
    {
        CustomLayoutList list;
        if (!read(text, list)) {
            if (error)
                *error = m_error;
            return std::nullopt;
        }
        return list;
    }

private:
    // Always returns false, so a check can report and leave in one statement. The prefix is empty
    // until the first entry is reached, so errors about the top object carry no position.
    bool fail(const std::string &why)
    {
        m_error = m_where + why;
        return false;
    }

    // Refuses unknown keys, so a misspelled "titel" is reported instead of being lost without a
    // word.
    bool onlyKeys(const Json &object, std::initializer_list<const char *> keys, const char *what)
    {
        for (const auto &item : object.items()) {
            bool known = false;
            for (const char *k : keys)
                known = known || item.key() == k;
            if (!known)
                return fail("unexpected key " + jsonText(item.key()) + " in " + what);
        }
        return true;
    }

    // The unsigned test comes first because nlohmann also counts unsigned values as integers. Read
    // straight into a long long, 9223372036854775808 would change its value; here it gives an
    // empty result. So does 3.0, which is a float to the parser even though it is whole.
    static std::optional<long long> integer(const Json &v)
    {
        if (v.is_number_unsigned()) {
            const auto u = v.get<std::uint64_t>();
            if (u > std::uint64_t(std::numeric_limits<long long>::max()))
                return std::nullopt;
            return static_cast<long long>(u);
        }
        if (v.is_number_integer())
            return v.get<long long>();
        return std::nullopt;
    }

    // A missing key is no error and yields the fallback, which differs between callers: tuple for
    // a canvas, list for a window. The where text names the window, or is empty for the canvas.
    bool form(const Json &object, const char *key, const std::string &where, SeqForm fallback,
              SeqForm &out)
    {
        out = fallback;
        auto it = object.find(key);
        if (it == object.end())
            return true;
        if (*it == "list")
            out = SeqForm::List;
        else if (*it == "tuple")
            out = SeqForm::Tuple;
        else
            return fail(where + "\"" + key + "\" is not \"list\" or \"tuple\"");
        return true;
    }

    bool read(std::string_view text, CustomLayoutList &list)
    {
        Json root;
        try {
            root = Json::parse(text.begin(), text.end());
        } catch (const Json::parse_error &e) {
            // Drop nlohmann's "[json.exception.parse_error.101] " tag.
            std::string what = e.what();
            const auto tag = what.find("] ");
            return fail("not JSON: " + (tag == std::string::npos ? what : what.substr(tag + 2)));
        }
        if (!root.is_object() || !root.contains("layouts"))
            return fail("the JSON is not an object with \"layouts\"");
        if (!onlyKeys(root, {"layouts"}, "the top object"))
            return false;
        const Json &layouts = root["layouts"];
        if (!layouts.is_array())
            return fail("\"layouts\" is not an array");
        // Numbers met so far. A repeated one is refused here, before a second record could be set
        // under it.
        std::unordered_set<long long> numbers;
        for (std::size_t i = 0; i < layouts.size(); ++i) {
            const Json &entry = layouts[i];
            // Until the number is known, an error can name only the position, as in "layouts entry
            // 2: ". From then on the prefix uses the number itself, as in "layout 7: ".
            m_where = "layouts entry " + std::to_string(i + 1) + ": ";
            if (!entry.is_object())
                return fail("not an object");
            auto num = entry.find("number");
            if (num == entry.end())
                return fail("no \"number\"");
            const auto number = integer(*num);
            if (!number)
                return fail("\"number\" is not a whole number that fits in 64 bits");
            m_where = prefix(*number);
            if (!numbers.insert(*number).second)
                return fail("the number appears twice");
            if (!onlyKeys(entry, {"number", "name", "layout", "title"}, "the layout"))
                return false;
            // Starts with no name, layout or title and fills only what the entry holds. A "title"
            // of "" is thus a title that is present but empty, unlike a missing key.
            auto record = std::make_shared<CustomLayout>();
            if (auto name = entry.find("name"); name != entry.end()) {
                if (!name->is_string())
                    return fail("\"name\" is not text");
                record->name = name->get<std::string>();
            }
            if (auto layout = entry.find("layout"); layout != entry.end()) {
                LayoutData data;
                if (!readLayout(*layout, data))
                    return false;
                record->layout = std::move(data);
            }
            if (auto title = entry.find("title"); title != entry.end()) {
                if (!title->is_string())
                    return fail("\"title\" is not text");
                record->title = title->get<std::string>();
            }
            list.set(*number, std::move(record));
        }
        return true;
    }

    bool readLayout(const Json &layout, LayoutData &data)
    {
        if (!layout.is_object())
            return fail("\"layout\" is not an object");
        if (!onlyKeys(layout, {"canvas_size", "canvas_form", "window", "labels"}, "\"layout\""))
            return false;
        if (auto size = layout.find("canvas_size"); size != layout.end()) {
            if (!size->is_array() || size->size() != 2)
                return fail("\"canvas_size\" is not an array of two whole numbers");
            const auto w = integer((*size)[0]);
            const auto h = integer((*size)[1]);
            // Both sides are checked before either is dereferenced. No range is applied here
            // beyond fitting a long long, so zero and negative numbers pass this step.
            if (!w || !h)
                return fail("\"canvas_size\" is not an array of two whole numbers");
            CanvasSize canvas{*w, *h, SeqForm::Tuple};
            if (!form(layout, "canvas_form", "", SeqForm::Tuple, canvas.form))
                return false;
            data.canvasSize = canvas;
        } else if (layout.contains("canvas_form")) {
            return fail("\"canvas_form\" without \"canvas_size\"");
        }
        if (auto windows = layout.find("window"); windows != layout.end()) {
            if (!windows->is_array())
                return fail("\"window\" is not an array");
            // Filled aside and moved into the data only when every window has been read. An empty
            // array gives a window list that is present with no entries.
            std::vector<WindowRatio> list;
            list.reserve(windows->size());
            for (std::size_t i = 0; i < windows->size(); ++i) {
                WindowRatio w;
                if (!readWindow((*windows)[i], i + 1, w))
                    return false;
                list.push_back(w);
            }
            data.window = std::move(list);
        }
        // Must follow the window block, since each label goes into the window at the same index.
        // The equal count checked here keeps that indexing in range. Without a "window" array even
        // an empty "labels" is refused, which is why the missing list is tested apart from the
        // count.
        if (auto labels = layout.find("labels"); labels != layout.end()) {
            const std::size_t windows = data.window ? data.window->size() : 0;
            if (!labels->is_array())
                return fail("\"labels\" is not an array");
            if (!data.window || labels->size() != windows)
                return fail("\"labels\" holds " + std::to_string(labels->size()) + " labels for " +
                            std::to_string(windows) + " windows");
            for (std::size_t i = 0; i < windows; ++i) {
                if (!(*labels)[i].is_string())
                    return fail("label " + std::to_string(i + 1) + " is not text");
                (*data.window)[i].label = (*labels)[i].get<std::string>();
            }
        }
        return true;
    }

    bool readWindow(const Json &window, std::size_t index, WindowRatio &w)
    {
        const std::string which = "window " + std::to_string(index);
        if (!window.is_object())
            return fail(which + " is not an object");
        if (!onlyKeys(window, {"rect", "form"}, which.c_str()))
            return false;
        auto rect = window.find("rect");
        if (rect == window.end() || !rect->is_array() || rect->size() != 4)
            return fail(which + ": \"rect\" is not an array of four numbers");
        for (std::size_t k = 0; k < 4; ++k) {
            const Json &v = (*rect)[k];
            // A JSON integer sets bit k of the mask and a float leaves it alone, so the writer can
            // later give back the same kind of number. With a mask starting at 0, the rectangle
            // [0, 0.5, 1, 0.25] sets bits 0 and 2 and ends at 5. The bound is checked before the
            // conversion to double, which could otherwise round the number. An integer too large
            // for integer() is not a float either and ends in the last branch.
            if (const auto i = integer(v)) {
                if (*i > kExactInt || *i < -kExactInt)
                    return fail(which + ": a whole number too large to keep exactly");
                w.v[k] = double(*i);
                w.wholeMask = static_cast<std::uint8_t>(w.wholeMask | (1u << k));
            } else if (v.is_number_float()) {
                w.v[k] = v.get<double>();
            } else {
                return fail(which + ": \"rect\" is not an array of four numbers");
            }
        }
        return form(window, "form", which + ": ", SeqForm::List, w.form);
    }

    std::string m_where;
    std::string m_error;
};

} // namespace

std::optional<CustomLayoutList> layoutsFromJson(std::string_view json, std::string *error)
{
    // A fresh Reader for each call, so no prefix or message is left over from an earlier text.
    return Reader().run(json, error);
}

} // namespace kiv::cli
