/*
 * Makes a development CA and a localhost certificate with OpenSSL and keeps them as PEM files, or
 * hands back the paths of a set that is already there. Ensure is the way in. Make builds both
 * certificates in memory, signs them with the CA key and turns them into PEM text before the first
 * file is written. The CA key exists only while Make runs and is freed when it returns.
 */
#include "DevCertificates.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace Hobnook::DevServer {

namespace {

namespace fs = std::filesystem;

// OpenSSL objects need their own free functions. With these deleters every early return below
// releases what was made so far.
struct KeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertDeleter {
    void operator()(X509* cert) const { X509_free(cert); }
};
struct BioDeleter {
    void operator()(BIO* bio) const { BIO_free(bio); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyDeleter>;
using Cert = std::unique_ptr<X509, CertDeleter>;
using Bio = std::unique_ptr<BIO, BioDeleter>;

Key NewKey() {
    return Key(EVP_EC_gen("P-256"));
}

// The value is in OpenSSL's configuration syntax, such as "critical,CA:FALSE". Some values are
// computed through the context: "hash" reads the certificate's own public key and "keyid" reads
// the issuer's key identifier, so both must be set before the call.
bool AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (extension == nullptr) {
        return false;
    }
    // X509_add_ext stores a copy, so the extension made here is freed whether or not it was added.
    const bool added = X509_add_ext(cert, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    return added;
}

bool SetRandomSerial(X509* cert) {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof(bytes)) != 1) {
        return false;
    }
    // DER integers are signed, so a set top bit would cost a leading zero byte. With it cleared,
    // 0xff becomes 0x7f and the serial stays within 16 bytes.
    bytes[0] &= 0x7f;
    BIGNUM* number = BN_bin2bn(bytes, sizeof(bytes), nullptr);
    const bool set = number != nullptr && BN_to_ASN1_INTEGER(number, X509_get_serialNumber(cert)) != nullptr;
    BN_free(number);
    return set;
}

// A certificate for the subject's key named by its common name, not yet signed.
Cert NewCertificate(EVP_PKEY* subjectKey, const char* commonName) {
    Cert cert(X509_new());
    // X.509 versions count from zero: 2 means version 3, the one that may carry extensions.
    if (!cert || X509_set_version(cert.get(), 2) != 1 || !SetRandomSerial(cert.get())) {
        return nullptr;
    }
    // Valid from an hour ago, so a client whose clock runs a little behind does not find the
    // certificate not yet valid.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    // 825 days are 71,280,000 seconds, which fits even a 32-bit long.
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), static_cast<long>(DevCertificates::ValidDays) * 86400);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1,
                               -1, 0);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Hobnook development"),
                               -1, -1, 0);
    if (X509_set_pubkey(cert.get(), subjectKey) != 1) {
        return nullptr;
    }
    return cert;
}

std::optional<std::string> PemOf(X509* cert) {
    Bio bio(BIO_new(BIO_s_mem()));
    if (!bio || PEM_write_bio_X509(bio.get(), cert) != 1) {
        return std::nullopt;
    }
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    // The data pointer leads into the BIO's own buffer, so the text is copied out before the BIO
    // is freed on return.
    return std::string(data, static_cast<std::size_t>(size));
}

std::optional<std::string> PemOf(EVP_PKEY* key) {
    Bio bio(BIO_new(BIO_s_mem()));
    // No cipher and no passphrase: the key comes out as unencrypted PEM, so the mode its file is
    // written with matters.
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) != 1) {
        return std::nullopt;
    }
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(size));
}

// Written under a temporary name with the given mode and renamed into
// place, so a half-written file is never taken for a whole one.
bool WriteFile(const std::string& path, const std::string& text, mode_t mode) {
    const std::string partial = path + ".part";
    ::unlink(partial.c_str());
    // The mode counts only when open creates the file. The unlink before and O_EXCL here make sure
    // of that: a leftover file with wider rights is never reused.
    const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
        return false;
    }
    std::size_t written = 0;
    // write may take only part of the text, so each turn goes on from where the last one stopped.
    while (written < text.size()) {
        const ssize_t now = ::write(fd, text.data() + written, text.size() - written);
        if (now <= 0) {
            ::close(fd);
            ::unlink(partial.c_str());
            return false;
        }
        written += static_cast<std::size_t>(now);
    }
    // The data is flushed before the rename gives it its final name. The partial file sits in the
    // same folder, so the rename replaces an older file in one step.
    if (::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(partial.c_str(), path.c_str()) != 0) {
        ::unlink(partial.c_str());
        return false;
    }
    return true;
}

// Makes all three files anew even when only one was missing, because the new CA did not sign an
// older server certificate and the old CA key is gone.
bool Make(const DevCertificates::Files& files) {
    const Key caKey = NewKey();
    const Key serverKey = NewKey();
    if (!caKey || !serverKey) {
        return false;
    }
    const Cert ca = NewCertificate(caKey.get(), "Hobnook development CA");
    // Issuer and subject are the same name, so the CA signs itself; pathlen:0 lets it sign end
    // certificates but no further CA. The signature comes last because it covers the name and the
    // extensions.
    if (!ca || X509_set_issuer_name(ca.get(), X509_get_subject_name(ca.get())) != 1 ||
        !AddExtension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE,pathlen:0") ||
        !AddExtension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign") ||
        !AddExtension(ca.get(), ca.get(), NID_subject_key_identifier, "hash") ||
        X509_sign(ca.get(), caKey.get(), EVP_sha256()) == 0) {
        return false;
    }
    const Cert server = NewCertificate(serverKey.get(), "localhost");
    if (!server || X509_set_issuer_name(server.get(), X509_get_subject_name(ca.get())) != 1 ||
        !AddExtension(server.get(), ca.get(), NID_basic_constraints, "critical,CA:FALSE") ||
        !AddExtension(server.get(), ca.get(), NID_key_usage, "critical,digitalSignature") ||
        !AddExtension(server.get(), ca.get(), NID_ext_key_usage, "serverAuth") ||
        !AddExtension(server.get(), ca.get(), NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1") ||
        !AddExtension(server.get(), ca.get(), NID_authority_key_identifier, "keyid") ||
        X509_sign(server.get(), caKey.get(), EVP_sha256()) == 0) {
        return false;
    }
    const auto caPem = PemOf(ca.get());
    const auto serverPem = PemOf(server.get());
    const auto keyPem = PemOf(serverKey.get());
    // The key first and the CA last: the CA file's presence says the set is whole.
    return caPem && serverPem && keyPem && WriteFile(files.KeyPath, *keyPem, S_IRUSR | S_IWUSR) &&
           WriteFile(files.CertificatePath, *serverPem, S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH) &&
           WriteFile(files.CaPath, *caPem, S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH);
}

}  // namespace

std::optional<DevCertificates::Files> DevCertificates::Ensure(const std::string& folder, std::string* error) {
    const fs::path base(folder);
    Files files{(base / CaFileName).string(), (base / CertificateFileName).string(), (base / KeyFileName).string()};
    std::error_code code;
    // The overload with an error code does not throw: a path that cannot be looked at counts as
    // missing and leads to Make.
    if (fs::is_regular_file(files.CaPath, code) && fs::is_regular_file(files.CertificatePath, code) &&
        fs::is_regular_file(files.KeyPath, code)) {
        // A key file others can read is no longer secret: made owner-only again.
        ::chmod(files.KeyPath.c_str(), S_IRUSR | S_IWUSR);
        return files;
    }
    // The folder must exist already. Nothing here creates it, and without it the first open in
    // WriteFile fails.
    if (!Make(files)) {
        if (error != nullptr) {
            *error = "cannot make the development certificates in " + folder;
        }
        return std::nullopt;
    }
    return files;
}

}  // namespace Hobnook::DevServer
