/*
 * Takes each request through a fixed order of gates: path, method, signature, and only then the
 * file store. Url and Handle are two ends of one contract: Url signs the method and the path
 * MapStorageRules builds, and Handle checks the method and path that arrive. BodyLimit needs the
 * target alone, so a body can be bounded before any of it is read. One clock dates both the
 * signature check and the staging.
 */
#include "MapStorageService.h"

#include "ClientLogText.h"
#include "platform/engine/Log.h"

namespace Hobnook::DevServer {

namespace {

constexpr const char* TextType = "text/plain";

// With no '?' find gives npos, and substr then keeps the whole target.
std::string_view PathOf(std::string_view target) {
    return target.substr(0, target.find('?'));
}

std::string_view QueryOf(std::string_view target) {
    // Splits at the first '?', so a later one stays in the query. No '?' gives an empty query,
    // which the signer refuses for lacking both members.
    const std::size_t mark = target.find('?');
    return mark == std::string_view::npos ? std::string_view() : target.substr(mark + 1);
}

HttpAnswer Plain(int status, const char* text) {
    return {status, TextType, text};
}

}  // namespace

// The default signer draws its own random key, so addresses made by one such service are refused
// by another.
MapStorageService::MapStorageService(MapFileStore& files, Clock clock)
    : MapStorageService(files, std::move(clock), PresignedUrlSigner()) {}

// The store is held by reference and must outlive the service.
MapStorageService::MapStorageService(MapFileStore& files, Clock clock, PresignedUrlSigner signer)
    : _files(files), _clock(std::move(clock)), _signer(std::move(signer)) {}

std::string MapStorageService::Url(std::string_view method, std::string_view mapId, MapFileKind kind,
                                   std::int64_t expiresAt) const {
    const std::string path = MapStorageRules::PathOf(mapId, kind);
    // The origin is not signed: changing it later leaves the signatures of earlier addresses
    // valid.
    return _origin + path + "?" + _signer.Query(method, path, expiresAt);
}

std::size_t MapStorageService::BodyLimit(std::string_view target) {
    const auto address = MapStorageRules::ParsePath(PathOf(target));
    return address ? MapStorageRules::MaxBytes(address->Kind) : 0;
}

HttpAnswer MapStorageService::Handle(const HttpCall& call) const {
    const std::string path(PathOf(call.Target));
    const auto address = MapStorageRules::ParsePath(path);
    // Comes before the method check, so a DELETE on an unknown path is 404, not 405. Past this
    // point the path has parsed as a storage address, and the later log lines use it unescaped.
    if (!address) {
        // The path is the client's own text: escaped, and cut short.
        Platform::Engine::Log::Info("devserver storage: no such file: " +
                                    ClientLogText::Escape(path, ClientLogText::MaxFaultLength));
        return Plain(404, "not found");
    }
    // Needs no valid signature to answer 405. It also lets the last line treat whatever is not PUT
    // as GET.
    if (call.Method != "PUT" && call.Method != "GET") {
        return Plain(405, "method not allowed");
    }
    if (_signer.Check(call.Method, path, QueryOf(call.Target), _clock()) != PresignedUrlSigner::Verdict::Valid) {
        Platform::Engine::Log::Info("devserver storage: " + call.Method + " " + path + " forbidden");
        return Plain(403, "forbidden");
    }
    return call.Method == "PUT" ? Put(*address, call.Body) : Get(*address);
}

HttpAnswer MapStorageService::Put(const MapStorageRules::FileAddress& address, const std::string& body) const {
    const std::string path = MapStorageRules::PathOf(address.MapId, address.Kind);
    // A body of exactly the cap passes. Refusing before Stage leaves an earlier staged file as it
    // was.
    if (body.size() > MapStorageRules::MaxBytes(address.Kind)) {
        Platform::Engine::Log::Info("devserver storage: PUT " + path + " too large");
        return Plain(413, "payload too large");
    }
    std::string error;
    // Stage is given the time because an upload has an expiry of its own: a still valid address
    // can meet a closed upload, which is 404 and not 403.
    switch (_files.Stage(address.MapId, address.Kind, body, _clock(), &error)) {
        case MapFileStore::StageResult::Stored:
            Platform::Engine::Log::Info("devserver storage: PUT " + path + " staged");
            return {200, TextType, ""};
        case MapFileStore::StageResult::NoOpenUpload:
            // The map was deleted, or its upload finished or was replaced by a newer one.
            Platform::Engine::Log::Info("devserver storage: PUT " + path + " has no open upload");
            return Plain(404, "not found");
        case MapFileStore::StageResult::Failed:
            break;
    }
    // Reached only from Failed. The store's reason goes to the log, while the client gets a fixed
    // text.
    Platform::Engine::Log::Error("devserver storage: PUT " + path + " failed: " + error);
    return Plain(500, "server error");
}

HttpAnswer MapStorageService::Get(const MapStorageRules::FileAddress& address) const {
    const std::string path = MapStorageRules::PathOf(address.MapId, address.Kind);
    // Reads what the map serves, so a staged file stays 404 until the store promotes it.
    std::optional<std::string> bytes = _files.Read(address.MapId, address.Kind);
    if (!bytes) {
        Platform::Engine::Log::Info("devserver storage: GET " + path + " not found");
        return Plain(404, "not found");
    }
    Platform::Engine::Log::Info("devserver storage: GET " + path + " served");
    return {200, MapStorageRules::ContentType(address.Kind), std::move(*bytes)};
}

}  // namespace Hobnook::DevServer
