/*
 * Assembles one fixed document whose parts refer to each other by index, number or name.
 * sampleDocument sets the file-wide data and collects the topics from one function each, which
 * build their paragraphs with the helpers text, link and para. Runs pick a font by its index in
 * the font list, pictures give a key of the bitmap map, and links within the file name a context
 * string that one of the topics declares. A change to one of these has to be matched where it is
 * used. samplePhrases supplies a phrase list that suits these texts.
 */
#include "tests/help/builder/SampleDocument.h"

namespace hlpbuild {
namespace {

Run text(std::string t, std::uint16_t font = 0) { return Run{std::move(t), font, {}}; }

// The default font 2 is the green underlined one of sampleDocument. File, window and macro stay
// empty, so the target is a context of this same file; macro links and links to another file are
// spelled out as a Run instead.
Run link(std::string t, LinkOutline::Kind kind, std::string target, std::uint16_t font = 2) {
    return Run{std::move(t), font, LinkOutline{kind, std::move(target), "", "", ""}};
}

Para para(std::vector<Piece> pieces, FormatOutline format = {}) { return Para{std::move(format), std::move(pieces)}; }

Bytes fakePicture(std::uint8_t seed) {
    // An SHG header and a few bytes: the reader keeps |bmN as bytes.
    Bytes bytes{0x6C, 0x50, 0x01, 0x00, 0x08, 0x00, 0x00, 0x00};
    // The sum passes 255 and the cast wraps it: seed 99 ends at 99 + 273 = 372, stored as 116.
    // Different seeds give different bytes, so a test can tell the pictures apart.
    for (int i = 0; i < 40; ++i) bytes.push_back(static_cast<std::uint8_t>(seed + i * 7));
    return bytes;
}

TopicOutline contentsTopic() {
    TopicOutline topic;
    topic.title = "Contents";
    // Two names for one topic, so two different lookups have to end at the same place.
    topic.contexts = {"contents", "index_page"};
    topic.keywords = {"contents", "start"};
    topic.entryMacros = {"BrowseButtons()"};
    topic.nonScrolling.push_back(para({text("Jokes and more jokes", 1)}, {.align = FormatOutline::Align::Centre, .spaceBelow = 120}));
    topic.body.push_back(para({text("Welcome to the disc. Choose a chapter: "), link("Kitchen jokes", LinkOutline::Kind::Jump, "kitchen"),
                               text(", "), link("a definition", LinkOutline::Kind::Popup, "definition"), text(".")}));
    // The last letter is written \x65 because a plain e after \xE9 would be read as one more hex
    // digit of that escape.
    topic.body.push_back(para({text("Line one"), Break{}, text("line two after a break"), Break{}, text("caf\xE9 cr\xE8me br\xFBl\xE9\x65")}));
    FormatOutline tabbed;
    tabbed.tabs = {{TabStopOutline::Kind::Left, 1440}, {TabStopOutline::Kind::Right, 4320}, {TabStopOutline::Kind::Centre, 5760}};
    topic.body.push_back(para({text("Name"), TabMark{}, text("Left"), TabMark{}, text("Right"), TabMark{}, text("Centre")}, tabbed));
    topic.body.push_back(para({text("Bold ", 1), text("mono ", 3), text("plain"), text(" and "),
                               Run{"a macro link", 2, LinkOutline{LinkOutline::Kind::Macro, "", "", "", "About()"}}}));
    return topic;
}

TopicOutline kitchenTopic(Version version) {
    TopicOutline topic;
    topic.title = "Kitchen jokes";
    topic.contexts = {"kitchen"};
    topic.keywords = {"kitchen", "jokes"};
    // buildHelpFile throws for A-keywords before 4.0, so older versions must not get them.
    if (version == Version::WinHelp40) topic.aKeywords = {"food_jokes"};
    FormatOutline indented;
    indented.leftIndent = 720;
    indented.rightIndent = 360;
    // Negative on purpose of the format: the first line starts to the left of the 720 twip indent,
    // so the metric has to survive as a signed number.
    indented.firstLineIndent = -360;
    indented.spaceAbove = 60;
    indented.spaceBelow = 120;
    indented.lineSpacing = 240;
    topic.body.push_back(para({text("Why did the tomato blush? Because it saw the salad dressing. The kitchen is full of jokes.")}, indented));
    // Has the same format as the paragraph before it, the condition under which RecordEncoder can
    // put paragraphs into one record.
    topic.body.push_back(para({text("The kitchen is full of jokes, and the jokes are full of the kitchen.")}, indented));
    FormatOutline right{.align = FormatOutline::Align::Right};
    topic.body.push_back(para({text("Signed, the cook")}, right));
    FormatOutline boxed;
    boxed.borders = {.box = true, .thick = true, .width = 20};
    topic.body.push_back(para({text("A boxed warning about the soup.")}, boxed));
    // Bitmap 1 appears twice, so one stored picture serves two places, and the paragraph ends with
    // a picture instead of text. The numbers must be keys of document.bitmaps.
    topic.body.push_back(para({Picture{1, Picture::Placement::Left, {}}, text("A picture on the left, "),
                               Picture{2, Picture::Placement::Inline, LinkOutline{LinkOutline::Kind::Jump, "contents", "", "", ""}},
                               text(" an inline one that jumps home, "), Picture{1, Picture::Placement::Right, {}}}));
    // buildHelpFile throws for a table in 3.0.
    if (version != Version::WinHelp30) {
        TableOutline table;
        table.columnWidths = {2000, 3000};
        table.gapBetweenColumns = 100;
        table.leftEdge = 0;
        // Each row has one cell per column width. The second row has a cell with two paragraphs,
        // and the third has a link inside a cell.
        table.rows = {{{para({text("Dish", 1)})}, {para({text("Joke", 1)})}},
                      {{para({text("Soup")})}, {para({text("Waiter, there is a fly in my soup.")}), para({text("Second paragraph of the cell.")})}},
                      {{para({text("Bread")})}, {para({link("See the definition", LinkOutline::Kind::Popup, "definition")})}}};
        topic.body.emplace_back(std::move(table));
        topic.body.push_back(para({text("See also "), Run{"the other file", 2, LinkOutline{LinkOutline::Kind::Jump, "other_topic", "other.hlp", "", ""}},
                                   text(" and "), Run{"its window", 2, LinkOutline{LinkOutline::Kind::Popup, "side", "other.hlp", "sidebar", ""}}}));
    }
    return topic;
}

TopicOutline definitionTopic() {
    TopicOutline topic;
    topic.title = "Definition";
    topic.contexts = {"definition"};
    // The keyword "jokes" also belongs to the kitchen and long story topics, so one keyword entry
    // has to carry three offsets.
    topic.keywords = {"jokes", "definition"};
    topic.body.push_back(para({text("A joke is a short story with a funny ending.", 3)}));
    return topic;
}

// Enough text to run over several blocks of 2 and 4 KB, with one paragraph
// of its own longer than a 2 KB block.
TopicOutline longTopic() {
    static const char* const kSentences[] = {
        "The audience laughed until the curtain fell. ", "Nobody expected the elephant in the village garden. ",
        "Every morning the reader opened another chapter of jokes. ", "Sometimes the punchline comes before the question. ",
        "In the evening the stage was silent again, and the jokes were over. "};
    TopicOutline topic;
    topic.title = "A long story";
    topic.contexts = {"long_story"};
    topic.keywords = {"story", "jokes"};
    for (int p = 0; p < 40; ++p) {
        std::string body;
        // Takes 3 to 6 sentences from a start that moves on by one each time: p = 7 gives six,
        // numbers 2, 3, 4, 0, 1, 2. The pattern repeats after 20 paragraphs, and the number added
        // below keeps their texts distinct.
        for (int s = 0; s < 3 + p % 4; ++s) body += kSentences[(p + s) % 5];
        body += "Paragraph " + std::to_string(p) + ".";
        topic.body.push_back(para({text(body), text(" (end)", 3)}, {.spaceBelow = 60}));
    }
    std::string big;
    // Whole sentences are added until the size reaches 2300, which happens after 43 of them at
    // 2347 bytes, more than the 2048 of a small block.
    for (int s = 0; big.size() < 2300; ++s) big += kSentences[s % 5];
    topic.body.push_back(para({text(big)}));
    topic.body.push_back(para({text("Back to "), link("the contents", LinkOutline::Kind::Jump, "contents")}));
    return topic;
}

}  // namespace

DocumentOutline sampleDocument(Version version) {
    DocumentOutline document;
    document.title = "Sample jokes";
    // An index into document.topics, so contentsTopic() has to stay first in that list.
    document.contentsTopic = 0;
    if (version != Version::WinHelp30) {
        document.copyright = "Copyright the sample's makers";
        document.startMacros = {"BrowseButtons()", "CreateButton(\"btn_up\",\"&Up\",\"Contents()\")"};
        // One window with every field, one with a name and caption only, and
        // one whose fields fill their whole width.
        document.windows = {
            {"secondary", "jokes", "More jokes", 10, 20, 500, 1023, false, 0xFFFFC0, 0x102030, true},
            {"", "plain", "Plain window", {}, {}, {}, {}, false, {}, {}, false},
            {"main", "longestn", "A caption of fifty bytes, which is all there is ro", 0, 0, 1023, 1023, true, {}, 0x808080, false},
        };
    }
    document.browseSequence = true;
    // Runs refer to these by position, so new fonts belong at the end: 0 is body text, 1 bold, 2
    // links, 3 the fixed-width face.
    document.fonts = {
        {"Arial", 20},
        {"Arial", 28, true, false, false, false, false, false, 0, 0, 0, FontChoice::Family::Swiss},
        {"Times New Roman", 24, false, true, true, false, false, false, 0, 128, 0, FontChoice::Family::Roman},
        {"Courier New", 18, false, false, false, true, false, true, 128, 0, 64, FontChoice::Family::Modern},
    };
    // This order is also the order of the browse sequence.
    document.topics = {contentsTopic(), kitchenTopic(version), definitionTopic(), longTopic()};
    document.bitmaps = {{1, fakePicture(1)}, {2, fakePicture(99)}};
    return document;
}

std::vector<std::string> samplePhrases() {
    std::vector<std::string> phrases;
    // These take numbers 0 to 149, so "the" becomes phrase 150 and "funny" 166.
    for (int i = 0; i < 150; ++i) phrases.push_back("zq" + std::to_string(i) + "qz");
    // "jokes" and "joke" overlap, so the longer match has to win where both fit, and "Every
    // morning" has a space inside the phrase.
    for (const char* word : {"the", "jokes", "kitchen", "audience", "village", "elephant", "Paragraph", "Every morning", "punchline", "question",
                             "curtain", "evening", "stage", "silent", "joke", "with", "funny"})
        phrases.push_back(word);
    return phrases;
}

}  // namespace hlpbuild
