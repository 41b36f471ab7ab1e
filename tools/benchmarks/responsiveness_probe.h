#pragma once
// How long a window keeps a caller waiting, measured from outside: a thread of its own sends WM_NULL to the
// window every 50 ms and times each send. A window whose thread is busy takes the message only when it next
// pumps, so the longest send is the longest time the window went without taking its messages.
#include <windows.h>

#include <atomic>
#include <thread>

#include "benchmark_files.h"

namespace holter::benchmarks {

class ResponsivenessProbe {
public:
    explicit ResponsivenessProbe(HWND window)
        : thread_([this, window] {
              while (!stop_) {
                  const double start = seconds_now();
                  DWORD_PTR ignored = 0;
                  SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &ignored);
                  const double waited = seconds_now() - start;
                  if (waited > longest_) longest_ = waited, longest_start_ = start;
                  Sleep(50);
              }
          }) {}
    ~ResponsivenessProbe() { finish(); }
    ResponsivenessProbe(const ResponsivenessProbe&) = delete;
    ResponsivenessProbe& operator=(const ResponsivenessProbe&) = delete;

    // Stops the probe; the longest wait in seconds.
    double finish() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        return longest_;
    }
    // When the longest wait began (seconds_now()).
    double longest_start() const { return longest_start_; }

private:
    std::atomic<bool> stop_{false};
    std::atomic<double> longest_{0};
    std::atomic<double> longest_start_{0};
    std::thread thread_;
};

}  // namespace holter::benchmarks
