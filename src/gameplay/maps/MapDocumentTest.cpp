/*
 * Pins down the exact text that the map writer gives and the way the tolerant reader treats good,
 * odd and damaged input. The writer tests compare whole strings, because peers hash the text and a
 * single changed character would make them disagree. The reader tests feed small JSON texts and
 * check fields, errors, warnings and caps, including quirks that stored maps depend on. Further
 * tests cover the scanner's building blocks directly, and one damages a valid text at random in a
 * repeatable way. A shared sample document feeds the round trip, damage and clone tests.
 */
#include "gameplay/maps/MapDocument.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "gameplay/maps/UgcPeerMapAgreement.h"

namespace Hobnook::Gameplay::Maps {
namespace {

using Platform::Engine::Vector2;
using Platform::Engine::Vector3;

// Turns a pretty text into the expected compact one. That works for titles with tabs or line
// breaks only because the writer escapes them inside strings, so the raw characters removed here
// are pure layout.
std::string WithoutTabsAndNewlines(std::string text) {
    std::erase(text, '\t');
    std::erase(text, '\n');
    return text;
}

// Numbers here have at most three decimals, such as -45.125 and 1.25, so the writer's rounding
// loses nothing and a round trip can be compared exactly. The wall keeps a zero world position,
// and the third object keeps the default fields.
MapDocument SampleDocument() {
    MapDocument doc;
    MapDocument::MapObjectEntry stove;
    stove.objectType = "Stove";
    stove.type = 1;
    stove.gridPosition = Vector2{2.0f, -3.0f};
    stove.worldPosition = Vector3{4.0f, 0.0f, -6.0f};
    stove.rotationDegrees = Vector3{0.0f, 90.0f, 0.0f};
    stove.scale = Vector3{1.0f, 1.5f, 1.0f};
    MapDocument::MapObjectEntry wall;
    wall.objectType = "wall_half";
    wall.type = 3;
    wall.gridPosition = Vector2{0.5f, 1.25f};
    wall.rotationDegrees = Vector3{0.0f, -45.125f, 0.0f};
    MapDocument::MapObjectEntry odd;
    odd.objectType = "caf\xC3\xA9 \"sign\"";  // non-ASCII and a quote pass through
    odd.type = 7;                             // unknown layers are carried unchanged
    doc.objects = {stove, wall, odd};
    doc.deliverRules = {{"cheese_burger", 2.0f}, {"salad", 0.25f}};
    doc.draftId = "draft_0123456789ab";
    // Holds a quote, a backslash, a tab, a line feed and a carriage return, so that each has to be
    // escaped when written and restored when read.
    doc.draftTitle = "Quote \" slash \\ tab \t lf \n cr \r end";
    doc.draftUpdatedUnix = 1767000000;
    return doc;
}

// Compares objects and rules in order and leaves the draft fields to the caller. A size mismatch
// ends this helper early, before it can index past the end, but the calling test goes on.
void ExpectSameDocument(const MapDocument& read, const MapDocument& written) {
    ASSERT_EQ(read.objects.size(), written.objects.size());
    for (std::size_t i = 0; i < read.objects.size(); ++i) {
        const auto& a = read.objects[i];
        const auto& b = written.objects[i];
        EXPECT_EQ(a.objectType, b.objectType) << i;
        EXPECT_EQ(a.type, b.type) << i;
        EXPECT_EQ(a.gridPosition, b.gridPosition) << i;
        EXPECT_EQ(a.worldPosition, b.worldPosition) << i;
        EXPECT_EQ(a.rotationDegrees, b.rotationDegrees) << i;
        EXPECT_EQ(a.scale, b.scale) << i;
    }
    ASSERT_EQ(read.deliverRules.size(), written.deliverRules.size());
    for (std::size_t i = 0; i < read.deliverRules.size(); ++i) {
        EXPECT_EQ(read.deliverRules[i].itemId, written.deliverRules[i].itemId) << i;
        EXPECT_EQ(read.deliverRules[i].itemRate, written.deliverRules[i].itemRate) << i;
    }
}

TEST(MapDocumentWriter, EmptyDocumentHasItsFixedTexts) {
    const MapDocument empty;
    // The compact form still has the space after each colon; only tabs and newlines differ from
    // the pretty form.
    EXPECT_EQ(empty.ToJson(false, true), "{\"objects\": [],\"deliver_rule\": {\"rules\": []}}");
    EXPECT_EQ(empty.ToJson(true, true),
              "{\n\t\"objects\": [],\n\t\"deliver_rule\": {\n\t\t\"rules\": []\n\t}\n}");
    // Present but empty lists are a valid map, not the error for missing keys.
    const MapDocument::ReadResult read = MapDocument::TryFromJson(empty.ToJson(false, false), false);
    EXPECT_TRUE(read.Ok()) << read.error.value_or("");
    EXPECT_TRUE(read.doc.objects.empty());
    EXPECT_TRUE(read.doc.deliverRules.empty());
}

// The entry's untouched fields show the defaults in the text: layer 1, zero vectors and a scale of
// ones. An object is spread over several lines, while a rule stays on one line with spaces after
// its commas.
TEST(MapDocumentWriter, PrettyLayoutOfOneObjectAndOneRule) {
    MapDocument doc;
    MapDocument::MapObjectEntry entry;
    entry.objectType = "Deliver";
    doc.objects.push_back(entry);
    doc.deliverRules.push_back({"salad", 1.0f});
    EXPECT_EQ(doc.ToJson(true, false),
              "{\n"
              "\t\"objects\": [\n"
              "\t\t{\n"
              "\t\t\t\"object_type\": \"Deliver\",\n"
              "\t\t\t\"type\": 1,\n"
              "\t\t\t\"grid_position\": [0, 0],\n"
              "\t\t\t\"world_position\": [0, 0, 0],\n"
              "\t\t\t\"rotation_degrees\": [0, 0, 0],\n"
              "\t\t\t\"scale\": [1, 1, 1]\n"
              "\t\t}\n"
              "\t],\n"
              "\t\"deliver_rule\": {\n"
              "\t\t\"rules\": [\n"
              "\t\t\t{\"item_id\": \"salad\", \"item_rate\": 1}\n"
              "\t\t]\n"
              "\t}\n"
              "}");
}

TEST(MapDocumentWriter, FloatsHaveAtMostThreeDecimalsAndNoExponent) {
    struct Case {
        float value;
        const char* text;
    };
    // Guards the rounding. 0.0625 is exact in binary and so a true tie, which must go to 0.063 and
    // not to the even 0.062. -0.0004 rounds to nothing and must lose its sign as well, since -0
    // would be a different text for the same value.
    const Case cases[] = {
        {1.5f, "1.5"},
        {2.0f, "2"},
        {0.12345f, "0.123"},
        {0.0001f, "0"},
        {1500000.0f, "1500000"},
        {-2.25f, "-2.25"},
        {-0.0004f, "0"},
        {0.0625f, "0.063"},  // half away from zero
        {-0.0625f, "-0.063"},
        {0.1f, "0.1"},
        {12345.678f, "12345.678"},
        {3.0e20f, "300000006012263202816"} /* the float's exact value */,
        {1.0e-30f, "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MapDocument::F(c.value), c.text) << "value " << c.value;
    }
    // JSON has no form for NaN or infinity, so both are written as 0.
    EXPECT_EQ(MapDocument::F(std::numeric_limits<float>::quiet_NaN()), "0");
    EXPECT_EQ(MapDocument::F(-std::numeric_limits<float>::infinity()), "0");
    EXPECT_EQ(MapDocument::JsonVec3(Vector3{1.0f, -0.5f, 2.125f}), "[1, -0.5, 2.125]");
}

TEST(MapDocumentWriter, RoundTripKeepsTheTextByteForByte) {
    const MapDocument doc = SampleDocument();
    for (const bool pretty : {false, true}) {
        const std::string written = doc.ToJson(pretty, true);
        const MapDocument::ReadResult read = MapDocument::TryFromJson(written, true);
        ASSERT_TRUE(read.Ok()) << read.error.value_or("");
        ExpectSameDocument(read.doc, doc);
        EXPECT_EQ(read.doc.draftTitle, doc.draftTitle);
        EXPECT_EQ(read.doc.draftUpdatedUnix, doc.draftUpdatedUnix);
        EXPECT_TRUE(read.doc.draftId.empty()) << "the block's id is never read";

        // The reader leaves the id empty, so it is put back by hand before the texts can be
        // compared.
        MapDocument again = read.doc;
        again.draftId = doc.draftId;
        // Equal text is the real requirement; the hash comparison after it ties that to the value
        // on which peers agree.
        EXPECT_EQ(again.ToJson(pretty, true), written) << "pretty " << pretty;
        EXPECT_EQ(UgcPeerMapAgreement::ComputeContentHash(again.ToJson(pretty, true)),
                  UgcPeerMapAgreement::ComputeContentHash(written));
    }
    EXPECT_EQ(doc.ToJson(false, true), WithoutTabsAndNewlines(doc.ToJson(true, true)));
    EXPECT_EQ(doc.ToJson(false, false), WithoutTabsAndNewlines(doc.ToJson(true, false)));
}

// The block needs two things: the caller asks for it and the document carries draft data. An id
// alone brings it in with an empty title and a zero time, and clearing the id takes it out again.
// Title and time without an id are also written and can be read back.
TEST(MapDocumentWriter, DraftBlockOnlyWithDraftIdentity) {
    MapDocument doc;
    doc.draftId = "x";
    EXPECT_EQ(doc.ToJson(false, true),
              "{\"objects\": [],\"deliver_rule\": {\"rules\": []},\"_draft\": {\"id\": \"x\",\"title\": \"\","
              "\"updated\": 0}}");
    EXPECT_EQ(doc.ToJson(false, false), MapDocument().ToJson(false, false));
    doc.draftId.clear();
    EXPECT_EQ(doc.ToJson(false, true), MapDocument().ToJson(false, true));

    doc.draftTitle = "Kitchen";
    doc.draftUpdatedUnix = 42;
    const std::string text = doc.ToJson(true, true);
    EXPECT_EQ(MapDocument::FromJson(text, true).draftTitle, "Kitchen");
    EXPECT_EQ(MapDocument::FromJson(text, true).draftUpdatedUnix, 42);
    // The same text read without draft metadata leaves both fields at their defaults.
    EXPECT_EQ(MapDocument::FromJson(text, false).draftTitle, "");
    EXPECT_EQ(MapDocument::FromJson(text, false).draftUpdatedUnix, 0);
}

TEST(MapDocumentReader, OutcomesOfWholeTexts) {
    struct Case {
        std::string text;
        std::optional<std::string> error;
        std::size_t objects;
    };
    // An error is reserved for blank text, text that is neither object nor array, and objects
    // without a known key. Anything that gets past those checks succeeds, even with nothing in it:
    // a lone opening bracket or an array that is never closed gives an empty map.
    const Case cases[] = {
        {"", "empty JSON", 0},
        {" \t\r\n ", "empty JSON", 0},
        {"hello world", "not a JSON object/array", 0},
        {"{}", "no recognized map keys", 0},
        {"{\"name\": \"x\"}", "no recognized map keys", 0},
        {"[]", std::nullopt, 0},
        {"[", std::nullopt, 0},
        {"  [{\"object_type\": \"Stove\"}]  ", std::nullopt, 1},
        {"{\"objects\": 5}", std::nullopt, 0},  // key present, no array: empty map
        {"{\"deliver_rule\": 1}", std::nullopt, 0},
        {"{\"objects\": [{\"object_type\": \"\"}, {\"type\": 1}, {\"object_type\": \"Sink\"}]}", std::nullopt,
         1},
        {"{\"objects\": [{\"object_type\": \"Sink\"}, 7, \"x\", [1]]}", std::nullopt,
         1},                                                             // non-objects yield nothing
        {"{\"objects\": [{\"object_type\": \"Sink\"", std::nullopt, 0},  // unterminated array
        // A one-element array holding the word objects in quotes is taken for the key.
        {"{\"list\": [\"objects\"]}", std::nullopt, 0},
        {"{\"list\": [\"objects\", [{\"object_type\": \"Oven\"}]]}", std::nullopt, 0},
        // Keys at any depth are found.
        {"{\"map\": {\"objects\": [{\"object_type\": \"Oven\"}]}}", std::nullopt, 1},
        // A matching key in a value position is text, not a key.
        {"{\"name\": \"objects\"}", "no recognized map keys", 0},
    };
    for (const Case& c : cases) {
        const MapDocument::ReadResult read = MapDocument::TryFromJson(c.text, false);
        EXPECT_EQ(read.error, c.error) << "text '" << c.text << "'";
        EXPECT_EQ(read.doc.objects.size(), c.objects) << "text '" << c.text << "'";
        // FromJson drops the error text but must return the same document, also for the failing
        // rows.
        EXPECT_EQ(MapDocument::FromJson(c.text, false).objects.size(), c.objects)
            << "text '" << c.text << "'";
    }
}

TEST(MapDocumentReader, SizeLimitCountsUtf16UnitsBeforeTrimming) {
    const std::string map = "{\"objects\": [{\"object_type\": \"Stove\"}]}";
    // Padding with spaces brings the text to exactly 2,000,000 units. One more space is refused
    // although trimming would remove it, which shows that the length is checked first.
    const std::string atLimit = map + std::string(MapDocument::MaxJsonChars - map.size(), ' ');
    const MapDocument::ReadResult accepted = MapDocument::TryFromJson(atLimit, false);
    EXPECT_TRUE(accepted.Ok()) << accepted.error.value_or("");
    EXPECT_EQ(accepted.doc.objects.size(), 1u);
    EXPECT_EQ(MapDocument::TryFromJson(atLimit + " ", false).error, "JSON exceeds max size");

    // Two-byte characters count one unit each, four-byte characters two.
    std::string wide = "{\"objects\": [{\"object_type\": \"";
    const std::size_t tail = std::string("\"}]}").size();
    // The fixed text around the name takes 30 characters in front and 4 behind, all ASCII, so
    // 1,999,966 units are left. Each character added is two bytes but one unit; the accepted text
    // is therefore almost 4 million bytes long, and a limit on bytes would refuse it.
    const std::size_t units = MapDocument::MaxJsonChars - wide.size() - tail;
    for (std::size_t i = 0; i < units; ++i) {
        wide += "\xC3\xA9";
    }
    wide += "\"}]}";
    EXPECT_TRUE(MapDocument::TryFromJson(wide, false).Ok());
    std::string widePlusOne = wide;
    // Replaces the last two-byte character, just in front of the closing part, with a four-byte
    // one. That counts as two units and brings the total to 2,000,001.
    widePlusOne.replace(widePlusOne.size() - tail - 2, 2, "\xF0\x9F\x8D\x94");  // one unit more
    EXPECT_EQ(MapDocument::TryFromJson(widePlusOne, false).error, "JSON exceeds max size");
}

TEST(MapDocumentReader, EntryFieldsFallBackOneByOne) {
    struct Case {
        const char* body;
        std::int32_t type;
        Vector2 grid;
        Vector3 world;
        Vector3 rotation;
        Vector3 scale;
    };
    const Vector3 zero{0, 0, 0};
    const Vector3 one{1, 1, 1};
    // One bad field falls back to its default without affecting the others. A layer must be a
    // whole number in 32 bits, so 2.0, 99999999999 and a quoted 2 all give 1, while the unknown
    // layer -3 is kept. A rotation_degrees key with too few numbers gives zero and does not let
    // the rotation key step in. A vector that is short after unreadable pieces are dropped takes
    // its fallback: inf is removed and leaves two numbers, but 1e-50 counts as 0 and stays.
    const Case cases[] = {
        {"\"type\": 2.0", 1, {0, 0}, zero, zero, one},
        {"\"type\": -3", -3, {0, 0}, zero, zero, one},
        {"\"type\": 99999999999", 1, {0, 0}, zero, zero, one},
        {"\"type\": \"2\"", 1, {0, 0}, zero, zero, one},
        {"\"rotation\": [1, 2, 3]", 1, {0, 0}, zero, {1, 2, 3}, one},
        {"\"rotation_degrees\": [4, 5, 6], \"rotation\": [1, 2, 3]", 1, {0, 0}, zero, {4, 5, 6}, one},
        {"\"rotation_degrees\": [4, 5], \"rotation\": [1, 2, 3]", 1, {0, 0}, zero, zero, one},
        {"\"scale\": [0, 0, 0]", 1, {0, 0}, zero, zero, one},
        {"\"scale\": [2, 3]", 1, {0, 0}, zero, zero, one},
        {"\"scale\": [2, x, 3, 4]", 1, {0, 0}, zero, zero, {2, 3, 4}},  // unreadable pieces dropped
        {"\"grid_position\": [5]", 1, {0, 0}, zero, zero, one},
        {"\"grid_position\": [ +5 , -1.5e1 ]", 1, {5, -15}, zero, zero, one},
        {"\"world_position\": [1e-50, 2, inf]", 1, {0, 0}, zero, zero, one},
        {"\"world_position\": [1e-50, 2, 3]", 1, {0, 0}, {0, 2, 3}, zero, one},
        // A key whose value is no array takes the first '[' after it.
        {"\"scale\": 3, \"world_position\": [7, 8, 9]", 1, {0, 0}, {7, 8, 9}, zero, {7, 8, 9}},
    };
    for (const Case& c : cases) {
        // The valid object_type is needed in each text, as an entry without one is skipped and
        // there would be no fields to check.
        const std::string text = std::string("{\"objects\": [{\"object_type\": \"Stove\", ") + c.body + "}]}";
        const MapDocument::ReadResult read = MapDocument::TryFromJson(text, false);
        ASSERT_EQ(read.doc.objects.size(), 1u) << c.body;
        const MapDocument::MapObjectEntry& e = read.doc.objects[0];
        EXPECT_EQ(e.type, c.type) << c.body;
        EXPECT_EQ(e.gridPosition, c.grid) << c.body;
        EXPECT_EQ(e.worldPosition, c.world) << c.body;
        EXPECT_EQ(e.rotationDegrees, c.rotation) << c.body;
        EXPECT_EQ(e.scale, c.scale) << c.body;
    }
}

TEST(MapDocumentReader, ObjectsPastTheEditorsBoundsAreLeftOutWithAWarningAndTheRestIsKept) {
    struct Case {
        const char* body;
        std::string warning;  // empty: the object is kept
        Vector3 scale;
    };
    const Vector3 one{1, 1, 1};
    const std::string scaleRange = " is outside 0.1 to 10";
    const std::string area = " is outside the map area (256 m from the centre, 32 m up or down)";
    const std::string out = "object 1 (Stove) left out: ";
    // The limits themselves are allowed: 0.1 and 10 for scale, 256 across and 32 up. A cell is
    // multiplied by 4, so 64 gives 256 and is kept while 65 gives 260 and is left out. A scale of
    // (0, 1, 1) is not the unset zero vector and is refused, as is 0.01 on each axis.
    const Case cases[] = {
        {"\"scale\": [1e30, 1, 1]", out + "scale (1e+30, 1, 1)" + scaleRange, one},
        {"\"scale\": [0, 1, 1]", out + "scale (0, 1, 1)" + scaleRange, one},
        {"\"scale\": [-1, 1, 1]", out + "scale (-1, 1, 1)" + scaleRange, one},
        {"\"scale\": [0.01, 0.01, 0.01]", out + "scale (0.01, 0.01, 0.01)" + scaleRange, one},
        {"\"world_position\": [1e6, 0, 0]", out + "position (1e+06, 0, 0)" + area, one},
        {"\"world_position\": [0, -40, 2]", out + "position (0, -40, 2)" + area, one},
        // Without a world position the cell counts at the largest grid size.
        {"\"grid_position\": [65, 0]", out + "position (260, 0, 0)" + area, one},
        // The zero scale is the unset one, read as one as it always was.
        {"\"scale\": [0, 0, 0]", "", one},
        {"\"scale\": [0.1, 10, 2]", "", {0.1f, 10.0f, 2.0f}},
        {"\"world_position\": [-256, 32, 256]", "", one},
        {"\"grid_position\": [-64, 64]", "", one},
    };
    for (const Case& c : cases) {
        // The second object is within bounds in each case, so it shows that a refused neighbour
        // does not end the reading.
        const std::string text = std::string("{\"objects\": [{\"object_type\": \"Stove\", ") + c.body +
                                 "}, {\"object_type\": \"Base\"}]}";
        const MapDocument::ReadResult read = MapDocument::TryFromJson(text, false);
        // Leaving an object out is a warning and not an error, so the outcome stays successful.
        EXPECT_TRUE(read.Ok()) << c.body;
        if (c.warning.empty()) {
            EXPECT_TRUE(read.warnings.empty()) << c.body;
            ASSERT_EQ(read.doc.objects.size(), 2u) << c.body;
            EXPECT_EQ(read.doc.objects[0].scale, c.scale) << c.body;
        } else {
            // The object is the first in the list and the text calls it object 1, so the numbering
            // in warnings starts at one.
            EXPECT_EQ(read.warnings, std::vector<std::string>{c.warning}) << c.body;
            ASSERT_EQ(read.doc.objects.size(), 1u) << c.body;
            EXPECT_EQ(read.doc.objects[0].objectType, "Base") << c.body << ": the rest of the map stays";
        }
    }
}

TEST(MapDocumentReader, RulesSkipMissingIdsAndDefaultTheirRate) {
    // Six rules go in and four come out: the one without an id and the one with an empty id are
    // skipped, whatever their rate.
    const std::string text =
        "{\"deliver_rule\": {\"rules\": [{\"item_id\": \"a\", \"item_rate\": \"2\"}, {\"item_id\": \"b\"},"
        "{\"item_rate\": 3}, {\"item_id\": \"\", \"item_rate\": 3}, {\"item_id\": \"c\", \"item_rate\": "
        "-1.5},"
        "{\"item_id\": \"d\\\"q\\u0041\", \"item_rate\": 1e1}]}}";
    const MapDocument::ReadResult read = MapDocument::TryFromJson(text, false);
    ASSERT_TRUE(read.Ok());
    ASSERT_EQ(read.doc.deliverRules.size(), 4u);
    EXPECT_EQ(read.doc.deliverRules[0].itemRate, 0.5f);  // a quoted rate is no number
    EXPECT_EQ(read.doc.deliverRules[1].itemRate, 0.5f);
    EXPECT_EQ(read.doc.deliverRules[2].itemId, "c");
    // The reader keeps a negative rate as written; replacing rates of 0 or less is left to
    // MapDocumentAdapter::ToOrderPool.
    EXPECT_EQ(read.doc.deliverRules[2].itemRate, -1.5f);
    EXPECT_EQ(read.doc.deliverRules[3].itemId, "d\"qu0041");  // no \u escapes
    EXPECT_EQ(read.doc.deliverRules[3].itemRate, 10.0f);
}

// The caps of 500 objects and 64 rules count accepted entries. With number 3 skipped, the 500 kept
// objects are 0 to 2 and 4 to 500; with rule 0 skipped, the 64 kept rules are 1 to 64.
TEST(MapDocumentReader, CapsKeepTheFirstEntries) {
    MapDocument big;
    for (int i = 0; i < 600; ++i) {
        MapDocument::MapObjectEntry entry;
        entry.objectType = (i == 3) ? "" : "obj" + std::to_string(i);
        big.objects.push_back(entry);
    }
    for (int i = 0; i < 70; ++i) {
        big.deliverRules.push_back({i == 0 ? "" : "dish" + std::to_string(i), 1.0f});
    }
    const MapDocument read = MapDocument::FromJson(big.ToJson(false, false), false);
    ASSERT_EQ(read.objects.size(), 500u);
    EXPECT_EQ(read.objects[3].objectType, "obj4");  // the empty type was skipped and not counted
    EXPECT_EQ(read.objects.back().objectType, "obj500");
    ASSERT_EQ(read.deliverRules.size(), 64u);
    EXPECT_EQ(read.deliverRules.front().itemId, "dish1");
    EXPECT_EQ(read.deliverRules.back().itemId, "dish64");
}

TEST(MapDocumentScanner, PrimitivesAreStringAware) {
    // The value of a holds an escaped quote, the word objects and two backslashes before its
    // closing quote. An odd run of backslashes must keep the string open and an even run must let
    // it close; otherwise the search for the objects key would start in the wrong state.
    const std::string json =
        "{\"a\": \"x\\\"objects\\\\\", \"objects\": [1, {\"b\": \"]\"}], \"n\": -12.5e1x}";
    EXPECT_EQ(MapDocument::IndexOfKey(json, "objects"),
              static_cast<std::ptrdiff_t>(json.find("\"objects\": [")));
    EXPECT_EQ(MapDocument::IndexOfKey(json, "missing"), MapDocument::NotFound);
    // The bracket inside the string does not end the array, so the body runs to the one after the
    // inner object.
    EXPECT_EQ(MapDocument::TryExtractArray(json, "objects").value_or("?"), "1, {\"b\": \"]\"}");
    // The token ends at the x, and the exponent belongs to it: -12.5e1 is -125.
    EXPECT_EQ(MapDocument::TryExtractNumberToken(json, "n").value_or("?"), "-12.5e1");
    EXPECT_EQ(MapDocument::ExtractFloat(json, "n", 0.0f), -125.0f);
    EXPECT_EQ(MapDocument::ExtractString(json, "a").value_or("?"), "x\"objects\\");
    EXPECT_FALSE(MapDocument::ExtractString("\"k\" 5", "k").has_value());  // no colon
    EXPECT_EQ(MapDocument::ExtractString("\"k\": \"ab\\", "k").value_or("?"),
              "ab\\");  // trailing backslash stays

    // The nested braces stay in the first body, the 3 is passed over, the quoted brace does not
    // close the second body, and the last object is dropped because it never closes.
    const std::vector<std::string_view> bodies = MapDocument::SplitTopLevelObjects("{a{b}c}, 3, {\"}\"}, {d");
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0], "a{b}c");
    EXPECT_EQ(bodies[1], "\"}\"");
    // The inner pair closes at index 2 and the bracket at 4 is inside a string, so the match for
    // the first one is at 6.
    EXPECT_EQ(MapDocument::FindMatching("[[]\"]\"]", 0, '[', ']'), 6);
    EXPECT_EQ(MapDocument::FindMatching("[[]", 0, '[', ']'), MapDocument::NotFound);
    // The largest 64-bit value is read exactly; one more overflows and gives the fallback of 1
    // instead of wrapping round. A lone minus sign, further down, is no number either.
    EXPECT_EQ(MapDocument::ExtractLong("\"t\": 9223372036854775807", "t", 1), 9223372036854775807LL);
    EXPECT_EQ(MapDocument::ExtractLong("\"t\": 9223372036854775808", "t", 1), 1);
    EXPECT_EQ(MapDocument::ExtractInt("\"t\": +7", "t", 1), 7);
    EXPECT_EQ(MapDocument::ExtractInt("\"t\": -", "t", 1), 1);
}

// Applies one to eight random edits to a valid text, 2,000 times over, and checks that the reader
// always ends in a documented way. The size error is missing from the known ones because eight
// inserted characters cannot bring the sample near the limit.
TEST(MapDocumentReader, DamagedTextsGiveAKnownOutcome) {
    const std::string original = SampleDocument().ToJson(true, true);
    const std::set<std::string> knownErrors = {"empty JSON", "not a JSON object/array",
                                               "no recognized map keys"};
    const char alphabet[] = "{}[]\",:\\ 0-e.\t\nab";
    // The fixed seed gives the same damaged texts on each run, so a failure can be repeated.
    std::mt19937 random(12345);
    for (int round = 0; round < 2000; ++round) {
        std::string text = original;
        const int edits = 1 + static_cast<int>(random() % 8);
        // A cut can empty the text, and the check for that also keeps the remainder by its size
        // from dividing by zero.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const std::size_t at = random() % text.size();
            switch (random() % 3) {
                case 0:
                    text.erase(at, 1 + random() % 16);
                    break;
                case 1:
                    // The size less one leaves out the terminating zero of the array, so no NUL
                    // character is inserted.
                    text.insert(at, 1, alphabet[random() % (sizeof alphabet - 1)]);
                    break;
                default:
                    text.resize(at);
                    break;
            }
        }
        const MapDocument::ReadResult read = MapDocument::TryFromJson(text, true);
        if (read.error) {
            EXPECT_EQ(knownErrors.count(*read.error), 1u) << *read.error;
        }
        // The sample has three objects and two rules; damage may lose some but must not make the
        // reader find more.
        EXPECT_LE(read.doc.objects.size(), 3u);
        EXPECT_LE(read.doc.deliverRules.size(), 2u);
    }
}

// Changes the copy's nested entries and looks at the source, which must keep its own values
// because the two share no list storage.
TEST(MapDocument, CloneIsDeep) {
    const MapDocument doc = SampleDocument();
    MapDocument copy = doc.Clone();
    copy.objects[0].objectType = "changed";
    copy.deliverRules[0].itemRate = 9.0f;
    EXPECT_EQ(doc.objects[0].objectType, "Stove");
    EXPECT_EQ(doc.deliverRules[0].itemRate, 2.0f);
    EXPECT_EQ(copy.draftTitle, doc.draftTitle);
    EXPECT_EQ(MapDocument::CloneDeliverRules(doc.deliverRules).size(), 2u);
}

}  // namespace
}  // namespace Hobnook::Gameplay::Maps
