#pragma once

#include <optional>
#include <string>

namespace Hobnook::DevServer {

// The storage listener's TLS identity: a development certificate
// authority and a "localhost" certificate it signed, made at the first
// start in the state folder and kept for the next runs, so a game that
// trusts the CA file once keeps trusting the server. The CA's own key is
// never kept: nothing else can be signed with it. The server's key file
// is readable by its owner only.
class DevCertificates {
public:
    static constexpr const char* CaFileName = "devserver-ca.pem";
    static constexpr const char* CertificateFileName = "devserver-localhost.pem";
    static constexpr const char* KeyFileName = "devserver-localhost.key";
    static constexpr int ValidDays = 825;

    struct Files {
        std::string CaPath;
        std::string CertificatePath;
        std::string KeyPath;
    };

    // The three files in the folder, made when any of them is missing;
    // none, with the reason, when they could not be made.
    static std::optional<Files> Ensure(const std::string& folder, std::string* error);
};

}  // namespace Hobnook::DevServer
