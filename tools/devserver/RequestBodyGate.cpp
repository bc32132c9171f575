/*
 * Keeps the request-body bytes held at once within a fixed total. Admit reserves bytes under the
 * mutex and hands out a Lease that owns them; the Lease's destructor, or a move assignment over
 * it, subtracts them again. Gate and leases share the Budget through a shared_ptr, so the counter
 * and its mutex live until the last of them goes.
 */
#include "RequestBodyGate.h"

#include <mutex>
#include <utility>

namespace Hobnook::DevServer {

struct RequestBodyGate::Lease::Budget {
    explicit Budget(std::size_t total) : Total(total) {}

    const std::size_t Total;
    std::mutex Mutex;
    std::size_t Held = 0;
};

RequestBodyGate::Lease::Lease(std::shared_ptr<Budget> budget, std::size_t bytes)
    : _budget(std::move(budget)), _bytes(bytes) {}

RequestBodyGate::Lease::~Lease() {
    Release();
}

RequestBodyGate::Lease::Lease(Lease&& other) noexcept
    : _budget(std::move(other._budget)), _bytes(std::exchange(other._bytes, 0)) {}

RequestBodyGate::Lease& RequestBodyGate::Lease::operator=(Lease&& other) noexcept {
    if (this != &other) {
        Release();
        _budget = std::move(other._budget);
        _bytes = std::exchange(other._bytes, 0);
    }
    return *this;
}

void RequestBodyGate::Lease::Release() noexcept {
    if (_budget && _bytes > 0) {
        // The lock ends with this block, before the reset below may destroy the Budget together
        // with its mutex.
        std::lock_guard lock(_budget->Mutex);
        _budget->Held -= _bytes;
    }
    _budget.reset();
    _bytes = 0;
}

RequestBodyGate::RequestBodyGate(std::size_t budgetBytes)
    : _budget(std::make_shared<Lease::Budget>(budgetBytes)) {}

std::optional<RequestBodyGate::Lease> RequestBodyGate::Admit(std::size_t bodyBytes) {
    if (bodyBytes <= FreeBodyBytes) {
        return Lease();
    }
    std::lock_guard lock(_budget->Mutex);
    // Held never exceeds Total, so this subtraction cannot wrap, while adding bodyBytes to Held
    // first could. With a 300 KiB total and 200 KiB held, 100 KiB passes and one byte more does
    // not.
    if (bodyBytes > _budget->Total - _budget->Held) {
        return std::nullopt;
    }
    _budget->Held += bodyBytes;
    return Lease(_budget, bodyBytes);
}

std::size_t RequestBodyGate::HeldBytes() const {
    std::lock_guard lock(_budget->Mutex);
    return _budget->Held;
}

std::size_t RequestBodyGate::BudgetBytes() const {
    return _budget->Total;
}

}  // namespace Hobnook::DevServer
