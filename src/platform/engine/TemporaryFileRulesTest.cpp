/*
 * Pins down the naming scheme for temporary files as a pair of functions that must agree. NameFor
 * appends ".tmp-", the writer's number and a count to a target, and WriterOf reads the writer back
 * out of such a name, or gives nullopt when the spelling differs in any way. The first test fixes
 * the written form, the table fixes what is accepted and refused, and the last test feeds one
 * function into the other.
 */
#include "platform/engine/TemporaryFileRules.h"

#include <gtest/gtest.h>

namespace Platform::Engine {
namespace {

TEST(TemporaryFileRules, NamesTheWriterAndItsCount) {
    EXPECT_EQ(TemporaryFileRules::NameFor("/data/save_data.json", 4242, 7), "/data/save_data.json.tmp-4242-7");
}

// The accepted rows include the limits: 2147483647 is the largest 32-bit int and still counts as a
// writer, while 2147483648 is one too many and yields nullopt.
TEST(TemporaryFileRules, KnowsOnlyTheTemporaryFilesOfItsTarget) {
    struct Case {
        const char* name;
        std::optional<int> writer;
    };
    const Case cases[] = {
        {"save_data.json.tmp-4242-0", 4242},
        {"save_data.json.tmp-1-12", 1},
        {"save_data.json.tmp-2147483647-4294967295", 2147483647},
        {"save_data.json", std::nullopt},
        {"save_data.json.bad", std::nullopt},
        {"save_data.json.tmp", std::nullopt},            // another store's suffix
        {"save_data.json.tmp-", std::nullopt},
        {"save_data.json.tmp-4242", std::nullopt},       // no counter
        {"save_data.json.tmp-4242-", std::nullopt},
        {"save_data.json.tmp--7", std::nullopt},
        {"save_data.json.tmp-0-1", std::nullopt},        // never a writer; kill(0) is the group
        {"save_data.json.tmp--1-1", std::nullopt},       // kill(-1) is every process
        {"save_data.json.tmp-2147483648-1", std::nullopt},
        {"save_data.json.tmp-042-1", std::nullopt},      // not how the writer spells a number
        {"save_data.json.tmp-42-01", std::nullopt},
        {"save_data.json.tmp-+42-1", std::nullopt},
        {"save_data.json.tmp-42-1-2", std::nullopt},
        {"save_data.json.tmp-42-1.bak", std::nullopt},
        {"save_data.json.tmp-4 2-1", std::nullopt},
        {"save_data_2.json.tmp-42-1", std::nullopt},     // the second copy's save
        {"xsave_data.json.tmp-42-1", std::nullopt},
        {"ave_data.json.tmp-42-1", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TemporaryFileRules::WriterOf(c.name, "save_data.json"), c.writer) << c.name;
    }
}

// Both refused names do begin with their target followed by a well-formed suffix, so it is the
// target itself, holding a slash or empty, that rules them out.
TEST(TemporaryFileRules, ATargetMustBeABareName) {
    EXPECT_EQ(TemporaryFileRules::WriterOf("a/b.tmp-42-1", "a/b"), std::nullopt);
    EXPECT_EQ(TemporaryFileRules::WriterOf(".tmp-42-1", ""), std::nullopt);
    EXPECT_EQ(TemporaryFileRules::WriterOf(TemporaryFileRules::NameFor("b", 42, 1), "b"), 42)
        << "the rule reads what the writer writes";
}

}  // namespace
}  // namespace Platform::Engine
