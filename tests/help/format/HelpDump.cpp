// Prints what the reader makes of a help file: its settings, each topic's
// title and text with font numbers and links marked, and its keywords. A
// tool for checking the reader against real files by eye; not installed.
#include <cstdio>
#include <iostream>
#include <string>

#include "help/format/HelpReader.h"

namespace {

// Prints one help file as plain text. main reads the whole file first, then prints its settings,
// fonts and macros, its topics in order, and last its contexts, keywords and bitmaps. Each topic
// is decoded when its turn comes and its blocks go to the print overload for lists, which hands
// paragraphs, including those in table cells, to the other overload; that one calls describe for a
// run's link. The exit code is 0 for a file read through, 1 for a bad file and 2 for wrong usage.
std::string describe(const help::Link& link) {
    char hash[16];
    std::snprintf(hash, sizeof hash, "%08X", link.hash);
    switch (link.kind) {
    case help::Link::Kind::Macro: return "macro " + link.macro;
    case help::Link::Kind::Popup: return std::string("popup ") + hash + (link.file.empty() ? "" : "@" + link.file);
    case help::Link::Kind::Jump: break;
    }
    return std::string("jump ") + hash + (link.file.empty() ? "" : "@" + link.file) +
           (link.window.empty() ? "" : ">" + link.window) +
           (link.topicNumber ? " #" + std::to_string(*link.topicNumber) : "");
}

void print(const help::Paragraph& paragraph, const std::string& indent) {
    std::cout << indent << "[left " << paragraph.format.leftIndent << " first " << paragraph.format.firstLineIndent
              << " above " << paragraph.format.spaceAbove << " tabs " << paragraph.format.tabs.size() << "] ";
    for (const auto& item : paragraph.inlines) {
        // Every run gets its own mark, even where its neighbour has the same font, so the places
        // where the reader splits the text can be seen.
        if (const auto* run = std::get_if<help::TextRun>(&item)) {
            std::cout << "{f" << run->font;
            if (run->link) std::cout << ' ' << describe(*run->link);
            std::cout << "}" << run->text;
        } else if (const auto* picture = std::get_if<help::PictureRef>(&item)) {
            // A numbered picture is one of the file's bitmaps, listed at the end of the output
            // under the same number. One without a number carries its data in the paragraph, so
            // its byte count is the figure to look at.
            std::cout << "{picture " << (picture->bitmap ? "bm" + std::to_string(*picture->bitmap) : "embedded")
                      << " " << picture->embedded.size() << " bytes}";
        } else if (std::holds_alternative<help::LineBreak>(item)) {
            std::cout << "{br}";
        } else {
            // Whatever is not a run, picture or line break lands here. A new kind of inline would
            // print as a tab until it gets its own branch.
            std::cout << "{tab}";
        }
    }
    std::cout << '\n';
}

void print(const std::vector<help::Block>& blocks, const std::string& indent) {
    for (const auto& block : blocks) {
        if (const auto* paragraph = std::get_if<help::Paragraph>(&block)) {
            print(*paragraph, indent);
            continue;
        }
        // A block that is not a paragraph has to be a table. For a third kind std::get would throw
        // std::bad_variant_access, which main does not catch.
        const auto& table = std::get<help::Table>(block);
        std::cout << indent << "table of " << table.columnWidths.size() << " columns\n";
        for (const auto& row : table.rows) {
            std::cout << indent << " row\n";
            for (const auto& cell : row) {
                std::cout << indent << "  cell\n";
                // Each level adds to the indent it was given, so cell text stands deeper than its
                // row when the table is in an indented list.
                for (const auto& paragraph : cell.paragraphs) print(paragraph, indent + "   ");
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: help_dump FILE.hlp\n";
        return 2;
    }
    // Decoding topics happens inside this block too. A BadHelpFile thrown halfway leaves the
    // topics already printed on standard output, and the message goes to standard error.
    try {
        const help::HelpFile file = help::readHelpFile(argv[1]);
        std::cout << "title: " << file.title << "\ncopyright: " << file.copyright << "\ncode page: " << file.codePage
                  << "\ncontents: " << (file.contentsTopic ? std::to_string(*file.contentsTopic) : "-")
                  << "\nfonts: " << file.fonts.size() << "\n";
        for (std::size_t i = 0; i < file.fonts.size(); ++i) {
            const auto& font = file.fonts[i];
            std::cout << " f" << i << " " << font.face << " " << font.halfPoints << (font.bold ? " bold" : "")
                      << (font.italic ? " italic" : "") << "\n";
        }
        for (const auto& macro : file.startMacros) std::cout << "macro: " << macro << '\n';
        for (const auto& topic : file.topics) {
            std::cout << "== topic " << topic.number << " @" << topic.offset << " \"" << topic.title << "\"";
            if (topic.browsePrevious) std::cout << " prev " << *topic.browsePrevious;
            if (topic.browseNext) std::cout << " next " << *topic.browseNext;
            std::cout << '\n';
            for (const auto& macro : topic.entryMacros) std::cout << "  entry macro: " << macro << '\n';
            const help::DecodedTopic decoded = file.decodeTopic(topic.number);
            // The two labels appear only when there is a non-scrolling part, so a topic without
            // them is all body.
            if (!decoded.nonScrolling.empty()) {
                std::cout << "  (non-scrolling)\n";
                print(decoded.nonScrolling, "  ");
                std::cout << "  (body)\n";
            }
            print(decoded.body, "  ");
            // Damage within a topic comes back beside its blocks, so what could be decoded is
            // printed first and the note follows it.
            if (!decoded.damage.empty()) std::cout << "  (damaged: " << decoded.damage << ")\n";
        }
        // printf and std::cout write to the same output here. Their lines keep their order because
        // the streams are left synchronized, so sync_with_stdio(false) must not be added while
        // both are used.
        for (const auto& [hash, topic] : file.contexts) std::printf("context %08X -> %u\n", hash, topic);
        for (const auto& [keyword, topics] : file.keywords) {
            std::cout << "keyword " << keyword << ":";
            for (const auto topic : topics) std::cout << ' ' << topic;
            std::cout << '\n';
        }
        for (const auto& [number, bytes] : file.bitmaps) std::cout << "bitmap " << number << ": " << bytes.size() << " bytes\n";
    } catch (const help::BadHelpFile& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}
