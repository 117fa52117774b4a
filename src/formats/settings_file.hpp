// The thumbnail settings file (setup.ini): an INI reader with configparser's default rules, and
// the "image" section's values. Plain C++ without Qt, so a fuzz target can call it directly.
#pragma once

#include "formats/thumbnail_settings.hpp"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::formats {

// An INI document as Python's configparser.ConfigParser reads it with its defaults: "[name]"
// headers (case-sensitive), keys folded to lower case, "=" or ":" between key and value, whole-line
// comments with "#" or ";", values stripped, deeper-indented lines continuing a value, a [DEFAULT]
// section whose keys every section sees, and "%(key)s" / "%%" interpolation when a value is read.
// Lines before the first header, duplicate sections and duplicate keys in a section are errors.
class IniDocument {
public:
    // nullopt with a one-line reason (and line number) when the text breaks the syntax.
    static std::optional<IniDocument> parse(std::string_view text, std::string *error);

    bool hasSection(const std::string &name) const { return m_sections.count(name) != 0; }

    // Looks `key` up in `section`, then in [DEFAULT], and expands its interpolation. Returns false
    // with a reason for a broken reference; otherwise true with *value unset when the key is missing.
    bool get(const std::string &section, std::string_view key, std::optional<std::string> *value,
             std::string *error) const;

private:
    using Options = std::map<std::string, std::string>;
    const std::string *findRaw(const Options &section, const std::string &key) const;
    bool interpolate(const Options &section, const std::string &option, std::string_view rest,
                     int depth, std::string &out, std::string *error) const;

    std::map<std::string, Options> m_sections;
    Options m_defaults;
};

// Reads the section "image" from the text of a settings file. A missing section or key keeps the
// default; a colour of another form than "(r,g,b)" keeps the default and a component above 255
// becomes 0; outlineWidth 0 keeps the default, below 0 or above 10 gives 1. nullopt with a reason
// when the text breaks the INI syntax or outlineWidth is not a whole number.
std::optional<ThumbnailSettings> parseThumbnailSettings(std::string_view text, std::string *error);

// A settings file is a few lines; a larger one is refused unread.
inline constexpr std::int64_t kSettingsMaxFileSize = 1024 * 1024;

// Reads the settings file at `path`. A file that is missing or cannot be opened (a folder) gives
// the defaults; one that is not a regular file (a pipe, a device) or is larger than
// kSettingsMaxFileSize is refused in one line naming it, without waiting for it or reading it.
std::optional<ThumbnailSettings> readSettingsFile(const std::filesystem::path &path, std::string *error);

} // namespace kiv::formats
