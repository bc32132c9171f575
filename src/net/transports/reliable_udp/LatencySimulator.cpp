#include "net/transports/reliable_udp/LatencySimulator.h"

#include "net/transports/reliable_udp/Errors.h"

#include <thread>
#include <vector>

namespace QuorvelSocket::Diagnostics {

LatencySimulator::LatencySimulator(std::shared_ptr<Core::LatencySimulatorConfig> config)
    : _config(std::move(config)) {
    if (!_config) {
        throw Core::ArgumentNullError("config");
    }
}

std::mt19937_64& LatencySimulator::ThreadRandom() {
    thread_local std::mt19937_64 random = [] {
        const auto sinceStart = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
        const std::uint64_t seed = (static_cast<std::uint64_t>(sinceStart.count()) * 397) ^
                                   std::hash<std::thread::id>{}(std::this_thread::get_id());
        return std::mt19937_64(seed);
    }();
    return random;
}

LatencySimulator::Plan LatencySimulator::Decide() const { return Decide(ThreadRandom()); }

LatencySimulator::Plan LatencySimulator::Decide(std::mt19937_64& random) const {
    const Core::LatencySimulatorConfig& config = *_config;
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    const double lossDraw = chance(random);

    Plan plan;
    plan.DelayMilliseconds = config.BaseLatencyMilliseconds;
    if (config.JitterMilliseconds != 0) {
        std::uniform_int_distribution<std::uint32_t> jitter(0, config.JitterMilliseconds - 1);
        plan.DelayMilliseconds += jitter(random);
    }
    if (config.ReorderChance > 0) {
        const double reorderDraw = chance(random);
        if (reorderDraw < config.ReorderChance && config.OutOfOrderExtraDelayMilliseconds != 0) {
            std::uniform_int_distribution<std::uint32_t> extra(
                0, config.OutOfOrderExtraDelayMilliseconds - 1);
            plan.DelayMilliseconds += extra(random);
        }
    }
    plan.Dropped = lossDraw < config.PacketLossChance;
    return plan;
}

LatencySimulator::Plan LatencySimulator::Process(std::span<const std::uint8_t> datagram,
                                                 const Core::IPEndPoint& target,
                                                 const Sender& sender,
                                                 IDelayedSendScheduler& scheduler) const {
    const Plan plan = Decide();
    if (plan.Dropped) {
        return plan;
    }
    if (plan.DelayMilliseconds == 0) {
        sender(datagram, target);
        return plan;
    }
    auto copy = std::make_shared<std::vector<std::uint8_t>>(datagram.begin(), datagram.end());
    scheduler.SendAfter(std::chrono::milliseconds(plan.DelayMilliseconds),
                        [copy, target, sender] { sender(*copy, target); });
    return plan;
}

}  // namespace QuorvelSocket::Diagnostics
