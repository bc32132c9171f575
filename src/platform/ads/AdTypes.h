/*
 * Plain value types for ad details, errors, rewards and impressions; they hold data and check
 * nothing.
 */
#pragma once

#include <optional>
#include <string>

namespace Platform::Ads {

struct AdInfo {
    std::string auctionId;
};

struct AdError {
    static constexpr int NoFill = 509;

    int code = 0;
    std::string message;
};

struct AdReward {
    std::string name;
    int amount = 0;
};

struct ImpressionData {
    std::string mediationAdUnitId;
    std::string adUnitName;
    std::string placement;
    std::string auctionId;
    std::string adNetwork;
    // Empty when no revenue is given, which keeps that case apart from a revenue of 0.0.
    std::optional<double> revenue;
    std::string precision;
};

}  // namespace Platform::Ads
