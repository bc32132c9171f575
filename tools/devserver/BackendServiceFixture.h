/*
 * Drives the backend through the same entry points a client uses: action envelopes for requests
 * and a socket path for pushes. A test signs up an account, passes it to CallAs for further
 * actions, and may open a socket whose frames collect in a PushRecorder. The service and the map
 * storage read the same clock, so assigning the fixture's time moves both.
 */
#pragma once

// The backend service in-process for its tests: a database in memory, the
// packaged configuration (or a patched one) and a clock the test sets.
// Included by tests only.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BackendConfig.h"
#include "BackendDatabase.h"
#include "BackendDevService.h"
#include "MapFileStore.h"
#include "MapStorageService.h"
#include "platform/engine/Log.h"
#include "HobnookBuildPaths.h"

namespace Hobnook::DevServer::Testing {

struct Reply {
    int status = 0;
    nlohmann::json body;

    // Empty when the reply has no message. The body must be an object, since value() throws on
    // other JSON types.
    std::string Message() const { return body.value("message", std::string()); }
};

// What SignUp hands back and CallAs puts into the parameters of later calls.
struct Account {
    std::string uid;
    std::string token;
};

// 2025-01-02 12:00:00 UTC.
constexpr std::int64_t Noon = 1735819200;
// In seconds, the unit of Noon.
constexpr std::int64_t Day = 86400;

// Parses without exceptions: a missing or malformed file gives a discarded value instead of a
// throw.
inline nlohmann::json PackagedDocument() {
    std::ifstream file(HOBNOOK_DEVSERVER_CONFIG_PATH);
    std::stringstream text;
    text << file.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

// The packaged configuration with some members replaced.
inline BackendConfig PatchedConfig(const nlohmann::json& patch) {
    nlohmann::json document = PackagedDocument();
    // Merge patch rules apply: nested objects are merged, arrays are replaced whole, and a null
    // removes the member.
    document.merge_patch(patch);
    std::string error;
    std::optional<BackendConfig> config = BackendConfig::FromJson(document, &error);
    EXPECT_TRUE(config) << error;
    // EXPECT_TRUE does not end the test, so a default configuration stands in rather than an empty
    // optional being read.
    return config.value_or(BackendConfig());
}

inline BackendConfig PackagedConfig() {
    std::string error;
    std::optional<BackendConfig> config = BackendConfig::Load(HOBNOOK_DEVSERVER_CONFIG_PATH, &error);
    EXPECT_TRUE(config) << error;
    return config.value_or(BackendConfig());
}

// One push socket of an account and every frame it heard.
struct PushRecorder {
    std::vector<nlohmann::json> frames;
    // How often the service asked for this socket to be closed.
    int closes = 0;
    std::unique_ptr<IDevSocketSession> session;

    // The frames of one message type, in the order heard.
    std::vector<nlohmann::json> OfType(const std::string& messageType) const {
        std::vector<nlohmann::json> found;
        for (const nlohmann::json& frame : frames) {
            if (frame.value("messageType", "") == messageType) {
                found.push_back(frame);
            }
        }
        return found;
    }
};

// A private folder that goes with the test.
struct TemporaryFolder {
    TemporaryFolder() {
        // mkdtemp fills in the X characters in place, hence the mutable buffer. On failure the
        // path stays empty and the destructor removes nothing.
        std::string pattern = (std::filesystem::temp_directory_path() / "hobnook-maps-XXXXXX").string();
        path = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    }
    ~TemporaryFolder() {
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code ignored;
        if (!path.empty()) {
            std::filesystem::remove_all(path, ignored);
        }
    }
    // A copy would delete the folder while the other object still uses it.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    std::string path;
};

// Members are built in the order they are declared, not in the order of the initializer list. The
// folder must come before the file store, and the database, configuration and storage before the
// service that refers to them.
class BackendServiceFixture : public ::testing::Test {
protected:
    explicit BackendServiceFixture(BackendConfig backendConfig = PackagedConfig())
        : db(":memory:"),
          config(std::move(backendConfig)),
          mapFiles(mapFolder.path),
          storage(mapFiles, [this] { return now; }),
          service(db, config, [this] { return now; }, {1000, &storage}) {
        storage.SetOrigin("https://localhost:4443");
    }

    Reply Call(const std::string& function, const nlohmann::json& params) {
        // The parameters travel as a string inside the JSON envelope, so they are serialized
        // twice.
        const nlohmann::json envelope = {{"function", function}, {"params", params.dump()}};
        const HttpAnswer answer = service.HandleAction(envelope.dump());
        Reply reply{answer.Status, nlohmann::json::parse(answer.Body, nullptr, false)};
        EXPECT_TRUE(reply.body.is_object()) << function << ": " << answer.Body;
        EXPECT_EQ(answer.ContentType, "application/json; charset=utf-8");
        return reply;
    }
    // Takes the parameters by value, so adding the uid and token leaves the caller's object alone.
    Reply CallAs(const std::string& function, const Account& account,
                 nlohmann::json params = nlohmann::json::object()) {
        params["uid"] = account.uid;
        params["token"] = account.token;
        return Call(function, params);
    }

    // The name, gender and timezone set here win over the same members in extra.
    Account SignUp(const std::string& name, nlohmann::json extra = nlohmann::json::object()) {
        extra["username"] = name;
        extra["gender"] = "Female";
        extra["timezone"] = "+00:00";
        const Reply reply = Call("createUser", extra);
        EXPECT_EQ(reply.status, 200) << reply.body.dump();
        return {reply.body["userData"].value("uid", ""), reply.body.value("tempToken", "")};
    }

    nlohmann::json Wallet(const Account& account) { return CallAs("getWallet", account).body["wallet"]; }

    // Opens a push socket of the account; every frame it hears is parsed
    // into the recorder, which must outlive the socket.
    void OpenSocket(const Account& account, PushRecorder& recorder) {
        recorder.session = service.OpenSocket(
            "/production/?uid=" + account.uid + "&token=" + account.token,
            [&recorder](std::string text) { recorder.frames.push_back(nlohmann::json::parse(text, nullptr, false)); },
            [&recorder] { ++recorder.closes; });
        // ASSERT_TRUE needs a void function and leaves just this one; the calling test goes on.
        ASSERT_TRUE(recorder.session) << "the socket opens with the current token";
    }

    // Declared first, so it is built before the service and destroyed after it.
    Platform::Engine::LogCapture log;
    std::int64_t now = Noon;
    BackendDatabase db;
    BackendConfig config;
    TemporaryFolder mapFolder;
    MapFileStore mapFiles;
    MapStorageService storage;
    BackendDevService service;
};

}  // namespace Hobnook::DevServer::Testing
