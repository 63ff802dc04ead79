/*
 * Reads a macro string from left to right with a small recursive-descent parser. The parser keeps
 * one position that its methods move forward: calls() skips separators and asks parseCall for the
 * next call, which asks parseArgument for its arguments, which hands strings to parseQuoted. An
 * empty optional from any of them means the text does not parse, and it passes up to calls(),
 * which stops there and keeps the calls already read.
 */
#include "help/viewer/macros/Macro.h"

#include <cctype>

namespace help::viewer {
namespace {

class Parser {
public:
    explicit Parser(std::string_view text) : m_text(text) {}

    // `error` is written on failure alone, so the caller passes an empty string to tell the two
    // outcomes apart. The message quotes the text from the start of the call that failed.
    std::vector<MacroCall> calls(std::string* error) {
        std::vector<MacroCall> calls;
        while (true) {
            skipSpaceAnd(";:");
            if (atEnd()) return calls;
            auto call = parseCall();
            if (!call) {
                if (error) *error = "cannot read the macro at \"" + std::string(m_text.substr(m_start)) + "\"";
                return calls;
            }
            calls.push_back(std::move(*call));
        }
    }

private:
    bool atEnd() const { return m_at >= m_text.size(); }
    char peek() const { return atEnd() ? '\0' : m_text[m_at]; }
    void skipSpace() {
        while (!atEnd() && std::isspace(static_cast<unsigned char>(peek()))) ++m_at;
    }
    void skipSpaceAnd(std::string_view separators) {
        while (!atEnd() && (std::isspace(static_cast<unsigned char>(peek())) || separators.find(peek()) != std::string_view::npos))
            ++m_at;
    }
    static bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

    // Parentheses are optional: "Back" and "Back()" both give a call without arguments. Without a
    // name there is no call, which also stops calls() from looping forever at a character it
    // cannot read.
    std::optional<MacroCall> parseCall() {
        m_start = m_at;
        MacroCall call;
        while (!atEnd() && isNameChar(peek())) call.name += m_text[m_at++];
        if (call.name.empty()) return std::nullopt;
        skipSpace();
        if (peek() == '(') {
            ++m_at;
            skipSpace();
            if (peek() == ')') {
                ++m_at;
            } else {
                while (true) {
                    auto argument = parseArgument();
                    if (!argument) return std::nullopt;
                    call.arguments.push_back(std::move(*argument));
                    skipSpace();
                    // A comma demands another argument: "(1,)" fails, since parseArgument refuses
                    // an empty one.
                    if (peek() == ',') { ++m_at; continue; }
                    if (peek() == ')') { ++m_at; break; }
                    return std::nullopt;
                }
            }
        }
        call.text = std::string(m_text.substr(m_start, m_at - m_start));
        return call;
    }

    // A string runs to its closing quote; within `...' quotes nest, so a
    // macro can be handed on as an argument with its own strings inside.
    std::optional<std::string> parseQuoted() {
        // The caller has checked that a quote stands here; it is stepped over without another
        // check.
        char open = m_text[m_at++];
        char close = open == '`' ? '\'' : '"';
        int depth = 1;
        std::string value;
        while (!atEnd()) {
            char c = m_text[m_at++];
            // An escaped character is taken as it is, so an escaped quote neither opens nor closes
            // a string. The backslash itself is dropped.
            if (c == '\\' && !atEnd()) { value += m_text[m_at++]; continue; }
            if (open == '`' && c == '`') ++depth;
            // For `IsMark(`x')' the depth goes 1, 2, 1, 0: the inner quotes stay in the value and
            // the last one ends it. In a "..." string the depth stays 1, so the next unescaped
            // quote ends it.
            if (c == close && --depth == 0) return value;
            value += c;
        }
        return std::nullopt;
    }

    std::optional<std::string> parseArgument() {
        skipSpace();
        if (peek() == '"' || peek() == '`') return parseQuoted();
        // A number, a bare word or a nested call: its text up to the comma
        // or parenthesis that ends it at this depth.
        std::size_t begin = m_at;
        int depth = 0;
        while (!atEnd()) {
            char c = peek();
            if (c == '"' || c == '`') {
                // Parsed just to move past it, so that commas and parentheses inside the string
                // don't count. The value is cut from the source text below and keeps its quotes:
                // in IfThen(IsMark(`a,b'), Back()) the first argument is IsMark(`a,b').
                if (!parseQuoted()) return std::nullopt;
                continue;
            }
            if (c == '(') ++depth;
            if (c == ')') {
                if (depth == 0) break;
                --depth;
            }
            if (c == ',' && depth == 0) break;
            ++m_at;
        }
        auto value = m_text.substr(begin, m_at - begin);
        while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back()))) value.remove_suffix(1);
        if (value.empty()) return std::nullopt;
        return std::string(value);
    }

    std::string_view m_text;
    std::size_t m_at = 0;
    // Where the call being read begins, for MacroCall::text and the error message.
    std::size_t m_start = 0;
};

}  // namespace

std::vector<MacroCall> parseMacros(std::string_view macro, std::string* error) {
    return Parser(macro).calls(error);
}

// Splits at the first ">"; without one, the whole argument is the file and the window stays empty.
FileAndWindow splitFileArgument(std::string_view argument) {
    auto window = argument.find('>');
    if (window == std::string_view::npos) return {std::string(argument), {}};
    return {std::string(argument.substr(0, window)), std::string(argument.substr(window + 1))};
}

}  // namespace help::viewer
