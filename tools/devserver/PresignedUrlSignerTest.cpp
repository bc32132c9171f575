/*
 * Tests the signer and the path rules through tables of named cases, with no service or store
 * behind them. The signer takes the time as an argument, so expiry is tested without waiting. The
 * path rules belong here because their PathOf builds the text that gets signed.
 */
#include "PresignedUrlSigner.h"

#include <gtest/gtest.h>

#include "MapStorageRules.h"

namespace Hobnook::DevServer {
namespace {

constexpr std::int64_t Now = 1735819200;
// Only text to the signer, which never parses the path it signs.
constexpr const char* Path = "/storage/0123456789abcdef0123456789abcdef/map.json";

TEST(PresignedUrlSigner, AnAddressWorksOnlyForItsMethodPathAndTime) {
    // A fixed key makes the signatures the same on every run.
    const PresignedUrlSigner signer(Platform::Crypto::Bytes(32, 7));
    const std::string put = signer.Query("PUT", Path, Now + 300);
    // The bare signature lets the cases build queries by hand around a value that is right.
    const std::string sig = signer.Signature("PUT", Path, Now + 300);
    struct Case {
        const char* name;
        std::string method;
        std::string path;
        std::string query;
        std::int64_t now;
        PresignedUrlSigner::Verdict verdict;
    };
    using V = PresignedUrlSigner::Verdict;
    // Most cases alter one thing about a good query. Now + 300 passes and Now + 301 fails, which
    // pins the last valid second. The later expiry carries the signature made for Now + 300, so it
    // cannot match. In "two signatures" both copies are right, and the repeat alone causes the
    // refusal. The changed signature swaps its last digit for "0", or for "1" when it was "0"
    // already, so it always differs.
    const Case cases[] = {
        {"as signed", "PUT", Path, put, Now, V::Valid},
        {"at its last second", "PUT", Path, put, Now + 300, V::Valid},
        {"expired", "PUT", Path, put, Now + 301, V::Forbidden},
        {"another method", "GET", Path, put, Now, V::Forbidden},
        {"another file", "PUT", "/storage/0123456789abcdef0123456789abcdef/preview.png", put, Now, V::Forbidden},
        {"a later expiry", "PUT", Path, "exp=" + std::to_string(Now + 9999) + "&sig=" + sig, Now, V::Forbidden},
        {"a changed signature", "PUT", Path, put.substr(0, put.size() - 1) + (put.back() == '0' ? "1" : "0"), Now,
         V::Forbidden},
        {"no signature", "PUT", Path, "exp=" + std::to_string(Now + 300), Now, V::Forbidden},
        {"no expiry", "PUT", Path, "sig=" + sig, Now, V::Forbidden},
        {"two signatures", "PUT", Path, put + "&sig=" + sig, Now, V::Forbidden},
        {"an expiry with a sign", "PUT", Path, "exp=+" + std::to_string(Now + 300) + "&sig=" + sig, Now, V::Forbidden},
        {"an upper-case signature", "PUT", Path, "exp=" + std::to_string(Now + 300) + "&sig=" + std::string(64, 'A'),
         Now, V::Forbidden},
        {"members in another order", "PUT", Path, "sig=" + sig + "&exp=" + std::to_string(Now + 300), Now, V::Valid},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(signer.Check(c.method, c.path, c.query, c.now), c.verdict) << c.name;
    }
}

// The first signer accepting its own query shows the query is good, so the second one's refusal
// can only come from its different key.
TEST(PresignedUrlSigner, EachRunSignsWithAKeyOfItsOwn) {
    const PresignedUrlSigner first;
    const PresignedUrlSigner second;
    const std::string query = first.Query("GET", Path, Now + 60);
    EXPECT_EQ(first.Check("GET", Path, query, Now), PresignedUrlSigner::Verdict::Valid);
    EXPECT_EQ(second.Check("GET", Path, query, Now), PresignedUrlSigner::Verdict::Forbidden);
}

TEST(MapStorageRules, OnlyTheTwoFilesOfAnIssuedMapIdAreAddresses) {
    const std::string id = "0123456789abcdef0123456789abcdef";
    struct Case {
        std::string path;
        bool parsed;
        MapFileKind kind;
    };
    // The "../" case pairs 3 characters with the 29 left of the id, making 32 again, so length
    // alone could not refuse it; dropping one digit tests the length by itself. The kind in a row
    // that should not parse is a filler and is not compared.
    const Case cases[] = {
        {"/storage/" + id + "/map.json", true, MapFileKind::Map},
        {"/storage/" + id + "/preview.png", true, MapFileKind::Preview},
        {"/storage/" + id + "/other.bin", false, MapFileKind::Map},
        {"/storage/" + id + "/map.json/", false, MapFileKind::Map},
        {"/storage/0123456789ABCDEF0123456789ABCDEF/map.json", false, MapFileKind::Map},
        {"/storage/" + id.substr(1) + "/map.json", false, MapFileKind::Map},
        {"/storage/../" + id.substr(3) + "/map.json", false, MapFileKind::Map},
        {"/storage/" + id + "/../map.json", false, MapFileKind::Map},
        {"/storage//map.json", false, MapFileKind::Map},
        {"/storage/" + id, false, MapFileKind::Map},
        {"/other/" + id + "/map.json", false, MapFileKind::Map},
    };
    for (const Case& c : cases) {
        const auto address = MapStorageRules::ParsePath(c.path);
        // An assertion, so the test stops at the first mismatch.
        ASSERT_EQ(address.has_value(), c.parsed) << c.path;
        if (address) {
            EXPECT_EQ(address->MapId, id) << c.path;
            EXPECT_EQ(address->Kind, c.kind) << c.path;
            // The way back must give the same text: the service signs what PathOf builds but
            // checks the path as it arrived, and a difference would make its own addresses fail.
            EXPECT_EQ(MapStorageRules::PathOf(address->MapId, address->Kind), c.path);
        }
    }
}

}  // namespace
}  // namespace Hobnook::DevServer
