/*
 * Answers each context request with none and a fixed reason.
 */
#include "save/migration/UnavailableAndroidPlatform.h"

namespace Hobnook::Save::Migration {

AndroidContextResult UnavailableAndroidPlatform::GetContext() {
    return {nullptr, Reason};
}

}  // namespace Hobnook::Save::Migration
