/*
 * Feeds small table texts to the CSV parser and compares records, unescaped cells and merged
 * tables with literal expectations. Cases sit in arrays, and each failure message carries the case
 * name or input. The last test merges two tables into one LocalizationTableData, so its later
 * checks depend on both calls and their order.
 */
#include "core/LocalizationCsv.h"

#include <gtest/gtest.h>

namespace Hobnook::Core {
namespace {

using Records = std::vector<std::vector<std::string>>;

TEST(LocalizationCsv, SplitsRecordsAndQuotedCells) {
    struct Case {
        const char* name;
        const char* text;
        Records expected;
    };
    // The byte order mark case works as one literal because "k" is no hex digit; a header starting
    // with a to f would be swallowed by the \xBF escape.
    const Case cases[] = {
        {"plain", "keys,en\nHi,Hello", {{"keys", "en"}, {"Hi", "Hello"}}},
        {"crlf", "keys,en\r\nHi,Hello\r\n", {{"keys", "en"}, {"Hi", "Hello"}}},
        {"quoted comma", "k,\"a, b\"", {{"k", "a, b"}}},
        {"quoted newline", "k,\"line1\nline2\"", {{"k", "line1\nline2"}}},
        {"quoted cr kept", "k,\"a\rb\"", {{"k", "a\rb"}}},
        {"doubled quote", "k,\"say \"\"hi\"\"\"", {{"k", "say \"hi\""}}},
        {"alternating stretches", "k,ab\"c,d\"ef", {{"k", "abc,def"}}},
        {"blank lines dropped", "a,b\n\n\nc,d\n", {{"a", "b"}, {"c", "d"}}},
        {"single empty cell dropped", "a,b\n\"\"\nc", {{"a", "b"}, {"c"}}},
        {"two empty cells kept", ",\nx", {{"", ""}, {"x"}}},
        {"byte order mark", "\xEF\xBB\xBFkeys,en", {{"keys", "en"}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LocalizationCsv::ParseRecords(c.text), c.expected) << c.name;
    }
}

TEST(LocalizationCsv, ExpandsEscapesInOrder) {
    struct Case {
        const char* cell;
        const char* expected;
    };
    // A doubled backslash is no escape of its own: in two\\nslashes the second backslash and the n
    // become LF, and the first backslash stays.
    const Case cases[] = {
        {"no escapes", "no escapes"},          {"a\\nb", "a\nb"},          {"a\\tb\\rc", "a\tb\rc"},
        {"two\\\\nslashes", "two\\\nslashes"}, {"\\x stays", "\\x stays"}, {"end\\", "end\\"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LocalizationCsv::Unescape(c.cell), c.expected) << c.cell;
    }
}

TEST(LocalizationCsv, HeaderDecidesKeyAndLocaleColumns) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> locales;
        const char* key;
        const char* locale;
        const char* expected;
    };
    // Without a "keys" column, column 0 serves twice: "Hello" is the row's key and also its "en"
    // text. A cell under an empty header, like "x", adds no locale.
    const Case cases[] = {
        {"keys column anywhere", "en, Keys ,vi\nHello,Hi,Xin chao", {"en", "vi"}, "Hi", "vi", "Xin chao"},
        {"upper case keys", "KEYS,en\nHi,Hello", {"en"}, "Hi", "en", "Hello"},
        {"no keys column keys by column 0", "en,vi\nHello,Xin chao", {"en", "vi"}, "Hello", "en", "Hello"},
        {"locale codes trimmed", "keys, zh_CN \nHi,Ni hao", {"zh_CN"}, "Hi", "zh_CN", "Ni hao"},
        {"empty header cell ignored", "keys,,en\nHi,x,Hello", {"en"}, "Hi", "en", "Hello"},
        {"key escapes expanded", "keys,en\na\\nb,two lines", {"en"}, "a\nb", "en", "two lines"},
    };
    for (const Case& c : cases) {
        LocalizationTableData table;
        LocalizationCsv::MergeInto(c.text, table);
        EXPECT_EQ(table.locales, c.locales) << c.name;
        // Must stop the test here, since at() below throws for a missing key.
        ASSERT_TRUE(table.rows.contains(c.key)) << c.name;
        EXPECT_EQ(table.rows.at(c.key).at(c.locale), c.expected) << c.name;
    }
}

TEST(LocalizationCsv, LaterTablesReplaceOnlyNonEmptyCells) {
    LocalizationTableData table;
    // Counts Hi, Bye and Short; the orphan record has an empty key.
    EXPECT_EQ(
        LocalizationCsv::MergeInto("keys,en,vi\nHi,Hello,Chao\nBye,Bye,Tam biet\n,orphan,x\nShort", table),
        3);
    EXPECT_EQ(LocalizationCsv::MergeInto("keys,vi,de\nHi,,Hallo\nBye,Tạm biệt,\nNew", table), 3);

    // "vi" keeps the place the first table gave it, and "de" is appended.
    EXPECT_EQ(table.locales, (std::vector<std::string>{"en", "vi", "de"}));
    EXPECT_EQ(table.rows.at("Hi").at("vi"), "Chao");  // empty cell erased nothing
    EXPECT_EQ(table.rows.at("Hi").at("de"), "Hallo");
    EXPECT_EQ(table.rows.at("Bye").at("vi"), "Tạm biệt");
    EXPECT_TRUE(table.rows.at("Short").empty());  // key without texts still makes a row
    EXPECT_TRUE(table.rows.at("New").empty());
    EXPECT_FALSE(table.rows.contains(""));
}

}  // namespace
}  // namespace Hobnook::Core
