/*
 * Serves the catalog's list requests from the backend client. A request turns the page cursor into
 * the backend's JSON type, starts the matching call and passes its task to Wrap, which turns the
 * reply into the catalog's response. Nothing is stored here; the client is looked up again on each
 * call.
 */
#include "ui/screens/maps/catalog/LambdaUgcMapCatalogDataSource.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "backend/LambdaAPI.h"
#include "backend/ServerResponse.h"

namespace HN::UI::Screens {

using Hobnook::Backend::LambdaAPI;
using Hobnook::Backend::ServerResponse;
using Platform::Async::Task;

namespace {

// The backend client keeps its members in order; the map rules read plain JSON.
struct BackendCursor {
    // A null lastKey, meaning the first page, becomes a null JSON value.
    explicit BackendCursor(const nlohmann::json* lastKey)
        : value(lastKey != nullptr ? Hobnook::Backend::Json::parse(lastKey->dump()) : Hobnook::Backend::Json()) {}
    // Anything but an object counts as no cursor and gives null. The pointer refers to value, so
    // it is good only while this struct lives.
    const Hobnook::Backend::Json* Get() const { return value.is_object() ? &value : nullptr; }
    Hobnook::Backend::Json value;
};

}  // namespace

// Throws when there is no client. The request methods are not coroutines, so the exception leaves
// the call itself and not the awaited task.
LambdaAPI& LambdaUgcMapCatalogDataSource::Api() {
    LambdaAPI* api = LambdaAPI::Instance();
    if (api == nullptr) {
        throw std::logic_error(UnavailableError);
    }
    return *api;
}

std::string LambdaUgcMapCatalogDataSource::CurrentUid() const { return Api().GetCurrentUid(); }

Task<IUgcMapCatalogDataSource::Response> LambdaUgcMapCatalogDataSource::GetOwnedMaps(int limit) {
    return Wrap(Api().GetOwnedMaps(limit));
}

Task<IUgcMapCatalogDataSource::Response> LambdaUgcMapCatalogDataSource::GetCreatedMaps(int limit,
                                                                                       const nlohmann::json* lastKey) {
    const BackendCursor cursor(lastKey);
    return Wrap(Api().GetMyMaps(limit, cursor.Get()));
}

Task<IUgcMapCatalogDataSource::Response> LambdaUgcMapCatalogDataSource::GetLikedMaps(int limit,
                                                                                     const nlohmann::json* lastKey) {
    const BackendCursor cursor(lastKey);
    return Wrap(Api().GetLikedMaps(limit, cursor.Get()));
}

Task<IUgcMapCatalogDataSource::Response> LambdaUgcMapCatalogDataSource::GetNewMaps(int limit,
                                                                                   const nlohmann::json* lastKey) {
    const BackendCursor cursor(lastKey);
    return Wrap(Api().ListNewMaps(limit, cursor.Get()));
}

Task<IUgcMapCatalogDataSource::Response> LambdaUgcMapCatalogDataSource::GetTopMaps(int limit,
                                                                                   const nlohmann::json* lastKey,
                                                                                   const std::string& period) {
    const BackendCursor cursor(lastKey);
    return Wrap(Api().ListTopMaps(limit, cursor.Get(), period));
}

// Takes the task by value, so the coroutine's frame owns it until the reply arrives.
Task<IUgcMapCatalogDataSource::Response> LambdaUgcMapCatalogDataSource::Wrap(Task<ServerResponse> request) {
    const ServerResponse reply = co_await request;
    // Belongs to reply, which therefore has to stay in scope until the copy below is made. A reply
    // without data gives a null JSON value, and the error message is passed on in both cases.
    const Hobnook::Backend::Json* data = reply.GetData();
    co_return Response(data != nullptr ? nlohmann::json::parse(data->dump()) : nlohmann::json(), reply.ErrorMessage());
}

}  // namespace HN::UI::Screens
