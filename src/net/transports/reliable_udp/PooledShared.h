#pragma once

#include "net/transports/reliable_udp/kit/ResettableObjectPool.h"

#include <memory>

namespace QuorvelSocket::Core {

// Rents a resettable object and shares it: it goes back to its pool when the last holder lets
// go, so a thread still sending from a record or splitter never sees it reused under it.
template <typename T>
std::shared_ptr<T> RentShared() {
    std::unique_ptr<T> rented = Plumwise::Performance::ResettableObjectPool<T>::Rent();
    return std::shared_ptr<T>(rented.release(), [](T* object) {
        Plumwise::Performance::ResettableObjectPool<T>::Return(std::unique_ptr<T>(object));
    });
}

}  // namespace QuorvelSocket::Core
