#include "backend/LambdaConfig.h"

namespace Hobnook::Backend {

namespace {

std::string g_serverUrl;
std::string g_serverSocketUrl;

}  // namespace

std::string LambdaConfig::ServerUrl() {
    return g_serverUrl.empty() ? std::string(DefaultServerUrl) : g_serverUrl;
}

std::string LambdaConfig::ServerSocketUrl() {
    return g_serverSocketUrl.empty() ? std::string(DefaultServerSocketUrl) : g_serverSocketUrl;
}

void LambdaConfig::SetEndpoints(std::string serverUrl, std::string serverSocketUrl) {
    g_serverUrl = std::move(serverUrl);
    g_serverSocketUrl = std::move(serverSocketUrl);
}

void LambdaConfig::ResetStatics() {
    g_serverUrl.clear();
    g_serverSocketUrl.clear();
}

}  // namespace Hobnook::Backend
