/*
 * Creates the shared setting on the first call and returns that same object afterwards, so a
 * change made through the pointer is seen by later callers.
 */
#include "net/transports/reliable_udp/kit/LoggerSetting.h"

namespace Plumwise::Logging {

const std::shared_ptr<LoggerSetting>& LoggerSetting::LoggerServiceSetting() {
    static const std::shared_ptr<LoggerSetting> setting = [] {
        auto made = std::make_shared<LoggerSetting>();
        made->Editor = LoggerLevel::Information;
        made->DevelopmentBuilds = LoggerLevel::Information;
        made->ReleaseBuilds = LoggerLevel::Error;
        return made;
    }();
    return setting;
}

}  // namespace Plumwise::Logging
