/*
 * Keeps idle encoders on one process-wide stack behind a mutex. Rent takes the encoder returned
 * last or makes a new one, and Return puts it back; ownership moves with the unique_ptr both ways.
 */
#include "net/transports/reliable_udp/kit/Utf8EncodingPool.h"

#include <mutex>
#include <vector>

namespace Plumwise::Extensions {
namespace {

struct EncoderStack {
    std::mutex Lock;
    std::vector<std::unique_ptr<Utf8Encoder>> Idle;
};

EncoderStack& Stack() {
    // Allocated once and not deleted, so a return during static destruction still finds the stack.
    static EncoderStack* stack = new EncoderStack();
    return *stack;
}

}  // namespace

std::unique_ptr<Utf8Encoder> Utf8EncodingPool::Rent() {
    EncoderStack& stack = Stack();
    {
        std::lock_guard lock(stack.Lock);
        if (!stack.Idle.empty()) {
            std::unique_ptr<Utf8Encoder> encoder = std::move(stack.Idle.back());
            stack.Idle.pop_back();
            return encoder;
        }
    }
    // Made after the lock is released, so an allocation does not hold up other threads.
    return std::make_unique<Utf8Encoder>();
}

void Utf8EncodingPool::Return(std::unique_ptr<Utf8Encoder> value) {
    if (!value) {
        return;
    }
    EncoderStack& stack = Stack();
    std::lock_guard lock(stack.Lock);
    stack.Idle.push_back(std::move(value));
}

void Utf8EncodingPool::ReturnAndNullifyReference(std::unique_ptr<Utf8Encoder>& value) {
    Return(std::move(value));
    value = nullptr;
}

std::size_t Utf8EncodingPool::IdleCountForTesting() {
    EncoderStack& stack = Stack();
    std::lock_guard lock(stack.Lock);
    return stack.Idle.size();
}

}  // namespace Plumwise::Extensions
