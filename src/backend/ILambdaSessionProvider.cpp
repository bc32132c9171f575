#include "backend/ILambdaSessionProvider.h"

namespace Hobnook::Backend {

NullLambdaSessionProvider& NullLambdaSessionProvider::Instance() {
    static NullLambdaSessionProvider instance;
    return instance;
}

}  // namespace Hobnook::Backend
