/*
 * Runs the dev server as a child process with its data in a temporary folder. The constructor
 * makes the folder, writes a patched configuration if one is asked for, and calls Start, which
 * launches the server and reads its ports from the first two lines it prints. Whichever step
 * fails, _port stays 0, which means not running. Stop and Kill drop the process but keep the
 * folder, so Restart finds the same data; the destructor removes it.
 */
#include "DevServerProcess.h"

#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "ChildProcess.h"
#include "backend/LambdaConfig.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/eos/EosBackendSetting.h"
#include "HobnookBuildPaths.h"

namespace Hobnook::DevServer::Testing {

namespace {

constexpr const char* ListeningPrefix = "listening on 127.0.0.1:";
constexpr const char* StorageListeningPrefix = "storage listening on localhost:";

// The port a "listening" line names; 0 when the line is not that one.
std::uint16_t PortOf(const std::optional<std::string>& line, const std::string& prefix) {
    if (!line || line->rfind(prefix, 0) != 0) {
        return 0;
    }
    const int listened = std::atoi(line->c_str() + prefix.size());
    return listened > 0 && listened <= 65535 ? static_cast<std::uint16_t>(listened) : 0;
}

std::string MakeTemporaryFolder() {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    std::string pattern =
        ((error ? std::filesystem::path("/tmp") : base) / "hobnook-devserver-XXXXXX").string();
    // mkdtemp creates the folder and writes the chosen name over the X's, so it needs a buffer it
    // may change.
    const char* made = mkdtemp(pattern.data());
    return made != nullptr ? std::string(made) : std::string();
}

}  // namespace

DevServerProcess::DevServerProcess() : DevServerProcess(Options{}) {}

DevServerProcess::DevServerProcess(Options options) : _options(std::move(options)) {
    if (_options.ExecutablePath.empty()) {
        _options.ExecutablePath = HOBNOOK_DEVSERVER_PATH;
    }
    _folder = MakeTemporaryFolder();
    if (_folder.empty()) {
        return;
    }
    _dataPath = _folder + "/devserver.sqlite";
    if (!_options.ConfigPatch.empty() && !WritePatchedConfig()) {
        return;
    }
    Start(0);
}

DevServerProcess::~DevServerProcess() {
    // The server goes first because its data file lies in the folder about to be removed. The
    // error code overload keeps a failed removal from throwing out of the destructor.
    Stop();
    if (!_folder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }
}

std::string DevServerProcess::ServerUrl() const {
    return "http://127.0.0.1:" + std::to_string(_port) + "/";
}

std::string DevServerProcess::SocketUrl() const {
    return "ws://127.0.0.1:" + std::to_string(_port);
}

bool DevServerProcess::Start(std::uint16_t port) {
    // The storage port is asked anew at each start: a restart keeps the
    // backend's port, and the addresses it hands out carry the new one.
    std::vector<std::string> arguments = {_options.ExecutablePath, "--port=" + std::to_string(port),
                                          "--storage-port=0", "--data=" + _dataPath,
                                          "--clock-offset=" + std::to_string(_options.ClockOffsetSeconds)};
    if (!_options.ConfigPath.empty()) {
        arguments.push_back("--config=" + _options.ConfigPath);
    }
    _process = std::make_unique<ChildProcess>(std::move(arguments), true);
    _port = 0;
    _storagePort = 0;
    // The two lines must come in this order, and each has its own StartLimit, so a start can take
    // up to 20 seconds. If either is missing or different, the process is dropped and its
    // destructor ends it.
    const std::uint16_t listened = PortOf(_process->ReadLine(StartLimit), ListeningPrefix);
    const std::uint16_t storage = listened != 0 ? PortOf(_process->ReadLine(StartLimit), StorageListeningPrefix) : 0;
    if (listened == 0 || storage == 0) {
        _process.reset();
        return false;
    }
    _port = listened;
    _storagePort = storage;
    return true;
}

bool DevServerProcess::WritePatchedConfig() {
    const std::string source =
        _options.ConfigPath.empty() ? HOBNOOK_DEVSERVER_CONFIG_PATH : _options.ConfigPath;
    std::ifstream in(source);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, bad JSON becomes a discarded value, which the check below
    // catches.
    nlohmann::json config = nlohmann::json::parse(text.str(), nullptr, false);
    const nlohmann::json patch = nlohmann::json::parse(_options.ConfigPatch, nullptr, false);
    if (!in || !config.is_object() || patch.is_discarded()) {
        return false;
    }
    // In a merge patch null removes a key: {"a":1,"b":2} patched with {"b":null,"c":3} becomes
    // {"a":1,"c":3}.
    config.merge_patch(patch);
    // From here on the options name the patched copy, so a Restart passes it again without
    // patching twice.
    _options.ConfigPath = _folder + "/backend-config.json";
    std::ofstream out(_options.ConfigPath);
    out << config.dump(2);
    return static_cast<bool>(out);
}

bool DevServerProcess::Restart(std::int64_t clockOffsetSeconds) {
    // Stop sets _port to 0, so the port is remembered first. The server is started again even
    // after an unclean stop, but the result is then false, as it is when no server was running.
    const std::uint16_t port = _port;
    const bool clean = Stop();
    _options.ClockOffsetSeconds = clockOffsetSeconds;
    return Start(port) && _port == port && clean;
}

bool DevServerProcess::Stop() {
    if (!_process) {
        return false;
    }
    const bool clean = _process->Stop();
    _process.reset();
    _port = 0;
    _storagePort = 0;
    return clean;
}

bool DevServerProcess::Kill() {
    if (!_process) {
        return false;
    }
    ::kill(_process->Pid(), SIGKILL);
    // No exit status to read: a killed process has none, but it has been reaped.
    _process->WaitForExit(std::chrono::seconds(10));
    // WaitForExit clears the pid once it has waited for the child, so a pid still set here means
    // the ten seconds ran out.
    const bool ended = !_process->IsStarted();
    _process.reset();
    _port = 0;
    return ended;
}

void DevServerProcess::PointClientsAtIt(Platform::Engine::IPreferenceStore* preferences) const {
    // The server must be running by now: the port is not checked here, and a stopped server would
    // put port 0 into the addresses.
    Backend::LambdaConfig::SetEndpoints(ServerUrl(), SocketUrl());
    if (preferences != nullptr) {
        preferences->SetString(Platform::Eos::EosBackendSetting::KindKey,
                               Platform::Eos::EosBackendSetting::LocalServerValue);
        preferences->SetInt(Platform::Eos::EosBackendSetting::PortKey, _port);
        preferences->SetString(MapHostAllowlistKey, StorageHost);
    }
}

std::string DevServerProcess::CaPath() const {
    return _folder + "/devserver-ca.pem";
}

Platform::Http::CurlHttpClient::Options DevServerProcess::TrustingHttpOptions() const {
    Platform::Http::CurlHttpClient::Options options;
    options.ExtraCaFile = CaPath();
    return options;
}

}  // namespace Hobnook::DevServer::Testing

namespace Hobnook::DevServer::Testing {

std::size_t DevServerProcess::ResidentBytes() const {
    if (!_process || !_process->IsStarted()) {
        return 0;
    }
    std::ifstream status("/proc/" + std::to_string(_process->Pid()) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        // "VmRSS:    12345 kB"
        if (line.rfind("VmRSS:", 0) == 0) {
            // The six characters of "VmRSS:" are skipped, strtoull passes over the blanks and
            // stops before kB, and 12345 * 1024 gives 12641280 bytes.
            return static_cast<std::size_t>(std::strtoull(line.c_str() + 6, nullptr, 10)) * 1024;
        }
    }
    return 0;
}

}  // namespace Hobnook::DevServer::Testing
