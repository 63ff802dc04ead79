/*
 * Builds the sample help file that the viewer's tests share, from small helpers for paragraphs and
 * links. A jump carries just the hash of its context name, and the file's context table, filled at
 * the end with the same hash function, turns it into a topic number. Topics are finished as local
 * values and then copied into the file, so changes belong before that copy.
 */
#include "tests/help/viewer/SampleHelp.h"

namespace help::testing {

Paragraph textParagraph(const std::string& text, std::optional<Link> link) {
    Paragraph paragraph;
    paragraph.inlines.push_back(TextRun{text, 0, std::move(link)});
    return paragraph;
}

Link jumpTo(std::string_view context, Link::Kind kind) {
    Link link;
    link.kind = kind;
    link.hash = contextHash(context);
    return link;
}

Link macroLink(std::string macro) {
    Link link;
    link.kind = Link::Kind::Macro;
    link.macro = std::move(macro);
    return link;
}

HelpFile sampleHelpFile() {
    HelpFile file;
    file.title = "Sample jokes";
    file.fonts = {Font{"Arial", 20}, Font{"Arial", 28, true}};
    file.contentsTopic = contentsTopic;

    Topic contents{contentsTopic, 0, "Contents"};
    Paragraph heading;
    // Font 1 is the second entry of the font list, the larger bold one; the second field of a
    // TextRun is an index into that list.
    heading.inlines.push_back(TextRun{"Jokes", 1, std::nullopt});
    contents.handMade().nonScrolling.push_back(heading);
    Paragraph links;
    links.inlines.push_back(TextRun{"Read about ", 0, std::nullopt});
    links.inlines.push_back(TextRun{"cats", 0, jumpTo("cats")});
    links.inlines.push_back(TextRun{" or a ", 0, std::nullopt});
    links.inlines.push_back(TextRun{"pun", 0, jumpTo("pun", Link::Kind::Popup)});
    links.inlines.push_back(TextRun{".", 0, std::nullopt});
    contents.handMade().body.push_back(links);
    contents.handMade().body.push_back(textParagraph("Start the notepad", macroLink("ExecFile(`notepad.exe', `jokes.txt')")));
    contents.handMade().body.push_back(textParagraph("All animals", macroLink("KL(`animals')")));
    contents.browseNext = catsTopic;

    Topic cats{catsTopic, 100, "Cats"};
    cats.handMade().body.push_back(textParagraph("The cat sat on the mat."));
    cats.browsePrevious = contentsTopic;
    cats.browseNext = dogsTopic;

    // Left out of the browse sequence, as it is meant to be reached through its popup link.
    Topic pun{punTopic, 200, "Pun"};
    pun.handMade().body.push_back(textParagraph("A pun is its own reword."));

    Topic dogs{dogsTopic, 300, "Dogs"};
    dogs.handMade().nonScrolling.push_back(textParagraph("Dogs heading"));
    for (int line = 0; line < 200; ++line)
        dogs.handMade().body.emplace_back(std::in_place_type<Paragraph>,
                                        textParagraph("The dog barked at line " + std::to_string(line) + "."));
    dogs.browsePrevious = catsTopic;

    // The order must match the SampleTopic numbers, since tests use them as indexes here:
    // dogsTopic is 3 and Dogs comes fourth.
    file.topics = {contents, cats, pun, dogs};
    // The first entry spells out std::pair so that the bare braces after it can take its type.
    for (auto [context, topic] : {std::pair{"contents", contentsTopic}, {"cats", catsTopic}, {"pun", punTopic}, {"dogs", dogsTopic}})
        file.contexts[contextHash(context)] = topic;
    file.keywords["animals"] = {catsTopic, dogsTopic};
    file.keywords["whiskers"] = {catsTopic};
    return file;
}

}  // namespace help::testing
