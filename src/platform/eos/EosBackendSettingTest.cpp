/*
 * Checks that stored preferences become the expected setting, with unusable values falling back to
 * the defaults, and that an in-process back end holds a session in the world it was given for as
 * long as it lives.
 */
#include "platform/eos/EosBackendSetting.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/eos/InProcessBackend.h"
#include "platform/eos/MemoryUserStore.h"

namespace Platform::Eos {
namespace {

TEST(EosBackendSetting, PreferencesPickTheBackEnd) {
    struct Case {
        const char* name;
        std::optional<std::string> kind;
        std::optional<int> port;
        EosBackendKind expectedKind;
        std::uint16_t expectedPort;
    };
    // The ports 0 and 70000 lie on either side of the accepted range, and 65535 is its last value.
    // The unknown kind has to end as LocalServer, since only the exact in-process text selects the
    // other one.
    const Case cases[] = {
        {"nothing set", std::nullopt, std::nullopt, EosBackendKind::LocalServer,
         EosBackendSetting::DefaultPort},
        {"in process", "in_process", std::nullopt, EosBackendKind::InProcess, EosBackendSetting::DefaultPort},
        {"local server on a port", "local_server", 9000, EosBackendKind::LocalServer, 9000},
        {"unknown kind", "cloud", std::nullopt, EosBackendKind::LocalServer, EosBackendSetting::DefaultPort},
        {"port 0", std::nullopt, 0, EosBackendKind::LocalServer, EosBackendSetting::DefaultPort},
        {"port too big", std::nullopt, 70000, EosBackendKind::LocalServer, EosBackendSetting::DefaultPort},
        {"highest port", std::nullopt, 65535, EosBackendKind::LocalServer, 65535},
    };
    for (const Case& c : cases) {
        // A fresh store for each case, so that an unset key is really absent and not left over
        // from the row before.
        Engine::MemoryPreferenceStore preferences;
        if (c.kind) {
            preferences.SetString(EosBackendSetting::KindKey, *c.kind);
        }
        if (c.port) {
            preferences.SetInt(EosBackendSetting::PortKey, *c.port);
        }
        const EosBackendSetting setting = EosBackendSetting::Read(preferences);
        EXPECT_EQ(setting.Kind, c.expectedKind) << c.name;
        EXPECT_EQ(setting.Port, c.expectedPort) << c.name;
    }
}

TEST(EosBackendFactory, InProcessKindJoinsTheGivenWorld) {
    MemoryUserStore users;
    EosWorld world(users, EosWorld::CountingIds());
    EosBackendSetting setting;
    setting.Kind = EosBackendKind::InProcess;
    std::unique_ptr<IEosBackend> backend = EosBackendFactory::Create(setting, &world);
    EXPECT_NE(dynamic_cast<InProcessBackend*>(backend.get()), nullptr);
    EXPECT_EQ(world.SessionCount(), 1u);
    // The back end goes while its world still exists; the count falling to 0 shows that its
    // destructor closed the session.
    backend.reset();
    EXPECT_EQ(world.SessionCount(), 0u);
}

}  // namespace
}  // namespace Platform::Eos
