#include "platform/http/CurlHttpClient.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/async/CanceledError.h"
#include "platform/async/WorkerPool.h"
#include "platform/http/HttpUrlRules.h"
#include "platform/uri/Uri.h"

namespace Platform::Http {

namespace {

// What a client's transfers share with it: whether it is closing, and the multi handle each
// running transfer waits on, so that closing wakes every one of them at once.
class RunningTransfers {
public:
    // False when the client is closing: the transfer must not start.
    bool Enter(CURLM* multi) {
        std::lock_guard lock(_lock);
        if (_closing.load()) {
            return false;
        }
        _multis.push_back(multi);
        return true;
    }

    // Before the handle is freed: a close never wakes a freed handle.
    void Leave(CURLM* multi) {
        std::lock_guard lock(_lock);
        std::erase(_multis, multi);
    }

    void Close() {
        std::lock_guard lock(_lock);
        _closing.store(true);
        for (CURLM* multi : _multis) {
            curl_multi_wakeup(multi);
        }
    }

    bool IsClosing() const { return _closing.load(); }

private:
    std::mutex _lock;
    std::atomic<bool> _closing{false};
    std::vector<CURLM*> _multis;
};

}  // namespace

struct CurlHttpClient::Shared {
    explicit Shared(const Options& options) : extraCaFile(options.ExtraCaFile), pool(options.ParallelTransfers) {}

    std::shared_ptr<RunningTransfers> transfers = std::make_shared<RunningTransfers>();
    const std::string extraCaFile;
    Async::WorkerPool pool;
};

namespace {

void InitialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// Everything one transfer's callbacks share, on the worker thread.
struct Transfer {
    const HttpRequest* request = nullptr;
    Async::CancellationToken token;
    const RunningTransfers* transfers = nullptr;

    HttpResponse response;
    bool headersDone = false;
    std::uint64_t bodyBytes = 0;

    bool canceled = false;
    bool tooLarge = false;
    bool refused = false;

    bool Streaming() const {
        return request->onChunk != nullptr && response.status >= 200 && response.status < 300;
    }
    bool ShouldStop() {
        if (token.IsCancellationRequested() || transfers->IsClosing()) {
            canceled = true;
        }
        return canceled || tooLarge || refused;
    }
};

std::string Trim(std::string text) {
    const char* space = " \t\r\n";
    const std::size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1);
}

// Called at the end of the header block of the answer that carries the body.
void OnHeadersComplete(Transfer& transfer) {
    transfer.headersDone = true;
    std::int64_t declared = -1;
    if (std::optional<std::string> length = transfer.response.Header("Content-Length")) {
        char* end = nullptr;
        const long long parsed = std::strtoll(length->c_str(), &end, 10);
        if (end != length->c_str() && parsed >= 0) {
            declared = parsed;
        }
    }
    const std::uint64_t cap = transfer.request->maxBodyBytes;
    if (cap != 0 && declared >= 0 && static_cast<std::uint64_t>(declared) > cap) {
        transfer.tooLarge = true;
        return;
    }
    if (transfer.Streaming() && transfer.request->onContentLength &&
        !transfer.request->onContentLength(declared)) {
        transfer.refused = true;
    }
}

std::size_t HeaderCallback(char* data, std::size_t size, std::size_t count, void* user) {
    Transfer& transfer = *static_cast<Transfer*>(user);
    const std::size_t length = size * count;
    std::string line(data, length);
    if (line.rfind("HTTP/", 0) == 0) {
        // A new status line: an interim 1xx answer came before, start over.
        transfer.response.headers.clear();
        transfer.headersDone = false;
        const std::size_t space = line.find(' ');
        transfer.response.status = space == std::string::npos ? 0 : std::atoi(line.c_str() + space + 1);
        return length;
    }
    line = Trim(line);
    if (line.empty()) {
        if (transfer.response.status >= 200) {
            OnHeadersComplete(transfer);
        }
        return transfer.ShouldStop() ? 0 : length;
    }
    const std::size_t colon = line.find(':');
    if (colon != std::string::npos) {
        transfer.response.headers.push_back({Trim(line.substr(0, colon)), Trim(line.substr(colon + 1))});
    }
    return length;
}

std::size_t WriteCallback(char* data, std::size_t size, std::size_t count, void* user) {
    Transfer& transfer = *static_cast<Transfer*>(user);
    const std::size_t length = size * count;
    if (transfer.ShouldStop()) {
        return 0;
    }
    transfer.bodyBytes += length;
    const std::uint64_t cap = transfer.request->maxBodyBytes;
    if (cap != 0 && transfer.bodyBytes > cap) {
        transfer.tooLarge = true;
        return 0;
    }
    if (transfer.Streaming()) {
        if (!transfer.request->onChunk(reinterpret_cast<const std::uint8_t*>(data), length)) {
            transfer.refused = true;
            return 0;
        }
        return length;
    }
    transfer.response.body.append(data, length);
    return length;
}

int ProgressCallback(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->ShouldStop() ? 1 : 0;
}

HttpFailureKind KindOfCurlCode(CURLcode code) {
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            return HttpFailureKind::Timeout;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return HttpFailureKind::Resolve;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
            return HttpFailureKind::Tls;
        case CURLE_COULDNT_CONNECT:
            return HttpFailureKind::Connect;
        default:
            return HttpFailureKind::Other;
    }
}

// The caller's headers, plus the removal of those curl would add by itself.
curl_slist* BuildHeaderList(const HttpRequest& request) {
    curl_slist* list = nullptr;
    bool hasContentType = false;
    bool hasAccept = false;
    for (const HttpHeader& header : request.headers) {
        const std::string line = header.name + ": " + header.value;
        list = curl_slist_append(list, line.c_str());
        hasContentType = hasContentType || strcasecmp(header.name.c_str(), "Content-Type") == 0;
        hasAccept = hasAccept || strcasecmp(header.name.c_str(), "Accept") == 0;
    }
    if (!hasContentType) {
        list = curl_slist_append(list, "Content-Type:");
    }
    if (!hasAccept) {
        list = curl_slist_append(list, "Accept:");
    }
    list = curl_slist_append(list, "Expect:");
    return list;
}

// Adds the extra CA file's certificates to the TLS context curl made with
// the system's trust, so both are accepted.
CURLcode TrustExtraCa(CURL*, void* sslContext, void* user) {
    const std::string& file = *static_cast<const std::string*>(user);
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
    if (store == nullptr || X509_STORE_load_file(store, file.c_str()) != 1) {
        return CURLE_SSL_CACERT_BADFILE;
    }
    return CURLE_OK;
}

// How long a transfer waits on the network before it looks at its stop conditions again when
// nothing wakes it (curl's own timers wake it sooner).
constexpr int IdleWaitMs = 1000;

// Runs one transfer on its own multi handle, so that closing the client wakes it from any wait,
// also while it connects or is in its TLS handshake, and it ends there. Reports CURLE_OK or what
// the transfer ended with.
CURLcode PerformStoppably(CURL* easy, Transfer& transfer, RunningTransfers& transfers) {
    CURLM* multi = curl_multi_init();
    if (multi == nullptr) {
        return CURLE_OUT_OF_MEMORY;
    }
    CURLcode code = CURLE_ABORTED_BY_CALLBACK;
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
        code = CURLE_OUT_OF_MEMORY;
    } else {
        if (transfers.Enter(multi)) {
            while (true) {
                int running = 0;
                if (curl_multi_perform(multi, &running) != CURLM_OK) {
                    code = CURLE_OUT_OF_MEMORY;
                    break;
                }
                if (running == 0) {
                    int left = 0;
                    const CURLMsg* message = curl_multi_info_read(multi, &left);
                    code = message != nullptr && message->msg == CURLMSG_DONE ? message->data.result
                                                                              : CURLE_RECV_ERROR;
                    break;
                }
                if (transfer.ShouldStop()) {
                    break;
                }
                if (curl_multi_poll(multi, nullptr, 0, IdleWaitMs, nullptr) != CURLM_OK) {
                    code = CURLE_OUT_OF_MEMORY;
                    break;
                }
            }
            transfers.Leave(multi);
        } else {
            transfer.canceled = true;
        }
        curl_multi_remove_handle(multi, easy);
    }
    curl_multi_cleanup(multi);
    return code;
}

HttpResult PerformOnce(const HttpRequest& request, const Async::CancellationToken& token,
                       RunningTransfers& transfers, const std::string& extraCaFile) {
    InitialiseCurlOnce();
    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    if (!easy) {
        return HttpResult::Failure(HttpFailureKind::Other, "the HTTP library could not start a transfer");
    }
    Transfer transfer;
    transfer.request = &request;
    transfer.token = token;
    transfer.transfers = &transfers;
    const std::optional<Uri::Uri> uri = Uri::Uri::Parse(request.url);
    transfer.response.url = uri ? uri->ToStringWithoutQuery() : std::string();

    std::unique_ptr<curl_slist, HeaderListDeleter> headers(BuildHeaderList(request));
    char errorText[CURL_ERROR_SIZE] = {0};
    CURL* handle = easy.get();
    curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    curl_easy_setopt(handle, CURLOPT_BUFFERSIZE, static_cast<long>(HttpRequest::ChunkSize));
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &HeaderCallback);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &WriteCallback);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &ProgressCallback);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
    if (!extraCaFile.empty()) {
        curl_easy_setopt(handle, CURLOPT_SSL_CTX_FUNCTION, &TrustExtraCa);
        curl_easy_setopt(handle, CURLOPT_SSL_CTX_DATA, const_cast<std::string*>(&extraCaFile));
    }
    switch (request.method) {
        case HttpMethod::Get:
            curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
            break;
        case HttpMethod::Post:
        case HttpMethod::Put:
            curl_easy_setopt(handle, CURLOPT_POST, 1L);
            curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.body.data());
            curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(request.body.size()));
            if (request.method == HttpMethod::Put) {
                curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, "PUT");
            }
            break;
    }

    const CURLcode code = PerformStoppably(handle, transfer, transfers);
    const int status = transfer.response.status;
    if (code == CURLE_OK) {
        return HttpResult::Answer(std::move(transfer.response));
    }
    if (transfer.canceled) {
        return HttpResult::Failure(HttpFailureKind::Canceled, "the request was cancelled", status);
    }
    if (transfer.tooLarge) {
        return HttpResult::Failure(
            HttpFailureKind::TooLarge,
            "the body is larger than " + std::to_string(request.maxBodyBytes) + " bytes", status);
    }
    if (transfer.refused) {
        return HttpResult::Failure(HttpFailureKind::ReceiverRefused, "the receiver refused the body", status);
    }
    std::string text = curl_easy_strerror(code);
    if (errorText[0] != '\0') {
        text += ": ";
        text += errorText;
    }
    return HttpResult::Failure(KindOfCurlCode(code), Uri::RemoveQueryFromText(text, request.url), status);
}

// One hop on a worker. The job gets its own copy of the request and no
// early cancellation: the task ends only when the transfer has really
// stopped, so the caller's receivers are never called after it moved on.
Async::Task<HttpResult> PerformHop(std::shared_ptr<CurlHttpClient::Shared> shared, HttpRequest request,
                                   Async::CancellationToken token) {
    auto hopRequest = std::make_shared<const HttpRequest>(std::move(request));
    std::shared_ptr<RunningTransfers> transfers = shared->transfers;
    // A copy: the job must hold nothing that would keep the pool alive from its own thread.
    std::string extraCaFile = shared->extraCaFile;
    HttpResult result = HttpResult::Failure(HttpFailureKind::Canceled, "the client was closed");
    // A named job, not a lambda inside the co_await: GCC 12 destroys such
    // temporaries twice.
    auto job = [hopRequest, transfers, extraCaFile, token](Async::CancellationToken) {
        if (token.IsCancellationRequested()) {
            return HttpResult::Failure(HttpFailureKind::Canceled, "the request was cancelled");
        }
        return PerformOnce(*hopRequest, token, *transfers, extraCaFile);
    };
    Async::Task<HttpResult> hop = shared->pool.Run(job);
    try {
        result = co_await hop;
    } catch (const Async::CanceledError&) {
        // The pool was closing and never ran the job.
    }
    co_return result;
}

// Written without a co_return inside the loop: GCC 12 destroys loop-scope
// locals twice on that path.
Async::Task<HttpResult> SendWithRedirects(std::shared_ptr<CurlHttpClient::Shared> shared, HttpRequest request,
                                          Async::CancellationToken token) {
    HttpResult result;
    int hopsTaken = 0;
    while (true) {
        if (std::optional<std::string> refusal = HttpUrlRules::RefusalReason(request.url)) {
            result = HttpResult::Failure(HttpFailureKind::RefusedUrl, *refusal);
            break;
        }
        result = co_await PerformHop(shared, request, token);
        std::optional<HttpRequest> next = HttpUrlRules::NextHop(request, result, hopsTaken);
        if (!next) {
            break;
        }
        request = std::move(*next);
        ++hopsTaken;
    }
    co_return result;
}

}  // namespace

CurlHttpClient::CurlHttpClient(int parallelTransfers) : CurlHttpClient(Options{parallelTransfers, {}}) {}

CurlHttpClient::CurlHttpClient(Options options) : _shared(std::make_shared<Shared>(options)) {
    InitialiseCurlOnce();
}

CurlHttpClient::~CurlHttpClient() {
    // Ends the transfers here rather than leaving them to their jobs: one left running would go
    // on reading the TLS library after the owner, or the process, has gone.
    _shared->transfers->Close();
    _shared->pool.Stop();
}

Async::Task<HttpResult> CurlHttpClient::Send(HttpRequest request, Async::CancellationToken token) {
    return SendWithRedirects(_shared, std::move(request), std::move(token));
}

}  // namespace Platform::Http
