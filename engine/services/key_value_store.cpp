#include "engine/services/key_value_store.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>
#include <type_traits>

#include "engine/core/decimal_text.h"
#include "engine/core/log.h"
#include "engine/core/native_files.h"
#include "engine/services/file_access.h"

namespace engine {
namespace {

// First line of every store file; anything else means the file is not ours or is damaged.
constexpr std::string_view kHeader = "zandrel-key-value 1";

// One entry per line: key '=' value. Backslash escapes keep '=', line breaks and control bytes
// out of the raw text.
void appendEscaped(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the `< 0x20` test;
        // as unsigned they are copied unchanged, so UTF-8 text stays readable in the file.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '=') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (byte < 0x20 || byte == 0x7f) {
            out += "\\x";
            // Two digits, high half first: byte 0x1b becomes \x1b and NUL becomes \x00.
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        } else {
            out += c;
        }
    }
}

// Accepts the lower-case digits that appendEscaped() writes; "\x1B" is therefore a bad escape.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Reads escaped text from `line` starting at `pos` up to an unescaped `stop` (or the end when
// stop is '\0'). Leaves `pos` on the stop character. std::nullopt on a bad escape.
std::optional<std::string> readEscaped(std::string_view line, std::size_t& pos, char stop) {
    std::string text;
    while (pos < line.size() && line[pos] != stop) {
        const char c = line[pos++];
        if (c != '\\') {
            text += c;
            continue;
        }
        // A backslash as the last character has nothing to escape.
        if (pos >= line.size()) return std::nullopt;
        const char code = line[pos++];
        switch (code) {
            case '\\': case '=': text += code; break;
            case 'n': text += '\n'; break;
            case 'r': text += '\r'; break;
            case 'x': {
                if (pos + 2 > line.size()) return std::nullopt;
                const int high = hexDigit(line[pos]);
                const int low = hexDigit(line[pos + 1]);
                if (high < 0 || low < 0) return std::nullopt;
                text += static_cast<char>(high * 16 + low);
                pos += 2;
                break;
            }
            default: return std::nullopt;
        }
    }
    return text;
}

// Parses a whole store file; std::nullopt with a reason when it is not a complete store.
std::optional<std::map<std::string, std::string, std::less<>>> parseStore(std::string_view data,
                                                                          std::string& reason) {
    std::map<std::string, std::string, std::less<>> values;
    // Every line we write ends with '\n'; a file that does not was cut short.
    if (data.empty() || data.back() != '\n') {
        reason = "truncated";
        return std::nullopt;
    }
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    while (start < data.size()) {
        const std::size_t end = data.find('\n', start);
        // `end` is a real position here, because the data is known to finish with '\n'.
        const std::string_view line = data.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (lineNumber == 1) {
            if (line != kHeader) {
                reason = "unknown format";
                return std::nullopt;
            }
            continue;
        }
        std::size_t pos = 0;
        std::optional<std::string> key = readEscaped(line, pos, '=');
        // Reaching the end of the line means it has no unescaped '=', which also rejects blank
        // lines. "key=" is fine: `pos` stops at 3 of 4 and the value is empty.
        if (!key || pos >= line.size()) {
            reason = "bad entry on line " + std::to_string(lineNumber);
            return std::nullopt;
        }
        ++pos;
        // appendEscaped() writes NUL as \x00, so a line it produced holds no raw '\0' and this
        // reads to the line's end.
        std::optional<std::string> value = readEscaped(line, pos, '\0');
        if (!value) {
            reason = "bad entry on line " + std::to_string(lineNumber);
            return std::nullopt;
        }
        // When a key is repeated, the last line wins.
        values[std::move(*key)] = std::move(*value);
    }
    return values;
}

// Whether a finite double rounds past the largest `Number`: half a step beyond it or more (the
// largest value's last digit is odd, so the tie goes up). parseDecimal refuses such doubles itself.
template <typename Number>
bool roundsPastLargest(double value) {
    if constexpr (std::is_same_v<Number, double>) {
        return false;
    } else {
        const double largest = std::numeric_limits<Number>::max();
        const double step = largest - static_cast<double>(std::nextafter(std::numeric_limits<Number>::max(), Number(0)));
        return std::isfinite(value) && std::fabs(value) >= largest + step / 2;
    }
}

// Numbers as std::from_chars reads them and std::to_chars writes them; floating point goes
// through decimal_text.h, since some C++ libraries (the browser build's) lack those for it.
template <typename Number>
std::optional<Number> parseNumber(const std::string& text) {
    if constexpr (std::is_floating_point_v<Number>) {
        const std::optional<double> value = parseDecimal(text);
        // A value too large for the type, or too small to be told from zero in it, is no number of
        // it, as from_chars has it.
        if (!value || roundsPastLargest<Number>(*value)) return std::nullopt;
        const Number narrowed = static_cast<Number>(*value);
        if (narrowed == 0 && *value != 0) return std::nullopt;
        return narrowed;
    } else {
        Number number{};
        const char* end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data(), end, number);
        if (error != std::errc() || stop != end) return std::nullopt;
        return number;
    }
}

template <typename Number>
std::string formatNumber(Number number) {
    if constexpr (std::is_same_v<Number, float>) {
        return shortestDecimal(number);
    } else if constexpr (std::is_same_v<Number, double>) {
        return generalDecimal(number, std::numeric_limits<double>::max_digits10);  // reads back exactly
    } else {
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
        return std::string(buffer, result.ptr);
    }
}

bool pathExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(pathFromText(path), error));
}

}  // namespace

InstanceSlot<KeyValueStore>& KeyValueStore::instanceSlot() {
    static InstanceSlot<KeyValueStore> slot("KeyValueStore");
    return slot;
}

KeyValueStore& KeyValueStore::shared() { return instanceSlot().get(); }

void KeyValueStore::open(std::string filePath) {
    // Must come first, while path_ and values_ still belong to the previous store. Before the
    // first open() there is no path, so values set until then are not written and the clear()
    // below drops them.
    flush();
    values_.clear();
    dirty_ = false;
    writeBlocked_ = false;
    path_ = std::move(filePath);
    if (!path_.empty()) load();
}


void KeyValueStore::load() {
    using Problem = RegularFileRead::Problem;
    const RegularFileRead read = readRegularFile(path_, FinalLink::Refuse);
    switch (read.problem) {
        case Problem::None: break;
        case Problem::Missing: return;
        case Problem::SymbolicLink:
            // The file it points at is not ours to read, replace or move.
            writeBlocked_ = true;
            log("KeyValueStore: %s is a symbolic link, which is not followed; changes stay in memory",
                quotedPathForLog(path_).c_str());
            return;
        case Problem::NotAFile:
        case Problem::TooLarge:
        case Problem::Unreadable: moveAside(read.reason()); return;
    }
    std::string reason;
    auto parsed = parseStore(read.bytes, reason);
    if (!parsed) {
        moveAside(reason);
        return;
    }
    values_ = std::move(*parsed);
}

void KeyValueStore::moveAside(const std::string& reason) {
    std::string target = path_ + ".corrupt";
    for (int n = 1; pathExists(target) && n < 1000; ++n) target = path_ + ".corrupt." + std::to_string(n);
    if (!pathExists(target) && !replaceFile(pathFromText(path_), pathFromText(target))) {
        log("KeyValueStore: %s is unreadable (%s); kept as %s, starting empty", quotedPathForLog(path_).c_str(),
            reason.c_str(), quotedPathForLog(target).c_str());
        return;
    }
    writeBlocked_ = true;
    log("KeyValueStore: %s is unreadable (%s) and could not be moved aside; changes stay in memory",
        quotedPathForLog(path_).c_str(), reason.c_str());
}

const std::string* KeyValueStore::lookup(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

// Storing the value a key already has leaves dirty_ alone, so repeated identical settings cause no
// file write.
void KeyValueStore::set(std::string_view key, std::string value) {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else if (it->second != value) {
        it->second = std::move(value);
    } else {
        return;
    }
    dirty_ = true;
}

bool KeyValueStore::getBoolForKey(std::string_view key, bool defaultValue) const {
    const std::string* text = lookup(key);
    if (text == nullptr) return defaultValue;
    // "1" and "0" are accepted too, so an integer 1 reads back as true; "2" gives the default.
    if (*text == "true" || *text == "1") return true;
    if (*text == "false" || *text == "0") return false;
    return defaultValue;
}

int KeyValueStore::getIntegerForKey(std::string_view key, int defaultValue) const {
    const std::string* text = lookup(key);
    if (text == nullptr) return defaultValue;
    // A float stored as 3 is written "3" and can be read here, while 2.5 gives the default.
    return parseNumber<int>(*text).value_or(defaultValue);
}

float KeyValueStore::getFloatForKey(std::string_view key, float defaultValue) const {
    const std::string* text = lookup(key);
    if (text == nullptr) return defaultValue;
    return parseNumber<float>(*text).value_or(defaultValue);
}

double KeyValueStore::getDoubleForKey(std::string_view key, double defaultValue) const {
    const std::string* text = lookup(key);
    if (text == nullptr) return defaultValue;
    return parseNumber<double>(*text).value_or(defaultValue);
}

std::string KeyValueStore::getStringForKey(std::string_view key, std::string defaultValue) const {
    const std::string* text = lookup(key);
    return text == nullptr ? std::move(defaultValue) : *text;
}

void KeyValueStore::setBoolForKey(std::string_view key, bool value) { set(key, value ? "true" : "false"); }
void KeyValueStore::setIntegerForKey(std::string_view key, int value) { set(key, formatNumber(value)); }
// Formatted as a float on purpose: widened to double first, 0.1f would be stored as
// "0.10000000149011612".
void KeyValueStore::setFloatForKey(std::string_view key, float value) { set(key, formatNumber(value)); }
void KeyValueStore::setDoubleForKey(std::string_view key, double value) { set(key, formatNumber(value)); }
void KeyValueStore::setStringForKey(std::string_view key, std::string value) { set(key, std::move(value)); }

void KeyValueStore::flush() {
    if (path_.empty() || !dirty_ || writeBlocked_) return;

    std::string data(kHeader);
    data += '\n';
    for (const auto& [key, value] : values_) {
        appendEscaped(data, key);
        data += '=';
        appendEscaped(data, value);
        data += '\n';
    }

    // Write a sibling temp file, make it durable, then rename it over the old file: readers see
    // either the old store or the new one, never a partial file.
    const std::filesystem::path target = pathFromText(path_);
    std::error_code error;
    const std::optional<NewSiblingFile> temp = createSiblingFile(target, error);
    if (!temp) {
        log("KeyValueStore: cannot write %s: %s", quotedPathForLog(path_).c_str(), error.message().c_str());
        return;
    }
    if (std::fwrite(data.data(), 1, data.size(), temp->file) != data.size()) error = std::make_error_code(std::errc::io_error);
    if (!error) error = syncToDisk(temp->file);
    if (std::fclose(temp->file) != 0 && !error) error = std::make_error_code(std::errc::io_error);
    if (!error) error = replaceFile(temp->path, target);
    if (error) {
        log("KeyValueStore: cannot write %s: %s", quotedPathForLog(path_).c_str(), error.message().c_str());
        std::filesystem::remove(temp->path, error);
        return;
    }
    dirty_ = false;
}

}  // namespace engine
