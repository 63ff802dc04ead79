/*
 * Turns a start record into one line of text and back, both ways driven by one table, kFields. Its
 * rows tie a key to how often it may occur, a function that writes its values and one that reads a
 * value. Writing walks the rows in order, escapes the values and joins the fields with tabs;
 * reading splits at tabs, finds the row for the key, unescapes the value and hands it to the row's
 * reader. A row's occurrence rule must match how many values its writer can produce, or the
 * written line will not read back.
 */
#include "tools/demodisc/record/StartRecord.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <type_traits>

namespace discmenu::demo {

namespace {

constexpr char kSeparator = '\t';
constexpr char kHexDigits[] = "0123456789ABCDEF";

// '%' itself is escaped because unescapeField takes it as the start of an escape. Bytes from 0x80
// up pass through, which keeps UTF-8 as it is.
bool needsEscape(unsigned char byte) { return byte < 0x20 || byte == 0x7F || byte == '%'; }

int hexValue(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    return -1;
}

// Splits at every separator; n separators give n + 1 parts, empty ones kept.
std::vector<std::string_view> split(std::string_view text, char separator) {
    // The parts are views into the caller's text, which must outlive them. An empty text still
    // gives one empty part.
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t end = text.find(separator);
        parts.push_back(text.substr(0, end));
        if (end == std::string_view::npos) return parts;
        text.remove_prefix(end + 1);
    }
}

// The whole text must be the number: from_chars stops at the first character that does not fit, so
// "12x" leaves end short of the text's end and is refused, as is a value outside Number's range.
template <typename Number>
std::optional<Number> parseNumber(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return {};
    return value;
}

// Both nameOf and readInput search this table. A kind without a row here would be written as
// "other" and read back as Other.
constexpr std::array<std::pair<StandardInput, std::string_view>, 6> kInputNames{{
    {StandardInput::Closed, "closed"},
    {StandardInput::DevNull, "null"},
    {StandardInput::Terminal, "terminal"},
    {StandardInput::Pipe, "pipe"},
    {StandardInput::File, "file"},
    {StandardInput::Other, "other"},
}};

using Values = std::vector<std::string>;

// How the fields of one key are made from a record, and how one of them is
// read into it (false: the value does not read). Every value is escaped on
// the way out and unescaped before it is read.
enum class Occurs { Once, AtMostOnce, Repeated };
struct FieldFormat {
    std::string_view key;
    Occurs occurs;
    // Pushes one value for each field to be written; pushing none leaves the key out of the line.
    void (*write)(const StartRecord& record, Values& values);
    bool (*read)(StartRecord& record, const std::string& value);
};

template <auto Member>
void writeText(const StartRecord& record, Values& values) {
    values.push_back(record.*Member);
}

template <auto Member>
bool readText(StartRecord& record, const std::string& value) {
    record.*Member = value;
    return true;
}

template <auto Member>
void writeNumber(const StartRecord& record, Values& values) {
    values.push_back(std::to_string(record.*Member));
}

template <auto Member>
bool readNumber(StartRecord& record, const std::string& value) {
    // The member's own type sets the range, so a number too large for it is refused rather than
    // cut short.
    const auto number = parseNumber<std::remove_cvref_t<decltype(record.*Member)>>(value);
    if (number) record.*Member = *number;
    return number.has_value();
}

// A signal mask: hexadecimal digits, as the kernel writes them.
template <auto Member>
bool readMask(StartRecord& record, const std::string& value) {
    if (value.empty() || value.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
    record.*Member = value;
    return true;
}

void writeDescriptors(const StartRecord& record, Values& values) {
    std::string list;
    for (const int descriptor : record.descriptors) {
        if (!list.empty()) list += ',';
        list += std::to_string(descriptor);
    }
    // Pushed even when the list is empty, since fds must occur once; the field is then "fds=".
    values.push_back(list);
}

bool readDescriptors(StartRecord& record, const std::string& value) {
    // For an empty text split would give one empty item, which parseNumber refuses, so the empty
    // list is taken first.
    if (value.empty()) return true;
    for (const std::string_view item : split(value, ',')) {
        const auto descriptor = parseNumber<int>(item);
        if (!descriptor) return false;
        record.descriptors.push_back(*descriptor);
    }
    return true;
}

void writeInput(const StartRecord& record, Values& values) {
    values.emplace_back(nameOf(record.standardInput));
}

bool readInput(StartRecord& record, const std::string& value) {
    for (const auto& [input, name] : kInputNames) {
        if (name != value) continue;
        record.standardInput = input;
        return true;
    }
    return false;
}

void writeStartupId(const StartRecord& record, Values& values) {
    // An id that is set but empty still gives a field, "startup_id=", so it reads back as set and
    // not as missing.
    if (record.startupId) values.push_back(*record.startupId);
}

bool readStartupId(StartRecord& record, const std::string& value) {
    record.startupId = value;
    return true;
}

void writeWatched(const StartRecord& record, Values& values) {
    for (const auto& [name, value] : record.watched) values.push_back(name + "=" + value);
}

bool readWatched(StartRecord& record, const std::string& value) {
    // Only the first '=' ends the name: "A=b=c" gives the name A and the value "b=c".
    const std::size_t equals = value.find('=');
    if (equals == 0 || equals == std::string::npos) return false;
    // emplace keeps an existing entry and reports false, so a name given twice makes the line
    // malformed.
    return record.watched.emplace(value.substr(0, equals), value.substr(equals + 1)).second;
}

void writeArgv(const StartRecord& record, Values& values) {
    values.insert(values.end(), record.argv.begin(), record.argv.end());
}

bool readArgv(StartRecord& record, const std::string& value) {
    record.argv.push_back(value);
    return true;
}

// The line's fields, in the order they are written.
constexpr FieldFormat kFields[] = {
    {"program", Occurs::Once, writeText<&StartRecord::program>, readText<&StartRecord::program>},
    {"cwd", Occurs::Once, writeText<&StartRecord::cwd>, readText<&StartRecord::cwd>},
    {"argv", Occurs::Repeated, writeArgv, readArgv},
    {"pid", Occurs::Once, writeNumber<&StartRecord::pid>, readNumber<&StartRecord::pid>},
    {"ppid", Occurs::Once, writeNumber<&StartRecord::parent>, readNumber<&StartRecord::parent>},
    {"sid", Occurs::Once, writeNumber<&StartRecord::session>, readNumber<&StartRecord::session>},
    {"started_ns", Occurs::Once, writeNumber<&StartRecord::startedNs>, readNumber<&StartRecord::startedNs>},
    {"fds", Occurs::Once, writeDescriptors, readDescriptors},
    {"stdin", Occurs::Once, writeInput, readInput},
    {"sig_ignored", Occurs::Once, writeText<&StartRecord::ignoredSignals>, readMask<&StartRecord::ignoredSignals>},
    {"sig_blocked", Occurs::Once, writeText<&StartRecord::blockedSignals>, readMask<&StartRecord::blockedSignals>},
    {"startup_id", Occurs::AtMostOnce, writeStartupId, readStartupId},
    {"env", Occurs::Repeated, writeWatched, readWatched},
};

}  // namespace

std::vector<std::string> StartRecord::arguments() const {
    if (argv.empty()) return {};
    return {argv.begin() + 1, argv.end()};
}

std::string_view nameOf(StandardInput input) {
    for (const auto& [kind, name] : kInputNames)
        if (kind == input) return name;
    return "other";
}

std::string escapeField(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, a byte from 0x80 up would be negative and count as below 0x20 in
        // needsEscape. A tab, 0x09, becomes "%09".
        const auto byte = static_cast<unsigned char>(c);
        if (needsEscape(byte)) {
            escaped += '%';
            escaped += kHexDigits[byte >> 4];
            escaped += kHexDigits[byte & 0x0F];
        } else {
            escaped += c;
        }
    }
    return escaped;
}

std::optional<std::string> unescapeField(std::string_view field) {
    std::string text;
    text.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '%') {
            text += field[i];
            continue;
        }
        // Both digits must lie inside the field. In "%4" i + 2 equals the size, 2, and the field
        // is refused; "%41" has size 3 and gives 4 * 16 + 1 = 65, 'A'.
        if (i + 2 >= field.size()) return {};
        const int high = hexValue(field[i + 1]);
        const int low = hexValue(field[i + 2]);
        if (high < 0 || low < 0) return {};
        text += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return text;
}

std::string formatStartRecord(const StartRecord& record) {
    std::string line;
    for (const FieldFormat& field : kFields) {
        Values values;
        field.write(record, values);
        for (const std::string& value : values) {
            if (!line.empty()) line += kSeparator;
            line.append(field.key).append("=").append(escapeField(value));
        }
    }
    line += '\n';
    return line;
}

std::optional<StartRecord> parseStartRecord(std::string_view line) {
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    StartRecord record;
    std::array<int, std::size(kFields)> seen{};
    for (const std::string_view text : split(line, kSeparator)) {
        const std::size_t equals = text.find('=');
        if (equals == std::string_view::npos) return {};
        const std::string_view key = text.substr(0, equals);
        std::size_t index = 0;
        while (index < std::size(kFields) && kFields[index].key != key) ++index;
        if (index == std::size(kFields)) return {};
        const FieldFormat& field = kFields[index];
        if (++seen[index] > 1 && field.occurs != Occurs::Repeated) return {};
        // Unescaping has to come after the split: an escaped tab in a value would otherwise turn
        // into a separator and cut the field in two.
        const auto value = unescapeField(text.substr(equals + 1));
        if (!value || !field.read(record, *value)) return {};
    }
    // The loop above has already refused keys given too often; what is left to find is a required
    // key that never came.
    for (std::size_t index = 0; index < std::size(kFields); ++index)
        if (kFields[index].occurs == Occurs::Once && seen[index] != 1) return {};
    return record;
}

}  // namespace discmenu::demo
