/*
 * Converts a StartRecord to one log line and back. Escaping keeps separators out of the text
 * fields, so the reader can split the raw line first and unescape each part afterwards. Parsing is
 * all or nothing: one malformed field discards the whole record.
 */
#include "tools/demodisc/program/StartRecord.h"

#include <charconv>

namespace discmenu::demo {

namespace {

constexpr char kSeparator = '\t';
constexpr char kHexDigits[] = "0123456789ABCDEF";

// Takes the byte unsigned, so that UTF-8 bytes from 0x80 up do not compare as negative and get
// escaped. '%' is included because otherwise a literal "%41" in a path would come back as "A".
bool needsEscape(unsigned char byte) { return byte < 0x20 || byte == 0x7F || byte == '%'; }

int hexValue(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    return -1;
}

// Splits at every separator; n separators give n + 1 parts, empty ones kept.
std::vector<std::string_view> split(std::string_view text, char separator) {
    // The parts are views into the caller's text and are valid only as long as that text is.
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t end = text.find(separator);
        parts.push_back(text.substr(0, end));
        if (end == std::string_view::npos) return parts;
        text.remove_prefix(end + 1);
    }
}

// Accepts a number only if it fills the whole text: "12x" stops early, and a value too large for
// the type reports an error. from_chars takes neither leading blanks nor a plus sign.
template <typename Number>
std::optional<Number> parseNumber(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return {};
    return value;
}

std::optional<std::vector<int>> parseDescriptors(std::string_view text) {
    std::vector<int> descriptors;
    // An empty field means no descriptors and is valid. It must be caught here, because split
    // would return one empty item, which parseNumber rejects. That same rejection makes "3,"
    // malformed.
    if (text.empty()) return descriptors;
    for (const std::string_view item : split(text, ',')) {
        const auto descriptor = parseNumber<int>(item);
        if (!descriptor) return {};
        descriptors.push_back(*descriptor);
    }
    return descriptors;
}

}  // namespace

std::string escapeField(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (needsEscape(byte)) {
            escaped += '%';
            // The upper four bits give the first digit, the lower four the second: a tab, 0x09,
            // becomes "%09".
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
        // Both digits must exist before they are read. "%4" at i = 0 has size 2 and fails; "%41"
        // has size 3 and gives 4 * 16 + 1 = 65, the letter A.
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
    std::string line = escapeField(record.program);
    line += kSeparator;
    line += escapeField(record.currentDirectory);
    line += kSeparator;
    // The count precedes the arguments, so that the reader can tell where they end and the session
    // id begins.
    line += std::to_string(record.arguments.size());
    for (const std::string& argument : record.arguments) {
        line += kSeparator;
        line += escapeField(argument);
    }
    line += kSeparator;
    line += std::to_string(record.sessionId);
    line += kSeparator;
    for (std::size_t i = 0; i < record.openDescriptors.size(); ++i) {
        if (i > 0) line += ',';
        line += std::to_string(record.openDescriptors[i]);
    }
    line += '\n';
    return line;
}

std::optional<StartRecord> parseStartRecord(std::string_view line) {
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    const std::vector<std::string_view> fields = split(line, kSeparator);
    // Even without arguments there are five fields: program, directory, count, session id and
    // descriptors. An empty descriptor list still counts, since its separator is always written.
    if (fields.size() < 5) return {};
    const auto count = parseNumber<std::size_t>(fields[2]);
    // The count must match the fields found, which also guards the indexing below. With two
    // arguments there are 7 fields: arguments at 3 and 4, session id at 5, descriptors at 6.
    if (!count || fields.size() != 5 + *count) return {};

    StartRecord record;
    const auto program = unescapeField(fields[0]);
    const auto directory = unescapeField(fields[1]);
    if (!program || !directory) return {};
    record.program = *program;
    record.currentDirectory = *directory;
    for (std::size_t i = 0; i < *count; ++i) {
        const auto argument = unescapeField(fields[3 + i]);
        if (!argument) return {};
        record.arguments.push_back(*argument);
    }
    const auto session = parseNumber<long>(fields[3 + *count]);
    const auto descriptors = parseDescriptors(fields[4 + *count]);
    if (!session || !descriptors) return {};
    record.sessionId = *session;
    record.openDescriptors = *descriptors;
    return record;
}

}  // namespace discmenu::demo
