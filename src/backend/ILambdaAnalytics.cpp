#include "backend/ILambdaAnalytics.h"

namespace Hobnook::Backend {

NullLambdaAnalytics& NullLambdaAnalytics::Instance() {
    static NullLambdaAnalytics instance;
    return instance;
}

}  // namespace Hobnook::Backend
