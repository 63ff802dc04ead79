/*
 * Builds a complete help file in memory from a document outline. buildHelpFile checks the options,
 * encodes blocks into records, has the topic file written, and only then makes the index files,
 * since contexts, titles and keywords all refer to topic offsets that exist from that point on.
 * The finished files go to writeContainer, and the layout returned with the bytes records where
 * things ended up.
 */
#include "tests/help/builder/HelpFileBuilder.h"

#include <functional>
#include <memory>
#include <stdexcept>

#include "tests/help/builder/HallEncoder.h"
#include "tests/help/builder/IndexFiles.h"
#include "tests/help/builder/PhraseEncoder.h"
#include "tests/help/builder/RecordEncoder.h"
#include "tests/help/builder/SystemFiles.h"
#include "tests/help/builder/TopicWriter.h"
#include "tests/help/builder/WinHelpHash.h"

namespace hlpbuild {
namespace {

// Paragraphs of one format go into one record up to this much text.
constexpr std::size_t kMostRecordText = 1500;
constexpr std::size_t kMostChosenPhrases = 400;

void checkOptions(const Options& o) {
    const bool v30 = o.version == Version::WinHelp30;
    if (v30 && o.compression != TopicCompression::None) throw std::invalid_argument("3.0 files have no LZ77 compression");
    // Without compression 3.0 requires 2 KB blocks and the later versions 4 KB; with LZ77 either
    // size passes.
    if (v30 != (o.blockSize == BlockSize::TwoKilobytes) && o.compression == TopicCompression::None)
        throw std::invalid_argument("uncompressed topic blocks are 2 KB in 3.0 files and 4 KB in later ones");
    // Both sides must agree: Phrases30 is chosen exactly when the version is 3.0 and phrases are
    // in use at all. A 3.0 file with Hall gives false against true and is refused here; 3.0
    // without phrases gives false on both sides and passes.
    if ((o.phrases == PhraseCompression::Phrases30) != (v30 && o.phrases != PhraseCompression::None))
        throw std::invalid_argument("3.0 files, and only they, store |Phrases uncompressed");
    if (o.phrases == PhraseCompression::Hall && o.version != Version::WinHelp40) throw std::invalid_argument("Hall compression is WinHelp 4.0's");
}

// Counts run text only; pictures, breaks and tabs add nothing towards the record limit.
std::size_t textSize(const Para& para) {
    std::size_t size = 0;
    for (const Piece& piece : para.pieces)
        if (const Run* run = std::get_if<Run>(&piece)) size += run->text.size();
    return size;
}

// Collects titles and the runs of both regions, table cells included, as the sample from which
// phrases are chosen.
std::vector<std::string> allTexts(const DocumentOutline& document) {
    std::vector<std::string> texts;
    auto addParas = [&](const std::vector<Para>& paras) {
        for (const Para& para : paras)
            for (const Piece& piece : para.pieces)
                if (const Run* run = std::get_if<Run>(&piece)) texts.push_back(run->text);
    };
    for (const TopicOutline& topic : document.topics) {
        texts.push_back(topic.title);
        for (const auto* blocks : {&topic.nonScrolling, &topic.body})
            for (const BlockOutline& block : *blocks) {
                if (const Para* para = std::get_if<Para>(&block)) {
                    addParas({*para});
                } else {
                    for (const auto& row : std::get<TableOutline>(block).rows)
                        for (const auto& cell : row) addParas(cell);
                }
            }
    }
    return texts;
}

// Groups neighbouring paragraphs of equal format into one record and gives each table a record of
// its own, keeping the order of the blocks.
std::vector<TextRecord> encodeBlocks(const std::vector<BlockOutline>& blocks, const RecordEncoder& encoder) {
    std::vector<TextRecord> records;
    std::vector<Para> group;
    std::size_t groupText = 0;
    auto flush = [&] {
        if (!group.empty()) records.push_back(encoder.paragraphs(group));
        group.clear();
        groupText = 0;
    };
    for (const BlockOutline& block : blocks) {
        if (const Para* para = std::get_if<Para>(&block)) {
            // With sizes 800, 600 and 200 the first two share a record of 1400, and the third
            // starts a new one because 1600 is over the limit. A longer single paragraph is not
            // split: it meets an empty group and gets a record to itself.
            if (!group.empty() && (!(group.front().format == para->format) || groupText + textSize(*para) > kMostRecordText)) flush();
            group.push_back(*para);
            groupText += textSize(*para);
        } else {
            // Paragraphs waiting in the group come before the table, so they have to be put out
            // first.
            flush();
            records.push_back(encoder.table(std::get<TableOutline>(block)));
        }
    }
    flush();
    return records;
}

// What the chosen phrase compression supplies: the text encoder, a search for the first phrase
// code in encoded text (-1 if there is none), and the internal files that hold the phrases.
struct PhraseSetup {
    std::function<Bytes(const std::string&)> encode;
    std::function<long(const Bytes&)> firstCode;
    std::vector<InternalFile> files;
};

PhraseSetup phraseSetup(const DocumentOutline& document, const Options& options) {
    PhraseSetup setup;
    if (options.phrases == PhraseCompression::None) {
        setup.encode = [](const std::string& text) { return Bytes(text.begin(), text.end()); };
        setup.firstCode = [](const Bytes&) { return -1L; };
        return setup;
    }
    // Shared ownership, because the encode function is copied and called long after this function
    // has returned. A phrase list in the options takes the place of the automatic choice.
    auto table = std::make_shared<PhraseTable>(options.phraseList.empty() ? choosePhrases(allTexts(document), kMostChosenPhrases)
                                                                          : options.phraseList);
    if (options.phrases == PhraseCompression::Hall) {
        setup.encode = [table](const std::string& text) { return hallEncode(text, *table); };
        setup.firstCode = firstHallPhraseCode;
        HallFiles files = hallFiles(*table);
        setup.files.push_back({"|PhrIndex", std::move(files.index)});
        setup.files.push_back({"|PhrImage", std::move(files.image)});
    } else {
        setup.encode = [table](const std::string& text) { return phraseEncode(text, *table); };
        setup.firstCode = firstPhraseCode;
        setup.files.push_back({"|Phrases", phrasesFile(*table, options.phrases == PhraseCompression::Phrases31Lz77)});
    }
    return setup;
}

}  // namespace

std::string bitmapFileName(Version version, int number) {
    return (version == Version::WinHelp30 ? "bm" : "|bm") + std::to_string(number);
}

BuiltFile buildHelpFile(const DocumentOutline& document, const Options& options) {
    checkOptions(options);
    const bool v30 = options.version == Version::WinHelp30;
    if (v30 && (!document.copyright.empty() || !document.startMacros.empty() || document.charset || document.lcid ||
                !document.windows.empty()))
        throw std::invalid_argument("a 3.0 |SYSTEM holds the title only");
    for (const TopicOutline& topic : document.topics)
        if (!topic.aKeywords.empty() && options.version != Version::WinHelp40) throw std::invalid_argument("A-keywords are WinHelp 4.0's");

    std::map<std::string, std::size_t> topicOfContext;
    for (std::size_t t = 0; t < document.topics.size(); ++t)
        for (const std::string& context : document.topics[t].contexts)
            if (!topicOfContext.emplace(context, t).second) throw std::invalid_argument("context string used twice: " + context);

    // The encoder calls back for each link target. The lambda refers to topicOfContext, so that
    // map has to be complete before the first block is encoded.
    const RecordEncoder encoder(options.version, [&](const LinkOutline& link) -> std::uint32_t {
        if (!v30) return contextHashOf(link.target);
        const auto found = topicOfContext.find(link.target);
        if (found == topicOfContext.end()) throw std::invalid_argument("3.0 jump to an unknown context: " + link.target);
        // A 3.0 link carries the topic's index plus 16 where later versions have a hash: the topic
        // with index 3 becomes 19.
        return static_cast<std::uint32_t>(found->second + 16);
    });
    std::vector<TopicPlan> plans;
    for (std::size_t t = 0; t < document.topics.size(); ++t) {
        const TopicOutline& topic = document.topics[t];
        TopicPlan plan{topic.title, topic.entryMacros, encodeBlocks(topic.nonScrolling, encoder), encodeBlocks(topic.body, encoder), {}, {}};
        // Neighbours are given as topic indexes, as no offsets exist yet. The first topic has no
        // previous one and the last no next one.
        if (document.browseSequence && t > 0) plan.browsePrevious = t - 1;
        if (document.browseSequence && t + 1 < document.topics.size()) plan.browseNext = t + 1;
        plans.push_back(std::move(plan));
    }

    PhraseSetup phrases = phraseSetup(document, options);
    TopicFormat format{options.version, options.compression == TopicCompression::Lz77,
                       options.blockSize == BlockSize::TwoKilobytes ? 2048u : 4096u, phrases.encode, phrases.firstCode};
    TopicFile topic = writeTopicFile(plans, format);

    BuiltFile built;
    BuiltLayout& layout = built.layout;
    layout.topicBlockSize = format.blockSize;
    layout.topicLz77 = format.lz77;
    layout.topicOffsets = topic.topicOffsets;
    layout.lz77BackReferences = topic.backReferences;

    std::vector<InternalFile> files = std::move(phrases.files);
    // The layout is stored under the tree's name before the file is moved out, since the move may
    // empty the name.
    auto addTree = [&](TreeFile tree) {
        layout.trees[tree.file.name] = tree.layout;
        files.push_back(std::move(tree.file));
    };
    std::optional<std::uint32_t> contentsOffset;
    // at() throws when the contents topic is not one of the document's topics.
    if (document.contentsTopic) contentsOffset = topic.topicOffsets.at(*document.contentsTopic);

    std::map<std::uint32_t, std::uint32_t> contexts;
    for (const auto& [context, t] : topicOfContext) contexts[contextHashOf(context)] = topic.topicOffsets[t];
    if (v30) {
        // Without a contents topic the first topic takes its place, and 0 does for a document with
        // no topics.
        files.push_back(topicMapFile(contentsOffset.value_or(topic.headerPositions.empty() ? 0 : topic.headerPositions.front()),
                                     topic.headerPositions));
        files.push_back(contextMapFile(contexts));
    } else {
        addTree(contextFile(contexts, options.treeEntriesPerPage));
        std::map<std::uint32_t, std::string> titles;
        for (std::size_t t = 0; t < document.topics.size(); ++t) titles[topic.topicOffsets[t]] = document.topics[t].title;
        addTree(titleFile(titles, options.treeEntriesPerPage));
    }
    for (char letter : {'K', 'A'}) {
        std::map<std::string, std::vector<std::uint32_t>> keywords;
        // Both branches of the conditional are lvalues of one type, so the loop refers to the
        // outline's own vector and copies nothing.
        for (std::size_t t = 0; t < document.topics.size(); ++t)
            for (const std::string& keyword : letter == 'K' ? document.topics[t].keywords : document.topics[t].aKeywords)
                keywords[keyword].push_back(topic.topicOffsets[t]);
        // A letter without keywords gets no files at all, not empty ones.
        if (keywords.empty()) continue;
        KeywordFiles keywordSet = keywordFiles(letter, keywords, options.treeEntriesPerPage);
        addTree(std::move(keywordSet.tree));
        files.push_back(std::move(keywordSet.data));
        files.push_back(std::move(keywordSet.map));
    }
    files.push_back(systemFile(document, options, contentsOffset));
    files.push_back(fontFile(document, options.version));
    files.push_back({"|TOPIC", std::move(topic.data)});
    // The order in which files are added does not matter, as writeContainer sorts them by name.
    for (const auto& [number, bytes] : document.bitmaps) files.push_back({bitmapFileName(options.version, number), bytes});

    built.bytes = writeContainer(std::move(files), options.directoryEntriesPerPage, layout.container);
    // The position counts from the start of |TOPIC, whose place is known only now: data at 500 and
    // a code at 40 give 540. A 0 means no phrase code was written, and the layout's field stays as
    // it was.
    if (topic.firstPhraseCodeAt != 0) layout.firstPhraseCodeAt = layout.container.files.at("|TOPIC").dataOffset + topic.firstPhraseCodeAt;
    return built;
}

}  // namespace hlpbuild
