/*
 * Turns a dependency status into the name of its enumerator; the result points to a string
 * literal, so callers never free it.
 */
#include "platform/analytics/IAnalyticsSdk.h"

namespace Platform::Analytics {

const char* ToText(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdateRequired:
            return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only by a value outside the enum, such as 9 cast to it. With no default label above,
    // compilers can warn when a new status lacks a case.
    return "UnavailableOther";
}

}  // namespace Platform::Analytics
