#pragma once

namespace QuorvelSocket::Core {

// How many threads the library's shared loops use: a handful for the whole process, fewer when
// the process may run on few cores.
class ProcessThreads {
public:
    // The cores this process may run on (its affinity mask), at least 1.
    static int UsableCores();
    // Threads that wait for datagrams on every socket of every manager.
    static int IoThreadCount() { return Clamp(UsableCores(), 1, MaximumIoThreads); }
    // Threads that run the timed routines (maintenance, acknowledgements, hole punching).
    static int WorkerThreadCount() { return Clamp(UsableCores() / 2, 2, MaximumWorkerThreads); }

    static constexpr int MaximumIoThreads = 4;
    static constexpr int MaximumWorkerThreads = 4;

private:
    static int Clamp(int value, int low, int high) { return value < low ? low : value > high ? high : value; }
};

}  // namespace QuorvelSocket::Core
