/*
 * Flattens a topic's blocks to plain text. blocksText() walks paragraphs and table rows and leaves
 * the text of each paragraph, in a cell or not, to paragraphText().
 */
#include "help/viewer/document/HelpText.h"

#include <type_traits>

namespace help::viewer {

std::string paragraphText(const Paragraph& paragraph) {
    std::string text;
    for (const auto& item : paragraph.inlines) {
        std::visit([&text](const auto& piece) {
            using Piece = std::decay_t<decltype(piece)>;
            // A piece of any other type matches no branch and adds nothing.
            if constexpr (std::is_same_v<Piece, TextRun>) text += piece.text;
            else if constexpr (std::is_same_v<Piece, LineBreak>) text += '\n';
            else if constexpr (std::is_same_v<Piece, Tab>) text += '\t';
        }, item);
    }
    return text;
}

std::string blocksText(const std::vector<Block>& blocks) {
    std::string text;
    for (const auto& block : blocks) {
        if (const auto* paragraph = std::get_if<Paragraph>(&block)) {
            text += paragraphText(*paragraph);
            text += '\n';
            continue;
        }
        // A block that is not a Paragraph is taken to be a Table; std::get would throw on a third
        // kind.
        for (const auto& row : std::get<Table>(block).rows) {
            bool first = true;
            for (const auto& cell : row) {
                // The tab goes before each cell but the first, so an empty cell still keeps its
                // column.
                if (!first) text += '\t';
                first = false;
                bool firstParagraph = true;
                for (const auto& paragraph : cell.paragraphs) {
                    if (!firstParagraph) text += ' ';
                    firstParagraph = false;
                    text += paragraphText(paragraph);
                }
            }
            text += '\n';
        }
    }
    return text;
}

}  // namespace help::viewer
