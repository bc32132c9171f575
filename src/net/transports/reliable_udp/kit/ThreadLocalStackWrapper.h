#pragma once

#include <memory>
#include <vector>

namespace Plumwise::Performance {

// One thread's idle instances of one pool. It lives in thread-local storage, so its destructor
// runs when its thread ends and hands the instances to the pool's flush (which moves what fits
// into the pool's global stack); whatever is left is destroyed with the wrapper. A failing
// flush never stops the wrapper's own destruction.
template <typename TObject>
class ThreadLocalStackWrapper {
public:
    using Stack = std::vector<std::unique_ptr<TObject>>;
    using FinalizeCallback = void (*)(Stack& localStack);

    explicit ThreadLocalStackWrapper(FinalizeCallback onFinalize, std::size_t expectedSize = 0)
        : _onFinalize(onFinalize) {
        LocalStack.reserve(expectedSize);
    }

    ~ThreadLocalStackWrapper() {
        if (_onFinalize == nullptr) {
            return;
        }
        try {
            _onFinalize(LocalStack);
        } catch (...) {
            // The thread is ending; the instances are destroyed with the stack.
        }
    }

    ThreadLocalStackWrapper(const ThreadLocalStackWrapper&) = delete;
    ThreadLocalStackWrapper& operator=(const ThreadLocalStackWrapper&) = delete;

    Stack LocalStack;

private:
    FinalizeCallback _onFinalize;
};

}  // namespace Plumwise::Performance
