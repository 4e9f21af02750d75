/*
 * Writes and reads the text of an autostart entry, with the program path passing through two
 * layers of escaping in each direction. FormatEntry checks the name, has QuoteExecProgram check
 * and escape the path, and joins the lines. ParseAutostartProgram walks the lines, undoes the
 * string escapes and leaves the quoting to FirstExecArgument. The two directions have to change
 * together, or a written path no longer reads back as itself. Bad input throws when writing and
 * gives an empty string when reading.
 */
#include "interaction/DesktopEntry.h"

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace {

// Decodes every sequence to its code point, because a well-formed lead byte followed by
// continuation bytes can still spell a forbidden value.
bool IsValidUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            code = lead & 0x07;
        } else {
            return false;
        }
        // The last continuation byte sits at i + extra, so a sequence cut off by the end of the
        // text is refused before the loop reads past it.
        if (i + extra >= text.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 3 * 64 + 0x29 =
            // 0xE9.
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        static constexpr char32_t Smallest[] = {0, 0x80, 0x800, 0x10000};
        // Smallest is indexed by the number of continuation bytes. C0 AF decodes to 0x2F, below
        // the 0x80 that two bytes must reach, and is refused.
        if (code < Smallest[extra] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return false;
        i += extra + 1;
    }
    return true;
}

bool HasControlCharacter(std::string_view text)
{
    for (char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would count as control
        // characters without the cast, refusing every non-ASCII name.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) return true;
    }
    return false;
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// A string value's own escapes. Unknown sequences are kept as written, so an Exec line whose
// author escaped a quote only once still reads as meant.
std::string UnescapeStringValue(std::string_view value)
{
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A backslash that ends the value has nothing to escape and is kept.
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        const char next = value[++i];
        switch (next) {
        case 's': out += ' '; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case '\\': out += '\\'; break;
        // Both characters stay, so \" reaches FirstExecArgument with the backslash it needs to
        // take the quote literally.
        default: out += '\\'; out += next;
        }
    }
    return out;
}

// The first argument of an unescaped Exec value; nothing when a quote is left open.
std::optional<std::string> FirstExecArgument(std::string_view exec)
{
    std::size_t i = 0;
    while (i < exec.size() && (exec[i] == ' ' || exec[i] == '\t' || exec[i] == '\n')) ++i;
    std::string arg;
    bool quoted = false;
    for (; i < exec.size(); ++i) {
        const char c = exec[i];
        if (quoted) {
            if (c == '"') {
                // A closing quote does not end the argument, only an unquoted blank does: /opt/"my
                // app"/run gives /opt/my app/run.
                quoted = false;
            } else if (c == '\\' && i + 1 < exec.size() &&
                       std::string_view("\"`$\\").find(exec[i + 1]) != std::string_view::npos) {
                // Inside quotes a backslash escapes just these four characters; before anything
                // else it is an ordinary character.
                arg += exec[++i];
            } else {
                arg += c;
            }
        } else if (c == ' ' || c == '\t' || c == '\n') {
            break;
        } else if (c == '"') {
            quoted = true;
        } else if (c == '\\' && i + 1 < exec.size()) {
            arg += exec[++i];
        } else {
            arg += c;
        }
    }
    if (quoted) return std::nullopt;
    std::string program;
    // Percent signs are undone last, on the finished argument: %% becomes %, while a single %
    // stays as it is.
    for (std::size_t k = 0; k < arg.size(); ++k) {
        program += arg[k];
        if (arg[k] == '%' && k + 1 < arg.size() && arg[k + 1] == '%') ++k;
    }
    return program;
}

}  // namespace

bool IsValidEntryName(const std::string& name)
{
    // A slash would make the file name a path into another folder, and a line break would let the
    // name add lines of its own to the entry.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           !HasControlCharacter(name) && IsValidUtf8(name);
}

// For the path /a$b% the result is "/a\\$b%%". Reading it back, the string layer leaves "/a\$b%%",
// the quoting layer /a$b%%, and the percent step the path itself.
std::string QuoteExecProgram(const std::string& path)
{
    if (path.empty()) throw std::invalid_argument("an empty program path cannot be started");
    if (!IsValidUtf8(path)) throw std::invalid_argument("the program path is not UTF-8: " + path);
    // Two layers: inside the double quotes ", `, $ and \ take a backslash; then the value, being a
    // string, escapes each backslash again and spells the control characters it allows.
    std::string out = "\"";
    for (char c : path) {
        switch (c) {
        case '"': out += "\\\\\""; break;
        case '`': out += "\\\\`"; break;
        case '$': out += "\\\\$"; break;
        // One backslash becomes four: the quoting layer doubles it and the string layer doubles
        // both again.
        case '\\': out += "\\\\\\\\"; break;
        case '%': out += "%%"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        default:
            // Tab, newline and return have their own cases above, so only control characters
            // without an escape here get this far. Bytes from 0x80 up are copied, their UTF-8
            // already checked.
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                throw std::invalid_argument("the program path holds a control character");
            out += c;
        }
    }
    out += '"';
    return out;
}

namespace {

// The starting and the hiding entry differ in the last line only; the hiding one carries the Exec
// line too. Both checks throw before any text is returned.
std::string FormatEntry(const std::string& name, const std::string& path, bool hiding)
{
    if (!IsValidEntryName(name)) throw std::invalid_argument("not usable as an entry name: " + name);
    std::string escapedName;
    for (char c : name) {
        if (c == '\\') escapedName += '\\';
        escapedName += c;
    }
    // Blanks after the equals sign are skipped on reading, so a leading space survives only as \s.
    // The name is not empty here, which front() needs.
    if (escapedName.front() == ' ') escapedName.replace(0, 1, "\\s");
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=" +
           escapedName +
           "\n"
           "Exec=" +
           QuoteExecProgram(path) +
           "\n"
           "Terminal=false\n" +
           (hiding ? "Hidden=true\n" : "X-GNOME-Autostart-enabled=true\n");
}

}  // namespace

std::string FormatAutostartEntry(const std::string& name, const std::string& path)
{
    return FormatEntry(name, path, false);
}

std::string FormatHidingAutostartEntry(const std::string& name, const std::string& path)
{
    return FormatEntry(name, path, true);
}

// Strict about structure: text before the first group, a different first group or a main-group
// line without an equals sign makes the whole entry read as empty. Unknown keys are passed over.
std::string ParseAutostartProgram(const std::string& text)
{
    if (text.find('\0') != std::string::npos) return {};
    std::string_view rest = text;
    bool inMainGroup = false;
    bool sawGroup = false;
    std::optional<std::string> type, exec, hidden;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // The last line may lack its newline; rest then becomes empty and ends the loop.
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::string_view trimmed = Trim(line);
        if (trimmed.empty() || trimmed.front() == '#') continue;
        if (trimmed.front() == '[') {
            // The main group must come first; later groups (actions) are not ours to read.
            if (sawGroup) break;
            sawGroup = true;
            inMainGroup = trimmed == "[Desktop Entry]";
            if (!inMainGroup) return {};
            continue;
        }
        if (!inMainGroup) return {};
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) return {};
        const std::string_view key = Trim(line.substr(0, eq));
        std::string_view value = line.substr(eq + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
        auto keep = [&](std::optional<std::string>& slot) {
            // The first line for a key wins; later duplicates are ignored.
            if (!slot) slot = UnescapeStringValue(value);
        };
        if (key == "Type")
            keep(type);
        else if (key == "Exec")
            keep(exec);
        else if (key == "Hidden")
            keep(hidden);
    }
    // A hidden entry is one the desktop treats as deleted.
    if (!inMainGroup || type != "Application" || !exec || hidden == "true") return {};
    // An Exec value with an open quote reads as no program, like a missing one.
    return FirstExecArgument(*exec).value_or(std::string{});
}
