// help_make_fixture OUT.hlp [--size N[K|M]] [--compression none|lz77]
//                   [--phrases none|phrases|hall] [--version 3.1|4.0]
// Writes a built WinHelp file of about N bytes of text, for benchmarks.
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "tests/help/builder/FixtureDocument.h"
#include "tests/help/builder/HelpFileBuilder.h"

namespace {

// What the command line settles: parse() fills it, then main() passes size to the document and
// options to the builder. Without --size the text is about 1 << 20 = 1,048,576 bytes.
struct Arguments {
    std::string out;
    std::size_t size = 1 << 20;
    hlpbuild::Options options;
};

// The suffix picks the unit and is cut off before the digits are read, so 64K gives 64 * 1024 =
// 65536. A text that does not start with a number, such as a bare K, makes std::stoul throw, which
// main() reports as a bad command line.
std::size_t parseSize(std::string_view text) {
    std::size_t unit = 1;
    if (!text.empty() && (text.back() == 'K' || text.back() == 'k')) unit = 1024;
    if (!text.empty() && (text.back() == 'M' || text.back() == 'm')) unit = 1024 * 1024;
    if (unit != 1) text.remove_suffix(1);
    return std::stoul(std::string(text)) * unit;
}

Arguments parse(int argc, char** argv) {
    Arguments args;
    args.options.version = hlpbuild::Version::WinHelp40;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Steps i by reference, so the loop's own ++i then moves past the value and it is not read
        // again as an argument. An option that comes last has no value and throws.
        auto value = [&]() -> std::string_view {
            if (i + 1 >= argc) throw std::invalid_argument(std::string(arg) + " needs a value");
            return argv[++i];
        };
        if (arg == "--size") {
            args.size = parseSize(value());
        } else if (arg == "--compression") {
            const std::string_view v = value();
            if (v != "none" && v != "lz77") throw std::invalid_argument("--compression is none or lz77");
            args.options.compression = v == "lz77" ? hlpbuild::TopicCompression::Lz77 : hlpbuild::TopicCompression::None;
        } else if (arg == "--phrases") {
            const std::string_view v = value();
            if (v == "none") args.options.phrases = hlpbuild::PhraseCompression::None;
            else if (v == "phrases") args.options.phrases = hlpbuild::PhraseCompression::Phrases31Lz77;
            else if (v == "hall") args.options.phrases = hlpbuild::PhraseCompression::Hall;
            else throw std::invalid_argument("--phrases is none, phrases or hall");
        } else if (arg == "--version") {
            const std::string_view v = value();
            if (v != "3.1" && v != "4.0") throw std::invalid_argument("--version is 3.1 or 4.0");
            args.options.version = v == "3.1" ? hlpbuild::Version::WinHelp31 : hlpbuild::Version::WinHelp40;
        } else if (args.out.empty() && !arg.starts_with("--")) {
            // Only the first argument without leading dashes names the output; a second one finds
            // args.out filled and falls through to the error.
            args.out = arg;
        } else {
            throw std::invalid_argument("unknown argument " + std::string(arg));
        }
    }
    if (args.out.empty()) throw std::invalid_argument("usage: help_make_fixture OUT.hlp [--size 1M] [--compression none|lz77] [--phrases none|phrases|hall] [--version 3.1|4.0]");
    return args;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    try {
        args = parse(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "help_make_fixture: " << error.what() << "\n";
        // Status 2 means the command line was wrong; a failure while building or writing gives 1.
        return 2;
    }
    try {
        const hlpbuild::BuiltFile built = hlpbuild::buildHelpFile(hlpbuild::fixtureDocument(args.size), args.options);
        std::ofstream out(args.out, std::ios::binary);
        out.write(reinterpret_cast<const char*>(built.bytes.data()), static_cast<std::streamsize>(built.bytes.size()));
        // Closing flushes what is still buffered, so the test has to come after it. A failed open
        // or write also leaves the stream in a failed state, and this one test catches them all.
        out.close();
        if (!out) {
            std::cerr << "help_make_fixture: " << args.out << ": cannot write the file\n";
            return 1;
        }
        std::cout << args.out << ": " << built.bytes.size() << " bytes\n";
    } catch (const std::exception& error) {
        std::cerr << "help_make_fixture: " << args.out << ": " << error.what() << "\n";
        return 1;
    }
    return 0;
}
