#pragma once

#include <cstddef>
#include <memory>
#include <optional>

namespace Hobnook::DevServer {

// What the connections of a listener may hold of request bodies at once.
// A body up to the free size passes as it is (the connection cap bounds
// those); a larger one is admitted only while the bodies already admitted
// leave room in the budget for all of its bytes, and holds them until its
// lease goes. So no number of clients sending large bodies and waiting
// grows the server past the budget. Safe from any thread; a lease may
// outlive the gate.
class RequestBodyGate {
public:
    static constexpr std::size_t FreeBodyBytes = 64 * 1024;

    class Lease {
    public:
        Lease() = default;
        ~Lease();
        Lease(Lease&& other) noexcept;
        Lease& operator=(Lease&& other) noexcept;
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        std::size_t Bytes() const { return _bytes; }

    private:
        friend class RequestBodyGate;
        struct Budget;
        Lease(std::shared_ptr<Budget> budget, std::size_t bytes);
        void Release() noexcept;

        std::shared_ptr<Budget> _budget;
        std::size_t _bytes = 0;
    };

    explicit RequestBodyGate(std::size_t budgetBytes);

    // A lease for a body of at most that many bytes; none when the budget
    // cannot hold it now.
    std::optional<Lease> Admit(std::size_t bodyBytes);
    std::size_t HeldBytes() const;
    std::size_t BudgetBytes() const;

private:
    std::shared_ptr<Lease::Budget> _budget;
};

}  // namespace Hobnook::DevServer
